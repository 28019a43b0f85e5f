/*
 * Implements a small software canvas of one-byte palette indices, with shapes, sprite overlay and
 * a built-in pixel font. Drawing outside the image is harmless: most routines go through set,
 * which drops such pixels, while fill_rect clips its bounds up front. Rectangles and ellipses take
 * right and bottom as exclusive edges, whereas a line includes both end points. Index 0 doubles as
 * transparent when one image is laid over another.
 */
#include "tools/demo_data/image8.h"

#include <algorithm>
#include <cstdlib>

#include "core/ascii.h"

namespace demo_data {

using namespace core;

// A negative size becomes 0 and gives an empty image, on which reads answer 0 and writes do
// nothing.
Image8::Image8(int width, int height, uint8_t fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

uint8_t Image8::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image8::set(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Image8::fill_rect(int left, int top, int right, int bottom, uint8_t c) {
    // Clipping first lets the loops write without a test per pixel. A rectangle that is reversed
    // or wholly outside ends up with an empty loop range.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Image8::outline_rect(int left, int top, int right, int bottom, uint8_t c) {
    if (right <= left || bottom <= top) return;
    for (int x = left; x < right; ++x) {
        set(x, top, c);
        set(x, bottom - 1, c);
    }
    for (int y = top; y < bottom; ++y) {
        set(left, y, c);
        set(right - 1, y, c);
    }
}

// Bresenham's algorithm for all directions, with dy held negative so one error term serves both
// axes. From (0,0) to (3,1) err starts at 3 - 1 = 2 and the pixels are (0,0), (1,0), (2,1) and
// (3,1).
void Image8::line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image8::fill_ellipse(int left, int top, int right, int bottom, uint8_t c) {
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // Tests the pixel's centre, scaled so that the ellipse is the unit circle. In a 4 by 4
            // box the corner has u = v = -0.75, sum 1.125, and stays empty; its neighbour at x = 1
            // has 0.625 and is filled.
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) set(x, y, c);
        }
}

// Scanline fill with the even-odd rule, so overlapping parts of a self-crossing outline can stay
// unfilled. xy holds x,y pairs, and the last point joins back to the first.
void Image8::fill_polygon(const int* xy, int points, uint8_t c) {
    if (points < 3) return;
    int top = xy[1], bottom = xy[1];
    for (int i = 1; i < points; ++i) {
        top = std::min(top, xy[2 * i + 1]);
        bottom = std::max(bottom, xy[2 * i + 1]);
    }
    std::vector<double> cross;
    for (int y = top; y <= bottom; ++y) {
        // Sampling at half rows means no integer vertex lies on the scanline. Horizontal edges
        // therefore never match the test below, which keeps y1 - y0 from being zero, and crossings
        // come in pairs.
        const double sy = y + 0.5;
        cross.clear();
        for (int i = 0; i < points; ++i) {
            const int j = (i + 1) % points;
            const double x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
            if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy)) cross.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(cross.begin(), cross.end());
        // Each sorted pair bounds one filled span. A square from 0 to 4 crosses at 0 and 4, which
        // fills x = 0 to 3.
        for (size_t k = 0; k + 1 < cross.size(); k += 2)
            for (int x = static_cast<int>(cross[k] + 0.5); x < static_cast<int>(cross[k + 1] + 0.5); ++x) set(x, y, c);
    }
}

// Pixels of index 0 in src leave the target as it was, so a sprite can't paint index 0 through
// this call.
void Image8::draw_over(const Image8& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx)
            if (const uint8_t c = src.at(sx, sy)) set(x + sx, y + sy, c);
}

namespace {

// Each glyph is five rows of three bits, most significant bit leftmost.
struct Glyph {
    char ch;
    uint8_t rows[5];
};

constexpr Glyph tiny_glyphs[] = {
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'?', {6, 1, 2, 0, 2}}, {'!', {2, 2, 2, 0, 2}},
    {'+', {0, 2, 7, 2, 0}}, {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}},
};

// The table holds capitals only, hence the upper-casing. A character without a glyph gives
// nullptr, and draw_tiny_text then leaves a gap of one advance.
const Glyph* find_glyph(char ch) {
    ch = ascii_upper(ch);
    for (const Glyph& g : tiny_glyphs)
        if (g.ch == ch) return &g;
    return nullptr;
}

}  // namespace

int tiny_text_width(std::string_view text) {
    // One pixel comes off the last advance, and the empty case is separate because it would
    // otherwise give -1.
    return text.empty() ? 0 : static_cast<int>(text.size()) * tiny_advance - 1;
}

void draw_tiny_text(Image8& img, int x, int y, std::string_view text, uint8_t c) {
    for (char ch : text) {
        if (const Glyph* g = find_glyph(ch))
            for (int r = 0; r < tiny_glyph_height; ++r)
                for (int b = 0; b < tiny_glyph_width; ++b)
                    if (g->rows[r] & (4 >> b)) img.set(x + b, y + r, c);
        x += tiny_advance;
    }
}

void draw_tiny_text_outlined(Image8& img, int x, int y, std::string_view text, uint8_t c, uint8_t ring) {
    // The ring is the text drawn at the eight neighbouring offsets, so it reaches one pixel beyond
    // the text on each side. The text itself must come last, or the ring copies would cover its
    // strokes.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) draw_tiny_text(img, x + dx, y + dy, text, ring);
    draw_tiny_text(img, x, y, text, c);
}

}  // namespace demo_data
