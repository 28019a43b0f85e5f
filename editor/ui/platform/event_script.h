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
//   wheel DX DY         the wheel turns DX notches right, DY away from the user
//   shot FILE           write the screen as a PNG now
//   wait SECONDS        let that many seconds pass on the backend's clock
//
// Mouse lines (down, up, click, move, wheel) may end in "shift" and/or
// "ctrl": the key is held for that event. "key 0x2A00" (left Shift) holds
// Shift for every event until "keyup 0x2A00"; "key 0x1D00" (left Ctrl) the
// same for Ctrl. "#" starts a comment; numbers are decimal or 0x-hexadecimal.
#include <string>
#include <string_view>
#include <vector>

#include "editor/ui/platform/event.h"

namespace vorlex::ui {

struct ScriptEvent {
    enum class Kind { input, shot, wait };
    Kind kind = Kind::input;
    // Input: what, message and the button it changes (mouse kinds); the
    // modifiers are filled in by the backend from the buttons held.
    Event event;
    bool has_position = false;  // mouse kinds: the mouse is at (x, y)
    int x = 0, y = 0;
    uint32_t held = 0;          // modifier_shift / modifier_ctrl held for this event only
    std::string shot_path;      // shot: the PNG to write
    unsigned long seconds = 0;  // wait: how long
    int line = 0;               // where it was written, counted from 1
};

// The input state a script drives: the mouse, its buttons (mouse_left,
// mouse_right, mouse_middle bits) and the modifier keys held.
struct ScriptInput {
    int mouse_x = 0, mouse_y = 0;
    uint32_t buttons_held = 0;
    uint32_t keys_held = 0;  // modifier_shift, modifier_ctrl
};
// The key codes that hold a modifier key in scripts.
constexpr uint16_t key_left_shift = 0x2A00;
constexpr uint16_t key_left_ctrl = 0x1D00;

// The modifier bits of the buttons and keys held.
uint32_t modifiers_of(uint32_t buttons_held, uint32_t keys_held);

// Turns an input line into the event it delivers, moving the mouse to its
// position and updating the buttons and modifier keys held; the event's
// modifiers are what is held then.
Event deliver_script_event(const ScriptEvent& e, ScriptInput& input);

// Parses a whole script. On a bad line answers false with error
// "event script line N: TEXT: reason" and out unchanged.
bool parse_event_script(std::string_view text, std::vector<ScriptEvent>& out, std::string& error);

// Reads the script named by the environment variable VORLEX_EVENTS; without
// it the script is empty. False with a reason when the file cannot be read
// or has a bad line.
bool load_event_script_from_environment(std::vector<ScriptEvent>& out, std::string& error);

}  // namespace vorlex::ui
