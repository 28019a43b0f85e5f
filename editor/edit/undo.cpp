#include "editor/edit/undo.h"

#include "editor/edit/trigger_follow.h"

namespace vorlex::edit {

namespace {

// The user sees what came back or went away: a change out of sight brings
// the view to it.
void bring_into_view(EditContext& state, const MapChange& change) {
    const CellIndex first = change.first_cell();
    int column = 0, row = 0;
    if (!valid_cell(first) || state.view.viewport().shows(first, column, row)) return;
    state.map.set_view_origin_to_cell(first);
}

Redraw write(EditContext& state, const MapChange* change, ChangeDirection direction) {
    if (!change) return {};
    state.map.apply(*change, direction);
    follow_triggers(state, *change, direction);
    bring_into_view(state, *change);
    Redraw redraw;
    redraw.values = redraw.map = redraw.status = true;
    return redraw;
}

}  // namespace

Redraw undo_change(EditContext& state) { return write(state, state.history.undo(), ChangeDirection::backward); }

Redraw redo_change(EditContext& state) { return write(state, state.history.redo(), ChangeDirection::forward); }

}  // namespace vorlex::edit
