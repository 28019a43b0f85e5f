/*
 * Shows the selected team in the boxes of its property window and edits it by clicks on them.
 * click_team finds the box that was hit and hands edit_box a copy of the team; edit_box runs the
 * pickers and answers whether something is to be written, and only then does the copy go back
 * through set_team and commit_logic. A cancelled picker therefore leaves the map's team as it was.
 * The buttons beside the list work through team_kind, which ties the shared entry functions to
 * teams.
 */
#include "editor/edit/teams_mode.h"

#include "editor/edit/logic_editing.h"
#include "editor/edit/logic_list_buttons.h"
#include "editor/edit/object_kind.h"
#include "editor/edit/pickers.h"
#include "editor/edit/text_field.h"

namespace vorlex::edit {

namespace {

// The boxes, in window order.
enum TeamBox : int {
    // Each value is an offset from teams_boxes into the layout's value boxes. show_team fills and
    // click_team tests the boxes by these numbers, so they must keep the layout's order.
    box_house = 0,
    // Boxes 1 to 5 stand for bits 0 to 4 of the team's flags: box 3, Autocreate, is bit 2.
    box_first_flag = 1,  // five: RoundAbout, Suicide, Autocreate, Prebuilt, Reinforcable
    box_priority = 6,
    box_init = 7,
    box_max = 8,
    box_origin = 9,
    box_trigger = 10,
    box_members = 11,
    box_missions = 12,
    team_box_count = 13,
};
constexpr int team_flag_count = 5;
// Priority has no bound in the game; init and max are read as one byte.
constexpr int32_t max_priority = 0x7FFF;
constexpr int32_t max_byte = 0xFF;
constexpr int32_t max_quantity = 0xFF;

// The position is the value: edit_box takes the picked row, 0 or 1, as the new state of the flag.
const std::vector<std::string> yes_no = {"No", "Yes"};
// These rows are recognised by their position in the list, not by their text, so the wording can
// change freely but the place cannot.
constexpr const char* add_member_text = "(add a member)";
constexpr const char* add_mission_text = "(add a mission)";
constexpr const char* remove_text = "(remove)";

// The member types in the order the game looks a name up: infantry, units,
// aircraft, vessels.
constexpr MemberKind member_kinds[] = {MemberKind::infantry, MemberKind::unit, MemberKind::aircraft,
                                       MemberKind::vessel};

// Joins the tables of all kinds into one list. member_item and member_of_item translate between
// its rows and a kind with a type, so all three must walk member_kinds in the same order. If the
// first table had 10 names, row 12 would be type 2 of the second.
std::vector<std::string> member_type_items() {
    std::vector<std::string> items;
    for (const MemberKind kind : member_kinds) {
        const NameTable& table = LogicTables::members(kind);
        for (int i = 0; i < table.count; ++i) items.emplace_back(table.names[i]);
    }
    return items;
}

// The position of a member's type in member_type_items, or -1.
int member_item(const TeamMember& m) {
    int first = 0;
    for (const MemberKind kind : member_kinds) {
        const NameTable& table = LogicTables::members(kind);
        // A type outside its kind's table has no row. edit_members adds 1 to the answer, so its
        // list then opens on row 0, the remove row.
        if (kind == m.kind) return m.type >= 0 && m.type < table.count ? first + m.type : -1;
        first += table.count;
    }
    return -1;
}

// The member of item k of member_type_items, with the quantity.
TeamMember member_of_item(int k, int32_t quantity) {
    TeamMember m;
    for (const MemberKind kind : member_kinds) {
        const NameTable& table = LogicTables::members(kind);
        // k is counted down by each table it passes, so here it is already the type's index within
        // the current table.
        if (k < table.count) {
            m.kind = kind;
            m.type = k;
            m.type_name = table.names[k];
            break;
        }
        k -= table.count;
    }
    m.quantity = quantity;
    return m;
}

std::string member_text(const TeamMember& m) { return m.type_name + " x " + std::to_string(m.quantity); }

std::string mission_text(const EditContext& state, const TeamMission& m) {
    const TeamMissionInfo* info = LogicTables::team_mission(m.mission);
    // A mission number without an entry in the table is still shown, as its number and raw
    // argument, for example "#99 5".
    if (!info) return "#" + std::to_string(m.mission) + " " + std::to_string(m.argument);
    if (info->argument == LogicData::none) return info->name;
    return std::string(info->name) + " " + data_box_text(state, m.argument, info->argument);
}

// edit_missions takes a row's position for the mission number, so this relies on the table
// standing in the order of the numbers, from 0.
std::vector<std::string> mission_items() {
    std::vector<std::string> items;
    for (const TeamMissionInfo& m : LogicTables::team_missions) items.emplace_back(m.name);
    return items;
}

std::string waypoint_text(const EditContext& state, int32_t origin) {
    return origin == -1 ? "None" : data_box_text(state, origin, LogicData::waypoint);
}

// The text cut where the value column ends.
void set_fitting_box(EditContext& state, int k, std::string text) {
    // Drops characters from the end until the text fits. Only the shown text is shortened, not the
    // team's data.
    const Rect column = value_column(*state.layout.property_windows[mode_teams]);
    while (!text.empty() && state.font.text_width(text) > column.right - column.left) text.pop_back();
    set_value_box(state, teams_boxes, k, text);
}

// A summary of a list for its box: the count, then the first entries.
template <typename T, typename Text>
std::string list_summary(const std::vector<T>& list, Text text) {
    // Two members give "2: A x 1, B x 3", an empty list just "0". The count comes first so that it
    // survives when set_fitting_box cuts the end.
    std::string summary = std::to_string(list.size());
    for (size_t i = 0; i < list.size(); ++i) summary += (i == 0 ? ": " : ", ") + text(list[i]);
    return summary;
}

// Turns the picker's -1 into an empty optional, so callers can tell a cancel from row 0. An empty
// list or a window that could not be shown counts as a cancel too.
std::optional<int32_t> pick(EditContext& state, const std::vector<std::string>& items, int start) {
    const int chosen = pick_from_items(state, items, start);
    if (chosen == -1) return std::nullopt;
    return chosen;
}

std::optional<int32_t> number(EditContext& state, int32_t value, int32_t maximum) {
    // A negative stored value opens as 0, since the field answers 0 to maximum and keeps -1 for a
    // cancel.
    const int32_t entered = enter_number(state, std::max(value, 0), maximum);
    if (entered == -1) return std::nullopt;
    return entered;
}

// The members' list: a member to change or remove, or a new one. Answers
// whether the team changed.
bool edit_members(EditContext& state, Team& team) {
    std::vector<std::string> items;
    for (const TeamMember& m : team.members) items.push_back(member_text(m));
    // A full team gets no add row. The picked row is then always below the member count, so adding
    // below stays false without a further check.
    const bool room = static_cast<int>(team.members.size()) < max_team_members;
    if (room) items.emplace_back(add_member_text);
    const std::optional<int32_t> which = pick(state, items, 0);
    if (!which) return false;
    const bool adding = *which == static_cast<int32_t>(team.members.size());
    const std::vector<std::string> types = member_type_items();
    if (adding) {
        const std::optional<int32_t> type = pick(state, types, 0);
        if (!type) return false;
        const std::optional<int32_t> quantity = number(state, 1, max_quantity);
        if (!quantity) return false;
        // The member is appended only after both type and quantity were given; a cancel at either
        // leaves the team alone.
        team.members.push_back(member_of_item(*type, *quantity));
        return true;
    }
    TeamMember& member = team.members[static_cast<size_t>(*which)];
    std::vector<std::string> choices{remove_text};
    choices.insert(choices.end(), types.begin(), types.end());
    // The remove row stands before the types, so every type sits one row lower than in
    // member_type_items: type row 4 is row 5 here, and the 1 is taken off again below.
    const std::optional<int32_t> type = pick(state, choices, member_item(member) + 1);
    if (!type) return false;
    if (*type == 0) {
        // Erasing makes the reference member invalid, so this branch must return without touching
        // it again.
        team.members.erase(team.members.begin() + *which);
        return true;
    }
    const std::optional<int32_t> quantity = number(state, member.quantity, max_quantity);
    if (!quantity) return false;
    // A type left as it was keeps its name as written ("e1" stays "e1").
    if (*type - 1 != member_item(member)) member = member_of_item(*type - 1, *quantity);
    member.quantity = *quantity;
    return true;
}

// The missions' list, as the members'.
bool edit_missions(EditContext& state, Team& team) {
    std::vector<std::string> items;
    for (size_t i = 0; i < team.missions.size(); ++i)
        items.push_back(std::to_string(i) + " " + mission_text(state, team.missions[i]));
    const bool room = static_cast<int>(team.missions.size()) < max_team_missions;
    if (room) items.emplace_back(add_mission_text);
    const std::optional<int32_t> which = pick(state, items, 0);
    if (!which) return false;
    const bool adding = *which == static_cast<int32_t>(team.missions.size());
    std::vector<std::string> choices = mission_items();
    if (!adding) choices.insert(choices.begin(), remove_text);
    // Only an existing mission has the remove row in front. Mission 3 is thus row 4 when changing
    // and row 3 when adding, and offset converts both ways.
    const int offset = adding ? 0 : 1;
    // Works on a copy, so cancelling the argument after picking another mission leaves the old
    // entry whole.
    TeamMission mission = adding ? TeamMission{} : team.missions[static_cast<size_t>(*which)];
    const std::optional<int32_t> kind = pick(state, choices, adding ? 0 : mission.mission + offset);
    if (!kind) return false;
    if (!adding && *kind == 0) {
        team.missions.erase(team.missions.begin() + *which);
        return true;
    }
    mission.mission = *kind - offset;
    const TeamMissionInfo* info = LogicTables::team_mission(mission.mission);
    // The argument is asked for only when the mission takes one, starting from the old value even
    // if the mission has just changed. Otherwise the stored argument stays as it is.
    if (info && info->argument != LogicData::none) {
        const std::optional<int32_t> argument = edit_data(state, mission.argument, info->argument);
        if (!argument) return false;
        mission.argument = *argument;
    }
    if (adding)
        team.missions.push_back(mission);
    else
        team.missions[static_cast<size_t>(*which)] = mission;
    return true;
}

// Edits box k of team; answers whether it changed.
bool edit_box(EditContext& state, Team& team, int k) {
    // Flags are changed bit by bit, and members and missions have their own dialogs. The other
    // boxes each set field and value together, and the shared end compares and writes them.
    const MissionLogic& logic = state.map.logic();
    std::optional<int32_t> value;
    if (k >= box_first_flag && k < box_first_flag + team_flag_count) {
        const int32_t bit = 1 << (k - box_first_flag);
        value = pick(state, yes_no, (team.flags & bit) ? 1 : 0);
        if (!value) return false;
        // For box 3 the bit is 4: flags 5 with "No" becomes 1, and the other flags stay. Picking
        // the state it already had ends without a commit.
        const int32_t flags = *value ? team.flags | bit : team.flags & ~bit;
        if (flags == team.flags) return false;
        team.flags = flags;
        return true;
    }
    int32_t* field = nullptr;
    switch (k) {
        case box_house:
            field = &team.house;
            value = edit_data(state, team.house, LogicData::house);
            break;
        case box_priority:
            field = &team.priority;
            value = number(state, team.priority, max_priority);
            break;
        case box_init:
            field = &team.init_num;
            value = number(state, team.init_num, max_byte);
            break;
        case box_max:
            field = &team.max_allowed;
            value = number(state, team.max_allowed, max_byte);
            break;
        case box_origin: {
            field = &team.origin;
            std::vector<std::string> waypoints;
            for (int w = 0; w < waypoint_count; ++w) waypoints.push_back(waypoint_text(state, w));
            value = pick_reference(state, waypoints, team.origin);
            break;
        }
        case box_trigger:
            field = &team.trigger;
            value = pick_reference(state, trigger_names_of(logic), team.trigger);
            break;
        case box_members: return edit_members(state, team);
        case box_missions: return edit_missions(state, team);
        default: return false;
    }
    // The test for a value comes first: a cancel gives none, and an unchanged value must not lead
    // to a commit.
    if (!value || *value == *field) return false;
    *field = *value;
    return true;
}

// --- the list's buttons

Team new_team(EditContext& state, const std::string& name) {
    Team t;
    t.name = name;
    // Takes the highlighted house itself, not for_placement, so the scenario's player does not
    // stand in here. A highlight of -1 becomes house 0. Fields not set here keep Team's own
    // defaults.
    t.house = std::max(0, state.selections.of(picker_houses));
    t.priority = 7;
    t.max_allowed = 1;
    return t;
}

// Filled by position, so the entries must follow the order of LogicEntryKind's fields.
const LogicEntryKind<Team> team_kind = {
    "team",    &MissionLogic::teams, max_teams,     add_team, delete_team, rename_team,
    move_team, team_referrers,       team_names_of, new_team};

// These wrappers give the list plain functions with team_kind already filled in. New needs no
// selected entry and ignores the index.
Redraw new_button(EditContext& state, int) { return new_entry(state, team_kind); }
Redraw copy_button(EditContext& state, int selected) { return copy_entry(state, team_kind, selected); }
Redraw delete_button(EditContext& state, int selected) { return delete_entry(state, team_kind, selected); }
Redraw rename_button(EditContext& state, int selected) { return rename_entry(state, team_kind, selected); }
Redraw move_button(EditContext& state, int from, int to) { return move_entry(state, team_kind, from, to); }

std::vector<std::string> list_names(const EditContext& state) { return team_names_of(state.map.logic()); }

}  // namespace

// Also filled by position: the button functions stand in the order new, copy, delete, rename, and
// moving an entry is separate.
const EntryListKind teams_list = {"Teams",
                                  "(no teams: New adds one)",
                                  list_names,
                                  {new_button, copy_button, delete_button, rename_button},
                                  move_button};

// All boxes are cleared first, so with no team selected the window shows none of the previous
// team's values. The cell is not used, since teams belong to the map's logic and not to a cell.
void show_team(EditContext& state, const CellContents*) {
    clear_value_boxes(state, teams_boxes, team_box_count);
    const int index = selected_entry(state);
    if (index < 0) return;
    const Team& t = state.map.logic().teams[static_cast<size_t>(index)];
    set_fitting_box(state, box_house, data_box_text(state, t.house, LogicData::house));
    for (int f = 0; f < team_flag_count; ++f)
        set_fitting_box(state, box_first_flag + f, yes_no[(t.flags >> f) & 1 ? 1 : 0]);
    set_fitting_box(state, box_priority, std::to_string(t.priority));
    set_fitting_box(state, box_init, std::to_string(t.init_num));
    set_fitting_box(state, box_max, std::to_string(t.max_allowed));
    set_fitting_box(state, box_origin, waypoint_text(state, t.origin));
    set_fitting_box(state, box_trigger, reference_text(trigger_names_of(state.map.logic()), t.trigger));
    set_fitting_box(state, box_members, list_summary(t.members, member_text));
    set_fitting_box(state, box_missions,
                    list_summary(t.missions, [&](const TeamMission& m) { return mission_text(state, m); }));
}

// Teams are edited without a current cell, so the cell is ignored and the selected list entry
// decides. With none selected a click does nothing.
Redraw click_team(EditContext& state, CellIndex, int x, int y) {
    const int index = selected_entry(state);
    if (index < 0) return {};
    for (int k = 0; k < team_box_count; ++k) {
        if (!state.layout.value_boxes[static_cast<size_t>(teams_boxes + k)]->hit(x, y)) continue;
        // A full copy, members and missions included: edit_box may change it freely, and it is
        // simply dropped when the answer is false.
        Team team = state.map.logic().teams[static_cast<size_t>(index)];
        if (!edit_box(state, team, k)) return {};
        return commit_logic(state, set_team(state.map.logic(), index, team));
    }
    return {};
}

}  // namespace vorlex::edit
