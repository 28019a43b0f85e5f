/*
 * Tests the reader of raw palette files: how one stored value is widened, in which order the bytes
 * fill the entries, and which file sizes are accepted.
 */
#include "editor/graphics/palette_file.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vorlex::graphics;
using vorlex::ui::Palette;

TEST(PaletteFile, SixBitValuesAreWidenedAsTheGameDoes) {
    struct Case {
        uint8_t stored, widened;
    };
    // The two top bits are not part of a VGA value: the game's shift drops them.
    const Case cases[] = {{0, 0}, {1, 4}, {32, 128}, {62, 248}, {63, 252}, {64, 0}, {0x7F, 252}, {0xFF, 252}};
    for (const Case& c : cases) EXPECT_EQ(widen_six_bit(c.stored), c.widened) << int(c.stored);
}

TEST(PaletteFile, EntriesAreRedGreenBlueInOrder) {
    std::vector<uint8_t> bytes(palette_file_size);
    // Red and blue together differ for every entry, so a shifted or swapped byte shows. Entry 65
    // stores 1, 62, 16 and must read back as 4, 248, 64.
    for (size_t i = 0; i < 256; ++i) {
        bytes[3 * i] = static_cast<uint8_t>(i % 64);
        bytes[3 * i + 1] = static_cast<uint8_t>(63 - i % 64);
        bytes[3 * i + 2] = static_cast<uint8_t>(i / 4);
    }
    Palette p;
    ASSERT_EQ(read_palette_file(bytes, p), PaletteError::none);
    for (size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(p[i].red, (i % 64) * 4) << i;
        EXPECT_EQ(p[i].green, (63 - i % 64) * 4) << i;
        EXPECT_EQ(p[i].blue, (i / 4) * 4) << i;
    }
}

TEST(PaletteFile, OnlyTheFirst768BytesCountAndFewerAreRefused) {
    struct Case {
        size_t size;
        PaletteError error;
    };
    const Case cases[] = {{0, PaletteError::too_short}, {767, PaletteError::too_short},
                          {768, PaletteError::none}, {800, PaletteError::none}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes(c.size, 21);  // 84 when widened
        Palette p;
        // Set beforehand so that the 0 expected after a refusal shows the old colour was cleared.
        p[0].red = 1;
        EXPECT_EQ(read_palette_file(bytes, p), c.error) << c.size;
        const uint8_t want = c.error == PaletteError::none ? 84 : 0;
        EXPECT_EQ(p[0].red, want) << c.size;
        // This comes from byte 767, the one a 767-byte file lacks.
        EXPECT_EQ(p[255].blue, want) << c.size;
    }
}
