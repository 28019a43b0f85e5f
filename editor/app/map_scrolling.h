#pragma once
// Scrolling the map view with the mouse: the wheel, and dragging with the
// middle button. Like keyboard scrolling, it leaves the current cell and the
// status panel alone.
#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

// Cells the view moves for one notch of the wheel at full size; a zoomed
// view moves as many more as its cells are smaller (6 at 12 pixels a cell).
constexpr int wheel_cells_per_notch = 3;

// Handles a wheel event or a middle-button press, move or release; answers
// whether the event was one of them. A notch away from the user scrolls up
// (with Shift: left); a notch to the right scrolls right. With Ctrl a notch
// away zooms in and one towards the user zooms out, about the pointer.
bool scroll_with_mouse(EditorState& state, const Event& event);

}  // namespace vorlex::app
