#pragma once
// The mouse on the minimap: a left click moves the view so that the cell
// under the pointer is at its centre, and dragging keeps it there.
#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

using namespace vorlex::ui;

// Moves the view so that cell is at its centre, clamped as scrolling is;
// redraws the view (and with it the minimap) when it moved. Answers whether
// it moved.
bool centre_view_on(EditorState& state, CellIndex cell);

// Handles the event when it belongs to the minimap: a left button press on
// it, or a move while a drag that began on it goes on (the pointer then
// counts as on the minimap's nearest edge). Answers whether it did.
bool handle_minimap_event(EditorState& state, const Event& event);

}  // namespace vorlex::app
