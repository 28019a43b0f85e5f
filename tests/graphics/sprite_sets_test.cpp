#include "editor/graphics/sprite_sets.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "editor/graphics/built_in_sprite.h"
#include "editor/graphics/built_in_tile.h"
#include "editor/scenario/type_tables.h"
#include "tests/support/scoped_work_dir.h"
#include "tests/support/test_bmp.h"

using namespace vorlex::graphics;
using vorlex::scenario::NameTable;
using vorlex::scenario::TypeTables;

namespace {

using Lines = std::vector<std::string>;

constexpr const char* offmap = "./maptiles/offmap.bmp";
constexpr const char* fallback_file = "./maptiles/unknown.bmp";

Lines missing_file_lines(const std::string& name) {
    return {"Graphics error: Bitmap file was not found\n", "Failed loading bitmap " + name + "\n",
            "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n"};
}

// Every file the sprite sets must read, each once, in the order they are
// first loaded; the fallback tile image comes last. The files of the types
// that may lack one are not among them (optional_sprites).
std::vector<std::string> files_in_load_order() {
    std::vector<std::string> files{offmap};
    auto numbered = [&files](const char* folder, int first, int count) {
        for (int i = first; i < first + count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.bmp", i);
            files.push_back(std::string(folder) + name);
        }
    };
    numbered("./terrain/t/", 1, 15);
    numbered("./terrain/tc/", 1, 5);
    files.push_back("./terrain/0.bmp");
    numbered("./terrain/boxes/", 0, 9);
    numbered("./terrain/ice/", 0, 5);
    files.push_back("./misc/flag.bmp");
    numbered("./bldgs/", 0, 87);
    numbered("./units/", 0, 17);
    numbered("./infantry/", 0, 24);
    files.push_back("./misc/selected.bmp");
    files.push_back("./misc/celltrig.bmp");
    // offmap.bmp is read again here, as the off-map tile.
    numbered("./ships/", 0, 5);
    numbered("./base/", 0, 87);
    files.push_back("./misc/window.bmp");
    files.push_back("./misc/up.bmp");
    files.push_back("./misc/down.bmp");
    numbered("./smudge/", 0, 12);
    numbered("./overlay/", 0, 25);
    files.push_back(fallback_file);
    return files;
}

enum class Mobile { vehicle, infantry, ship };

// A sprite whose file may be missing, and the built-in one that then stands in.
struct OptionalSprite {
    std::string file;
    Mobile kind;
    int type;
    std::string name;   // as the type tables spell it
    int width, height;  // of the built-in sprite
};

std::vector<OptionalSprite> optional_sprites() {
    std::vector<OptionalSprite> out;
    auto add = [&out](const char* folder, Mobile kind, const NameTable& table, int first, int count, int w, int h) {
        for (int t = first; t < count; ++t) {
            char name[32];
            std::snprintf(name, sizeof name, "%s%02d.bmp", folder, t);
            out.push_back({name, kind, t, table.name_or_empty(t), w, h});
        }
    };
    add("./units/", Mobile::vehicle, TypeTables::vehicles, 17, 22, 25, 25);
    add("./infantry/", Mobile::infantry, TypeTables::infantry, 24, 26, 12, 16);
    add("./ships/", Mobile::ship, TypeTables::ships, 5, 7, 25, 25);
    return out;
}

const Surface& sprite_of(const SpriteSets& s, const OptionalSprite& o) {
    const size_t t = static_cast<size_t>(o.type);
    return o.kind == Mobile::vehicle    ? s.vehicle_sprites[t]
           : o.kind == Mobile::infantry ? s.infantry_sprites[t]
                                        : s.ship_sprites[t];
}

Palette offmap_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i)
        p[i] = Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)};
    return p;
}

// Sprite files come with a palette of their own that the editor must ignore.
Palette grey_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    return p;
}

// A 3 x 2 picture whose first two pixels spell the file's tag.
std::vector<uint8_t> tagged_bmp(int tag, const Palette& palette) {
    return make_bmp8(3, 2, {static_cast<uint8_t>(tag >> 8), static_cast<uint8_t>(tag & 0xFF), 9, 1, 2, 3}, palette);
}

int tag_of(const Surface& s) {
    if (s.width() != 3 || s.height() != 2) return -1;
    return s.pixel(0, 0) << 8 | s.pixel(1, 0);
}

bool same_palette(const Palette& a, const Palette& b, int count) {
    for (int i = 0; i < count; ++i)
        if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
    return true;
}

// A full resource tree in a temporary current directory, every file tagged
// with its place in the load order.
class SpriteTree : public ::testing::Test {
protected:
    void SetUp() override {
        files_ = files_in_load_order();
        for (size_t i = 0; i < files_.size(); ++i) tags_[files_[i]] = static_cast<int>(i);
        for (const OptionalSprite& o : optional_sprites()) tags_[o.file] = static_cast<int>(tags_.size());
    }

    void write(const std::string& name) {
        ASSERT_TRUE(write_file(name, tagged_bmp(tags_.at(name), name == offmap ? offmap_palette() : grey_palette())));
    }
    void write_all() {
        for (const std::string& name : files_) write(name);
    }

    ConsoleFailure load(const std::string* theater) {
        sets_ = std::make_unique<SpriteSets>();
        return load_sprite_sets(display_, offscreen_, choose_theater(config_, theater), *sets_);
    }

    ScopedWorkDir dir_;
    std::vector<std::string> files_;
    std::map<std::string, int> tags_;
    Surface display_{800, 600};
    Surface offscreen_{800, 600};
    // The mapping sections' files are not read here; their entries make the theaters known.
    IniFile config_ = IniFile::parse(
        "[UnknownTiles]\nTEMPERATE=./maptiles/unknown.bmp\nSNOW=./nowhere.bmp\n"
        "[TemperateMappings]\n0=./clear1.tem\n[SnowMappings]\n0=./clear1.tem\n");
    const std::string temperate_ = "Temperate";
    std::unique_ptr<SpriteSets> sets_;
};

TEST_F(SpriteTree, EveryMemberComesFromItsFile) {
    write_all();
    ASSERT_FALSE(load(&temperate_).failed());
    const SpriteSets& s = *sets_;
    struct Case {
        const char* member;
        const Surface& surface;
        const char* file;
    };
    const Case cases[] = {
        // The "t" files count by position, not by the type name's number.
        {"terrain 0 T01", s.terrain_sprites[0], "./terrain/t/01.bmp"},
        {"terrain 3 T05", s.terrain_sprites[3], "./terrain/t/04.bmp"},
        {"terrain 14 T17", s.terrain_sprites[14], "./terrain/t/15.bmp"},
        {"terrain 15 TC01", s.terrain_sprites[15], "./terrain/tc/01.bmp"},
        {"terrain 19 TC05", s.terrain_sprites[19], "./terrain/tc/05.bmp"},
        {"terrain 20 MINE", s.terrain_sprites[20], "./terrain/0.bmp"},
        {"terrain 21 BOXES01", s.terrain_sprites[21], "./terrain/boxes/00.bmp"},
        {"terrain 29 BOXES09", s.terrain_sprites[29], "./terrain/boxes/08.bmp"},
        {"terrain 30 ICE01", s.terrain_sprites[30], "./terrain/ice/00.bmp"},
        {"terrain 34 ICE05", s.terrain_sprites[34], "./terrain/ice/04.bmp"},
        {"structure 0", s.structure_sprites[0], "./bldgs/00.bmp"},
        {"structure 86", s.structure_sprites[86], "./bldgs/86.bmp"},
        {"vehicle 16", s.vehicle_sprites[16], "./units/16.bmp"},
        {"infantry 23", s.infantry_sprites[23], "./infantry/23.bmp"},
        {"ship 4", s.ship_sprites[4], "./ships/04.bmp"},
        {"base 0", s.base_sprites[0], "./base/00.bmp"},
        {"base 86", s.base_sprites[86], "./base/86.bmp"},
        {"smudge 11", s.smudge_sprites[11], "./smudge/11.bmp"},
        {"overlay 24", s.overlay_sprites[24], "./overlay/24.bmp"},
        {"waypoint flag", s.waypoint_flag, "./misc/flag.bmp"},
        {"selected marker", s.selected_marker, "./misc/selected.bmp"},
        {"cell trigger marker", s.cell_trigger_marker, "./misc/celltrig.bmp"},
        {"offmap tile", s.offmap_tile, offmap},
        {"offmap bitmap", s.offmap_bitmap, offmap},
        {"window texture", s.window_texture, "./misc/window.bmp"},
        {"arrow up", s.arrow_up, "./misc/up.bmp"},
        {"arrow down", s.arrow_down, "./misc/down.bmp"},
        {"fallback tile image", s.fallback_tile_image, fallback_file},
    };
    for (const Case& c : cases) EXPECT_EQ(tag_of(c.surface), tags_.at(c.file)) << c.member;
}

TEST_F(SpriteTree, PaletteIsOffmapEntriesBelow255AndSpritesCarryIt) {
    write_all();
    const Rgb before_display{1, 2, 3}, before_offscreen{4, 5, 6};
    display_.set_palette(&before_display, 1, 255);
    offscreen_.set_palette(&before_offscreen, 1, 255);
    ASSERT_FALSE(load(&temperate_).failed());

    const Palette want = offmap_palette();
    for (const Surface* target : {&display_, &offscreen_}) EXPECT_TRUE(same_palette(target->palette(), want, 255));
    EXPECT_EQ(display_.palette()[255].blue, 3);
    EXPECT_EQ(offscreen_.palette()[255].blue, 6);
    // The palette source keeps the file's own palette, entry 255 included.
    EXPECT_TRUE(same_palette(sets_->offmap_bitmap.palette(), want, 256));
    // Sprites were written with a grey palette; they show the display's colours.
    for (const Surface* sprite :
         {&sets_->structure_sprites[7], &sets_->overlay_sprites[0], &sets_->offmap_tile, &sets_->fallback_tile_image})
        EXPECT_TRUE(same_palette(sprite->palette(), display_.palette(), 256));
}

// Putting the files back one by one in load order, each attempt must fail on
// exactly the next file: any file loaded out of order would be reported early.
TEST_F(SpriteTree, FirstMissingFileInLoadOrderIsReported) {
    for (const std::string& name : files_) {
        const ConsoleFailure failure = load(&temperate_);
        ASSERT_EQ(failure.lines, missing_file_lines(name));
        write(name);
    }
    EXPECT_FALSE(load(&temperate_).failed());
}

TEST_F(SpriteTree, MissingStructureBitmapStopsBeforeTheVehicles) {
    write_all();
    std::filesystem::remove("./bldgs/05.bmp");
    const ConsoleFailure failure = load(&temperate_);
    EXPECT_EQ(failure.lines, missing_file_lines("./bldgs/05.bmp"));
    EXPECT_EQ(failure.text(),
              "Graphics error: Bitmap file was not found\nFailed loading bitmap ./bldgs/05.bmp\n"
              "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n");
    EXPECT_EQ(tag_of(sets_->terrain_sprites[34]), tags_.at("./terrain/ice/04.bmp"));
    EXPECT_EQ(tag_of(sets_->waypoint_flag), tags_.at("./misc/flag.bmp"));
    EXPECT_EQ(tag_of(sets_->structure_sprites[4]), tags_.at("./bldgs/04.bmp"));
    EXPECT_EQ(sets_->structure_sprites[5].width(), 0);
    EXPECT_EQ(sets_->structure_sprites[6].width(), 0);
    EXPECT_EQ(sets_->vehicle_sprites[0].width(), 0);
}

// A known theater's fallback comes from its [UnknownTiles] file; a theater
// vorlex.ini does not know gets the built-in tile, and that is no failure.
TEST_F(SpriteTree, FallbackImageIsTheUnknownTilesFileOrTheBuiltInTile) {
    write_all();
    const std::string desert = "DESERT", temperate_lower = "temperate", snow = "Snow";
    const char* mapped = "[TemperateMappings]\n0=./clear1.tem\n[SNOWMAPPINGS]\n0=./clear1.tem\n[DesertMappings]\n";
    enum class Fallback { file, built_in };
    struct Case {
        const char* what;
        std::string config;
        const std::string* theater;
        Fallback fallback;
        Lines lines;  // empty: loads
    };
    const Case cases[] = {
        {"key and section matched without regard to case",
         std::string("[unknowntiles]\nTEMPERATE=./maptiles/unknown.bmp\n") + mapped,
         &temperate_lower,
         Fallback::file,
         {}},
        {"no key for the theater",
         std::string("[UnknownTiles]\nTEMPERATE=./maptiles/unknown.bmp\n") + mapped,
         &desert,
         Fallback::built_in,
         {}},
        {"no [UnknownTiles] section",
         std::string("[Other]\nTEMPERATE=./maptiles/unknown.bmp\n") + mapped,
         &temperate_lower,
         Fallback::built_in,
         {}},
        {"a key but a mapping section without entries",
         std::string("[UnknownTiles]\nDESERT=./maptiles/unknown.bmp\n") + mapped,
         &desert,
         Fallback::built_in,
         {}},
        {"a key but no mapping section",
         "[UnknownTiles]\nTEMPERATE=./maptiles/unknown.bmp\n",
         &temperate_lower,
         Fallback::built_in,
         {}},
        {"no theater",
         std::string("[UnknownTiles]\nTEMPERATE=./maptiles/unknown.bmp\n") + mapped,
         nullptr,
         Fallback::built_in,
         {}},
        {"a known theater's entry names a missing file", std::string("[UnknownTiles]\nSnow=./nowhere.bmp\n") + mapped,
         &snow, Fallback::file, missing_file_lines("./nowhere.bmp")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config_ = IniFile::parse(c.config);
        EXPECT_EQ(load(c.theater).lines, c.lines);
        if (!c.lines.empty()) continue;
        const Surface& fallback = sets_->fallback_tile_image;
        if (c.fallback == Fallback::file) {
            EXPECT_EQ(tag_of(fallback), tags_.at(fallback_file));
        } else {
            const Surface built_in = built_in_unknown_tile(display_);
            EXPECT_EQ(fallback.width(), 24);
            EXPECT_EQ(fallback.height(), 24);
            EXPECT_EQ(fallback.pixels(), built_in.pixels());
            EXPECT_TRUE(same_palette(fallback.palette(), display_.palette(), 256));
        }
    }
}

// The second expansion's types may lack their files, as data folders made
// before them do: each missing one gets the built-in sprite with its name, a
// file that is there is loaded, and a broken one still stops start-up.
TEST_F(SpriteTree, TypesPastTheRequiredOnesMayLackTheirFiles) {
    enum class Files { none, all, only_third_vehicle };
    const struct Case {
        const char* what;
        Files written;
    } cases[] = {
        {"none of them", Files::none},
        {"all of them", Files::all},
        {"one of them", Files::only_third_vehicle},
    };
    const std::vector<OptionalSprite> optional = optional_sprites();
    ASSERT_EQ(optional.size(), 9u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir fresh;
        write_all();
        for (const OptionalSprite& o : optional)
            if (c.written == Files::all || (c.written == Files::only_third_vehicle && o.file == "./units/19.bmp"))
                write(o.file);
        const ConsoleFailure loaded = load(&temperate_);
        ASSERT_FALSE(loaded.failed()) << loaded.text();
        for (const OptionalSprite& o : optional) {
            SCOPED_TRACE(o.file);
            const Surface& sprite = sprite_of(*sets_, o);
            if (std::filesystem::exists(o.file)) {
                EXPECT_EQ(tag_of(sprite), tags_.at(o.file));
                continue;
            }
            EXPECT_EQ(sprite.width(), o.width);
            EXPECT_EQ(sprite.height(), o.height);
            EXPECT_EQ(sprite.pixels(), built_in_type_sprite(display_, o.name, o.width, o.height).pixels());
            EXPECT_TRUE(same_palette(sprite.palette(), display_.palette(), 256));
        }
        // The ones before them still come from their files.
        EXPECT_EQ(tag_of(sets_->vehicle_sprites[16]), tags_.at("./units/16.bmp"));
        EXPECT_EQ(tag_of(sets_->ship_sprites[4]), tags_.at("./ships/04.bmp"));
    }

    write_all();
    ASSERT_TRUE(write_file("./ships/06.bmp", std::string("not a bitmap!!!!!!")));
    EXPECT_EQ(load(&temperate_).lines,
              (Lines{"Graphics error: Invalid bitmap file\n", "Failed loading bitmap ./ships/06.bmp\n",
                     "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n"}));
}

// The colours of the built-in sprites' pictures below: '.' see-through,
// '#' black, 'm' magenta, 'W' white.
Palette sprite_test_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i) p[i] = Rgb{100, 100, static_cast<uint8_t>(i / 2)};
    p[3] = Rgb{0, 0, 0};
    p[4] = Rgb{255, 0, 255};
    p[5] = Rgb{255, 255, 255};
    return p;
}

std::vector<std::string> picture(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) {
            const uint8_t p = s.pixel(x, y);
            row += p == 0 ? '.' : p == 3 ? '#' : p == 4 ? 'm' : p == 5 ? 'W' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(BuiltInTypeSprite, SoldierSizedBoxBreaksTheNameIntoTwoLines) {
    Surface screen(8, 8);
    const Palette colours = sprite_test_palette();
    screen.set_palette(colours.data(), 256, 0);
    const Surface sprite = built_in_type_sprite(screen, "SHOK", 12, 16);
    const std::vector<std::string> expected = {
        "###########.",  //
        "#mmmmmmmmm#.",  //
        "#mWWWmWmWm#.",  // S H
        "#mWmmmWmWm#.",  //
        "#mWWWmWWWm#.",  //
        "#mmmWmWmWm#.",  //
        "#mWWWmWmWm#.",  //
        "#mmmmmmmmm#.",  //
        "#mWWWmWmWm#.",  // O K
        "#mWmWmWmWm#.",  //
        "#mWmWmWWmm#.",  //
        "#mWmWmWmWm#.",  //
        "#mWWWmWmWm#.",  //
        "#mmmmmmmmm#.",  //
        "###########.",  //
        "............",  // the row the map view never draws
    };
    const std::vector<std::string> actual = picture(sprite);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t y = 0; y < expected.size(); ++y) EXPECT_EQ(actual[y], expected[y]) << "row " << y;
    EXPECT_TRUE(same_palette(sprite.palette(), colours, 256));
}

// Where the name's white pixels fall, and which names draw alike.
TEST(BuiltInTypeSprite, NamesAreCentredWrappedAndCut) {
    Surface screen(8, 8);
    const Palette colours = sprite_test_palette();
    screen.set_palette(colours.data(), 256, 0);
    struct Case {
        const char* what;
        std::string name;
        int width, height;
        Rect white;        // the white pixels' bounds, right and bottom exclusive; empty: none
        std::string same;  // a name drawn alike, or ""
    };
    const Case cases[] = {
        {"one line in a cell-sized box, centred", "CTNK", 25, 25, Rect{4, 9, 19, 14}, ""},
        {"a short name in the middle", "DD", 25, 25, Rect{8, 9, 15, 14}, ""},
        {"five letters a line, three lines at most", "ABCDEFGHIJKLMNOPQ", 25, 25, Rect{2, 3, 21, 20},
         "ABCDEFGHIJKLMNO"},
        {"two letters a line in a soldier's box, the rest left out", "EINSTEIN", 12, 16, Rect{2, 2, 9, 13}, "EINS"},
        {"small letters drawn as capitals", "mech", 12, 16, Rect{2, 2, 9, 13}, "MECH"},
        {"characters without a glyph are blanks", "A-B", 25, 25, Rect{6, 9, 17, 14}, "A B"},
        {"no room for a letter: the box alone", "SHOK", 6, 6, Rect{}, ""},
        {"no name: the box alone", "", 25, 25, Rect{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Surface sprite = built_in_type_sprite(screen, c.name, c.width, c.height);
        ASSERT_EQ(sprite.width(), c.width);
        ASSERT_EQ(sprite.height(), c.height);
        Rect white{c.width, c.height, 0, 0};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (sprite.pixel(x, y) == 5)
                    white = Rect{std::min(white.left, x), std::min(white.top, y), std::max(white.right, x + 1),
                                 std::max(white.bottom, y + 1)};
        if (c.white.right == 0) {
            EXPECT_EQ(white.right, 0) << "a letter was drawn";
        } else {
            EXPECT_EQ(white.left, c.white.left);
            EXPECT_EQ(white.top, c.white.top);
            EXPECT_EQ(white.right, c.white.right);
            EXPECT_EQ(white.bottom, c.white.bottom);
        }
        // The rim and the see-through last row and column, whatever the name.
        for (int x = 0; x < c.width; ++x) EXPECT_EQ(sprite.pixel(x, c.height - 1), 0) << x;
        for (int y = 0; y < c.height; ++y) EXPECT_EQ(sprite.pixel(c.width - 1, y), 0) << y;
        EXPECT_EQ(sprite.pixel(0, 0), 3);
        EXPECT_EQ(sprite.pixel(c.width - 2, c.height - 2), 3);
        if (!c.same.empty()) {
            EXPECT_EQ(sprite.pixels(), built_in_type_sprite(screen, c.same, c.width, c.height).pixels());
        }
    }
    // Too small for a rim: nothing drawn, no fault.
    for (const int size : {0, 1, 2}) {
        const Surface tiny = built_in_type_sprite(screen, "CTNK", size, size);
        EXPECT_EQ(tiny.width(), size);
        for (const uint8_t p : tiny.pixels()) EXPECT_EQ(p, 0);
    }
    EXPECT_EQ(built_in_type_sprite(screen, "CTNK", -3, 10).width(), 0);
}

// The built-in tile is drawn in the colours of whatever palette the screen
// has: the stripes and the mark stand out from one another in any of them.
TEST(BuiltInUnknownTile, TakesTheNearestColoursOfTheScreensPalette) {
    struct Case {
        const char* name;
        Palette palette;
        uint8_t magenta, black, white;
    };
    Palette spread{};
    for (int i = 0; i < 256; ++i)
        spread[i] = Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
    spread[40] = Rgb{250, 10, 240};
    spread[0] = Rgb{0, 0, 0};        // the see-through entry is never taken
    spread[255] = Rgb{255, 0, 255};  // nor the entry the editor leaves to the display
    Palette few{};                   // every entry black but two
    few[7] = Rgb{200, 40, 200};
    few[9] = Rgb{255, 255, 255};
    const Case cases[] = {
        {"a grey ramp with one magenta", spread, 40, 1, 254},
        {"only black, one purple and one white", few, 7, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface screen(8, 8);
        screen.set_palette(c.palette.data(), 256, 0);
        const Surface tile = built_in_unknown_tile(screen);
        ASSERT_EQ(tile.width(), 24);
        ASSERT_EQ(tile.height(), 24);
        std::map<uint8_t, int> counts;
        for (const uint8_t p : tile.pixels()) ++counts[p];
        EXPECT_EQ(counts.size(), 3u);
        EXPECT_GT(counts[c.magenta], 100);
        EXPECT_GT(counts[c.black], 100);
        EXPECT_GT(counts[c.white], 20);
        // The mark's top-left stroke and the stripes' first band.
        EXPECT_EQ(tile.pixel(10, 7), c.white);
        EXPECT_EQ(tile.pixel(0, 0), c.magenta);
        EXPECT_EQ(tile.pixel(4, 0), c.black);
        EXPECT_TRUE(same_palette(tile.palette(), c.palette, 256));
    }
}

TEST(LoadBitmap, KeepsIndicesAndTakesTheScreenPalette) {
    ScopedWorkDir dir;
    // 5 pixels wide, so every stored row is padded.
    const std::vector<uint8_t> pixels{0, 1, 2, 3, 4, 250, 251, 252, 253, 254, 255, 7, 0, 7, 128};
    ASSERT_TRUE(write_file("./odd.bmp", make_bmp8(5, 3, pixels, grey_palette())));
    Surface screen(8, 8);
    const Palette colours = offmap_palette();
    screen.set_palette(colours.data(), 256, 0);

    Surface out;
    ASSERT_FALSE(load_bitmap(screen, "./odd.bmp", out).failed());
    ASSERT_EQ(out.width(), 5);
    ASSERT_EQ(out.height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(out.pixel(x, y), pixels[y * 5 + x]) << x << "," << y;
    EXPECT_TRUE(same_palette(out.palette(), colours, 256));
}

TEST(LoadBitmap, FailuresGiveTheirOwnLines) {
    ScopedWorkDir dir;
    const char* no_support = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";
    // A valid header whose run-length stream never ends: the size is known,
    // the pixels cannot be loaded.
    ASSERT_TRUE(write_file("./endless.bmp", make_bmp_rle8(4, 4, {0x02, 0x05, 0x00, 0x00})));
    // Run-length pictures claim their size cheaply; this one is too large to hold.
    ASSERT_TRUE(write_file("./huge.bmp", make_bmp_rle8(2049, 2048, {0x00, 0x01})));
    ASSERT_TRUE(write_file("./text.bmp", std::string("not a bitmap!!!!!!")));
    struct Case {
        const char* file;
        Lines lines;
    };
    const Case cases[] = {
        {"./absent.bmp", missing_file_lines("./absent.bmp")},
        {"./text.bmp", {"Graphics error: Invalid bitmap file\n", "Failed loading bitmap ./text.bmp\n", no_support}},
        {"./huge.bmp", {"Not enough memory to load bitmap!\n", no_support}},
        {"./endless.bmp", {"\nGraphics error: Invalid bitmap file\n", no_support}},
    };
    Surface screen(8, 8);
    for (const Case& c : cases) {
        Surface out(2, 2);
        EXPECT_EQ(load_bitmap(screen, c.file, out).lines, c.lines) << c.file;
        EXPECT_EQ(out.width(), 0) << c.file;
    }
}

}  // namespace
