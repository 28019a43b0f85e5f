/*
 * Builds small palette bitmaps in memory, byte by byte, and checks what the decoder makes of them.
 * A BmpFields value describes a picture, make_bmp turns it into a complete file, bmp_decode fills
 * a Surface, and picture() turns the surface into text that a case can compare. The damage tests
 * take a file that make_bmp produced and then overwrite or cut bytes, so the builder itself need
 * not know about broken files. The last test repeats a decode through a real file on disk and
 * checks the missing-file errors.
 */
#include "editor/ui/gfx/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace vorlex::ui;

namespace {

// Renders pixel indices as hex digits, one text row per surface row.
std::string picture(const Surface& s) {
    // Row 0 is the top row, so the text reads like the picture, while the stored data usually
    // starts with the bottom row. The mask keeps the digit lookup in range but makes index 16 look
    // like 0, so pictures compared this way should use indices 0 to 15.
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) out += "0123456789abcdef"[s.pixel(x, y) & 15];
        out += '\n';
    }
    return out;
}

// Stores the low 16 bits of v, least significant byte first. It overwrites existing bytes without
// a bounds check, so b must already hold at + 2 bytes.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
// The low half goes first: 0x80000000 is stored as 00 00 00 80.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Offsets of the fields a test damages.
constexpr size_t at_pixels_offset = 10, at_header_size = 14, at_width = 18, at_height = 22, at_planes = 26,
                 at_depth = 28, at_compression = 30, at_image_size = 34, at_colours_used = 46;

// The cases fill this by position, as in {3, 2, 8, 0, 0, {...}}, so reordering or inserting a
// member changes the meaning of every such list.
struct BmpFields {
    int32_t width = 1;
    int32_t height = 1;  // negative: top-down
    uint16_t depth = 8;
    // In these cases 0 is uncompressed, 1 is rle8 and 2 is rle4.
    uint32_t compression = 0;
    uint32_t colours_used = 0;  // 0: the full 2^depth palette
    // Row padding and end markers must be written out here, because make_bmp appends the bytes
    // unchanged.
    std::vector<uint8_t> data;  // pixel data exactly as stored
};

// A file with a 40-byte header, palette entry i = (i, 2i, 3i) mod 256,
// pixel data right after the palette.
std::vector<uint8_t> make_bmp(const BmpFields& s) {
    // Depth 8 gives 256 entries and depth 1 gives 2. A nonzero colours_used is taken as it is,
    // even above what the depth allows, which one of the refusal cases needs.
    const uint32_t colours = s.colours_used ? s.colours_used : (1u << s.depth);
    // Starts zero-filled, so the header fields not set below are 0.
    std::vector<uint8_t> b(14 + 40);
    b[0] = 'B';
    b[1] = 'M';
    // With the full 8-bit palette this is 54 + 256 * 4 = 1078; with two entries it is 62.
    put32(b, at_pixels_offset, static_cast<uint32_t>(14 + 40 + colours * 4));
    put32(b, at_header_size, 40);
    put32(b, at_width, static_cast<uint32_t>(s.width));
    // The cast keeps the bit pattern, so a top-down height of -2 is stored as 0xFFFFFFFE.
    put32(b, at_height, static_cast<uint32_t>(s.height));
    put16(b, at_planes, 1);
    put16(b, at_depth, s.depth);
    put32(b, at_compression, s.compression);
    put32(b, at_image_size, static_cast<uint32_t>(s.data.size()));
    put32(b, at_colours_used, s.colours_used);
    for (uint32_t i = 0; i < colours; ++i) {
        // The three channels get different multiples so that a swapped channel order shows up:
        // entry 2 is red 2, green 4, blue 6.
        b.push_back(static_cast<uint8_t>(3 * i));  // blue
        b.push_back(static_cast<uint8_t>(2 * i));  // green
        b.push_back(static_cast<uint8_t>(i));      // red
        b.push_back(0);
    }
    b.insert(b.end(), s.data.begin(), s.data.end());
    // The total size is known only once the palette and pixel data have been appended.
    put32(b, 2, static_cast<uint32_t>(b.size()));
    return b;
}

// 3 x 2 pictures in each uncompressed depth; rows padded to 4 bytes.
const BmpFields eight_bit = {3, 2, 8, 0, 0, {4, 5, 6, 0, /* top row: */ 1, 2, 3, 0}};
const BmpFields rle8_picture = {4,
                                3,
                                8,
                                1,
                                0,
                                {
                                    0, 3, 7, 8, 9,  // bottom row: literal 7 8 9,
                                    0,              // padded to a 16-bit boundary
                                    0, 0,           // end of row (x = 3 stays 0)
                                    2, 1,           // run of two 1s
                                    0, 2, 1, 1,     // move right 1, up 1: to (3, top row)
                                    1, 9,           // run of one 9
                                    0, 1,           // end of picture
                                }};

}  // namespace

TEST(BmpFileTest, UncompressedDepthsAndRowOrders) {
    struct Case {
        const char* name;
        BmpFields fields;
        const char* expected;
    };
    // The leftmost pixel sits in the highest bits: 0xAB 0xC0 at 4 bits reads a, b, c with one
    // spare nibble, and 10110000 01000000 at 1 bit gives ten pixels 1011000001 with six spare
    // bits. The first stored row is the bottom one unless the height is negative.
    const Case cases[] = {
        {"8-bit bottom-up", eight_bit, "123\n456\n"},
        {"8-bit top-down", {3, -2, 8, 0, 0, {4, 5, 6, 0, 1, 2, 3, 0}}, "456\n123\n"},
        {"4-bit, odd width", {3, 2, 4, 0, 0, {0xAB, 0xC0, 0, 0, 0x12, 0x30, 0, 0}}, "123\nabc\n"},
        {"1-bit, a row of 10", {10, 1, 1, 0, 0, {0b10110000, 0b01000000, 0, 0}}, "1011000001\n"},
        {"1-bit top-down", {2, -2, 1, 0, 0, {0x80, 0, 0, 0, 0x40, 0, 0, 0}}, "10\n01\n"},
        {"8-bit with 2 palette entries", {2, 1, 8, 0, 2, {0, 1, 0, 0}}, "01\n"},
    };
    for (const Case& c : cases) {
        Surface s;
        // ASSERT ends the whole test here, since comparing a surface that was not decoded would
        // only add noise.
        ASSERT_EQ(bmp_decode(make_bmp(c.fields), s), BmpError::none) << c.name;
        EXPECT_EQ(picture(s), c.expected) << c.name;
        BmpInfo info;
        ASSERT_EQ(bmp_info(make_bmp(c.fields), info), BmpError::none) << c.name;
        EXPECT_EQ(info.width, s.width()) << c.name;
        EXPECT_EQ(info.height, s.height()) << c.name;  // positive also for top-down
        EXPECT_EQ(info.depth, c.fields.depth) << c.name;
    }
}

TEST(BmpFileTest, PaletteComesFromTheFileAndMissingEntriesAreBlack) {
    Surface s;
    // Three entries are stored, so entry 2 is the last one from the file and entry 3 the first one
    // missing.
    ASSERT_EQ(bmp_decode(make_bmp({2, 1, 8, 0, 3, {0, 1, 0, 0}}), s), BmpError::none);
    EXPECT_EQ(s.palette()[2].red, 2);
    EXPECT_EQ(s.palette()[2].green, 4);
    EXPECT_EQ(s.palette()[2].blue, 6);
    EXPECT_EQ(s.palette()[3].red, 0);  // past the file's three entries
    EXPECT_EQ(s.palette()[200].blue, 0);
}

TEST(BmpFileTest, IndicesAreKeptWhateverThePalette) {
    // Two files with the same indices and different palettes decode to the
    // same pixels: nothing is matched against colours.
    BmpFields fields = eight_bit;
    std::vector<uint8_t> other = make_bmp(fields);
    // Inverts the whole palette, bytes 54 to 1077, and leaves the pixel data from 1078 on alone.
    // Entry 1 goes from red 1 to red 254.
    for (size_t i = 54; i < 54 + 256 * 4; ++i) other[i] = static_cast<uint8_t>(255 - other[i]);
    Surface a, b;
    ASSERT_EQ(bmp_decode(make_bmp(fields), a), BmpError::none);
    ASSERT_EQ(bmp_decode(other, b), BmpError::none);
    EXPECT_EQ(a.pixels(), b.pixels());
    EXPECT_NE(a.palette()[1].red, b.palette()[1].red);
}

TEST(BmpFileTest, RunLengthModes) {
    struct Case {
        const char* name;
        BmpFields fields;
        const char* expected;
    };
    // A pair (n, v) with n > 0 is a run; a leading 0 introduces a literal, a move or an end
    // marker. In rle4 the run 5, 0x12 gives 1 2 1 2 1. A literal of 3 nibbles fills two bytes with
    // a spare nibble, and those two bytes already end on a 16-bit boundary. An end of row after
    // the last row is accepted as long as nothing is drawn there.
    const Case cases[] = {
        {"rle8 literal, end of row, runs, move", rle8_picture, "0009\n1100\n7890\n"},
        {"rle8 stops early: the rest stays 0", {3, 2, 8, 1, 0, {1, 5, 0, 1}}, "000\n500\n"},
        {"rle8 run to the row's end then end of row", {2, 1, 8, 1, 0, {2, 4, 0, 0, 0, 1}}, "44\n"},
        {"rle4 run alternates the two nibbles", {5, 1, 4, 2, 0, {5, 0x12, 0, 1}}, "12121\n"},
        {"rle4 odd literal padded to a word",
         {5, 2, 4, 2, 0, {0, 3, 0xAB, 0xC0, 0, 0, 2, 0xDD, 0, 1}},
         "dd000\nabc00\n"},
        {"rle4 literal of 4 needs no padding", {4, 1, 4, 2, 0, {0, 4, 0x12, 0x34, 0, 1}}, "1234\n"},
    };
    for (const Case& c : cases) {
        Surface s;
        ASSERT_EQ(bmp_decode(make_bmp(c.fields), s), BmpError::none) << c.name;
        EXPECT_EQ(picture(s), c.expected) << c.name;
    }
}

TEST(BmpFileTest, OldCoreHeaderWithThreeBytePalette) {
    // Pixel data starts at 14 + 12 + 6 = 32. The byte 0x40 is 01 in its top two bits, giving
    // pixels 0 and 1. The file size field is left 0, so this also needs the decoder to accept
    // that.
    std::vector<uint8_t> b = {'B',  'M', 0,  0,  0,  0,  0, 0, 0, 0, 14 + 12 + 6, 0, 0, 0, 12, 0, 0, 0,  // header size
                              2,    0,   1,  0,           // 16-bit width 2, height 1
                              1,    0,   1,  0,           // planes, depth 1
                              10,   20,  30, 40, 50, 60,  // two entries, blue green red
                              0x40, 0,   0,  0};
    Surface s;
    ASSERT_EQ(bmp_decode(b, s), BmpError::none);
    EXPECT_EQ(picture(s), "01\n");
    EXPECT_EQ(s.palette()[1].red, 60);
    EXPECT_EQ(s.palette()[1].blue, 40);
}

TEST(BmpFileTest, DamagedFilesAreRefused) {
    struct Case {
        const char* name;
        BmpFields fields;
        size_t patch_at;  // 0: no patch
        uint32_t patch_value;
        // Selects the width of the write; 0 leaves the file unpatched, whatever patch_at holds.
        int patch_bytes;
        size_t cut;  // bytes removed from the end
    };
    const size_t none = 0;
    // eight_bit builds to 54 + 1024 + 8 = 1086 bytes, so a cut of 986 leaves 100, too few for 14 +
    // 124. The two huge sizes use the stream {0, 1}, a complete picture at any size, so short data
    // cannot be the reason for refusal. Cutting rle8_picture to 6 bytes ends it right after the
    // padded literal, before any end of picture.
    const Case cases[] = {
        {"empty file", {}, none, 0, 0, 1000000},
        {"wrong signature", eight_bit, 1, 'X', 1, 0},
        {"unknown header size", eight_bit, at_header_size, 20, 4, 0},
        {"header longer than the file", eight_bit, at_header_size, 124, 4, 986},
        {"two planes", eight_bit, at_planes, 2, 2, 0},
        {"24-bit", eight_bit, at_depth, 24, 2, 0},
        {"16-bit", eight_bit, at_depth, 16, 2, 0},
        {"2-bit", eight_bit, at_depth, 2, 2, 0},
        {"bit fields", eight_bit, at_compression, 3, 4, 0},
        {"rle8 on a 4-bit file", {2, 1, 4, 1, 0, {0, 1}}, none, 0, 0, 0},
        {"rle4 on an 8-bit file", {2, 1, 8, 2, 0, {0, 1}}, none, 0, 0, 0},
        {"top-down rle", {2, -1, 8, 1, 0, {0, 1}}, none, 0, 0, 0},
        {"width 0", eight_bit, at_width, 0, 4, 0},
        {"negative width", eight_bit, at_width, 0xFFFFFFFD, 4, 0},
        {"height 0", eight_bit, at_height, 0, 4, 0},
        {"most negative height", eight_bit, at_height, 0x80000000, 4, 0},
        {"huge width", {100000, 1, 8, 1, 0, {0, 1}}, none, 0, 0, 0},
        {"huge area", {10000, 10000, 8, 1, 0, {0, 1}}, none, 0, 0, 0},
        {"more colours than the depth holds", {1, 1, 1, 0, 3, {0, 0, 0, 0}}, none, 0, 0, 0},
        {"pixel offset inside the palette", eight_bit, at_pixels_offset, 60, 4, 0},
        {"pixel offset past the end", eight_bit, at_pixels_offset, 5000, 4, 0},
        {"last row one byte short", eight_bit, none, 0, 0, 1},
        {"rle image size past the end", rle8_picture, at_image_size, 5000, 4, 0},
        {"rle run past the row", {3, 1, 8, 1, 0, {4, 1, 0, 1}}, none, 0, 0, 0},
        {"rle literal past the row", {2, 1, 8, 1, 0, {0, 3, 1, 2, 3, 0, 0, 1}}, none, 0, 0, 0},
        {"rle literal without its padding", {4, 1, 8, 1, 0, {0, 3, 1, 2, 3}}, none, 0, 0, 0},
        {"rle move past the right", {2, 2, 8, 1, 0, {0, 2, 3, 0, 0, 1}}, none, 0, 0, 0},
        {"rle move past the top", {2, 2, 8, 1, 0, {0, 2, 0, 3, 0, 1}}, none, 0, 0, 0},
        {"rle move cut short", {2, 2, 8, 1, 0, {0, 2, 1}}, none, 0, 0, 0},
        {"rle without end of picture", {2, 1, 8, 1, 0, {2, 1, 0, 0}}, none, 0, 0, 0},
        {"rle pixels above the last row", {1, 1, 8, 1, 0, {1, 1, 0, 0, 1, 2, 0, 1}}, none, 0, 0, 0},
        {"rle end of row past the last row", {1, 1, 8, 1, 0, {0, 0, 0, 0, 0, 1}}, none, 0, 0, 0},
        {"rle stream cut by its stated size", rle8_picture, at_image_size, 6, 4, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = make_bmp(c.fields);
        if (c.patch_bytes == 1) b[c.patch_at] = static_cast<uint8_t>(c.patch_value);
        if (c.patch_bytes == 2) put16(b, c.patch_at, c.patch_value);
        if (c.patch_bytes == 4) put32(b, c.patch_at, c.patch_value);
        // A cut larger than the file empties it instead of wrapping the unsigned subtraction.
        b.resize(b.size() > c.cut ? b.size() - c.cut : 0);
        Surface s(1, 1);
        // 42 marks the surface, so a decoder that writes or resizes before it has accepted the
        // file is caught below.
        s.set_pixel(0, 0, 42);
        EXPECT_EQ(bmp_decode(b, s), BmpError::invalid) << c.name;
        // A refused file leaves the surface as it was.
        EXPECT_EQ(s.width(), 1) << c.name;
        EXPECT_EQ(s.pixel(0, 0), 42) << c.name;
    }
}

TEST(BmpFileTest, HeaderQueryChecksTheFileToo) {
    // The size query refuses a file whose pixel data is short, so a caller
    // that asks first learns of the damage before it creates a surface.
    std::vector<uint8_t> b = make_bmp(eight_bit);
    b.pop_back();
    BmpInfo info;
    EXPECT_EQ(bmp_info(b, info), BmpError::invalid);
    // The header still says width 3, so 0 shows that a refused query does not hand out the values
    // it had read.
    EXPECT_EQ(info.width, 0);
}

TEST(BmpFileTest, EveryTruncationAndByteFlipIsRefusedOrDecoded) {
    const std::vector<std::vector<uint8_t>> files = {make_bmp(eight_bit), make_bmp(rle8_picture),
                                                     make_bmp({5, 2, 4, 2, 0, {0, 3, 0xAB, 0xC0, 0, 0, 2, 0xDD, 0, 1}}),
                                                     make_bmp({10, 1, 1, 0, 0, {0b10110000, 0b01000000, 0, 0}})};
    for (const auto& original : files) {
        // n stops before the full size, so each prefix lacks at least the last byte. That byte is
        // row padding or the second half of the end of picture in these files, and both are
        // required.
        for (size_t n = 0; n < original.size(); ++n) {
            Surface s;
            std::vector<uint8_t> cut(original.begin(), original.begin() + static_cast<long>(n));
            EXPECT_EQ(bmp_decode(cut, s), BmpError::invalid) << "cut at " << n;
        }
        for (size_t i = 0; i < original.size(); ++i) {
            // Flips the lowest bit, the highest bit, then all eight.
            for (uint8_t flip : {0x01, 0x80, 0xFF}) {
                std::vector<uint8_t> b = original;
                b[i] ^= flip;
                Surface s;
                BmpInfo info;
                const BmpError e = bmp_decode(b, s);
                // A flip in the palette, for example, leaves a valid file, so success is allowed.
                // What must hold is that whatever decodes also passes the query, with the same
                // dimensions.
                if (e == BmpError::none) {
                    ASSERT_EQ(bmp_info(b, info), BmpError::none);
                    EXPECT_EQ(s.width(), info.width);
                    EXPECT_EQ(s.height(), info.height);
                } else {
                    EXPECT_EQ(e, BmpError::invalid);
                }
            }
        }
    }
}

TEST(BmpFileTest, FilesOnDisk) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/bmp_file_test_ok.bmp";
    const std::vector<uint8_t> b = make_bmp(eight_bit);
    {
        // The inner block closes the stream, so the bytes are flushed to disk before the file is
        // read back.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    BmpInfo info;
    EXPECT_EQ(bmp_query_file(path, info), BmpError::none);
    EXPECT_EQ(info.width, 3);
    Surface s;
    EXPECT_EQ(bmp_load_file(path, s), BmpError::none);
    EXPECT_EQ(picture(s), "123\n456\n");
    std::remove(path.c_str());

    // The file has just been removed, so the same path that loaded above must now be reported as
    // missing rather than invalid.
    EXPECT_EQ(bmp_query_file(path, info), BmpError::not_found);
    EXPECT_EQ(bmp_load_file(path, s), BmpError::not_found);
    EXPECT_EQ(bmp_load_file(dir, s), BmpError::not_found);  // a folder is no file
    EXPECT_STREQ(bmp_error_text(BmpError::not_found), "Bitmap file was not found");
    EXPECT_STREQ(bmp_error_text(BmpError::invalid), "Invalid bitmap file");
}
