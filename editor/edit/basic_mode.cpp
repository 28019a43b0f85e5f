/*
 * Shows and edits the scenario's [Basic] keys, its flags and its briefing. A click is matched to a
 * value box, whose number is also the BasicRow, and goes to the editor for that row. Apart from
 * the name, which enter_map_name handles, an editor changes a copy of the model's data and hands
 * the before and after to commit_logic, so a cancelled or refused entry leaves the model alone.
 * The boxes are filled by reading the model again.
 */
#include "editor/edit/basic_mode.h"

#include "editor/edit/key_fields.h"
#include "editor/edit/map_mode.h"
#include "editor/edit/object_kind.h"
#include "editor/edit/text_field.h"
#include "editor/ui/widgets/text_field_widget.h"

namespace vorlex::edit {

namespace {

// The [Basic] key of each row (Name: the settings'; Flags and the briefing: none).
constexpr const char* row_keys[basic_row_count] = {
    "Name", "Player", "Theme",          "Intro",        "Brief",   "Action",       "Win",   "Win2",  "Win3",
    "Win4", "Lose",   "CarryOverMoney", "CarryOverCap", "Percent", "NewINIFormat", nullptr, nullptr,
};
// What the game takes when the key is absent; "unset" where the default is
// not known.
constexpr const char* row_defaults[basic_row_count] = {
    "",         "Greece",   "no theme", "no movie", "no movie", "no movie", "no movie", "no movie", "no movie",
    "no movie", "no movie", "unset",    "unset",    "unset",    "0",        "",         "",
};

// The briefing's lines in the list are as wide as the game writes them.
constexpr size_t briefing_list_columns = 75;

// The tables are indexed by BasicRow, so their order must follow that enum. The result is null for
// the flags and the briefing.
const char* key_of(BasicRow row) { return row_keys[static_cast<int>(row)]; }

// Fills all four action slots of basic_list: the lines in that list are wrapped pieces of one
// text, not entries of their own.
Redraw refuse_entries(EditContext&, int) {
    return key_values_redraw("Basic holds keys, not entries: click a value in the window");
}

std::vector<std::string> basic_list_names(const EditContext& state) {
    return briefing_shown_lines(state.map.logic().briefing.text());
}

// Records the whole section before and after, not just the key that differs. When both are equal,
// basic_changed is left unset.
LogicChange basic_change(const EditContext& state, const KeyedSection& after) {
    LogicChange change;
    const KeyedSection& before = state.map.logic().basic;
    if (!(before == after)) {
        change.basic_changed = true;
        change.basic_before = before;
        change.basic_after = after;
    }
    return change;
}

Redraw edit_name(EditContext& state) {
    if (!enter_map_name(state)) return {};
    return key_values_redraw();
}

// The list offers the houses in table order and one more row for the default, whose index is
// therefore houses.count. Choosing that row erases the key instead of writing Greece.
Redraw edit_player(EditContext& state) {
    const KeyedSection& basic = state.map.logic().basic;
    std::vector<std::string> choices;
    for (int h = 0; h < TypeTables::houses.count; ++h) choices.push_back(TypeTables::houses.name_or_empty(h));
    choices.push_back("default: Greece");
    const std::optional<std::string> value = basic.value("Player");
    // Without the key the default row is the current one; a value that is present is looked up by
    // its exact name.
    int current = TypeTables::houses.count;
    if (value) current = TypeTables::houses.find_exact(*value);
    const int chosen = choose_from(state, "Player", choices, current);
    if (chosen < 0) return {};
    KeyedSection after = basic;
    if (chosen == TypeTables::houses.count)
        after.erase("Player");
    else
        after.set("Player", choices[static_cast<size_t>(chosen)]);
    commit_logic(state, basic_change(state, after));
    return key_values_redraw();
}

// Must not be called for the flags or the briefing, which have no key; click_basic sends those
// rows elsewhere.
Redraw type_key(EditContext& state, BasicRow row) {
    const char* key = key_of(row);
    const KeyedSection& basic = state.map.logic().basic;
    const std::optional<std::string> typed = enter_text(state, basic.value(key).value_or(""), key_value_limit);
    if (!typed) return {};
    KeyedSection after = basic;
    // Only these three rows insist on a whole number. The others, CarryOverMoney among them, keep
    // the trimmed text.
    const bool number = row == BasicRow::carry_over_cap || row == BasicRow::percent || row == BasicRow::new_ini_format;
    const TypedNumber n = typed_number(*typed);
    // Tested before the kind of row, so an entry that typed_number reads as an erasure removes the
    // key from text and number rows alike.
    if (n.kind == TypedNumber::Kind::erase) {
        after.erase(key);
    } else if (!number) {
        after.set(key, trimmed(*typed));
    } else if (n.kind == TypedNumber::Kind::refused) {
        // Returns before the commit, so the old value stays. Typing abc for Percent would show:
        // Percent takes a whole number: "abc" is none.
        return key_values_redraw(std::string(key) + " takes a whole number: \"" + *typed + "\" is none");
    } else {
        after.set_int(key, n.value);
    }
    commit_logic(state, basic_change(state, after));
    return key_values_redraw();
}

// Each toggle is committed on its own as it happens, so nothing is left to apply or take back when
// the list closes. The rows are read from the model each time, which makes them show the toggle
// just made.
Redraw toggle_flags(EditContext& state) {
    auto rows = [&] { return flag_rows(state.map.logic().basic); };
    auto toggle = [&](int row) -> std::optional<std::string> {
        const std::vector<CheckRow> now = rows();
        KeyedSection after = state.map.logic().basic;
        // The row number indexes both the flag keys and the rows, which flag_rows builds in the
        // same order. An absent flag counts as unchecked, so its first toggle sets it to true; the
        // next sets it to false and does not erase the key.
        after.set_bool(basic_flag_keys[row], !now[static_cast<size_t>(row)].checked);
        commit_logic(state, basic_change(state, after));
        return std::nullopt;
    };
    check_list(state, "Flags of [Basic]", rows, toggle);
    return key_values_redraw();
}

Redraw edit_briefing(EditContext& state) {
    const std::optional<std::string> text =
        enter_text_lines(state, state.map.logic().briefing.text(), max_briefing_text);
    if (!text) return {};
    Briefing after = state.map.logic().briefing;
    std::string refusal;
    // set_text can turn the text down; its reason is then shown and only the local copy is lost.
    if (!after.set_text(*text, &refusal)) return key_values_redraw(refusal);
    LogicChange change;
    // Compares the briefings after set_text has taken the text, so an entry that ends up the same
    // is not marked as a change.
    if (!(after == state.map.logic().briefing)) {
        change.briefing_changed = true;
        change.briefing_before = state.map.logic().briefing;
        change.briefing_after = after;
    }
    commit_logic(state, change);
    return key_values_redraw();
}

}  // namespace

// The order here is the order of the rows in the check list and of the names in the flags box.
const char* const basic_flag_keys[] = {
    "ToCarryOver", "ToInherit",   "TimerInherit",  "CivEvac",    "EndOfGame", "NoSpyPlane",
    "SkipScore",   "OneTimeOnly", "SkipMapSelect", "TruckCrate", "FillSilos", "Official",
};
const int basic_flag_count = static_cast<int>(sizeof basic_flag_keys / sizeof basic_flag_keys[0]);

const EntryListKind basic_list = {
    "Briefing",
    "(no briefing)",
    basic_list_names,
    {refuse_entries, refuse_entries, refuse_entries, refuse_entries},
};

// Set flags are joined by commas: with only ToInherit and Official true the result is
// "ToInherit,Official". For a keyed row the default is shown only when the key has no value.
std::string basic_row_shown(const KeyedSection& basic, BasicRow row) {
    if (row == BasicRow::flags) {
        std::string set;
        for (const CheckRow& r : flag_rows(basic))
            if (r.checked) set += (set.empty() ? "" : ",") + r.label;
        return set.empty() ? default_shown("none") : set;
    }
    const char* key = key_of(row);
    // Reached by the briefing row, whose text show_basic supplies itself.
    if (!key) return "";
    const std::optional<std::string> value = basic.value(key);
    return value ? *value : default_shown(row_defaults[static_cast<int>(row)]);
}

std::vector<CheckRow> flag_rows(const KeyedSection& basic) {
    std::vector<CheckRow> rows;
    for (int k = 0; k < basic_flag_count; ++k)
        rows.push_back(CheckRow{basic_flag_keys[k], basic.bool_value(basic_flag_keys[k]).value_or(false), false});
    return rows;
}

// Uses a text field only for its line breaking, at 75 columns, and cuts the lines out of text by
// the start and length it reports. An empty text gives no lines at all, not one empty line.
std::vector<std::string> briefing_shown_lines(const std::string& text) {
    if (text.empty()) return {};
    const ui::TextFieldWidget field(text, max_briefing_text, ui::TextLines::several, briefing_list_columns);
    std::vector<std::string> lines;
    for (const ui::TextFieldWidget::ShownLine& l : field.shown_lines()) lines.push_back(text.substr(l.start, l.length));
    return lines;
}

void show_basic(EditContext& state, const CellContents*) {
    const KeyedSection& basic = state.map.logic().basic;
    for (int k = 0; k < basic_row_count; ++k) {
        const BasicRow row = static_cast<BasicRow>(k);
        std::string text;
        // The name is read from the map's settings, not from the basic section held in the logic,
        // so basic_row_shown is not asked for it.
        if (row == BasicRow::name) {
            text = state.map.settings().name.value_or("");
        } else if (row == BasicRow::briefing) {
            const std::string briefing = state.map.logic().briefing.text();
            text = briefing.empty() ? default_shown("none") : briefing;
        } else {
            text = basic_row_shown(basic, row);
        }
        set_fitting_value_box(state, mode_basic, basic_boxes, k, text);
    }
}

// A click outside the boxes gives a negative index and an empty Redraw. The rows that reach the
// default case all have a key, as type_key requires.
Redraw click_basic(EditContext& state, CellIndex, int x, int y) {
    const int k = value_box_at(state, basic_boxes, basic_row_count, x, y);
    if (k < 0) return {};
    switch (static_cast<BasicRow>(k)) {
        case BasicRow::name: return edit_name(state);
        case BasicRow::player: return edit_player(state);
        case BasicRow::flags: return toggle_flags(state);
        case BasicRow::briefing: return edit_briefing(state);
        default: return type_key(state, static_cast<BasicRow>(k));
    }
}

}  // namespace vorlex::edit
