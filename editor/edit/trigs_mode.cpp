#include "editor/edit/trigs_mode.h"

#include "editor/edit/object_kind.h"

namespace vorlex::edit {

namespace {

std::vector<std::string> trigger_list_names(const EditContext& state) {
    std::vector<std::string> names;
    for (const Trigger& t : state.map.logic().triggers) names.push_back(t.name);
    return names;
}

}  // namespace

const EntryListKind trigs_list = {"Triggers", "(no triggers)", trigger_list_names, {}};

void show_trigger(EditContext& state, const CellContents*) {
    clear_value_boxes(state, trigs_boxes, trigger_field_count);
    const int index = selected_entry(state);
    if (index < 0) return;
    const Trigger& t = state.map.logic().triggers[static_cast<size_t>(index)];
    for (int k = 0; k < trigger_field_count; ++k)
        set_value_box(state, trigs_boxes, k, std::to_string(t.fields[static_cast<size_t>(k)]));
}

Redraw click_trigger(EditContext&, CellIndex, int, int) { return {}; }

}  // namespace vorlex::edit
