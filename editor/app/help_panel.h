#pragma once
// The key help (F1): a panel over the map view listing every key of the key
// table and every mouse action. Any key or click closes it.
#include <string>
#include <vector>

#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

struct HelpLine {
    std::string keys;  // "Up (grey or keypad)", "Insert, +, keypad +"
    std::string action;
};

// The name of a key code as a user reads it ("Page Up", "F2", "b", "Ctrl+R").
std::string key_name(uint16_t key_code);

// One line per command of the key table (keys of equal command and argument
// joined), then the mouse actions.
std::vector<HelpLine> help_lines();

// Draws the panel over the map view.
void show_help(EditorState& state);

// While the panel is shown, takes every input event: a key or a click closes
// it and does nothing else. Answers whether the event was taken.
bool help_takes_event(EditorState& state, const Event& event);

}  // namespace vorlex::app
