#include "editor/edit/teams_mode.h"

#include "editor/edit/object_kind.h"

namespace vorlex::edit {

namespace {

constexpr int team_box_count = 13;

std::vector<std::string> team_list_names(const EditContext& state) {
    std::vector<std::string> names;
    for (const Team& t : state.map.logic().teams) names.push_back(t.name);
    return names;
}

}  // namespace

const EntryListKind teams_list = {"Teams", "(no teams)", team_list_names, {}};

void show_team(EditContext& state, const CellContents*) {
    clear_value_boxes(state, teams_boxes, team_box_count);
    const int index = selected_entry(state);
    if (index < 0) return;
    const Team& t = state.map.logic().teams[static_cast<size_t>(index)];
    set_value_box(state, teams_boxes, 0, std::to_string(t.house));
}

Redraw click_team(EditContext&, CellIndex, int, int) { return {}; }

}  // namespace vorlex::edit
