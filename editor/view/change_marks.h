#pragma once
// The marks of a review picture: the outline of the cells that changed and a
// cross on each cell whose object is gone, over a drawing of the map.
#include <cstdint>
#include <vector>

#include "editor/ui/gfx/surface.h"
#include "editor/view/viewport.h"

namespace vorlex::view {

using namespace vorlex::ui;

constexpr uint8_t change_mark_colour = 15;

// picture holds the cells that area shows from its top-left pixel. Each
// group of changed cells gets a one-pixel line round its outside edge, on
// its own outer pixels; each removed cell a cross from corner to corner.
// Cells are numbers of the grid, ascending; those outside area are skipped.
void draw_change_marks(Surface& picture, const Viewport& area, const std::vector<int>& changed,
                       const std::vector<int>& removed);

}  // namespace vorlex::view
