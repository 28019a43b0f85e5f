#include "editor/app/map_scrolling.h"

namespace vorlex::app {

namespace {

// Moves the view origin by whole cells, clamped at the map's edges; redraws
// only when it moved.
void move_view(EditorState& state, CellIndex from, int columns, int rows) {
    const CellIndex before = state.map.view_origin();
    // set_view_origin counts columns and rows from 1.
    state.map.set_view_origin(cell_column(from) + 1 + columns, cell_row(from) + 1 + rows);
    if (state.map.view_origin() == before) return;
    state.view->draw_map_view();
    state.view->present_map_view();
}

// The pointer's cell offset from where the drag began, towards zero, so the
// map moves only once the pointer has crossed a whole cell.
int whole_cells(int pixels) { return pixels / map_cell_pixels; }

}  // namespace

bool scroll_with_mouse(EditorState& state, const Event& event) {
    MapDrag& drag = state.map_drag;
    if (event.what == event_mouse_wheel) {
        int across = wheel_dx(event), along = -wheel_dy(event);
        // Shift turns the wheel's own direction sideways: away is left.
        if (event.modifiers & modifier_shift) {
            across += along;
            along = 0;
        }
        move_view(state, state.map.view_origin(), across * wheel_cells_per_notch, along * wheel_cells_per_notch);
        return true;
    }
    const bool middle =
        (event.what == event_mouse_down || event.what == event_mouse_up) && event.message == mouse_middle;
    if (event.what == event_mouse_down && middle) {
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        if (!state.view->viewport().contains(x, y)) return true;
        drag = MapDrag{true, x, y, state.map.view_origin()};
        return true;
    }
    if (event.what == event_mouse_up && middle) {
        drag.active = false;
        return true;
    }
    if (event.what == event_mouse_move && drag.active) {
        if (!(event.modifiers & modifier_middle_button)) {
            // The release happened where the editor did not see it.
            drag.active = false;
            return false;
        }
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        // The map follows the pointer, so the view moves the other way.
        move_view(state, drag.origin, -whole_cells(x - drag.x), -whole_cells(y - drag.y));
        return true;
    }
    return false;
}

}  // namespace vorlex::app
