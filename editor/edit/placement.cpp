#include "editor/edit/placement.h"

#include "editor/edit/cell_inspector.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/object_kind.h"

namespace vorlex::edit {

namespace {

using KindEdit = bool (*)(EditContext&, CellIndex, MapEdit&);

Redraw edit_current_cell(EditContext& state, KindEdit (*which)(const ObjectKind&)) {
    const CellIndex c = state.map.current_cell();
    if (!valid_cell(c)) return {};
    MapEdit edit(state.map);
    const KindEdit kind_edit = which(object_kind(state.edit_mode));
    // The current cell and its mirrors, each on its own: one occupied (or
    // empty) cell does not stop the others.
    bool changed = false;
    for (const CellIndex cell : mirror_cells(state.map, state.symmetry, c)) changed |= kind_edit(state, cell, edit);
    if (!changed) return {};
    commit(state, edit);
    Redraw redraw;
    redraw.values = redraw.map = true;
    // The status panel shows the current cell's layers.
    redraw.status = is_layer_mode(state.edit_mode);
    return redraw;
}

}  // namespace

Redraw place_object(EditContext& state) {
    return edit_current_cell(state, [](const ObjectKind& k) { return k.place; });
}

Redraw delete_object(EditContext& state) {
    return edit_current_cell(state, [](const ObjectKind& k) { return k.remove; });
}

void draw_edit(EditContext& state, const Redraw& redraw) {
    if (redraw.values) show_cell_properties(state);
    if (!redraw.map) return;
    if (redraw.map_cells)
        state.view.draw_map_cells(*redraw.map_cells);
    else
        state.view.draw_map_view();
}

void redraw_edit(EditContext& state, const Redraw& redraw) {
    draw_edit(state, redraw);
    if (redraw.map) state.view.present_map_view();
}

}  // namespace vorlex::edit
