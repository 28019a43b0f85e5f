#pragma once
// The square brush of the two layer modes: painting puts the selection on
// every cell of it around the pointer. An even side has no middle cell, so
// the pointer's cell is the one above and left of the centre: the extra row
// and column go right and down.
#include <array>
#include <string>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// The sides a brush may have, in cells, smallest first.
constexpr std::array<int, 5> brush_sides = {1, 2, 3, 5, 9};

// The side after side in the direction of step (below 0: smaller, else
// larger), staying at the ends; a side not in brush_sides becomes 1.
int next_brush_side(int side, int step);

// The brush's cells with the pointer on cell, clipped to the map's grid.
CellRect brush_cells(CellIndex cell, int side);

// The brush's value in the property window, "3 x 3" (after the label "Brush").
std::string brush_text(int side);
// Where the layer modes' windows show the brush: the row below their value boxes.
int brush_row_y(int mode);

// `[` (step -1) and `]` (step +1) in the layer modes: the next brush side,
// and the property window shows it. Elsewhere nothing.
Redraw change_brush(EditContext& state, int step);

}  // namespace vorlex::edit
