/*
 * Checks how template keys become 16-bit numbers and how the loaded templates answer lookups of
 * images, land characters and clear ground. The fixture writes small template files, and build
 * parses a configuration text and loads the files it names into tiles_. The tests then query
 * tiles_ by template and tile number. Colours and land characters differ from file to file, so an
 * answer shows which file and tile it came from, while the fallback image is recognised by its
 * address.
 */
#include "editor/graphics/theater_tiles.h"

#include <gtest/gtest.h>

#include "tests/graphics/template_writer.h"
#include "tests/support/scoped_work_dir.h"
#include "tests/support/test_bmp.h"

using namespace vorlex::graphics;

namespace {

// Digits are read up to the first character that is not hexadecimal, so "12g4" gives 0x12, and a
// key with no digits gives 0. Larger numbers lose their high bits, "123456" becoming 0x3456, and
// negative ones wrap, "-0x10" becoming 0x10000 - 0x10 = 0xFFF0.
TEST(ParseTemplateKey, ReadsHexadecimalKeepingTheLow16Bits) {
    struct Case {
        const char* key;
        uint16_t want;
    };
    const Case cases[] = {
        {"10", 16},    {"A", 10},        {"a", 10},         {"0x0A", 10},       {"0X0a", 10},
        {"ff", 255},   {"FFFF", 0xFFFF}, {"10000", 0},      {"123456", 0x3456}, {" \t1f", 0x1f},
        {"+20", 0x20}, {"-1", 0xFFFF},   {"-0x10", 0xFFF0}, {"12g4", 0x12},     {"", 0},
        {"xyz", 0},    {"0x", 0},        {"-", 0},          {" ", 0},           {"0xq", 0},
    };
    // The quotes in the message make blank and empty keys visible when a case fails.
    for (const Case& c : cases) EXPECT_EQ(parse_template_key(c.key), c.want) << '"' << c.key << '"';
}

// Template files in a temporary current directory; each image is one colour
// so a lookup's answer can be told by any pixel.
class TheaterTilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tiles 0..3 over two images; tile 1 is absent, tile 3 shares image 0.
        write("./sixteen.tem", {{0, 255, 1, 0}, {0x11, 0x12, 0x13, 0x14}, {filled_image(0x60), filled_image(0x61)}});
        // This file and the next are built alike but differ in colour and land characters, so a
        // test can tell which of two entries for one number was used.
        write("./ten_first.tem", {{0, 0}, {0x21, 0x22}, {filled_image(0x70)}});
        write("./ten_second.tem", {{0, 0}, {0x31, 0x32}, {filled_image(0x71)}});
        // No tiles and no images: the file is the 40-byte header alone, with N = 0.
        write("./none.tem", {{}, {}, {}});
        write("./zero.tem", {{0}, {0x41}, {filled_image(0x80)}});
        write("./last.tem", {{0}, {0x51}, {filled_image(0x90)}});
        fallback_.set_pixel(0, 0, 0xEE);
    }

    // ASSERT_TRUE returns from the function it stands in, so this has to return void, and a
    // failure ends only this call, not its caller.
    void write(const char* path, const TemplateContents& contents) {
        ASSERT_TRUE(write_file(path, make_template(contents)));
    }

    // The parsed document is a temporary that is gone when this returns, so later lookups rest on
    // tiles_ alone. Tests that call this in a loop load into the same tiles_, and each load has to
    // replace the one before.
    ConsoleFailure build(const char* config, const char* section = "TemperateMappings") {
        return build_theater_tiles(IniFile::parse(config), screen_, section, &fallback_, tiles_);
    }

    ScopedWorkDir dir_;
    Surface screen_{4, 4};
    // Lookups hand out this very object, so it is declared before tiles_ and therefore destroyed
    // after it.
    Surface fallback_{24, 24};
    TheaterTiles tiles_;
};

TEST_F(TheaterTilesTest, LookupsFindTheFirstEntryOfTheNumber) {
    ASSERT_FALSE(build("[TemperateMappings]\n"
                       "10=./sixteen.tem\n"
                       "a=./ten_first.tem\n"
                       "0x0A=./ten_second.tem\n"
                       "1=./none.tem\n"
                       "10000=./zero.tem\n")
                     .failed());
    // Entries are counted as listed: the second 10 is kept, and so is the template without tiles.
    // The numbers stay in the order of the section, unsorted.
    EXPECT_EQ(tiles_.entry_count(), 5);
    EXPECT_EQ(tiles_.template_numbers(), (std::vector<uint16_t>{16, 10, 10, 1, 0}));

    // A pixel is compared as a byte value of 0 to 255, so -1 can't be mistaken for a colour.
    constexpr int fallback = -1;
    struct Case {
        const char* what;
        int template_number, tile_number;
        int colour;  // of the answered image, or fallback
        uint8_t land_char;
    };
    // Tile numbers keep their low byte, 256 + 2 being read as tile 2, and template numbers their
    // low 16 bits, 0x10000 + 16 being read as 16. sixteen.tem has N = 4, so tile 4 is the first
    // one past its tables and has land character 0.
    const Case cases[] = {
        {"key 10 is template 16", 16, 0, 0x60, 0x11},
        {"absent tile: fallback image, its land character still read", 16, 1, fallback, 0x12},
        {"second image", 16, 2, 0x61, 0x13},
        {"tiles sharing an image", 16, 3, 0x60, 0x14},
        {"tile number at N", 16, 4, fallback, 0},
        {"tile number far above N", 16, 255, fallback, 0},
        {"tile number taken as a byte", 16, 256 + 2, 0x61, 0x13},
        {"template number taken as 16 bits", 0x10000 + 16, 0, 0x60, 0x11},
        {"key 10 is not template 10", 0x0A, 0, 0x70, 0x21},
        {"duplicate number uses the first entry", 10, 1, 0x70, 0x22},
        {"template with no tiles", 1, 0, fallback, 0},
        {"key 10000 is template 0", 0, 0, 0x80, 0x41},
        {"template without an entry", 5, 0, fallback, 0},
        // Its image depends on the cell's place (cell_image); its land
        // character is template 0's tile 0's.
        {"no template (0xFFFF) without a key for it", 0xFFFF, 0, fallback, 0x41},
    };
    for (const Case& c : cases) {
        const Surface& image = tiles_.tile_image(c.template_number, c.tile_number);
        if (c.colour == fallback)
            EXPECT_EQ(&image, &fallback_) << c.what;
        else
            EXPECT_EQ(image.pixel(5, 5), c.colour) << c.what;
        EXPECT_EQ(tiles_.land_char(c.template_number, c.tile_number), c.land_char) << c.what;
    }
}

// The game reads a tile's land as that of tile n mod (width x height) when
// the header gives the template's size in cells; files that give none are
// read tile by tile.
TEST_F(TheaterTilesTest, LandIsThatOfTheTileModuloTheTemplatesCells) {
    // All four tiles share one image but have different land characters, so the land value alone
    // tells which tile was read.
    const TemplateContents four{{0, 0, 0, 0}, {0x11, 0x12, 0x13, 0x14}, {filled_image(0x60)}};
    struct Case {
        const char* what;
        uint16_t wide, high;
        int tile;
        uint8_t land;
    };
    // Tile 3 of a 2 x 1 template reads 3 mod 2 = 1, hence 0x12. In the 4 x 2 case 5 mod 8 is still
    // 5, which is past N = 4, so the answer is 0.
    const Case cases[] = {
        {"1 x 1 with four tiles: one land for all", 1, 1, 3, 0x11},
        {"2 x 1: tile 3 reads tile 1's", 2, 1, 3, 0x12},
        {"2 x 2: each its own", 2, 2, 3, 0x14},
        {"no size given: each its own", 0, 0, 2, 0x13},
        {"a tile beyond N stays none", 4, 2, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = make_template(four);
        // make_template leaves these bytes at 0xCC, so even the case without a size has to write
        // its zeros.
        put_u16_at(bytes, 8, c.wide);
        put_u16_at(bytes, 10, c.high);
        ASSERT_TRUE(write_file("./four.tem", bytes));
        ASSERT_FALSE(build("[TemperateMappings]\n20=./four.tem\n").failed());
        EXPECT_EQ(tiles_.land_char(0x20, c.tile), c.land);
    }
}

TEST_F(TheaterTilesTest, TemplateFFFFNeedsAKeyThatGivesIt) {
    // Three spellings of one number: as it stands, wrapped from -1, and cut to its low 16 bits.
    for (const char* key : {"FFFF", "-1", "0x1FFFF"}) {
        ASSERT_FALSE(build((std::string("[SnowMappings]\n") + key + "=./last.tem\n").c_str(), "SnowMappings").failed());
        EXPECT_EQ(tiles_.tile_image(0xFFFF, 0).pixel(0, 0), 0x90) << key;
        EXPECT_EQ(tiles_.land_char(0xFFFF, 0), 0x51) << key;
    }
}

// 0xFFFF and 0x00FF are clear ground: template 0 with the tile of the cell's
// place, unless vorlex.ini maps the number itself.
TEST_F(TheaterTilesTest, ClearGroundIsTemplateZeroWithThePlacesTile) {
    // Tile i has colour 0xA0 + i and land character 0xC0 + i, so either value names the tile that
    // was picked.
    TemplateContents clear;
    for (int i = 0; i < 16; ++i) {
        clear.index_table.push_back(static_cast<uint8_t>(i));
        clear.land_chars.push_back(static_cast<uint8_t>(0xC0 + i));
        clear.images.push_back(filled_image(static_cast<uint8_t>(0xA0 + i)));
    }
    write("./clear.tem", clear);
    constexpr int fallback = -1;
    struct Case {
        const char* what;
        const char* config;
        int template_number, tile_number, column, row;
        int shown_template, shown_tile;
        int colour;  // of cell_image, or fallback
        int land_char;
    };
    const char* clear_only = "[TemperateMappings]\n0=./clear.tem\n";
    const char* ff_mapped = "[TemperateMappings]\n0=./clear.tem\nFF=./last.tem\n";
    const char* ffff_mapped = "[TemperateMappings]\n0=./clear.tem\nFFFF=./last.tem\n";
    const char* no_clear = "[TemperateMappings]\n10=./sixteen.tem\n";
    // The place's tile is 4 * (row mod 4) + column mod 4: column 126, row 127 gives 4 * 3 + 2 =
    // 14, colour 0xAE. The land character stays 0xC0, that of tile 0, wherever the cell lies. The
    // last case shows that the whole number counts, not just a low byte of FF.
    const Case cases[] = {
        {"0xFFFF at the origin", clear_only, 0xFFFF, 0, 0, 0, 0, 0, 0xA0, 0xC0},
        {"0xFFFF: column mod 4", clear_only, 0xFFFF, 0, 7, 0, 0, 3, 0xA3, 0xC0},
        {"0x00FF: 4 * (row mod 4)", clear_only, 0x00FF, 0, 0, 9, 0, 4, 0xA4, 0xC0},
        {"0x00FF: both, its own tile number ignored", clear_only, 0x00FF, 9, 126, 127, 0, 14, 0xAE, 0xC0},
        {"0xFFFF taken as 16 bits", clear_only, -1, 200, 5, 6, 0, 9, 0xA9, 0xC0},
        {"template 0 keeps its own tile", clear_only, 0, 5, 0, 0, 0, 5, 0xA5, 0xC5},
        {"0x00FF mapped itself", ff_mapped, 0x00FF, 0, 5, 6, 0xFF, 0, 0x90, 0x51},
        {"0xFFFF still clear when only 0x00FF is mapped", ff_mapped, 0xFFFF, 0, 5, 6, 0, 9, 0xA9, 0xC0},
        {"0xFFFF mapped itself", ffff_mapped, 0xFFFF, 0, 5, 6, 0xFFFF, 0, 0x90, 0x51},
        {"0x00FF still clear when only 0xFFFF is mapped", ffff_mapped, 0x00FF, 3, 1, 1, 0, 5, 0xA5, 0xC0},
        {"no template 0: the fallback", no_clear, 0x00FF, 0, 1, 1, 0, 5, fallback, 0},
        {"other numbers stand as they are", clear_only, 0x01FF, 3, 1, 1, 0x01FF, 3, fallback, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(build(c.config).failed());
        // shown_tile only translates the numbers: without a template 0 it still answers template
        // 0, tile 5, and it is cell_image that turns to the fallback.
        const TileRef shown = tiles_.shown_tile(c.template_number, c.tile_number, c.column, c.row);
        EXPECT_EQ(shown.template_number, c.shown_template);
        EXPECT_EQ(shown.tile_number, c.shown_tile);
        const Surface& image = tiles_.cell_image(c.template_number, c.tile_number, c.column, c.row);
        if (c.colour == fallback)
            EXPECT_EQ(&image, &fallback_);
        else
            EXPECT_EQ(image.pixel(5, 5), c.colour);
        // land_char is given no column or row, so for clear ground it can't follow the tile that
        // is drawn.
        EXPECT_EQ(tiles_.land_char(c.template_number, c.tile_number), c.land_char);
    }
}

TEST_F(TheaterTilesTest, EqualKeysLoadTheFirstKeysFileTwice) {
    // "A" and "a" are the same key to the document, so both entries get the first value.
    ASSERT_FALSE(build("[TemperateMappings]\nA=./ten_first.tem\na=./ten_second.tem\n").failed());
    ASSERT_EQ(tiles_.entry_count(), 2);
    // The land table of ten_second.tem starts with 0x31, so 0x21 in both entries shows that its
    // path was never used.
    for (const TemplateFile& file : tiles_.templates()) EXPECT_EQ(file.land_char_table[0], 0x21);
}

TEST_F(TheaterTilesTest, MissingOrEmptySectionGivesEmptyTiles) {
    // Another section only, a section without entries, and an empty text: none of them is a
    // failure, and each lookup still gets an answer.
    for (const char* config : {"[SnowMappings]\n10=./sixteen.tem\n", "[TemperateMappings]\n[Other]\n10=x\n", ""}) {
        ASSERT_FALSE(build(config).failed()) << config;
        EXPECT_TRUE(tiles_.empty()) << config;
        EXPECT_EQ(&tiles_.tile_image(16, 0), &fallback_) << config;
        EXPECT_EQ(tiles_.land_char(16, 0), 0) << config;
    }
}

TEST_F(TheaterTilesTest, StopsAtTheFirstFileThatCannotBeRead) {
    std::vector<uint8_t> damaged = make_template({{0}, {1}, {filled_image(1)}});
    // The land characters end the file, so dropping one byte leaves that table one short: 617
    // bytes where the header's offsets and count need 618.
    damaged.pop_back();
    ASSERT_TRUE(write_file("./damaged.tem", damaged));
    struct Case {
        const char* config;
        const char* path;
    };
    // Both configurations name both bad files, and the one listed first is reported even when its
    // key is the higher, as with 30 before 20.
    const Case cases[] = {
        {"[TemperateMappings]\n10=./sixteen.tem\n20=./absent.tem\n30=./damaged.tem\n", "./absent.tem"},
        {"[TemperateMappings]\n10=./sixteen.tem\n30=./damaged.tem\n20=./absent.tem\n", "./damaged.tem"},
    };
    for (const Case& c : cases) {
        // Comparing all the lines also proves that the second bad file adds none, and that an
        // absent and a damaged file give the same message.
        EXPECT_EQ(build(c.config).lines,
                  (std::vector<std::string>{"Unable to open file " + std::string(c.path) + " to read in RA TMP file\n",
                                            "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n"}))
            << c.config;
    }
}

}  // namespace
