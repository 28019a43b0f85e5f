#pragma once
// Input events as the editor sees them.
#include <cstdint>

enum EventKind : int {
    event_none = 0,
    event_key_down = 1,
    event_key_repeat = 2,
    event_key_up = 4,
    event_mouse_down = 8,
    event_mouse_up = 16,
    event_mouse_move = 32,
};

// Modifier bits.
constexpr uint32_t modifier_left_button = 1;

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

// The key code of a key down or key repeat event, else 0.
inline uint16_t key_code_of(const Event& e) {
    return (e.what == event_key_down || e.what == event_key_repeat) ? static_cast<uint16_t>(e.message & 0xFFFF) : 0;
}
