#pragma once
// Houses mode: every house of the game listed over the map view (those
// without a section in the file marked so), the selected house's keys that
// the game reads in the property window. Numbers are typed, Edge and
// PlayerControl chosen from a list, Allies toggled in a list of checkboxes
// (one step per toggle), the country biases typed as text. A key the
// section lacks shows the game's default in parentheses and is written only
// once set; emptying a typed value or choosing the default removes it.
// Delete removes the selected house's section; every edit is one step
// through the change route.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/edit/check_list.h"
#include "editor/edit/edit_context.h"
#include "editor/edit/entry_list.h"

namespace vorlex::edit {

extern const EntryListKind houses_list;

// The value box of key k of house_keys: the section's value, or the
// game's default in parentheses.
std::string house_key_shown(const KeyedSection& section, int key);

// The rows of the Allies list of house: the twelve houses the game takes
// by name (the house itself and Neutral always allied, so fixed), then the
// Allied and the Soviet side; checked when the value names it.
constexpr int ally_house_rows = 12;
constexpr int ally_row_allied_side = 12, ally_row_soviet_side = 13;
std::vector<CheckRow> ally_rows(const KeyedSection& section, int house);
// The Allies value with row toggled: a name it holds (in any case, every
// time it is written) taken out, else the game's name added at the end;
// other names, those the game ignores too, stay. Empty: no key.
std::string toggled_allies(std::string_view value, int row);

// Fills the window from the selected house.
void show_house(EditContext& state, const CellContents* cell);
// A click on a key's box edits it. Answers what to redraw.
Redraw click_house(EditContext& state, CellIndex cell, int x, int y);

}  // namespace vorlex::edit
