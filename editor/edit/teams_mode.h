#pragma once
// Teams mode: the scenario's teams listed over the map view, the selected
// one's fields in the property window: house, the five flags, priority,
// init and max counts, origin waypoint, trigger by name, and its members
// and missions. Every edit is one step through the change route.
#include "editor/edit/edit_context.h"
#include "editor/edit/entry_list.h"

namespace vorlex::edit {

extern const EntryListKind teams_list;

// Fills the window from the selected team (empty boxes without one).
void show_team(EditContext& state, const CellContents* cell);
// A click on a field's box edits it. Answers what to redraw.
Redraw click_team(EditContext& state, CellIndex cell, int x, int y);

}  // namespace vorlex::edit
