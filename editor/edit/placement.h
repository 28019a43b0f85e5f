#pragma once
// The place and delete commands: an object of the current edit mode put on
// the current cell, or taken away.
#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Puts an object of the current mode on the current cell, made from the
// placement template after it has been loaded with the current selections.
// Never replaces: a cell that already holds an object of the mode (in
// Infantry mode, at the current sub-position) is left alone; so is a cell
// trigger without any trigger, a waypoint when all numbers are in use, and
// everything when there is no current cell. Answers what to redraw: the
// property window and the map view when the cell changed, nothing otherwise.
// With symmetry on, the same is placed on each mirror of the current cell
// (infantry at the same sub-position), in the same step; it answers the
// redraw when any of the cells changed.
Redraw place_object(EditContext& state);

// Takes the current mode's object (in Infantry mode, the one at the current
// sub-position) off the current cell; nothing happens when there is none or
// when there is no current cell. Mirrored and answered like place_object.
Redraw delete_object(EditContext& state);

// Draws what an edit asked for that the editors own: the property window's
// values and the map view (the status panel is the caller's), and brings the
// view to the screen.
void redraw_edit(EditContext& state, const Redraw& redraw);
// The same without bringing the view to the screen.
void draw_edit(EditContext& state, const Redraw& redraw);

}  // namespace vorlex::edit
