/*
 * Drives NumberEntry, the editing state behind a typed number, one 16-bit key code at a time, with
 * no screen or event loop. The first test feeds a whole key sequence through run and compares both
 * the number and the raw text left behind, since clamping applies to the number alone. The second
 * looks at the Step that each feed answers, and the last checks how main_keyboard_digit tells the
 * digit row from the keypad.
 */
#include "editor/edit/number_entry.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// A key code holds the scan code in the high byte and the character in the low byte: here 0x35 is
// "5", but 0x4C is not the scan code the digit row sends for it.
constexpr uint16_t keypad_5_num_lock = 0x4C35;
constexpr uint16_t shifted_1 = 0x0221;  // "!" on the 1 key
// Cannot be mistaken for an entered number, because a negative text reads as 0.
constexpr int cancelled = -1;

// Feeds keys until the field ends; answers what enter_number would return.
int run(NumberEntry& entry, const std::vector<uint16_t>& keys, int32_t maximum) {
    for (const uint16_t key : keys) {
        const NumberEntry::Step step = entry.feed(key);
        if (step == NumberEntry::Step::accepted) return entry.value(maximum);
        if (step == NumberEntry::Step::cancelled) return cancelled;
    }
    ADD_FAILURE() << "the field did not end";
    // One below cancelled, -2 matches no result in the table, so a case whose keys run out fails
    // its comparison as well.
    return cancelled - 1;
}

TEST(NumberEntry, KeysTextAndResult) {
    struct Case {
        const char* what;
        int32_t value, maximum;
        std::vector<uint16_t> keys;  // the last one ends the field
        const char* text;            // the text when it ends
        int result;
    };
    const Case cases[] = {
        {"the first digit replaces the value shown",
         256,
         256,
         {digit_key(1), digit_key(2), digit_key(8), key_enter},
         "128",
         128},
        {"typed digits stop at four characters; clamped",
         256,
         256,
         {digit_key(7), digit_key(1), digit_key(3), digit_key(9), digit_key(5), key_enter},
         "7139",
         256},
        {"Backspace deletes the last digit of the value; later digits append",
         256,
         256,
         {key_backspace, digit_key(0), key_enter},
         "250",
         250},
        {"five digits kept whole until edited; Backspace removes one",
         12345,
         256,
         {key_backspace, key_enter},
         "1234",
         256},
        {"after Backspace the typing limit holds", 12345, 256, {key_backspace, digit_key(3), key_enter}, "1234", 256},
        {"a digit replaces a negative value too", -1, 99, {digit_key(5), key_enter}, "5", 5},
        {"negative results give 0", -1, 99, {key_enter}, "-1", 0},
        {"everything removed reads as 0", 40, 256, {key_backspace, key_backspace, key_enter}, "", 0},
        {"Esc cancels whatever was typed", 1, 1, {digit_key(5), key_escape}, "5", cancelled},
        {"a lone minus sign reads as 0", -5, 10, {key_backspace, key_enter}, "-", 0},
        {"Backspace on an empty text does nothing",
         7,
         10,
         {key_backspace, key_backspace, digit_key(3), key_enter},
         "3",
         3},
        {"both Delete keys remove, keypad Enter accepts",
         123,
         256,
         {key_delete_grey, key_delete_keypad, digit_key(9), key_enter_keypad},
         "19",
         19},
        {"the 0 key types a zero", 1, 256, {digit_key(0), key_enter}, "0", 0},
        {"keypad digits and shifted digits type nothing and keep the value replaceable",
         7,
         99,
         {keypad_5_num_lock, shifted_1, digit_key(4), key_enter},
         "4",
         4},
        {"the lowest value fits whole and reads as negative", INT32_MIN, 256, {key_enter}, "-2147483648", 0},
        {"the highest value is clamped to the maximum", INT32_MAX, 99, {key_enter}, "2147483647", 99},
        {"a value within range is kept", 3, 5, {key_enter}, "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entry for each case, since a digit replaces the value only while nothing has been
        // edited yet.
        NumberEntry entry(c.value);
        EXPECT_EQ(run(entry, c.keys, c.maximum), c.result);
        // The text is not clamped with the number: typing 71395 leaves "7139" here, although run
        // answered 256.
        EXPECT_EQ(entry.text(), c.text);
    }
}

TEST(NumberEntry, StepsTellWhenToRedraw) {
    // Traced: 3 replaces 12, 4 appends to give "34", the two ignored codes leave that alone, and
    // Backspace takes the 4 away.
    NumberEntry entry(12);
    EXPECT_EQ(entry.feed(digit_key(3)), NumberEntry::Step::changed);
    EXPECT_EQ(entry.feed(digit_key(4)), NumberEntry::Step::changed);
    EXPECT_EQ(entry.feed(0x1E61), NumberEntry::Step::ignored);  // "a"
    EXPECT_EQ(entry.feed(0), NumberEntry::Step::ignored);       // not a key
    EXPECT_EQ(entry.feed(key_backspace), NumberEntry::Step::changed);
    EXPECT_EQ(entry.text(), "3");
}

TEST(NumberEntry, MainKeyboardDigits) {
    // The answer 0 for "not a digit" stays unambiguous because the character "0" is 0x30.
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(main_keyboard_digit(digit_key(d)), '0' + d) << d;
    // The scan code and the character must belong together.
    EXPECT_EQ(main_keyboard_digit(0x0232), 0);  // scan code of 1 with the character 2
    // The reverse mismatch: scan code 0x0B belongs to the 0 key, but 0x31 is the character "1".
    EXPECT_EQ(main_keyboard_digit(0x0B31), 0);
    EXPECT_EQ(main_keyboard_digit(0x5230), 0);  // keypad 0 with Num Lock on
}

}  // namespace
