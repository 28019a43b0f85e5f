#pragma once
// Scrolling the map view with the mouse: the wheel, and dragging with the
// middle button. Like keyboard scrolling, it leaves the current cell and the
// status panel alone.
#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

// Cells the view moves for one notch of the wheel.
constexpr int wheel_cells_per_notch = 3;

// Handles a wheel event or a middle-button press, move or release; answers
// whether the event was one of them. A notch away from the user scrolls up
// (with Shift: left); a notch to the right scrolls right.
bool scroll_with_mouse(EditorState& state, const Event& event);

}  // namespace vorlex::app
