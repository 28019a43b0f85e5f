#pragma once
// Input events as the editor sees them.
#include <cstdint>

namespace vorlex::ui {

enum EventKind : int {
    event_none = 0,
    event_key_down = 1,
    event_key_repeat = 2,
    event_key_up = 4,
    event_mouse_down = 8,
    event_mouse_up = 16,
    event_mouse_move = 32,
    // Not input but news for the application, which decides what it means:
    // the user closed the window, or the event script is used up and nothing
    // more will come.
    event_quit = 64,
    event_script_ended = 128,
    // The mouse wheel turned; wheel_dx and wheel_dy say how far.
    event_mouse_wheel = 256,
};

// Modifier bits: the buttons and keys held when the event happened.
constexpr uint32_t modifier_left_button = 1;
constexpr uint32_t modifier_shift = 2;
constexpr uint32_t modifier_ctrl = 4;
constexpr uint32_t modifier_right_button = 8;
constexpr uint32_t modifier_middle_button = 16;

// Mouse event messages name the button that changed.
constexpr uint32_t mouse_left = 1;
constexpr uint32_t mouse_right = 2;
constexpr uint32_t mouse_middle = 4;

struct Event {
    int what = event_none;
    // Keys: low 16 bits are the key code, scan code * 256 + character code.
    uint32_t message = 0;
    uint32_t modifiers = 0;
};

// True for the events that no control handles (event_quit,
// event_script_ended): a modal loop ends on one and puts it back for the
// application.
inline bool is_application_event(const Event& e) { return e.what == event_quit || e.what == event_script_ended; }

// A wheel event's message: notches across (right > 0) and along (away from
// the user > 0), each -32768..32767.
inline uint32_t wheel_message(int dx, int dy) {
    return static_cast<uint32_t>(static_cast<uint16_t>(dx)) | static_cast<uint32_t>(static_cast<uint16_t>(dy)) << 16;
}
inline int wheel_dx(const Event& e) { return static_cast<int16_t>(e.message & 0xFFFF); }
inline int wheel_dy(const Event& e) { return static_cast<int16_t>(e.message >> 16); }

// The key code of a key down or key repeat event, else 0.
inline uint16_t key_code_of(const Event& e) {
    return (e.what == event_key_down || e.what == event_key_repeat) ? static_cast<uint16_t>(e.message & 0xFFFF) : 0;
}

}  // namespace vorlex::ui
