/*
 * Picks the most frequent palette index of a rectangle, and shrinks a picture by doing so for each
 * of its blocks. A block is clipped, its pixels are counted, and the same pixels are then walked
 * again to choose the winner and reset the counts. The shrinking loop reuses one counter for all
 * blocks, which works only because of that reset.
 */
#include "editor/ui/gfx/majority_colour.h"

#include <algorithm>
#include <array>

namespace vorlex::ui {

namespace {

// Counts of one block; only the entries the block touched are cleared
// again, which keeps a small block from paying for all 256.
class ColourCounts {
public:
    void add(uint8_t colour) { ++counts_[colour]; }
    // The winner, and every count back at 0.
    uint8_t take_winner(const Surface& s, Rect r) {
        // r must be the rectangle just counted, or stale counts would leak into the next block.
        uint8_t best = 0;
        int best_count = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* row = s.row(y);
            for (int x = r.left; x < r.right; ++x) {
                const uint8_t c = row[x];
                const int n = counts_[c];
                // Ties go to the lower index: if 5 and 2 both occur four times, 2 replaces 5 even
                // when met later.
                if (n > best_count || (n == best_count && n > 0 && c < best)) {
                    best = c;
                    best_count = n;
                }
            }
        }
        for (int y = r.top; y < r.bottom; ++y) {
            const uint8_t* row = s.row(y);
            for (int x = r.left; x < r.right; ++x) counts_[row[x]] = 0;
        }
        return best;
    }

private:
    std::array<int, 256> counts_{};
};

Rect clipped(const Surface& s, Rect r) {
    return Rect{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, s.width()), std::min(r.bottom, s.height())};
}

uint8_t count_block(ColourCounts& counts, const Surface& s, Rect r) {
    for (int y = r.top; y < r.bottom; ++y) {
        const uint8_t* row = s.row(y);
        for (int x = r.left; x < r.right; ++x) counts.add(row[x]);
    }
    return counts.take_winner(s, r);
}

}  // namespace

uint8_t majority_colour(const Surface& s, Rect r) {
    r = clipped(s, r);
    // A rectangle wholly outside s comes out of clipping with its edges crossed and ends here.
    if (r.empty()) return 0;
    ColourCounts counts;
    return count_block(counts, s, r);
}

Surface shrink_by_majority(const Surface& s, int factor) {
    if (factor < 2) return s;
    const int width = (s.width() + factor - 1) / factor, height = (s.height() + factor - 1) / factor;
    Surface out(width, height);
    out.set_palette(s.palette().data(), 256, 0);
    ColourCounts counts;
    for (int by = 0; by < height; ++by) {
        uint8_t* row = out.row(by);
        for (int bx = 0; bx < width; ++bx) {
            // For a width of 10 and factor 4 there are 3 columns; the last spans 8 to 12 and is
            // cut to 8 to 10.
            const Rect block = clipped(s, Rect{bx * factor, by * factor, (bx + 1) * factor, (by + 1) * factor});
            row[bx] = count_block(counts, s, block);
        }
    }
    return out;
}

}  // namespace vorlex::ui
