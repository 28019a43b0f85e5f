#pragma once
// The PC keyboard's key codes (scan code * 256 + character code) for keys of
// a modern keyboard, as the editor's commands expect them. A pure mapping, so
// it is tested without a window; the SDL2 backend feeds it.
#include <cstdint>

namespace vorlex::ui {

// The modifier bits key_code_for reads, with the values SDL gives them.
constexpr uint16_t key_modifier_left_shift = 0x0001;
constexpr uint16_t key_modifier_right_shift = 0x0002;
constexpr uint16_t key_modifier_left_ctrl = 0x0040;
constexpr uint16_t key_modifier_right_ctrl = 0x0080;
constexpr uint16_t key_modifier_left_alt = 0x0100;
constexpr uint16_t key_modifier_right_alt = 0x0200;
// The lock keys' bits, which change no key code.
constexpr uint16_t key_modifier_num_lock = 0x1000;
constexpr uint16_t key_modifier_caps_lock = 0x2000;
constexpr uint16_t key_modifier_scroll_lock = 0x8000;

// The key code of a key pressed with the given modifiers, or 0 for keys the
// PC keyboard has no code for (Shift, Ctrl and the like alone).
//  scancode:  the physical key as a USB HID keyboard usage number (SDL's scancode);
//  keycode:   the character the keyboard layout puts on the key, unshifted
//             (SDL's keycode); letters follow it, so commands follow the labels;
//  modifiers: the bits above, others ignored.
// Letters are lower case unless Shift is held; Ctrl makes letters control
// characters and Alt clears the character. The grey cursor block gives
// character 0xE0; the keypad gives character 0, as a PC's keypad with Num
// Lock off, and its digit with Shift. No lock key (Caps, Num, Scroll) changes
// a code, so every command works whatever lamps are on.
uint16_t key_code_for(int scancode, int32_t keycode, uint16_t modifiers);

}  // namespace vorlex::ui
