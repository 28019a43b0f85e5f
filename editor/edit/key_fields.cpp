/*
 * Parses typed key values, fits texts into the property window's boxes and commits section
 * changes. A mode parses the text, builds the changed section, passes it to commit_logic and
 * answers with key_values_redraw.
 */
#include "editor/edit/key_fields.h"

#include <cctype>
#include <limits>

#include "editor/edit/object_kind.h"

namespace vorlex::edit {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

TypedNumber typed_number(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return {TypedNumber::Kind::erase};
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return {TypedNumber::Kind::refused};
    int64_t value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return {TypedNumber::Kind::refused};
        value = value * 10 + (c - '0');
        // Checked at every digit, so a long input can't overflow the 64-bit value. One above the
        // maximum passes here because "-2147483648" is valid; without the minus, the check after
        // the sign refuses it.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return {TypedNumber::Kind::refused};
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return {TypedNumber::Kind::refused};
    return {TypedNumber::Kind::number, static_cast<int32_t>(value)};
}

std::string default_shown(std::string_view text) { return "(" + std::string(text) + ")"; }

// Drops characters from the end until the text fits, so a long default can lose its closing
// parenthesis.
void set_fitting_value_box(EditContext& state, int mode, int first, int k, std::string text) {
    const PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(mode)];
    const int room = value_column(window).right - value_column(window).left;
    while (!text.empty() && state.font.text_width(text) > room) text.pop_back();
    set_value_box(state, first, k, text);
}

// The answer counts from first, so it serves directly as the index of the key.
int value_box_at(const EditContext& state, int first, int count, int x, int y) {
    for (int k = 0; k < count; ++k)
        if (state.layout.value_boxes[static_cast<size_t>(first + k)]->hit(x, y)) return k;
    return -1;
}

bool commit_logic(EditContext& state, const LogicChange& change) {
    if (change.empty()) return false;
    MapEdit edit(state.map);
    edit.add_logic(change);
    return commit(state, edit);
}

Redraw key_values_redraw(std::optional<std::string> message) {
    Redraw redraw;
    // The list is redrawn too, because an edit can change whether a house is marked as having no
    // section.
    redraw.values = redraw.list = true;
    redraw.message = std::move(message);
    return redraw;
}

}  // namespace vorlex::edit
