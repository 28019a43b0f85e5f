#include "editor/ui/gfx/surface.h"

#include <algorithm>
#include <cstring>

namespace vorlex::ui {

Surface::Surface(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

void Surface::set_palette(const Rgb* entries, int count, int first) {
    if (!entries) return;
    for (int i = 0; i < count; ++i) {
        const long index = static_cast<long>(first) + i;
        if (index < 0) continue;
        if (index > 255) break;
        palette_[static_cast<size_t>(index)] = entries[i];
    }
    changed_ = true;
}

void Surface::get_palette(Rgb* out, int count, int first) const {
    if (!out) return;
    for (int i = 0; i < count; ++i) {
        const long index = static_cast<long>(first) + i;
        if (index < 0) continue;
        if (index > 255) break;
        out[i] = palette_[static_cast<size_t>(index)];
    }
}

void Surface::realize_palette(int /*count*/, int /*first*/) {
    // Entries are in effect as soon as they are set; realising only tells the
    // display backend that the colours on screen are stale.
    changed_ = true;
}

namespace {

Rect bounds_of(const Surface& s) { return Rect{0, 0, s.width(), s.height()}; }

Rect intersect(Rect a, Rect b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.empty()) return Rect{};
    return r;
}

enum class ColourKey { none, zero };

// Copies w bytes front to back, eight at a time; inline, since tile rows are
// too short to pay for a library call each. Safe for overlap only when to
// lies before from.
void plain_row(const uint8_t* from, uint8_t* to, int w) {
    int c = 0;
    for (; c + 8 <= w; c += 8) {
        uint64_t v;
        std::memcpy(&v, from + c, 8);
        std::memcpy(to + c, &v, 8);
    }
    for (; c < w; ++c) to[c] = from[c];
}

// Copies the non-zero bytes of from to to, eight at a time: sprites mix
// keyed and opaque pixels too irregularly for a branch per pixel.
void keyed_row(const uint8_t* from, uint8_t* to, int w) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    int c = 0;
    for (; c + 8 <= w; c += 8) {
        uint64_t src, dst;
        std::memcpy(&src, from + c, 8);
        std::memcpy(&dst, to + c, 8);
        // High bit of each byte set where that byte is non-zero, then
        // widened to the whole byte.
        const uint64_t high = (((src & low7) + low7) | src) & ~low7;
        const uint64_t mask = (high >> 7) * 0xFF;
        dst = (dst & ~mask) | (src & mask);
        std::memcpy(to + c, &dst, 8);
    }
    for (; c < w; ++c)
        if (from[c] != 0) to[c] = from[c];
}

// Clips the source rectangle to src and the destination to dst, then copies.
// Works when src and dst are the same surface and the areas overlap.
void copy_area(const Surface& src, Rect src_rect, Surface& dst, int x, int y, ColourKey key) {
    // Clip the source rectangle to the source, moving the destination with it.
    Rect s = intersect(src_rect, bounds_of(src));
    if (s.empty()) return;
    const long dx = static_cast<long>(x) + s.left - src_rect.left;
    const long dy = static_cast<long>(y) + s.top - src_rect.top;
    // Clip the destination, moving the source with it.
    long left = std::max(dx, 0L), top = std::max(dy, 0L);
    long right = std::min(dx + s.width(), static_cast<long>(dst.width()));
    long bottom = std::min(dy + s.height(), static_cast<long>(dst.height()));
    if (right <= left || bottom <= top) return;
    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    const int sx = s.left + static_cast<int>(left - dx);
    const int sy = s.top + static_cast<int>(top - dy);
    const int tx = static_cast<int>(left), ty = static_cast<int>(top);

    // Rows go bottom-up when copying downwards within one surface, so no
    // source row is overwritten before it is read; on the same rows a copy
    // to the right goes right to left.
    const bool same = &src == &dst;
    const bool rows_up = same && ty > sy;
    const bool cols_back = same && ty == sy && tx > sx;
    // Row pointers are taken once: a byte store may alias anything, so
    // asking the surfaces again on every row would reload them each time.
    const ptrdiff_t src_stride = src.width(), dst_stride = dst.width();
    const uint8_t* from = src.row(sy) + sx;
    uint8_t* to = dst.row(ty) + tx;
    ptrdiff_t row_step = 1;
    if (rows_up) {
        from += (h - 1) * src_stride;
        to += (h - 1) * dst_stride;
        row_step = -1;
    }
    for (int i = 0; i < h; ++i, from += row_step * src_stride, to += row_step * dst_stride) {
        if (key == ColourKey::none) {
            if (cols_back)
                std::memmove(to, from, static_cast<size_t>(w));
            else
                plain_row(from, to, w);
        } else if (cols_back) {
            for (int c = w - 1; c >= 0; --c)
                if (from[c] != 0) to[c] = from[c];
        } else {
            keyed_row(from, to, w);
        }
    }
}

}  // namespace

void clear_surface(Surface& dst, uint8_t colour) { fill_rect(dst, bounds_of(dst), colour); }

void fill_rect(Surface& dst, Rect r, uint8_t colour) {
    const Rect c = intersect(r, bounds_of(dst));
    if (c.empty()) return;
    for (int y = c.top; y < c.bottom; ++y) std::memset(dst.row(y) + c.left, colour, static_cast<size_t>(c.width()));
}

void outline_rect(Surface& dst, Rect r, uint8_t colour) {
    if (r.empty()) return;
    fill_rect(dst, Rect{r.left, r.top, r.right, r.top + 1}, colour);
    fill_rect(dst, Rect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
    fill_rect(dst, Rect{r.left, r.top, r.left + 1, r.bottom}, colour);
    fill_rect(dst, Rect{r.right - 1, r.top, r.right, r.bottom}, colour);
}

void draw_line(Surface& dst, int x1, int y1, int x2, int y2, uint8_t colour) {
    if (dst.width() == 0) return;
    // Pixel i of the line lies at step i along the longer axis and at
    // round(i * minor / major) along the other, halves rounded away from the
    // start. Computing each pixel directly lets the loop cover only the part
    // of the longer axis that is on the surface, however long the line is.
    const long ddx = static_cast<long>(x2) - x1, ddy = static_cast<long>(y2) - y1;
    const long adx = ddx < 0 ? -ddx : ddx, ady = ddy < 0 ? -ddy : ddy;
    const bool x_major = adx >= ady;
    const long major = x_major ? adx : ady, minor = x_major ? ady : adx;
    const long major_start = x_major ? x1 : y1, minor_start = x_major ? y1 : x1;
    const long major_step = (x_major ? ddx : ddy) < 0 ? -1 : 1;
    const long minor_step = (x_major ? ddy : ddx) < 0 ? -1 : 1;
    const long major_size = x_major ? dst.width() : dst.height();
    const long minor_size = x_major ? dst.height() : dst.width();

    // Steps whose major coordinate lies in 0..major_size - 1.
    long first = 0, last = major;
    if (major_step > 0) {
        first = std::max(first, -major_start);
        last = std::min(last, major_size - 1 - major_start);
    } else {
        first = std::max(first, major_start - (major_size - 1));
        last = std::min(last, major_start);
    }
    for (long i = first; i <= last; ++i) {
        // 128-bit product: both factors can be near 2^32 for far-off end points.
        const long offset =
            major == 0 ? 0 : static_cast<long>((static_cast<__int128>(2 * i) * minor + major) / (2 * major));
        const long m = major_start + major_step * i;
        const long n = minor_start + minor_step * offset;
        if (n < 0 || n >= minor_size) continue;
        const int px = static_cast<int>(x_major ? m : n), py = static_cast<int>(x_major ? n : m);
        dst.set_pixel(px, py, colour);
    }
}

void blit(const Surface& src, Rect src_rect, Surface& dst, int x, int y) {
    copy_area(src, src_rect, dst, x, y, ColourKey::none);
}

void blit_keyed(const Surface& src, Rect src_rect, Surface& dst, int x, int y) {
    copy_area(src, src_rect, dst, x, y, ColourKey::zero);
}

SavedArea save_area(const Surface& src, Rect r) {
    SavedArea area;
    area.rect = intersect(r, bounds_of(src));
    if (area.rect.empty()) return area;
    const size_t w = static_cast<size_t>(area.rect.width());
    area.pixels.resize(w * static_cast<size_t>(area.rect.height()));
    for (int y = area.rect.top; y < area.rect.bottom; ++y)
        std::memcpy(area.pixels.data() + static_cast<size_t>(y - area.rect.top) * w, src.row(y) + area.rect.left, w);
    return area;
}

void restore_area(Surface& dst, const SavedArea& area) {
    const Rect& r = area.rect;
    if (r.empty()) return;
    // Sizes in 64 bits: a hand-made area may span more than an int.
    const size_t w = static_cast<size_t>(static_cast<long>(r.right) - r.left);
    const size_t h = static_cast<size_t>(static_cast<long>(r.bottom) - r.top);
    if (w > area.pixels.size() || h > area.pixels.size() || area.pixels.size() != w * h) return;
    // The area may come from a larger surface: put back what fits.
    const Rect c = intersect(r, bounds_of(dst));
    if (c.empty()) return;
    for (int y = c.top; y < c.bottom; ++y) {
        const uint8_t* from = area.pixels.data() + static_cast<size_t>(y - r.top) * w + (c.left - r.left);
        std::memcpy(dst.row(y) + c.left, from, static_cast<size_t>(c.width()));
    }
}

}  // namespace vorlex::ui
