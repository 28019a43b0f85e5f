/*
 * Paints a striped tile with a question mark on it, and supplies the colour search that the
 * built-in sprites use too. Colours are chosen from the screen's palette, which the tile then
 * carries, so its indices keep their meaning.
 */
#include "editor/graphics/built_in_tile.h"

namespace vorlex::graphics {

namespace {

constexpr int tile_pixels = 24;

// The question mark, 8 x 10, with its top-left at (8, 7).
constexpr int mark_left = 8, mark_top = 7, mark_width = 8, mark_height = 10;
constexpr const char* mark[mark_height] = {
    "..XXXX..", ".XX..XX.", ".XX..XX.", ".....XX.", "....XX..",
    "...XX...", "...XX...", "........", "...XX...", "...XX...",
};

// The bounds are tested before the array is read, because the rim search also asks about pixels
// just outside the mark.
bool in_mark(int x, int y) {
    const int mx = x - mark_left, my = y - mark_top;
    return mx >= 0 && my >= 0 && mx < mark_width && my < mark_height && mark[my][mx] == 'X';
}

}  // namespace

// Entry 0 is the sprites' see-through colour and 255 is not the editor's,
// so both are passed over.
uint8_t nearest_colour(const Palette& palette, Rgb want) {
    int best = 1;
    long best_distance = -1;
    for (int i = 1; i < 255; ++i) {
        const Rgb& c = palette[static_cast<size_t>(i)];
        const long dr = c.red - want.red, dg = c.green - want.green, db = c.blue - want.blue;
        // The squared distance is enough, as just the order counts.
        const long distance = dr * dr + dg * dg + db * db;
        // A negative best_distance means nothing compared yet. The strict comparison keeps the
        // lowest entry on a tie.
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

Surface built_in_unknown_tile(const Surface& screen) {
    const Palette& palette = screen.palette();
    const uint8_t magenta = nearest_colour(palette, Rgb{255, 0, 255}), black = nearest_colour(palette, Rgb{0, 0, 0});
    const uint8_t white = nearest_colour(palette, Rgb{255, 255, 255});
    Surface tile(tile_pixels, tile_pixels);
    for (int y = 0; y < tile_pixels; ++y)
        for (int x = 0; x < tile_pixels; ++x) {
            // Diagonal stripes four pixels wide: x + y from 0 to 3 is magenta, 4 to 7 black. The
            // pattern repeats after 8, which divides 24, so it runs on unbroken between
            // neighbouring tiles.
            uint8_t colour = ((x + y) / 4) % 2 ? black : magenta;
            if (in_mark(x, y)) {
                colour = white;
            } else {
                // A black rim round the mark keeps it legible on either stripe.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (in_mark(x + dx, y + dy)) colour = black;
            }
            tile.set_pixel(x, y, colour);
        }
    tile.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
    return tile;
}

}  // namespace vorlex::graphics
