#pragma once
// Painting with the right button in the two layer modes: the button going
// down places on the cell under the pointer, moving with it held places on
// every cell the pointer enters, also on the cells between two motion events
// far apart, and with Shift held each of these deletes instead. The whole
// stroke, down to up, is one step of the history. Each of these paints the
// whole brush (brush.h) around its cell. With Ctrl the button going down
// fills instead: one step, and no stroke follows. With symmetry on, each
// of these is done in the mirrored parts too, within the same step.
#include <optional>

#include "editor/edit/edit_context.h"
#include "editor/edit/layer_kinds.h"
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

// The fill begun on origin, into edit: origin and every cell joined to it
// through the four sides by cells alike (fills_alike), all inside the
// playable bounds, get the selection (or deletion). Answers the rectangle
// round the cells it reached, none when origin is outside the bounds or the
// mode is no layer mode.
std::optional<CellRect> fill_from(EditContext& state, CellIndex origin, PaintAction action, MapEdit& edit);
// The fill as one step of the history, from origin and from each of its
// mirrors under the symmetry that lies in no area filled already; answers
// what to redraw.
Redraw fill_event(EditContext& state, CellIndex origin, PaintAction action);

}  // namespace vorlex::edit
