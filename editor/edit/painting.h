#pragma once
// Painting with the right button in the two layer modes: the button going
// down places on the cell under the pointer, moving with it held places on
// every cell the pointer enters, also on the cells between two motion events
// far apart, and with Shift held each of these deletes instead. The whole
// stroke, down to up, is one step of the history.
#include "editor/edit/edit_context.h"
#include "editor/ui/platform/event.h"

namespace vorlex::edit {

// True for the events painting takes: right-button down, motion and up
// while the current mode is a layer mode (an up also ends a stroke begun
// in another way).
bool is_paint_event(const EditContext& state, const Event& event);

// Paints for one event with the pointer at screen pixel (x, y); a pointer
// outside the map view paints nothing but keeps the stroke going. Answers
// what to redraw.
Redraw paint_event(EditContext& state, const Event& event, int x, int y);

}  // namespace vorlex::edit
