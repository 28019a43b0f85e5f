#pragma once
// Zooming the map view out and in: 24, 12 or 6 pixels a cell on the same
// 552 x 528 pixels, so the view shows 23 x 22, 46 x 44 or 92 x 88 cells.
#include <string>

#include "editor/app/editor_state.h"

namespace vorlex::app {

// Zooms the view steps levels out (positive) or in (negative), stopping at
// the largest and the smallest cells. The cell under screen pixel (x, y)
// stays under it when (x, y) lies in the view, else the cell at the view's
// centre stays there; as far as the grid's edges allow. Redraws when the
// zoom changed and names the zoom on the message line in any case; answers
// whether it changed.
bool zoom_map_view(EditorState& state, int steps, int x, int y);

// The message line's words for a zoom of cell_pixels a cell: "Zoom 1:2 (12
// pixels a cell)".
std::string zoom_message(int cell_pixels);

}  // namespace vorlex::app
