#pragma once
// The key help (F1): a panel over the map view listing every key of the key
// table and every mouse action. Any key or click closes it.
#include <string>
#include <vector>

#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

// The panel over the map view, and the space kept inside its frame.
constexpr Rect help_panel{12, 12, 540, 526};
constexpr int help_margin = 8;

struct HelpLine {
    std::string keys;  // "Up, keypad 8", "Insert, keypad 0, +, keypad +"
    std::string action;
    bool paired = false;  // short enough to share a row with the next paired line
};

// Where a line's keys and words are drawn (their top left).
struct HelpPlace {
    int keys_x, action_x, y;
};

// The name of a key code as printed on the keyboard ("Page Up", "keypad 9",
// "F2", "Esc", "B", "Ctrl+R"); a code without a name shows as hexadecimal.
std::string key_name(uint16_t key_code);

// One line per command of the key table (keys of equal command and argument
// joined), then the mouse actions.
std::vector<HelpLine> help_lines();

// Lays the lines out below the panel's title, one place per line; a font too
// tall for the panel gives places below it.
std::vector<HelpPlace> place_help_lines(const std::vector<HelpLine>& lines, const Font& font);

// Draws the panel over the map view.
void show_help(EditorState& state);

// While the panel is shown, takes every input event: a key or a click closes
// it and does nothing else. Answers whether the event was taken.
bool help_takes_event(EditorState& state, const Event& event);

}  // namespace vorlex::app
