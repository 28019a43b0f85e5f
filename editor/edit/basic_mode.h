#pragma once
// Basic mode: the scenario's [Basic] keys and its briefing. The window
// shows Name (the map's settings own it, as in Map mode), Player, Theme, the
// eight movies, the carry-over money and cap, Percent, NewINIFormat, the
// flags (toggled in a list of checkboxes, one step per toggle) and the
// briefing, edited in the field of several lines with "@" shown as a line
// break and written back as the game writes it. The list over the map view
// shows the briefing as the field shows it. A key [Basic] lacks shows the
// game's default in parentheses and is written only once set; every edit is
// one step through the change route.
#include <string>
#include <vector>

#include "editor/edit/check_list.h"
#include "editor/edit/edit_context.h"
#include "editor/edit/entry_list.h"

namespace vorlex::edit {

extern const EntryListKind basic_list;

// The window's rows, in box order.
enum class BasicRow {
    name,
    player,
    theme,
    intro,
    brief,
    action,
    win,
    win2,
    win3,
    win4,
    lose,
    carry_over_money,
    carry_over_cap,
    percent,
    new_ini_format,
    flags,
    briefing,
};
constexpr int basic_row_count = 17;

// The flag keys the Flags list toggles, in its order.
extern const char* const basic_flag_keys[];
extern const int basic_flag_count;

// What row shows for [Basic] (Name is the settings' and not shown by this).
std::string basic_row_shown(const KeyedSection& basic, BasicRow row);
// The rows of the Flags list: each key's value as the game judges it, its
// default (no) when absent or unreadable.
std::vector<CheckRow> flag_rows(const KeyedSection& basic);

// The briefing's lines as the list shows them: "@" breaks a line, a longer
// one wraps at a blank.
std::vector<std::string> briefing_shown_lines(const std::string& text);

void show_basic(EditContext& state, const CellContents* cell);
Redraw click_basic(EditContext& state, CellIndex cell, int x, int y);

}  // namespace vorlex::edit
