/*
 * Steps the brush through the sizes of brush_sides and works out the cells it covers; the chosen
 * side is kept in the EditContext, where change_brush stores it and the property window reads it.
 */
#include "editor/edit/brush.h"

#include <algorithm>

#include "editor/edit/layer_kinds.h"

namespace vorlex::edit {

int next_brush_side(int side, int step) {
    const auto at = std::find(brush_sides.begin(), brush_sides.end(), side);
    if (at == brush_sides.end()) return brush_sides.front();
    const long index = at - brush_sides.begin();
    const long last = static_cast<long>(brush_sides.size()) - 1;
    return brush_sides[static_cast<size_t>(std::clamp(index + (step < 0 ? -1 : 1), 0L, last))];
}

CellRect brush_cells(CellIndex cell, int side) {
    if (!valid_cell(cell) || side < 1) return CellRect{};
    // c1 and r1 are exclusive: on column 10, side 2 covers columns 10 and 11 (c0 10, c1 12), side
    // 3 covers 9 to 11 (c0 9, c1 12).
    const int c0 = std::max(cell_column(cell) - (side - 1) / 2, 0);
    const int r0 = std::max(cell_row(cell) - (side - 1) / 2, 0);
    const int c1 = std::min(cell_column(cell) + side / 2 + 1, map_columns);
    const int r1 = std::min(cell_row(cell) + side / 2 + 1, map_rows);
    return CellRect{c0, r0, c1 - c0, r1 - r0};
}

std::string brush_text(int side) { return std::to_string(side) + " x " + std::to_string(side); }

int brush_row_y(int mode) { return form_first_row_y + form_row_step * value_boxes_of(mode).count; }

Redraw change_brush(EditContext& state, int step) {
    if (!is_layer_mode(state.edit_mode)) return {};
    const int side = next_brush_side(state.brush_side, step);
    // At either end of the sizes the side comes back unchanged, so nothing is redrawn.
    if (side == state.brush_side) return {};
    state.brush_side = side;
    Redraw redraw;
    redraw.values = true;
    return redraw;
}

}  // namespace vorlex::edit
