#pragma once
// The key codes (scan code * 256 + character code) that the editor's loops
// react to by name. The grey cursor block gives character 0xE0, the keypad
// with Num Lock off character 0.
#include <cstdint>

namespace vorlex::ui {

constexpr uint16_t key_enter = 0x1C0D;
constexpr uint16_t key_enter_keypad = 0xE00D;
constexpr uint16_t key_escape = 0x011B;
constexpr uint16_t key_backspace = 0x0E08;
constexpr uint16_t key_zero = 0x0B30;  // on the main keyboard
constexpr uint16_t key_f2 = 0x3C00;

constexpr uint16_t key_up_grey = 0x48E0, key_up_keypad = 0x4800;
constexpr uint16_t key_down_grey = 0x50E0, key_down_keypad = 0x5000;
constexpr uint16_t key_page_up_grey = 0x49E0, key_page_up_keypad = 0x4900;
constexpr uint16_t key_page_down_grey = 0x51E0, key_page_down_keypad = 0x5100;
constexpr uint16_t key_delete_grey = 0x53E0, key_delete_keypad = 0x5300;
constexpr uint16_t key_home_grey = 0x47E0, key_home_keypad = 0x4700;
constexpr uint16_t key_end_grey = 0x4FE0, key_end_keypad = 0x4F00;
constexpr uint16_t key_left_grey = 0x4BE0, key_left_keypad = 0x4B00;
constexpr uint16_t key_right_grey = 0x4DE0, key_right_keypad = 0x4D00;

}  // namespace vorlex::ui
