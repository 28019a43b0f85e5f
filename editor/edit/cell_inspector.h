#pragma once
// The property window of the current edit mode: its heading and labels, and
// value boxes filled with the current mode's object on the current cell.
#include "editor/edit/edit_context.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::edit {

using namespace vorlex::ui;

// Shows the property window of the current edit mode, draws its heading and
// labels, then fills it (show_cell_properties). When the window cannot save
// the screen beneath, the failure is kept in the state and nothing is drawn.
void draw_property_window(EditContext& state);

// Refills the value boxes of the current mode's window from the current
// cell; in Infantry mode also the five sub-position squares, choosing an
// occupied sub-position while infantry_auto_select is set, and setting that
// flag again. Without a current cell (-1) every box is empty and no record
// is read. Changes nothing in the model; the map view is not touched.
void show_cell_properties(EditContext& state);

// The five sub-position squares of the Infantry window: the sprites of the
// infantry on contents (none when null) and the outline of the one shown.
void draw_infantry_squares(EditContext& state, const CellContents* contents);

}  // namespace vorlex::edit
