#pragma once
// 8-bit indexed pictures and the drawing operations on them. Every operation
// clips to the destination; rectangles are right and bottom exclusive.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlex::ui {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    // True when (x, y) lies inside, right and bottom excluded.
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
};

using Palette = std::array<Rgb, 256>;

// A picture of palette indices with its own 256-entry palette. Used for the
// display, the off-screen buffer, sprites, tiles and window pictures alike.
class Surface {
public:
    Surface() = default;
    // A width x height picture of index 0 with an all-black palette;
    // negative sizes give an empty surface.
    Surface(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int max_x() const { return width_ - 1; }
    int max_y() const { return height_ - 1; }
    int bits_per_pixel() const { return 8; }

    const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // Writable access marks the surface changed.
    uint8_t* row(int y) {
        changed_ = true;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    uint8_t pixel(int x, int y) const { return row(y)[x]; }
    void set_pixel(int x, int y, uint8_t index) { row(y)[x] = index; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    const Palette& palette() const { return palette_; }
    // Sets count entries from first; entries past 255 are ignored.
    void set_palette(const Rgb* entries, int count, int first);
    // Copies count entries from first into out; entries past 255 are not copied.
    void get_palette(Rgb* out, int count, int first) const;
    // Makes the set entries take effect (on the display: the window shows them).
    void realize_palette(int count, int first);

    // Set by every change of pixels or palette; the display backend clears it
    // after it has shown the surface.
    bool changed() const { return changed_; }
    void clear_changed() { changed_ = false; }
    void mark_changed() { changed_ = true; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    Palette palette_{};
    bool changed_ = true;
};

// Fills the whole surface with one colour.
void clear_surface(Surface& dst, uint8_t colour);
// Fills r, clipped.
void fill_rect(Surface& dst, Rect r, uint8_t colour);
// Draws the 1-pixel border of r (its last column is right - 1, its last row bottom - 1).
void outline_rect(Surface& dst, Rect r, uint8_t colour);
// Draws a line from (x1, y1) to (x2, y2), both end points included, clipped.
void draw_line(Surface& dst, int x1, int y1, int x2, int y2, uint8_t colour);

// Copies src_rect of src to (x, y) of dst, replacing what is there. Both the
// source rectangle and the destination are clipped.
void blit(const Surface& src, Rect src_rect, Surface& dst, int x, int y);
// The same, but source pixels of index 0 leave the destination unchanged.
void blit_keyed(const Surface& src, Rect src_rect, Surface& dst, int x, int y);

// A rectangle of a surface saved so that it can be put back.
struct SavedArea {
    Rect rect;                    // where it was taken from, clipped to the surface
    std::vector<uint8_t> pixels;  // rect.width() x rect.height(), row by row
};
SavedArea save_area(const Surface& src, Rect r);
void restore_area(Surface& dst, const SavedArea& area);

}  // namespace vorlex::ui
