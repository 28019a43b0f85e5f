/*
 * Helpers that turn mission logic values into text, and choices made in pickers back into values.
 * Reading goes from a stored value through reference_text or data_box_text to a box; editing goes
 * the other way, through pick_reference or edit_data, where an empty optional means nothing was
 * chosen. The value they give is not applied here: the caller builds a LogicEditResult from it,
 * and commit_logic puts that into the map and answers what to redraw. Lists are matched to values
 * by position, so item order matters throughout.
 */
#include "editor/edit/logic_editing.h"

#include <algorithm>
#include <limits>

#include "editor/edit/pickers.h"
#include "editor/scenario/logic_text.h"

namespace vorlex::edit {

namespace {

// Only the letters A to Z are folded, whatever the locale. unused_name relies on this to treat
// "Raid" and "raid" as the same name.
bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::vector<std::string> table_items(const NameTable& table) {
    std::vector<std::string> items;
    for (int i = 0; i < table.count; ++i) items.emplace_back(table.names[i]);
    return items;
}

std::vector<std::string> numbered_items(const char* word, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back(std::string(word) + " " + std::to_string(i));
    return items;
}

// Unset waypoints stay in the list, marked, because an item's position is the waypoint's number;
// leaving one out would shift all later ones.
std::vector<std::string> waypoint_items(const EditContext& state) {
    std::vector<std::string> items;
    const auto& cells = state.map.waypoints();
    for (int i = 0; i < waypoint_count; ++i)
        items.push_back("waypoint " + std::to_string(i) +
                        (valid_cell(cells[static_cast<size_t>(i)]) ? "" : " (unset)"));
    return items;
}

// Globals are offered as 0 to 29.
constexpr int global_count = 30;

// The list a kind is chosen from; empty for the kinds the number field edits.
std::vector<std::string> data_items(const EditContext& state, LogicData kind) {
    // edit_data opens the list at the stored value and takes the chosen position as the new value,
    // so each table must stand in the order of the values it names. A kind added without a case
    // here falls to the number field.
    switch (kind) {
        case LogicData::house: return table_items(TypeTables::houses);
        case LogicData::structure: return table_items(TypeTables::structures);
        case LogicData::unit: return table_items(LogicTables::member_units);
        case LogicData::infantry: return table_items(LogicTables::member_infantry);
        case LogicData::aircraft: return table_items(LogicTables::member_aircraft);
        case LogicData::global: return numbered_items("global", global_count);
        case LogicData::waypoint: return waypoint_items(state);
        case LogicData::boolean: return {"No", "Yes"};
        case LogicData::special_weapon: return table_items(LogicTables::special_weapons);
        case LogicData::quarry: return table_items(LogicTables::quarries);
        case LogicData::formation: return table_items(LogicTables::formations);
        case LogicData::unit_mission: return table_items(TypeTables::actions);
        default: return {};
    }
}

// The number field's largest value for a kind it edits: what the game's
// field can hold.
int32_t data_maximum(LogicData kind) {
    // These bounds are inclusive. For a cell it is the last index of the grid: 128 x 128 cells
    // give 16383.
    switch (kind) {
        case LogicData::sound: return 0xFFFF;
        case LogicData::movie:
        case LogicData::theme:
        case LogicData::speech: return 0xFF;
        case LogicData::cell: return map_columns * map_rows - 1;
        case LogicData::mission_line: return max_team_missions - 1;
        default: return std::numeric_limits<int32_t>::max();
    }
}

}  // namespace

Redraw commit_logic(EditContext& state, const LogicEditResult& result) {
    Redraw redraw;
    // A refusal returns before the map is touched, and only the message line changes.
    if (!result.ok()) {
        redraw.message = result.refusal;
        return redraw;
    }
    if (!commit_change(state, logic_edit(state.map, result))) return redraw;
    // Only an edit that changed the triggers can affect what the map shows; a team edit redraws
    // just the window and the list.
    const bool objects = result.change.triggers_changed;
    redraw.values = redraw.list = true;
    // Objects and cells may carry other trigger names or numbers now.
    redraw.map = objects;
    return redraw;
}

// The extra first item is what makes the shift by one in pick_reference necessary.
std::vector<std::string> names_with_none(const std::vector<std::string>& names) {
    std::vector<std::string> items{"None"};
    items.insert(items.end(), names.begin(), names.end());
    return items;
}

std::vector<std::string> trigger_names_of(const MissionLogic& logic) {
    std::vector<std::string> names;
    for (const Trigger& t : logic.triggers) names.push_back(t.name);
    return names;
}

std::vector<std::string> team_names_of(const MissionLogic& logic) {
    std::vector<std::string> names;
    for (const Team& t : logic.teams) names.push_back(t.name);
    return names;
}

// An index past the end is shown rather than hidden: with three names, 7 reads "#7 (none)".
std::string reference_text(const std::vector<std::string>& names, int32_t index) {
    if (index == -1) return "None";
    if (index >= 0 && index < static_cast<int32_t>(names.size())) return names[static_cast<size_t>(index)];
    return "#" + std::to_string(index) + " (none)";
}

// Two different -1 values meet here. From the picker it means cancelled and becomes an empty
// optional; as an answer it means None, from item 0. Index 4 opens the list on item 5, and
// choosing item 3 answers 2.
std::optional<int32_t> pick_reference(EditContext& state, const std::vector<std::string>& names, int32_t index) {
    const int chosen = pick_from_items(state, names_with_none(names), index + 1);
    if (chosen == -1) return std::nullopt;
    return chosen - 1;
}

std::string data_box_text(const EditContext& state, int32_t stored, LogicData kind) {
    if (kind == LogicData::none) return unused_field_text;
    return logic_data_text(stored, kind, state.map.waypoints());
}

std::optional<int32_t> edit_data(EditContext& state, int32_t stored, LogicData kind) {
    if (kind == LogicData::none) return std::nullopt;
    // The picker works on the part of the value that is shown; the stored value is kept aside,
    // since edited_data needs it to put the other bits back.
    const int32_t shown = shown_data(stored, kind);
    const std::vector<std::string> items = data_items(state, kind);
    int32_t chosen = -1;
    if (!items.empty()) {
        chosen = pick_from_items(state, items, shown);
    } else {
        // The number field starts at 0 when the shown value is negative.
        chosen = enter_number(state, std::max(shown, 0), data_maximum(kind));
    }
    // Both pickers answer -1 for a cancel, so one test serves them.
    if (chosen == -1) return std::nullopt;
    return edited_data(stored, chosen, kind);
}

// The referrers must come from this same logic, as their indexes are used without a range check.
// Names appear in the order of first mention.
std::string referrer_names(const MissionLogic& logic, const std::vector<LogicReferrer>& referrers) {
    std::string text;
    std::vector<LogicReferrer> named;
    for (const LogicReferrer& r : referrers) {
        // A trigger that refers twice is named once.
        const bool seen = std::any_of(named.begin(), named.end(),
                                      [&](const LogicReferrer& n) { return n.owner == r.owner && n.index == r.index; });
        if (seen) continue;
        named.push_back(r);
        const bool team = r.owner == LogicReferrer::Owner::team;
        const std::string& name =
            team ? logic.teams[static_cast<size_t>(r.index)].name : logic.triggers[static_cast<size_t>(r.index)].name;
        text += (text.empty() ? "" : ", ") + std::string(team ? "team " : "trigger ") + name;
    }
    return text;
}

// This is only the text. delete_entry remembers which entry it asked about, and the second press
// on that entry deletes it.
std::string delete_question(const std::string& what, const std::string& name, const std::string& referrers) {
    return what + " " + name + " is used by: " + referrers + "; Delete again to delete";
}

// The comparison ignores case, and "None" is avoided because the pickers use it for no reference.
// With "raid" taken the answer is "raid2"; with "raid2" as base and taken, it is "raid22", since
// the number is appended and not counted up.
std::string unused_name(const std::vector<std::string>& names, const std::string& base) {
    auto taken = [&](const std::string& name) {
        return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return same_name(n, name); });
    };
    const std::string start = base.substr(0, max_logic_name);
    if (!taken(start) && !same_name(start, "None")) return start;
    for (int n = 2;; ++n) {
        const std::string number = std::to_string(n);
        // The base gives up as many characters as the number needs, so a base of full length loses
        // its last one to "2" and its last two to "10". A name ending in a digit cannot be "None",
        // so that test is not repeated.
        const std::string name = base.substr(0, max_logic_name - number.size()) + number;
        if (!taken(name)) return name;
    }
}

}  // namespace vorlex::edit
