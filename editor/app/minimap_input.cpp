#include "editor/app/minimap_input.h"

#include <algorithm>

namespace vorlex::app {

bool centre_view_on(EditorState& state, CellIndex cell) {
    const CellIndex before = state.map.view_origin();
    // set_view_origin puts (column, row) one cell in from the view's corner.
    state.map.set_view_origin(cell_column(cell) - state.map.view_column_count() / 2 + 1,
                              cell_row(cell) - state.map.view_row_count() / 2 + 1);
    if (state.map.view_origin() == before) return false;
    state.view->draw_map_view();
    state.view->present_map_view();
    return true;
}

bool handle_minimap_event(EditorState& state, const Event& event) {
    if (!state.minimap) return false;
    const bool left_held = (event.modifiers & modifier_left_button) != 0;
    // Only the mouse's own events end a drag: a window's input comes with
    // empty events between (and keys), whose modifiers say nothing of the
    // buttons. A move without the button means its release went unseen.
    const bool mouse_event =
        event.what == event_mouse_down || event.what == event_mouse_up || event.what == event_mouse_move;
    const bool left_released = event.what == event_mouse_up && (event.message & mouse_left);
    if (left_released || (mouse_event && !left_held)) state.minimap_drag = false;
    const bool press = event.what == event_mouse_down && left_held;
    const bool drag = event.what == event_mouse_move && state.minimap_drag;
    if (!press && !drag) return false;

    int x = 0, y = 0;
    state.screen->platform().mouse_position(x, y);
    const Rect& place = state.minimap->place();
    if (press) {
        if (!place.contains(x, y)) return false;
        state.minimap_drag = true;
    }
    x = std::clamp(x, place.left, place.right - 1);
    y = std::clamp(y, place.top, place.bottom - 1);
    centre_view_on(state, state.minimap->cell_at(x, y));
    return true;
}

}  // namespace vorlex::app
