#pragma once
// Editing the shown object's properties in place: a click on a value box of
// the current property window opens the list picker or the number field for
// that property and writes the result into the record on the current cell.
#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Handles a left click at screen pixel (x, y). A click on a value box that
// shows a value edits that property (names through their picker, numbers
// through the number field, some numbers also into the placement template);
// a cancelled picker changes nothing. In Infantry mode a click on a
// sub-position square shows that sub-position. Clicks anywhere else, and
// clicks on boxes while there is no current cell, do nothing. Answers what
// to redraw: the property window after an edit or a square click, and the
// map view too when the picture of the cell changes.
Redraw handle_property_click(EditContext& state, int x, int y);

}  // namespace vorlex::edit
