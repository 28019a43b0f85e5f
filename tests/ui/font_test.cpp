/*
 * Tests the console font reader with two tiny PSF fonts built byte by byte in memory, one in each
 * format version. The tests parse the bytes into a Font, draw text on small surfaces and compare
 * the result as a text picture, so the glyph patterns chosen in the builders decide every expected
 * string. Other tests damage the same bytes to check that the parser refuses them with the right
 * message, or accepts a font that can still be drawn.
 */
#include "editor/ui/gfx/font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using namespace vorlex::ui;

namespace {

// Writes one hex digit per pixel and a newline after each row. Only the low four bits show, so
// colours 1 and 17 would look the same; the tests keep to small colours.
std::string picture(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) out += "0123456789abcdef"[s.pixel(x, y) & 15];
        out += '\n';
    }
    return out;
}

// Low byte first, as PSF files store numbers: 0xFFFE becomes FE FF.
void append16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
void append32(std::vector<uint8_t>& b, uint32_t v) {
    append16(b, v & 0xFFFF);
    append16(b, v >> 16);
}

// PSF1, 8 x 3, 256 glyphs. Glyph g has the rows g, 0x81, 0: its number in
// bits, then the two outer columns. With a table, the entries are:
//   glyph 0x3F: '?'     glyph 0x41: 'A' and 'a'
//   glyph 0x01: U+00E9  glyph 0x02: the sequence e + U+0301 only
// and every other glyph names nothing.
std::vector<uint8_t> make_psf1(bool with_table) {
    // Two magic bytes, a mode byte whose 0x02 announces the table, and the glyph height. Rows are
    // one byte wide, so the height is also the number of bytes per glyph.
    std::vector<uint8_t> b = {0x36, 0x04, static_cast<uint8_t>(with_table ? 0x02 : 0x00), 3};
    for (int g = 0; g < 256; ++g) {
        b.push_back(static_cast<uint8_t>(g));
        b.push_back(0x81);
        b.push_back(0);
    }
    // Table entries belong to glyphs by position, so even a glyph that names nothing must write
    // its 0xFFFF end mark. 0xFFFE opens a sequence, whose characters must not be taken as names of
    // their own.
    if (with_table) {
        for (int g = 0; g < 256; ++g) {
            if (g == 0x3F) append16(b, '?');
            if (g == 0x41) {
                append16(b, 'A');
                append16(b, 'a');
            }
            if (g == 0x01) append16(b, 0xE9);
            if (g == 0x02) {
                append16(b, 0xFFFE);
                append16(b, 'e');
                append16(b, 0x301);
            }
            append16(b, 0xFFFF);
        }
    }
    return b;
}

// PSF2, 10 x 2 (two bytes a row), four glyphs:
//   0: '?'  rows 0xFFC0 (all ten), 0x0000
//   1: 'A'  rows 0x8040 (columns 0 and 9), 0x4000
//   2: U+00E9 as UTF-8, rows 0x0040, 0x0040 (column 9)
//   3: only a sequence "e" U+0301, rows 0xFFC0, 0xFFC0
std::vector<uint8_t> make_psf2(bool with_table) {
    // The magic and seven 32-bit fields fill exactly the 32 bytes given as header size, which is
    // where the glyphs begin.
    std::vector<uint8_t> b = {0x72, 0xB5, 0x4A, 0x86};
    append32(b, 0);                   // version
    append32(b, 32);                  // header size
    append32(b, with_table ? 1 : 0);  // flags
    append32(b, 4);                   // glyphs
    append32(b, 4);                   // bytes per glyph
    append32(b, 2);                   // height
    append32(b, 10);                  // width
    // The highest bit is the leftmost pixel. In 0x80, 0x40 the first byte sets column 0 and the
    // second sets column 8 + 1 = 9; the low six bits of each second byte are padding.
    const uint8_t glyphs[] = {0xFF, 0xC0, 0, 0, 0x80, 0x40, 0x40, 0, 0, 0x40, 0, 0x40, 0xFF, 0xC0, 0xFF, 0xC0};
    b.insert(b.end(), std::begin(glyphs), std::end(glyphs));
    if (with_table) {
        // Here the names are UTF-8: C3 A9 is U+00E9 and CC 81 is U+0301. The bytes 0xFF and 0xFE
        // never occur in UTF-8, so they can serve as end mark and sequence mark.
        const uint8_t table[] = {'?', 0xFF, 'A', 0xFF, 0xC3, 0xA9, 0xFF, 0xFE, 'e', 0xCC, 0x81, 0xFF};
        b.insert(b.end(), std::begin(table), std::end(table));
    }
    return b;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a function
// that returns a Font. After a failed parse the caller still gets the font.
Font parsed(const std::vector<uint8_t>& bytes) {
    Font f;
    std::string error;
    EXPECT_TRUE(f.parse(bytes, error)) << error;
    return f;
}

}  // namespace

// Width is glyph width times characters, and the bounds are exclusive at the right and bottom: two
// glyphs from x = 5 end at 5 + 2 * 10 = 25, and a height of 2 from y = -1 ends at 1.
TEST(FontTest, MetricsAndBounds) {
    const Font f = parsed(make_psf2(true));
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(f.height(), 2);
    EXPECT_EQ(f.glyph_width(), 10);
    EXPECT_EQ(f.text_width("AAA"), 30);
    EXPECT_EQ(f.text_width(""), 0);
    const Rect r = f.text_bounds(5, -1, "A?");
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, -1);
    EXPECT_EQ(r.right, 25);
    EXPECT_EQ(r.bottom, 1);
    Font none;
    EXPECT_FALSE(none.loaded());
}

TEST(FontTest, Psf1GlyphsFoundThroughTheTable) {
    // Which glyph each character draws: the first row shows the glyph's
    // number in bits, so the expected row names the glyph.
    struct Case {
        const char* name;
        bool with_table;
        const char* text;
        const char* first_row;  // "" = nothing drawn
    };
    const Case cases[] = {
        {"listed", true, "A", "01000001"},
        {"second code point of a glyph", true, "a", "01000001"},
        {"Latin-1 byte as its code point", true, "\xE9", "00000001"},
        {"not listed: the glyph of '?'", true, "B", "00111111"},
        {"only part of a sequence: '?'", true, "e", "00111111"},
        {"no table: byte = glyph", false, "B", "01000010"},
        {"no table, high byte", false, "\xE9", "11101001"},
    };
    // The same glyphs with and without a table, so a differing first row can only come from the
    // lookup. 'B' is 0x42: without a table it draws glyph 0x42, with one it falls back to 0x3F.
    const Font with = parsed(make_psf1(true));
    const Font without = parsed(make_psf1(false));
    for (const Case& c : cases) {
        Surface s(8, 3);
        EXPECT_EQ((c.with_table ? with : without).draw(s, 0, 0, c.text, 1), 8) << c.name;
        EXPECT_EQ(picture(s), std::string(c.first_row) + "\n10000001\n00000000\n") << c.name;
    }
}

TEST(FontTest, Psf2WideGlyphsAndUtf8Table) {
    // The string literal is split after \xE9 because the letter e would otherwise be read as
    // another hex digit.
    const Font f = parsed(make_psf2(true));
    Surface s(32, 3);
    clear_surface(s, 2);
    // No background: pixels outside the glyphs keep colour 2. "B" is not
    // listed and draws '?'; the sequence-only glyph is never chosen.
    EXPECT_EQ(f.draw(s, 1, 0,
                     "A\xE9"
                     "e",
                     5),
              30);
    // The text starts at x = 1, so 'A' covers columns 1 to 10, the accented letter 11 to 20 and
    // '?' 21 to 30. The return value is 30, the width drawn, and not the end position 31.
    EXPECT_EQ(picture(s),
              "25222222225222222222555555555552\n"
              "22522222222222222222522222222222\n"
              "22222222222222222222222222222222\n");
}

TEST(FontTest, MissingGlyphWithoutQuestionMarkDrawsNothing) {
    // Without a table this font has only glyphs 0..3, so neither 'A' nor
    // '?' exists: the pen still advances.
    const Font f = parsed(make_psf2(false));
    Surface s(30, 2);
    // The missing 'A' leaves columns 0 to 9 blank but still counts in the returned 20. Byte 1 then
    // draws glyph 1 from column 10, setting columns 10 and 19 in its first row.
    EXPECT_EQ(f.draw(s, 0, 0, std::string("A\x01", 2), 1), 20);
    EXPECT_EQ(picture(s),
              "000000000010000000010000000000\n"
              "000000000001000000000000000000\n");
}

TEST(FontTest, DrawingClipsAtEveryEdge) {
    const Font f = parsed(make_psf1(false));
    struct Case {
        const char* name;
        int x, y;
        const char* expected;
    };
    // Glyph 0xFF: rows 11111111, 10000001, 00000000.
    const Case cases[] = {
        {"left", -6, 0, "1100000000\n0100000000\n0000000000\n"},
        {"right", 7, 1, "0000000000\n0000000111\n0000000100\n"},
        {"top", 0, -1, "1000000100\n0000000000\n0000000000\n"},
        {"below", 0, 3, "0000000000\n0000000000\n0000000000\n"},
        {"far left", -1000000000, 0, "0000000000\n0000000000\n0000000000\n"},
    };
    // At x = -6 only glyph columns 6 and 7 remain, moved to 0 and 1. At x = 7 columns 0 to 2 fit
    // before the right edge, and y = 1 leaves room for just two of the three rows.
    for (const Case& c : cases) {
        Surface s(10, 3);
        f.draw(s, c.x, c.y, "\xFF", 1);
        EXPECT_EQ(picture(s), c.expected) << c.name;
    }
}

TEST(FontTest, DamagedFilesAreRefused) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Overwrites one 32-bit header field, low byte first. The offsets used below are 4 version, 8
    // header size, 16 glyph count, 20 bytes per glyph and 28 width.
    auto psf2_with = [](size_t at, uint32_t v) {
        std::vector<uint8_t> b = make_psf2(true);
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
        return b;
    };
    // Takes the bytes by value and drops the last n, which must not exceed the size. Cutting 20
    // from the 48-byte font without a table leaves 28, less than a full header.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(b.size() - n);
        return b;
    };
    std::vector<uint8_t> bad_utf8 = make_psf2(true);
    // The table is the last 12 bytes, so 10 from the end is its third byte, the 'A'.
    bad_utf8[bad_utf8.size() - 10] = 0x80;  // the 'A' entry becomes a stray continuation byte
    std::vector<uint8_t> zero_height = make_psf1(false);
    zero_height[3] = 0;
    // Each case damages one thing, so the exact message shows which check caught it. For example,
    // 10 x 2 pixels need 2 * 2 = 4 bytes per glyph, so 5 is a mismatch, and a header size of 1000
    // lies past the end of the 60-byte file.
    const Case cases[] = {
        {"empty", {}, "not a console font file"},
        {"other magic", {0x36, 0x05, 0, 8}, "not a console font file"},
        {"psf1 glyphs cut", cut(make_psf1(false), 1), "truncated glyph table"},
        {"psf1 with zero height", zero_height, "bad glyph size or count"},
        {"psf1 table cut", cut(make_psf1(true), 1), "truncated unicode table"},
        {"psf1 table missing", {0x36, 0x04, 0x02, 1}, "truncated glyph table"},
        {"psf2 header cut", cut(make_psf2(false), 20), "truncated header"},
        {"psf2 version 1", psf2_with(4, 1), "unknown font file version"},
        {"psf2 header size too small", psf2_with(8, 16), "bad header size"},
        {"psf2 header size past the end", psf2_with(8, 1000), "bad header size"},
        {"psf2 no glyphs", psf2_with(16, 0), "bad glyph size or count"},
        {"psf2 glyph count past any font", psf2_with(16, 0x40000000), "bad glyph size or count"},
        {"psf2 width 0", psf2_with(28, 0), "bad glyph size or count"},
        {"psf2 glyph size not width x height", psf2_with(20, 5), "glyph size does not match width and height"},
        {"psf2 glyphs cut", cut(make_psf2(false), 1), "truncated glyph table"},
        {"psf2 table cut", cut(make_psf2(true), 1), "truncated unicode table"},
        {"psf2 bad utf-8", bad_utf8, "bad character in unicode table"},
    };
    for (const Case& c : cases) {
        Font f;
        std::string error;
        EXPECT_FALSE(f.parse(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_FALSE(f.loaded()) << c.name;
    }
}

// Cutting off even one byte must fail, because both fonts end with the end mark of the last table
// entry. A flipped byte may still give a valid font, for instance when it only changes a glyph's
// pixels, so either outcome is accepted.
TEST(FontTest, EveryTruncationAndByteFlipIsRefusedOrUsable) {
    for (const auto& original : {make_psf1(true), make_psf2(true)}) {
        for (size_t n = 0; n < original.size(); ++n) {
            Font f;
            std::string error;
            EXPECT_FALSE(
                f.parse(std::vector<uint8_t>(original.begin(), original.begin() + static_cast<long>(n)), error))
                << "cut at " << n;
        }
        for (size_t i = 0; i < original.size(); ++i) {
            for (uint8_t flip : {0x01, 0x80, 0xFF}) {
                std::vector<uint8_t> b = original;
                b[i] ^= flip;
                Font f;
                std::string error;
                // An accepted font has to survive drawing all 256 byte values from a negative
                // position on a small surface. The pixels are not compared, since a flip may
                // rightly change them.
                if (f.parse(b, error)) {
                    Surface s(40, 8);
                    std::string all;
                    // Built by appending because the first character is the zero byte, which would
                    // end a C string.
                    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
                    f.draw(s, -3, -1, all, 1);
                } else {
                    EXPECT_FALSE(error.empty());
                }
            }
        }
    }
}

TEST(FontTest, LoadFile) {
    const std::string path = ::testing::TempDir() + "/font_test.psf";
    const std::vector<uint8_t> b = make_psf2(true);
    {
        // The inner block closes the stream, so the bytes are written out before the font loads
        // them. Binary mode keeps bytes that look like newlines unchanged.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    Font f;
    std::string error;
    EXPECT_TRUE(f.load_file(path, error)) << error;
    EXPECT_EQ(f.glyph_width(), 10);
    std::remove(path.c_str());
    Font g;
    // The same path is tried again after the file is removed, so the missing file is the only
    // difference from the load that worked.
    EXPECT_FALSE(g.load_file(path, error));
    EXPECT_EQ(error, "file not found");
}
