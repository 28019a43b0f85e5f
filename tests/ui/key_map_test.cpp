/*
 * Checks how a key press, given as SDL scancode, SDL keycode and modifier word, becomes a 16-bit
 * PC key code. A table of presses runs through key_code_for, and a second test compares the
 * editor's modifier constants with SDL's. The two belong together: the table passes KMOD_ values
 * straight to key_code_for, so its modifier rows rest on both sides using the same bits. Each row
 * is a self-contained call, so a new one can go anywhere in the table.
 */
#include "editor/ui/platform/key_map.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

using namespace vorlex::ui;

// SDL's names are used here so the table also checks that the key map's
// numbers are the ones SDL reports.

TEST(KeyMapTest, SdlKeysAndModifiersToPcKeyCodes) {
    // An or of uint16_t values has type int, so combined masks are cast back to the 16 bits that
    // key_code_for is given. The right Shift bit is used in one row, which shows that either Shift
    // key gives the capital.
    const uint16_t none = 0, shift = KMOD_LSHIFT, rshift = KMOD_RSHIFT, caps = KMOD_CAPS, num = KMOD_NUM,
                   scroll = KMOD_SCROLL, ctrl = KMOD_LCTRL, alt = KMOD_LALT, locks = uint16_t(caps | num | scroll);
    struct Case {
        const char* name;
        // The scancode names the physical key and the keycode names what the current layout prints
        // on it. They differ in two rows: the Z key labelled y gives 0x1579, the code of y, while
        // the B key labelled with the Cyrillic 0x0438 falls back to its position and gives 0x3062.
        SDL_Scancode scancode;
        SDL_Keycode keycode;
        uint16_t modifiers;
        // For most keys the high byte is the PC scan code and the low byte the character: 0x3062
        // is key 0x30 with 'b' (0x62), and Shift changes just the low byte, to 'B' (0x42). Zero
        // means that the key has no PC code.
        uint16_t expected;
    };
    // The low byte carries the modifiers' effect. Ctrl keeps the letter's low five bits, so 'b'
    // 0x62 becomes 0x02 and 's' 0x73 becomes 0x13; Alt leaves zero, as in 0x3000. The separate
    // cursor keys have 0xE0 there and their keypad twins have 0, so Up is 0x48E0 and keypad 8 is
    // 0x4800. Keypad Enter and / carry 0xE0 in the high byte instead, which tells keypad Enter
    // 0xE00D from the main Enter 0x1C0D.
    const Case cases[] = {
        // The editor's commands.
        {"b", SDL_SCANCODE_B, SDLK_b, none, 0x3062},
        {"B with Shift", SDL_SCANCODE_B, SDLK_b, shift, 0x3042},
        // No lock key changes a code: a command works whatever lamps are on.
        {"b with Caps Lock", SDL_SCANCODE_B, SDLK_b, caps, 0x3062},
        {"b with every lock on", SDL_SCANCODE_B, SDLK_b, locks, 0x3062},
        {"B with Shift and Caps Lock", SDL_SCANCODE_B, SDLK_b, uint16_t(rshift | caps), 0x3042},
        {"Ctrl+S with Caps Lock", SDL_SCANCODE_S, SDLK_s, uint16_t(ctrl | caps), 0x1F13},
        {"Insert with Num Lock", SDL_SCANCODE_INSERT, SDLK_INSERT, num, 0x52E0},
        {"Up with Scroll Lock", SDL_SCANCODE_UP, SDLK_UP, scroll, 0x48E0},
        {"m", SDL_SCANCODE_M, SDLK_m, none, 0x326D},
        {"v", SDL_SCANCODE_V, SDLK_v, num, 0x2F76},
        {"c", SDL_SCANCODE_C, SDLK_c, none, 0x2E63},
        {"x", SDL_SCANCODE_X, SDLK_x, none, 0x2D78},
        {"s", SDL_SCANCODE_S, SDLK_s, none, 0x1F73},
        {"i", SDL_SCANCODE_I, SDLK_i, none, 0x1769},
        {"t", SDL_SCANCODE_T, SDLK_t, none, 0x1474},
        {"w", SDL_SCANCODE_W, SDLK_w, none, 0x1177},
        {"a", SDL_SCANCODE_A, SDLK_a, none, 0x1E61},
        {"z", SDL_SCANCODE_Z, SDLK_z, none, 0x2C7A},
        {"Ctrl+B is a control character", SDL_SCANCODE_B, SDLK_b, ctrl, 0x3002},
        {"Alt+B has no character", SDL_SCANCODE_B, SDLK_b, alt, 0x3000},
        {"letters follow the layout's label", SDL_SCANCODE_Z, SDLK_y, none, 0x1579},
        {"a non-Latin layout keeps the physical letter", SDL_SCANCODE_B, 0x0438, none, 0x3062},
        {"Insert", SDL_SCANCODE_INSERT, SDLK_INSERT, none, 0x52E0},
        {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, shift, 0x53E0},
        {"Home", SDL_SCANCODE_HOME, SDLK_HOME, none, 0x47E0},
        {"End", SDL_SCANCODE_END, SDLK_END, none, 0x4FE0},
        {"Page Up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, none, 0x49E0},
        {"Page Down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, num, 0x51E0},
        {"Up", SDL_SCANCODE_UP, SDLK_UP, none, 0x48E0},
        {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, none, 0x50E0},
        {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, none, 0x4BE0},
        {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, none, 0x4DE0},
        {"keypad 7 Num Lock off", SDL_SCANCODE_KP_7, SDLK_KP_7, none, 0x4700},
        {"keypad 8 Num Lock off", SDL_SCANCODE_KP_8, SDLK_KP_8, none, 0x4800},
        {"keypad 9 Num Lock off", SDL_SCANCODE_KP_9, SDLK_KP_9, none, 0x4900},
        {"keypad 4 Num Lock off", SDL_SCANCODE_KP_4, SDLK_KP_4, none, 0x4B00},
        {"keypad 6 Num Lock off", SDL_SCANCODE_KP_6, SDLK_KP_6, none, 0x4D00},
        {"keypad 1 Num Lock off", SDL_SCANCODE_KP_1, SDLK_KP_1, none, 0x4F00},
        {"keypad 2 Num Lock off", SDL_SCANCODE_KP_2, SDLK_KP_2, none, 0x5000},
        {"keypad 3 Num Lock off", SDL_SCANCODE_KP_3, SDLK_KP_3, none, 0x5100},
        {"keypad 0 Num Lock off", SDL_SCANCODE_KP_0, SDLK_KP_0, none, 0x5200},
        {"keypad . Num Lock off", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, none, 0x5300},
        // With Num Lock on the keypad still gives its cursor keys.
        {"keypad 1 Num Lock on", SDL_SCANCODE_KP_1, SDLK_KP_1, num, 0x4F00},
        {"keypad 0 Num Lock on", SDL_SCANCODE_KP_0, SDLK_KP_0, num, 0x5200},
        {"keypad 9 Num Lock on", SDL_SCANCODE_KP_9, SDLK_KP_9, num, 0x4900},
        {"keypad 8 with every lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, locks, 0x4800},
        {"keypad . Num Lock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, num, 0x5300},
        {"Shift gives the keypad's digit", SDL_SCANCODE_KP_8, SDLK_KP_8, shift, 0x4838},
        {"Shift gives the digit with Num Lock on too", SDL_SCANCODE_KP_8, SDLK_KP_8, uint16_t(num | shift), 0x4838},
        {"Shift gives the keypad's point", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, shift, 0x532E},
        {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, none, 0x4E2B},
        {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, num, 0x4A2D},
        {"keypad *", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, none, 0x372A},
        {"keypad /", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, none, 0xE02F},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, none, 0xE00D},
        {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, none, 0x1C0D},
        {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, none, 0x011B},
        {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, none, 0x0E08},
        {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, none, 0x0F09},
        {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, none, 0x3920},
        {"F1", SDL_SCANCODE_F1, SDLK_F1, none, 0x3B00},
        {"F2", SDL_SCANCODE_F2, SDLK_F2, none, 0x3C00},
        {"F10", SDL_SCANCODE_F10, SDLK_F10, none, 0x4400},
        {"F11", SDL_SCANCODE_F11, SDLK_F11, none, 0x8500},
        {"F12", SDL_SCANCODE_F12, SDLK_F12, none, 0x8600},
        {"1", SDL_SCANCODE_1, SDLK_1, none, 0x0231},
        {"5", SDL_SCANCODE_5, SDLK_5, none, 0x0635},
        {"9", SDL_SCANCODE_9, SDLK_9, caps, 0x0A39},
        {"0", SDL_SCANCODE_0, SDLK_0, none, 0x0B30},
        {"Shift+1", SDL_SCANCODE_1, SDLK_1, shift, 0x0221},
        {"-", SDL_SCANCODE_MINUS, SDLK_MINUS, none, 0x0C2D},
        {"=", SDL_SCANCODE_EQUALS, SDLK_EQUALS, none, 0x0D3D},
        {"+ is Shift and =", SDL_SCANCODE_EQUALS, SDLK_EQUALS, shift, 0x0D2B},
        {"Shift+/", SDL_SCANCODE_SLASH, SDLK_SLASH, shift, 0x353F},
        {"Alt+1", SDL_SCANCODE_1, SDLK_1, alt, 0x0200},
        // Keys without a PC code.
        {"Shift alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, shift, 0},
        {"Caps Lock alone", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, none, 0},
        {"Num Lock alone", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, num, 0},
        {"Scroll Lock alone", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, scroll, 0},
        {"unknown", SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, none, 0},
    };
    // EXPECT_EQ prints the two codes in decimal, so the message repeats the result in hex to match
    // the table. That second call runs only when the comparison fails.
    for (const Case& c : cases)
        EXPECT_EQ(key_code_for(c.scancode, c.keycode, c.modifiers), c.expected)
            << c.name << ": got 0x" << std::hex << key_code_for(c.scancode, c.keycode, c.modifiers);
}

// The editor's constants are plain numbers that must equal SDL's bits, because a modifier word
// from SDL is tested against them without translation. Were one to differ, key_code_for would miss
// that modifier or take another for it.
TEST(KeyMapTest, ModifierBitsAreSdls) {
    EXPECT_EQ(key_modifier_left_shift, KMOD_LSHIFT);
    EXPECT_EQ(key_modifier_right_shift, KMOD_RSHIFT);
    EXPECT_EQ(key_modifier_left_ctrl, KMOD_LCTRL);
    EXPECT_EQ(key_modifier_right_ctrl, KMOD_RCTRL);
    EXPECT_EQ(key_modifier_left_alt, KMOD_LALT);
    EXPECT_EQ(key_modifier_right_alt, KMOD_RALT);
    // Shift, Ctrl and Alt have separate left and right bits, while a lock has a single bit that
    // tells whether it is on, not whether its key is held down.
    EXPECT_EQ(key_modifier_num_lock, KMOD_NUM);
    EXPECT_EQ(key_modifier_caps_lock, KMOD_CAPS);
    EXPECT_EQ(key_modifier_scroll_lock, KMOD_SCROLL);
}
