#include "editor/ui/platform/key_map.h"

namespace vorlex::ui {

namespace {

// USB HID keyboard usage numbers of the keys below.
enum Usage : int {
    usage_a = 4,
    usage_z = 29,
    usage_return = 40,
    usage_escape = 41,
    usage_backspace = 42,
    usage_tab = 43,
    usage_space = 44,
    usage_f1 = 58,
    usage_f10 = 67,
    usage_f11 = 68,
    usage_f12 = 69,
    usage_insert = 73,
    usage_home = 74,
    usage_page_up = 75,
    usage_delete = 76,
    usage_end = 77,
    usage_page_down = 78,
    usage_right = 79,
    usage_left = 80,
    usage_down = 81,
    usage_up = 82,
    usage_kp_divide = 84,
    usage_kp_multiply = 85,
    usage_kp_minus = 86,
    usage_kp_plus = 87,
    usage_kp_enter = 88,
    usage_kp_1 = 89,
    usage_kp_0 = 98,
    usage_kp_period = 99,
};

struct PrintableKey {
    int usage;
    uint8_t scan;
    char normal, shifted;
};

// The main block of a US keyboard.
constexpr PrintableKey printable_keys[] = {
    {30, 0x02, '1', '!'},          {31, 0x03, '2', '@'},  {32, 0x04, '3', '#'},
    {33, 0x05, '4', '$'},          {34, 0x06, '5', '%'},  {35, 0x07, '6', '^'},
    {36, 0x08, '7', '&'},          {37, 0x09, '8', '*'},  {38, 0x0A, '9', '('},
    {39, 0x0B, '0', ')'},          {45, 0x0C, '-', '_'},  {46, 0x0D, '=', '+'},
    {47, 0x1A, '[', '{'},          {48, 0x1B, ']', '}'},  {49, 0x2B, '\\', '|'},
    {50, 0x2B, '\\', '|'},  // the key beside Enter on ISO keyboards
    {51, 0x27, ';', ':'},          {52, 0x28, '\'', '"'}, {53, 0x29, '`', '~'},
    {54, 0x33, ',', '<'},          {55, 0x34, '.', '>'},  {56, 0x35, '/', '?'},
    {100, 0x56, '\\', '|'},  // the extra key left of Z on ISO keyboards
    {usage_space, 0x39, ' ', ' '},
};

// Scan codes of the letters a..z on a PC keyboard.
constexpr uint8_t letter_scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Keypad 1..9, 0: scan code and digit; the cursor functions share the scan code.
constexpr uint8_t keypad_scans[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};

struct GreyKey {
    int usage;
    uint8_t scan;
};
constexpr GreyKey grey_keys[] = {
    {usage_insert, 0x52},    {usage_delete, 0x53}, {usage_home, 0x47}, {usage_end, 0x4F},  {usage_page_up, 0x49},
    {usage_page_down, 0x51}, {usage_up, 0x48},     {usage_down, 0x50}, {usage_left, 0x4B}, {usage_right, 0x4D},
};

constexpr uint16_t code(uint8_t scan, uint8_t character) { return static_cast<uint16_t>(scan << 8 | character); }

}  // namespace

uint16_t key_code_for(int scancode, int32_t keycode, uint16_t modifiers) {
    const bool shift = (modifiers & (key_modifier_left_shift | key_modifier_right_shift)) != 0;
    const bool ctrl = (modifiers & (key_modifier_left_ctrl | key_modifier_right_ctrl)) != 0;
    const bool alt = (modifiers & (key_modifier_left_alt | key_modifier_right_alt)) != 0;
    // Caps Lock, Num Lock and Scroll Lock are not read: a lamp left on must
    // not change what a key does. The editor takes no text, so letters need
    // no capitals but Shift's.

    // Letters by the layout's label, with the scan code that letter has on a
    // PC keyboard, so "b" is 0x3062 wherever the layout puts it.
    int letter = -1;
    if (keycode >= 'a' && keycode <= 'z')
        letter = keycode - 'a';
    else if (scancode >= usage_a && scancode <= usage_z && !(keycode > 0 && keycode < 0x80))
        letter = scancode - usage_a;  // a layout without a Latin letter there: the physical key
    if (letter >= 0) {
        const uint8_t scan = letter_scans[letter];
        if (alt) return code(scan, 0);
        if (ctrl) return code(scan, static_cast<uint8_t>(letter + 1));
        return code(scan, static_cast<uint8_t>((shift ? 'A' : 'a') + letter));
    }

    for (const GreyKey& k : grey_keys)
        if (k.usage == scancode) return code(k.scan, 0xE0);

    // The keypad always acts as a PC's does with Num Lock off: its cursor
    // keys, and with Shift its digits.
    const bool keypad_digit = shift && !alt && !ctrl;
    if (scancode >= usage_kp_1 && scancode <= usage_kp_0) {
        const int i = scancode - usage_kp_1;
        const uint8_t digit = static_cast<uint8_t>(i == 9 ? '0' : '1' + i);
        return keypad_digit ? code(keypad_scans[i], digit) : code(keypad_scans[i], 0);
    }
    switch (scancode) {
        case usage_kp_period: return keypad_digit ? code(0x53, '.') : code(0x53, 0);
        case usage_kp_plus: return code(0x4E, '+');
        case usage_kp_minus: return code(0x4A, '-');
        case usage_kp_multiply: return code(0x37, '*');
        case usage_kp_divide: return code(0xE0, '/');
        case usage_kp_enter: return code(0xE0, 0x0D);
        case usage_return: return code(0x1C, 0x0D);
        case usage_escape: return code(0x01, 0x1B);
        case usage_backspace: return code(0x0E, 0x08);
        case usage_tab: return code(0x0F, shift ? 0 : 0x09);
        case usage_f11: return code(0x85, 0);
        case usage_f12: return code(0x86, 0);
        default: break;
    }
    if (scancode >= usage_f1 && scancode <= usage_f10) return code(static_cast<uint8_t>(0x3B + scancode - usage_f1), 0);

    for (const PrintableKey& k : printable_keys) {
        if (k.usage != scancode) continue;
        if (alt || ctrl) return code(k.scan, 0);
        return code(k.scan, static_cast<uint8_t>(shift ? k.shifted : k.normal));
    }
    return 0;
}

}  // namespace vorlex::ui
