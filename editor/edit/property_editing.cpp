#include "editor/edit/property_editing.h"

#include "editor/edit/object_kind.h"
#include "editor/edit/pickers.h"

namespace vorlex::edit {

namespace {

// Runs the editor of a property whose value is now current; answers the new
// value, or -1 when cancelled.
int32_t run_editor(EditContext& state, const PropertyField& property, int32_t current) {
    if (property.picker == number_field) return enter_number(state, current, property.maximum);
    // The list opens on the object's own value, so Enter keeps it.
    const int32_t chosen = pick_from_list(state, static_cast<PickerId>(property.picker), current);
    if (chosen == 0 && property.none_cancels) return -1;
    return chosen;
}

// The boxes do not overlap, so at most one of them is hit.
Redraw edit_field(EditContext& state, CellIndex c, int x, int y) {
    const ObjectKind& kind = object_kind(state.edit_mode);
    for (size_t k = 0; k < kind.fields.size(); ++k) {
        const size_t box = static_cast<size_t>(value_boxes_of(state.edit_mode).first) + k;
        if (!state.layout.value_boxes[box]->hit(x, y)) continue;
        const PropertyField& property = kind.fields[k];
        const int sub = state.infantry_sub_position;
        const int32_t value = run_editor(state, property, property.field(state.map.contents(c), sub));
        if (value == -1) return {};
        MapEdit edit(state.map);
        property.field(edit.contents(c), sub) = value;
        commit(state, edit);
        if (property.template_field) state.scenario.placement.*property.template_field = value;
        Redraw redraw;
        redraw.values = true;
        redraw.map = property.redraws_map;
        return redraw;
    }
    return {};
}

}  // namespace

Redraw handle_property_click(EditContext& state, int x, int y) {
    const CellIndex c = state.map.current_cell();
    const ObjectKind& kind = object_kind(state.edit_mode);
    if (!valid_cell(c))
        return kind.works_without_cell && kind.extra_click ? kind.extra_click(state, c, x, y) : Redraw{};
    Redraw redraw = edit_field(state, c, x, y);
    if (kind.extra_click) redraw |= kind.extra_click(state, c, x, y);
    return redraw;
}

}  // namespace vorlex::edit
