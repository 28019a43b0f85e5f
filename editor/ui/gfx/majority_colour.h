#pragma once
// The colour that covers most of a block of pixels: what one pixel of a
// smaller picture of the block shows.
#include <cstdint>

#include "editor/ui/gfx/surface.h"

namespace vorlex::ui {

// The most frequent index in r of s (clipped to s); of equally frequent
// ones the lowest. 0 for an empty rectangle.
uint8_t majority_colour(const Surface& s, Rect r);

// A picture factor times smaller than s: each pixel the majority colour of
// its factor x factor block, the blocks at the right and bottom edges cut
// where s ends (so the size is rounded up). The palette is s's. A factor
// below 2 gives a copy of s.
Surface shrink_by_majority(const Surface& s, int factor);

}  // namespace vorlex::ui
