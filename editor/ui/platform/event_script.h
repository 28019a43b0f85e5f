#pragma once
// Event scripts: input written down one event a line, for the headless
// backend (all input) and the SDL2 backend (input before the user's).
//
//   key CODE            key down with that key code
//   repeat CODE         key repeat
//   keyup CODE          key up
//   move X Y            the mouse moves to (X, Y)
//   down X Y [BUTTON]   mouse down at (X, Y); BUTTON left (default), right, middle
//   up X Y [BUTTON]     mouse up
//   click X Y           down X Y left, then up X Y left
//   shot FILE           write the screen as a PNG now
//
// "#" starts a comment; numbers are decimal or 0x-hexadecimal.
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/platform/event.h"

namespace vorlex::ui {

struct ScriptEvent {
    enum class Kind { input, shot };
    Kind kind = Kind::input;
    // Input: what, message and the button it changes (mouse kinds); the
    // modifiers are filled in by the backend from the buttons held.
    Event event;
    bool has_position = false;  // mouse kinds: the mouse is at (x, y)
    int x = 0, y = 0;
    std::string shot_path;  // shot: the PNG to write
    int line = 0;           // where it was written, counted from 1
};

// Turns an input line into the event it delivers, moving the mouse to its
// position and updating the buttons held (mouse_left, mouse_right,
// mouse_middle bits); the event's modifiers get bit 0 while the left button
// is held.
Event deliver_script_event(const ScriptEvent& e, int& mouse_x, int& mouse_y, uint32_t& buttons_held);

// Parses a whole script. On a bad line answers false with error
// "event script line N: TEXT: reason" and out unchanged.
bool parse_event_script(std::string_view text, std::vector<ScriptEvent>& out, std::string& error);

// Reads the script named by the environment variable VORLEX_EVENTS; without
// it the script is empty. False with a reason when the file cannot be read
// or has a bad line.
bool load_event_script_from_environment(std::vector<ScriptEvent>& out, std::string& error);

}  // namespace vorlex::ui
