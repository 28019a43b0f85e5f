#pragma once
// A small 8-bit indexed picture with the few drawing operations the
// placeholder art needs. Everything clips to the picture; index 0 is the
// transparent colour of sprites, so a new picture is fully transparent.
#include <cstdint>
#include <string_view>
#include <vector>

namespace demo_data {

class Image8 {
public:
    Image8() = default;
    Image8(int width, int height, uint8_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Index at (x, y); 0 outside the picture.
    uint8_t at(int x, int y) const;

    void set(int x, int y, uint8_t c);
    // Rectangles are right and bottom exclusive.
    void fill_rect(int left, int top, int right, int bottom, uint8_t c);
    void outline_rect(int left, int top, int right, int bottom, uint8_t c);
    void line(int x0, int y0, int x1, int y1, uint8_t c);
    // Filled ellipse inside the box (right and bottom exclusive).
    void fill_ellipse(int left, int top, int right, int bottom, uint8_t c);
    // Filled convex or concave polygon by the even-odd rule.
    void fill_polygon(const int* xy, int points, uint8_t c);
    // Copies the non-zero pixels of src with its top-left at (x, y).
    void draw_over(const Image8& src, int x, int y);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

// The built-in 3 x 5 pixel font: capitals, digits and a little punctuation
// (lower case is drawn as capitals, unknown characters as a blank).
constexpr int tiny_glyph_width = 3;
constexpr int tiny_glyph_height = 5;
constexpr int tiny_advance = tiny_glyph_width + 1;

// Width in pixels of text in the tiny font (no trailing gap).
int tiny_text_width(std::string_view text);
// Draws text with its top-left at (x, y).
void draw_tiny_text(Image8& img, int x, int y, std::string_view text, uint8_t c);
// Draws text with a one-pixel shadow ring, so it reads on any ground.
void draw_tiny_text_outlined(Image8& img, int x, int y, std::string_view text, uint8_t c, uint8_t ring);

}  // namespace demo_data
