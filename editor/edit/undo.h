#pragma once
// Undo and redo: the history's steps written backwards or forwards again,
// through the same route as every edit.
#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Writes the last step that is done backwards. When the step's first cell
// lies outside the view, the view moves so that it shows it. Answers what
// to redraw: the property window, the map view and the status panel, or
// nothing when there is no step to undo.
Redraw undo_change(EditContext& state);

// Writes the first undone step forwards again; answers like undo_change
// (nothing when there is no step to redo).
Redraw redo_change(EditContext& state);

}  // namespace vorlex::edit
