#include "editor/app/map_zoom.h"

#include <algorithm>

#include "editor/app/message_line.h"

namespace vorlex::app {

std::string zoom_message(int cell_pixels) {
    return "Zoom 1:" + std::to_string(map_cell_pixels / cell_pixels) + " (" + std::to_string(cell_pixels) +
           " pixels a cell)";
}

bool zoom_map_view(EditorState& state, int steps, int x, int y) {
    const Viewport before = state.view->viewport();
    int level = 0;
    while (level + 1 < zoom_levels && zoom_cell_pixels[level] != before.cell_pixels) ++level;
    const int new_level = std::clamp(level + steps, 0, zoom_levels - 1);
    const int cell_pixels = zoom_cell_pixels[new_level];
    const bool changed = cell_pixels != before.cell_pixels;
    if (changed) {
        const Rect area = before.pixel_rect();
        if (!before.contains(x, y)) {
            x = (area.left + area.right) / 2;
            y = (area.top + area.bottom) / 2;
        }
        // The cell under (x, y) now, and its place in the view after the zoom.
        const CellIndex anchor = before.cell_at(x, y);
        const int column = (x - area.left) / cell_pixels, row = (y - area.top) / cell_pixels;
        state.view->set_cell_pixels(cell_pixels);
        const Viewport after = state.view->viewport();
        state.map.set_view_size(after.columns, after.rows);
        // set_view_origin counts from 1 and keeps the view inside the grid.
        state.map.set_view_origin(cell_column(anchor) - column + 1, cell_row(anchor) - row + 1);
        // A middle drag counts in cells of the old size: it ends here.
        state.map_drag.active = false;
        state.view->draw_map_view();
        state.view->present_map_view();
    }
    draw_message(state, zoom_message(cell_pixels));
    return changed;
}

}  // namespace vorlex::app
