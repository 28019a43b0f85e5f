#pragma once
// Trigs mode: the scenario's triggers listed over the map view, the
// selected one's 18 fields in the property window. Each field opens the
// picker of what it holds (events and actions by the game's names, houses,
// teams and triggers by name, waypoints, globals, type names...) or the
// number field; a field the chosen event or action does not use shows "-"
// and does nothing. Every edit is one step through the change route.
#include "editor/edit/edit_context.h"
#include "editor/edit/entry_list.h"

namespace vorlex::edit {

extern const EntryListKind trigs_list;

// Fills the window from the selected trigger (empty boxes without one).
void show_trigger(EditContext& state, const CellContents* cell);
// A click on a field's box edits it. Answers what to redraw.
Redraw click_trigger(EditContext& state, CellIndex cell, int x, int y);

}  // namespace vorlex::edit
