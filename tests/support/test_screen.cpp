/*
 * Makes the screen, font and surfaces that drawing tests start from and reads rectangles back as
 * plain bytes to compare.
 */
#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

std::unique_ptr<Screen> test_screen(int* shutdowns) {
    ConsoleFailure failure;
    auto screen =
        Screen::create(std::make_unique<TestPlatform>(TestPlatform::WhenUsedUp::reports_end, shutdowns), failure);
    EXPECT_FALSE(failure.failed()) << failure.text();
    return screen;
}

Font checker_font() {
    std::vector<uint8_t> bytes = {0x36, 0x04, 0x00, 8};  // PSF1, 256 glyphs, 8 rows
    // Even rows are 10101010 and odd rows 01010101, so neighbouring pixels differ in both
    // directions.
    for (int glyph = 0; glyph < 256; ++glyph)
        for (int y = 0; y < 8; ++y) bytes.push_back(y % 2 == 0 ? 0xAA : 0x55);
    Font font;
    std::string error;
    EXPECT_TRUE(font.parse(bytes, error)) << error;
    return font;
}

Surface solid(int w, int h, uint8_t colour) {
    Surface s(w, h);
    clear_surface(s, colour);
    return s;
}

std::vector<uint8_t> pixels_of(const Surface& s, Rect r) {
    std::vector<uint8_t> out;
    // right and bottom are exclusive: a rectangle from 2 to 5 gives three columns, and an empty
    // one gives no bytes.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(s.pixel(x, y));
    return out;
}

std::vector<uint8_t> pixels_of(const Surface& s) { return pixels_of(s, Rect{0, 0, s.width(), s.height()}); }
