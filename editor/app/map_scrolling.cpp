#include "editor/app/map_scrolling.h"

#include "editor/app/map_zoom.h"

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
// map moves only once the pointer has crossed a whole cell of the view.
int whole_cells(int pixels, const Viewport& view) { return pixels / view.cell_pixels; }

}  // namespace

bool scroll_with_mouse(EditorState& state, const Event& event) {
    MapDrag& drag = state.map_drag;
    if (event.what == event_mouse_wheel && (event.modifiers & modifier_ctrl)) {
        // Away from the user zooms in, as most programs do.
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        if (const int notches = wheel_dy(event); notches != 0) zoom_map_view(state, -notches, x, y);
        return true;
    }
    if (event.what == event_mouse_wheel) {
        int across = wheel_dx(event), along = -wheel_dy(event);
        // Shift turns the wheel's own direction sideways: away is left.
        if (event.modifiers & modifier_shift) {
            across += along;
            along = 0;
        }
        // A notch moves the map as far across the screen at every zoom.
        const int cells = wheel_cells_per_notch * state.view->viewport().sample_step();
        move_view(state, state.map.view_origin(), across * cells, along * cells);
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
        const Viewport view = state.view->viewport();
        move_view(state, drag.origin, -whole_cells(x - drag.x, view), -whole_cells(y - drag.y, view));
        return true;
    }
    return false;
}

}  // namespace vorlex::app
