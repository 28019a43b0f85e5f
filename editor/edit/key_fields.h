#pragma once
// What the Houses and Basic modes share: their windows show the keys of a
// section (a house's, [Basic]) one per box, a key the section lacks as the
// game's default in parentheses; a value is typed, chosen or toggled and
// goes through the change route as one step that replaces the section.
#include <optional>
#include <string>
#include <string_view>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Characters a typed value of a key keeps: the game cuts its lines at 127
// bytes, and no key's value needs more than a short line.
constexpr size_t key_value_limit = 60;

// What typing a number into a key gives.
struct TypedNumber {
    enum class Kind { erase, number, refused } kind;
    int32_t value = 0;
};
// An empty (or blank) text erases the key; a decimal with an optional sign
// that fits 32 bits is a number; anything else is refused.
TypedNumber typed_number(std::string_view text);

// text without the blanks and tabs around it, as the game reads a value.
std::string_view trimmed(std::string_view text);

// The default shown for a key the section lacks: "(text)".
std::string default_shown(std::string_view text);

// Box k of the boxes starting at first, with the text cut where the mode's
// value column ends.
void set_fitting_value_box(EditContext& state, int mode, int first, int k, std::string text);
// The box of the boxes from first that holds (x, y) among count, or -1.
int value_box_at(const EditContext& state, int first, int count, int x, int y);

// Applies a logic change as one step; answers whether anything changed.
bool commit_logic(EditContext& state, const LogicChange& change);

// Redraws for a change of the window's values, with an optional message.
Redraw key_values_redraw(std::optional<std::string> message = std::nullopt);

}  // namespace vorlex::edit
