/*
 * Lists the game's houses and edits the keys of the selected one in the property window. A click
 * finds the key's box, and the key's form in house_keys decides whether its value is typed, chosen
 * from a list or toggled as an ally. Each route copies the house's section out of the map, changes
 * the copy and hands both to house_change, whose result goes through commit_logic. The map's logic
 * is therefore the only state, and every display is read from it again after an edit.
 */
#include "editor/edit/houses_mode.h"

#include "core/ascii.h"

#include "editor/edit/key_fields.h"
#include "editor/edit/object_kind.h"
#include "editor/edit/text_field.h"

namespace vorlex::edit {

namespace {

// Neutral's row in the Allies list, which is also its index in TypeTables::houses, since the rows
// below ally_house_rows are house numbers.
constexpr int house_neutral = 10;
constexpr const char* side_words[] = {"allies", "soviet"};

// Whether an Allies name stands for row: the house's name, or a side's words.
bool names_row(std::string_view name, int row) {
    // Each row is compared only with its own words, so "allies" in the value checks the side's row
    // and none of the houses' rows.
    if (row < ally_house_rows) return core::ascii_iequal(name, TypeTables::houses.name_or_empty(row));
    if (row == ally_row_allied_side) return core::ascii_iequal(name, "allies") || core::ascii_iequal(name, "allied");
    return core::ascii_iequal(name, "soviet");
}

// The rows a house is allied with whatever Allies says: its own (a Multi
// house has none) and Neutral's.
bool always_allied(int row, int house) { return (row < ally_house_rows && row == house) || row == house_neutral; }

// The default each key of house_keys shows when the section lacks it.
constexpr const char* house_key_defaults[] = {
    "scen. no.", "rules/6", "rules/6", "rules/6", "rules/6", "0",       "rules",   "North",   "no",
    "Neutral",   "country", "country", "country", "country", "country", "country", "country",
};
// The defaults are matched to house_keys by position alone, so a key inserted there needs its
// default at the same index here; this check catches only a changed number of defaults, not a
// changed order.
static_assert(sizeof house_key_defaults / sizeof house_key_defaults[0] == 17);

// Answers -1 for an index outside the house table too, so callers need only one test before they
// index the map's houses.
int selected_house(EditContext& state) {
    const int h = selected_entry(state);
    return h >= 0 && h < TypeTables::houses.count ? h : -1;
}

// Entry h must stay house h, because the list's cursor is used directly as the house number; a
// house without a section is marked, not left out.
std::vector<std::string> house_list_names(const EditContext& state) {
    std::vector<std::string> names;
    for (int h = 0; h < TypeTables::houses.count; ++h) {
        std::string name = TypeTables::houses.name_or_empty(h);
        if (!state.map.logic().houses[static_cast<size_t>(h)].present()) name += "  (no section)";
        names.push_back(std::move(name));
    }
    return names;
}

// Holds the whole section before and after. Equal sections give an empty change, which
// commit_logic drops, so choosing the value a key already has adds no step.
LogicChange house_change(const EditContext& state, int house, const KeyedSection& after) {
    LogicChange change;
    const KeyedSection& before = state.map.logic().houses[static_cast<size_t>(house)];
    if (!(before == after)) change.houses.push_back(HouseDelta{house, before, after});
    return change;
}

// Replaces the section with one built from the name alone, so the house stays in the list and can
// be given keys again.
Redraw delete_house(EditContext& state, int selected) {
    if (selected < 0) return {};
    const std::string name = TypeTables::houses.name_or_empty(selected);
    if (!state.map.logic().houses[static_cast<size_t>(selected)].present())
        return key_values_redraw(name + " has no section to delete");
    commit_logic(state, house_change(state, selected, KeyedSection(name)));
    return key_values_redraw("Deleted the section of " + name + ": it takes the game's defaults");
}

// The refusing actions are set instead of null so that the panel still shows their buttons and a
// press explains why nothing happens.
Redraw refuse_new(EditContext&, int) {
    return key_values_redraw("Every house is listed: setting a key writes its section");
}
Redraw refuse_copy(EditContext&, int) { return key_values_redraw("Houses are the game's: none can be copied"); }
Redraw refuse_rename(EditContext&, int) { return key_values_redraw("Houses are the game's: none can be renamed"); }

// The choice list of a key: its names, then the default, which removes it.
// Answers the edited section, or none when left unchanged.
std::optional<KeyedSection> choose_key(EditContext& state, const KeyedSection& section, const char* key,
                                       const std::vector<std::string>& names, int current, const char* fallback) {
    std::vector<std::string> choices = names;
    choices.push_back("default: " + std::string(fallback));
    // The default stands right after the names, at index names.size(). With "yes" and "no" it is
    // entry 2, where the cursor also starts when current is -1, that is, when the key is missing
    // or its value matches no name.
    const int chosen = choose_from(state, key, choices, current < 0 ? static_cast<int>(names.size()) : current);
    if (chosen < 0) return std::nullopt;
    KeyedSection after = section;
    if (chosen == static_cast<int>(names.size()))
        after.erase(key);
    else
        after.set(key, names[static_cast<size_t>(chosen)]);
    return after;
}

// The typed value of a key: a number, or text for the biases.
Redraw type_key(EditContext& state, int house, const HouseKeyInfo& info) {
    const KeyedSection& section = state.map.logic().houses[static_cast<size_t>(house)];
    // The entry starts with the stored value, or blank for a missing key, not with the default in
    // parentheses, which could otherwise be written as a value.
    const std::optional<std::string> typed = enter_text(state, section.value(info.key).value_or(""), key_value_limit);
    if (!typed) return {};
    KeyedSection after = section;
    if (info.form == HouseKeyForm::number) {
        const TypedNumber n = typed_number(*typed);
        if (n.kind == TypedNumber::Kind::refused)
            return key_values_redraw(std::string(info.key) + " takes a whole number: \"" + *typed + "\" is none");
        if (n.kind == TypedNumber::Kind::erase)
            after.erase(info.key);
        else
            after.set_int(info.key, n.value);
    } else if (trimmed(*typed).empty()) {
        after.erase(info.key);
    } else {
        after.set(info.key, trimmed(*typed));
    }
    commit_logic(state, house_change(state, house, after));
    return key_values_redraw();
}

// Each toggle commits at once as its own step. Both lambdas read the section from the map anew on
// every call, so the rows and the next toggle build on the previous one; a text answered by toggle
// is the refusal of a fixed row.
Redraw toggle_allies(EditContext& state, int house) {
    const std::string name = TypeTables::houses.name_or_empty(house);
    auto rows = [&] { return ally_rows(state.map.logic().houses[static_cast<size_t>(house)], house); };
    auto toggle = [&](int row) -> std::optional<std::string> {
        if (always_allied(row, house)) return name + " is always allied with itself and Neutral";
        const KeyedSection& section = state.map.logic().houses[static_cast<size_t>(house)];
        KeyedSection after = section;
        const std::string value = toggled_allies(section.value("Allies").value_or(""), row);
        if (value.empty())
            after.erase("Allies");
        else
            after.set("Allies", value);
        commit_logic(state, house_change(state, house, after));
        return std::nullopt;
    };
    check_list(state, "Allies of " + name, rows, toggle);
    return key_values_redraw();
}

}  // namespace

// With no move function the houses keep their places, which the use of the cursor as house number
// depends on.
const EntryListKind houses_list = {
    "Houses",
    "(no houses)",
    house_list_names,
    {refuse_new, refuse_copy, delete_house, refuse_rename},
};

std::string house_key_shown(const KeyedSection& section, int key) {
    if (key < 0 || key >= house_key_count) return "";
    const std::optional<std::string> value = section.value(house_keys[key].key);
    return value ? *value : default_shown(house_key_defaults[key]);
}

std::vector<CheckRow> ally_rows(const KeyedSection& section, int house) {
    const std::optional<std::string> value = section.value("Allies");
    std::vector<CheckRow> rows;
    for (int row = 0; row < ally_house_rows + 2; ++row) {
        CheckRow r;
        r.label = row < ally_house_rows         ? TypeTables::houses.name_or_empty(row)
                  : row == ally_row_allied_side ? "Allied side (allies)"
                                                : "Soviet side (soviet)";
        // A house numbered 12 or more has no row of its own: row 12 is the Allied side, so it
        // stays free for house 12 and only Neutral is fixed.
        r.fixed = always_allied(row, house);
        if (value)
            for (const std::string_view name : strtok_tokens(*value, ",")) r.checked |= names_row(trimmed(name), row);
        r.checked |= r.fixed;
        rows.push_back(std::move(r));
    }
    return rows;
}

// Rebuilds the list from the names that don't stand for row. Toggling row 12 in "allied,
// Neutral,ALLIES" drops both spellings and gives "Neutral"; toggling it again gives
// "Neutral,allies". Blanks around names and empty entries are lost on the way.
std::string toggled_allies(std::string_view value, int row) {
    std::vector<std::string_view> kept;
    bool had = false;
    for (const std::string_view token : strtok_tokens(value, ",")) {
        const std::string_view name = trimmed(token);
        if (name.empty()) continue;
        if (names_row(name, row)) {
            had = true;
        } else {
            kept.push_back(name);
        }
    }
    std::string out;
    for (const std::string_view name : kept) out += (out.empty() ? "" : ",") + std::string(name);
    if (!had) {
        const std::string added = row < ally_house_rows ? TypeTables::houses.name_or_empty(row)
                                                        : side_words[row == ally_row_allied_side ? 0 : 1];
        out += (out.empty() ? "" : ",") + added;
    }
    return out;
}

void show_house(EditContext& state, const CellContents*) {
    // Clearing comes first so that no values of the previous house remain when none is selected.
    clear_value_boxes(state, houses_boxes, house_key_count);
    const int house = selected_house(state);
    if (house < 0) return;
    const KeyedSection& section = state.map.logic().houses[static_cast<size_t>(house)];
    for (int k = 0; k < house_key_count; ++k)
        set_fitting_value_box(state, mode_houses, houses_boxes, k, house_key_shown(section, k));
}

Redraw click_house(EditContext& state, CellIndex, int x, int y) {
    const int house = selected_house(state);
    const int k = value_box_at(state, houses_boxes, house_key_count, x, y);
    if (house < 0 || k < 0) return {};
    const HouseKeyInfo& info = house_keys[k];
    const KeyedSection& section = state.map.logic().houses[static_cast<size_t>(house)];
    std::optional<KeyedSection> after;
    switch (info.form) {
        case HouseKeyForm::number:
        // These forms commit inside type_key, and Allies inside toggle_allies; only the two list
        // forms below go on to the shared commit at the end.
        case HouseKeyForm::fixed: return type_key(state, house, info);
        case HouseKeyForm::allies: return toggle_allies(state, house);
        case HouseKeyForm::edge: {
            std::vector<std::string> edges;
            int current = -1;
            const std::string value = section.value(info.key).value_or("");
            for (int e = 0; e < LogicTables::edges.count; ++e) {
                edges.push_back(LogicTables::edges.name_or_empty(e));
                // A missing key or an unknown edge leaves current at -1, so the list opens on the
                // default.
                if (section.value(info.key) && core::ascii_iequal(value, edges.back())) current = e;
            }
            after = choose_key(state, section, info.key, edges, current, "North");
            break;
        }
        case HouseKeyForm::boolean: {
            const std::optional<bool> value = section.bool_value(info.key);
            after = choose_key(state, section, info.key, {"yes", "no"}, value ? (*value ? 0 : 1) : -1, "no");
            break;
        }
    }
    // Nothing was chosen, so there is neither a commit nor a redraw.
    if (!after) return {};
    commit_logic(state, house_change(state, house, *after));
    return key_values_redraw();
}

}  // namespace vorlex::edit
