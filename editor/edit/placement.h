#pragma once
// The place and delete commands: an object of the current edit mode put on
// the current cell, or taken away.
#include "editor/edit/edit_state.h"

// Puts an object of the current mode on the current cell, made from the
// placement template after it has been loaded with the pickers' current
// selections. Never replaces: a cell that already holds an object of the
// mode (in Infantry mode, at the current sub-position) is left alone; so is
// a cell trigger without any trigger, a waypoint when all numbers are in
// use, and everything when there is no current cell. When the cell changed,
// refills the property window and redraws the map view and the screen.
void place_object(EditState& state);

// Takes the current mode's object (in Infantry mode, the one at the current
// sub-position) off the current cell; nothing happens when there is none or
// when there is no current cell. Redraws like place_object when it changed
// the cell.
void delete_object(EditState& state);
