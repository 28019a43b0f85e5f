/*
 * Checks the reader for terrain template files, which turns a header, 24 by 24 images and two
 * per-tile tables into surfaces that carry the screen's palette. A tile finds its picture through
 * the index table; tiles may share an image, and a tile without one gets the caller's fallback
 * surface. The tests build a valid file in memory, damage it in chosen places and expect a
 * particular error or a successful read. The last test goes through the disk, where the different
 * failures end in the same console message.
 */
#include "editor/graphics/template_file.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/graphics/template_writer.h"
#include "tests/support/scoped_work_dir.h"
#include "tests/support/test_bmp.h"

using namespace vorlex::graphics;

namespace {

Surface screen_with_palette() {
    Surface screen(4, 4);
    Palette p{};
    // Red falls while green rises, so a palette copied in the wrong order or with these two
    // channels swapped differs from the screen's.
    for (int i = 0; i < 256; ++i) p[i] = Rgb{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i), 17};
    screen.set_palette(p.data(), 256, 0);
    return screen;
}

std::vector<uint8_t> pattern_image() {
    std::vector<uint8_t> image(576);
    // Pixel (x, y) holds 5x + 121y modulo 256: one step right adds 5, one step down adds 24 * 5 +
    // 1 = 121. An image read with rows and columns exchanged therefore does not match.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 5 + i / 24);
    return image;
}

// Four tiles over two images: tile 1 is absent, tiles 0 and 3 share image 1.
TemplateContents four_tiles() {
    return {{1, 255, 0, 1}, {0x10, 0x11, 0x12, 0x13}, {filled_image(0x40), pattern_image()}};
}

class TemplateRead : public ::testing::Test {
protected:
    Surface screen_ = screen_with_palette();
    // tile_image() returns this very object for absent tiles, so it has to outlive file_. Being
    // declared earlier, it is destroyed later.
    Surface fallback_{24, 24};
    TemplateFile file_;
};

TEST_F(TemplateRead, TablesAndImagesAreTakenAsStored) {
    ASSERT_EQ(read_template_file(make_template(four_tiles()), screen_, &fallback_, file_), TemplateError::none);
    EXPECT_EQ(file_.tile_count, 4);
    EXPECT_EQ(file_.index_table, (std::vector<uint8_t>{1, 255, 0, 1}));
    EXPECT_EQ(file_.land_char_table, (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13}));

    const Surface& tile = file_.tile_image(0);
    // These stop the test on a wrong size, because the pixel loop below would otherwise read
    // outside the surface.
    ASSERT_EQ(tile.width(), 24);
    ASSERT_EQ(tile.height(), 24);
    const std::vector<uint8_t> want = pattern_image();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) ASSERT_EQ(tile.pixel(x, y), want[y * 24 + x]) << x << "," << y;
    EXPECT_EQ(file_.tile_image(2).pixel(23, 23), 0x40);
    EXPECT_EQ(&file_.tile_image(1), &fallback_);
    // Comparing addresses shows that tiles 0 and 3 share one surface instead of holding equal
    // copies.
    EXPECT_EQ(&file_.tile_image(3), &tile);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(tile.palette()[i].red, screen_.palette()[i].red) << i;
        EXPECT_EQ(tile.palette()[i].green, screen_.palette()[i].green) << i;
    }
}

TEST_F(TemplateRead, FilesShorterThanTheyClaimAreRefused) {
    using Damage = std::function<void(std::vector<uint8_t>&)>;
    struct Case {
        const char* what;
        Damage damage;
        TemplateError want;
    };
    // Position of the land characters: 40 header bytes, two images of 576 and the 4-byte index
    // table, so 1196 in a file of 1200 bytes. Hence land_at - 4 is tile 0's index entry and
    // land_at - 1 is tile 3's.
    const size_t land_at = 40 + 2 * 576 + 4;
    // A table may end exactly at the file's end: offset 1196 plus 4 is 1200 and passes, 1197 plus
    // 4 is refused. With N raised to 65535 both tables overrun, and the index table is the one
    // reported. Image 2 is below N = 4, so it is looked up and would start at 40 + 2 * 576 = 1192,
    // with too few bytes left.
    const Case cases[] = {
        {"as written", [](auto&) {}, TemplateError::none},
        {"header cut to 39 bytes", [](auto& b) { b.resize(39); }, TemplateError::short_header},
        {"last land character missing", [](auto& b) { b.pop_back(); }, TemplateError::land_table_outside},
        {"index table one byte past the end", [](auto& b) { put_u32_at(b, index_offset_at, b.size() - 3); },
         TemplateError::index_table_outside},
        {"index table ending exactly at the end, sharing bytes with the land characters",
         [](auto& b) {
             put_u32_at(b, index_offset_at, b.size() - 4);
             b[b.size() - 4] = 1;
             b[b.size() - 3] = 255;
             b[b.size() - 2] = 0;
             b[b.size() - 1] = 1;
         },
         TemplateError::none},
        {"index offset near 4 GiB", [](auto& b) { put_u32_at(b, index_offset_at, 0xFFFFFFFE); },
         TemplateError::index_table_outside},
        // In 32 bits this offset plus N wraps to a small number inside the file.
        {"land offset plus N wraps in 32 bits", [](auto& b) { put_u32_at(b, land_offset_at, 0xFFFFFFFE); },
         TemplateError::land_table_outside},
        {"a tile names an image past the end", [land_at](auto& b) { b[land_at - 4] = 2; },
         TemplateError::image_outside},
        // The game draws a tile only when its image number is below N.
        {"image number 254, at or above N: a tile the template lacks", [land_at](auto& b) { b[land_at - 1] = 254; },
         TemplateError::none},
        {"N of 65535 with tables of 4 bytes", [](auto& b) { put_u16_at(b, tile_count_at, 0xFFFF); },
         TemplateError::index_table_outside},
        // A table of no bytes claims nothing, wherever it points.
        {"N = 0 with tables far away",
         [](auto& b) {
             put_u16_at(b, tile_count_at, 0);
             put_u32_at(b, land_offset_at, 0xFFFFFFFF);
             put_u32_at(b, index_offset_at, 0xFFFFFFFF);
         },
         TemplateError::none},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        std::vector<uint8_t> bytes = make_template(four_tiles());
        c.damage(bytes);
        // No case here yields 99, so a refused read must itself reset the count to 0; a value left
        // from an earlier case cannot pass for that.
        file_.tile_count = 99;
        EXPECT_EQ(read_template_file(bytes, screen_, &fallback_, file_), c.want) << c.what;
        if (c.want != TemplateError::none) {
            EXPECT_EQ(file_.tile_count, 0) << c.what;
        }
    }
}

TEST_F(TemplateRead, AnImageNumberAtOrAboveNIsATileTheTemplateLacks) {
    // N = 3, one image; tile 1 names image 3 and tile 2 image 200: the game
    // draws neither, whatever the file holds there.
    TemplateContents three;
    three.index_table = {0, 3, 200};
    three.land_chars = {1, 2, 3};
    // Four images are supplied, so image 3 has real pixels behind it. A bounds check alone would
    // accept it; tile 1 gets the fallback purely because 3 is not below N = 3.
    three.images = {filled_image(0x44), filled_image(0x45), filled_image(0x46), filled_image(0x47)};
    ASSERT_EQ(read_template_file(make_template(three), screen_, &fallback_, file_), TemplateError::none);
    EXPECT_EQ(file_.tile_image(0).pixel(0, 0), 0x44);
    EXPECT_EQ(&file_.tile_image(1), &fallback_);
    EXPECT_EQ(&file_.tile_image(2), &fallback_);
}

TEST_F(TemplateRead, LargestTileCountIsRead) {
    TemplateContents many;
    // 65535 is the most a 16-bit count can hold. Here 255 is below N and still means no image, so
    // it is a marker in its own right; looked up as a number, it would point past the end of this
    // file.
    many.index_table.assign(65535, 255);
    many.index_table[65534] = 0;
    many.land_chars.assign(65535, 7);
    many.images = {filled_image(0x33)};
    ASSERT_EQ(read_template_file(make_template(many), screen_, &fallback_, file_), TemplateError::none);
    EXPECT_EQ(file_.tile_count, 65535);
    EXPECT_EQ(file_.tile_image(65534).pixel(0, 0), 0x33);
    EXPECT_EQ(&file_.tile_image(65533), &fallback_);
}

// The robustness sweep: the file ends with a table, so every cut loses
// something; a changed byte may give another valid file but never a crash.
TEST_F(TemplateRead, TruncatedOrFlippedBytesAreRefusedOrRead) {
    const std::vector<uint8_t> good = make_template(four_tiles());
    // Stops one short of the full size, since the uncut file is valid. Length 0 covers the empty
    // file.
    for (size_t length = 0; length < good.size(); ++length) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
        ASSERT_NE(read_template_file(cut, screen_, &fallback_, file_), TemplateError::none) << length;
    }
    for (size_t at = 0; at < good.size(); ++at) {
        std::vector<uint8_t> bytes = good;
        bytes[at] ^= 0xFF;
        // Either outcome is fine here. Flipping an index entry of 1, for instance, gives 254,
        // which is not below N, so the file stays valid and the tile becomes absent.
        if (read_template_file(bytes, screen_, &fallback_, file_) != TemplateError::none) continue;
        // Looks up each tile of an accepted file, so that a bad index entry would show here and
        // not in a later caller.
        for (int n = 0; n < file_.tile_count; ++n) {
            const Surface& tile = file_.tile_image(n);
            ASSERT_TRUE(&tile == &fallback_ || (tile.width() == 24 && tile.height() == 24)) << at << " " << n;
        }
    }
}

TEST(LoadTemplateFile, UnreadableFilesGiveTheOpenFailure) {
    ScopedWorkDir dir;
    ASSERT_TRUE(write_file("./good.tem", make_template(four_tiles())));
    std::vector<uint8_t> short_file = make_template(four_tiles());
    // 100 bytes hold the whole 40-byte header but break off inside the first image, so the file
    // opens and the refusal comes from its contents.
    short_file.resize(100);
    ASSERT_TRUE(write_file("./short.tem", short_file));
    Surface screen(4, 4), fallback(24, 24);

    struct Case {
        const char* path;
        bool loads;
    };
    // The path "." names a directory, which some systems let a program open for reading although
    // reading from it then fails.
    for (const Case& c :
         {Case{"./good.tem", true}, Case{"./missing.tem", false}, Case{"./short.tem", false}, Case{".", false}}) {
        // Created anew for each path, so the count of 4 cannot be left over from another load.
        TemplateFile file;
        const ConsoleFailure failure = load_template_file(c.path, screen, &fallback, file);
        if (c.loads) {
            EXPECT_FALSE(failure.failed()) << c.path;
            EXPECT_EQ(file.tile_count, 4) << c.path;
        } else {
            // The message repeats the path exactly as it was passed in and does not tell a missing
            // file from a malformed one.
            EXPECT_EQ(failure.lines, (std::vector<std::string>{
                                         "Unable to open file " + std::string(c.path) + " to read in RA TMP file\n",
                                         "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n"}))
                << c.path;
        }
    }
}

}  // namespace
