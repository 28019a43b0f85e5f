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
constexpr uint16_t key_modifier_num_lock = 0x1000;
constexpr uint16_t key_modifier_caps_lock = 0x2000;

// The key code of a key pressed with the given modifiers, or 0 for keys the
// PC keyboard has no code for (Shift, Ctrl and the like alone).
//  scancode:  the physical key as a USB HID keyboard usage number (SDL's scancode);
//  keycode:   the character the keyboard layout puts on the key, unshifted
//             (SDL's keycode); letters follow it, so commands follow the labels;
//  modifiers: the bits above, others ignored.
// Letters are lower case unless Shift xor Caps Lock; Ctrl makes letters
// control characters and Alt clears the character. The grey cursor block
// gives character 0xE0; the keypad gives its digit with Num Lock on and
// character 0 with Num Lock off (Shift inverts Num Lock, as on a PC).
uint16_t key_code_for(int scancode, int32_t keycode, uint16_t modifiers);

}  // namespace vorlex::ui
