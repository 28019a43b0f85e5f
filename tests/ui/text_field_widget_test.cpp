/*
 * Checks the text field: how key codes edit its text and move its cursor, how the text is split
 * into lines, and what is drawn. The key tests are tables whose rows run() plays through feed() on
 * a new field. The cursor is an offset into the whole text, also with several lines, where "@" is
 * stored as the line break and long lines wrap at the column count. The drawing tests use a tiny
 * box and a font of 8 x 8 cells, so positions can be worked out by hand.
 */
#include "editor/ui/widgets/text_field_widget.h"

#include "editor/ui/platform/key_codes.h"
#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorlex::ui;

namespace {

using Step = TextFieldWidget::Step;

// Key codes as the keyboard gives them: scan code * 256 + character.
constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_capital_z = 0x2C5A, key_space = 0x3920, key_semicolon = 0x273B,
                   key_at = 0x0340, key_tilde = 0x297E, key_ctrl_a = 0x1E01;
// Each of these four keys has two codes with the same high byte, one with low byte E0 and one with
// 00. The cases mix them, so both forms have to work.
constexpr uint16_t key_home = 0x47E0, key_end = 0x4FE0, key_left = 0x4BE0, key_right = 0x4DE0;
constexpr uint16_t key_home_pad = 0x4700, key_end_pad = 0x4F00, key_left_pad = 0x4B00, key_right_pad = 0x4D00;
constexpr uint16_t key_delete = key_delete_grey;

// One row of the key tables. text, limit, lines and columns set up the field; after and cursor
// describe it once all keys are fed. last covers the final key alone while edited covers the whole
// run, so typing a letter and then pressing Enter gives accepted with edited true. The one-line
// cases pass 0 for columns.
struct KeyCase {
    const char* what;
    std::string text;
    size_t limit;
    TextLines lines;
    size_t columns;
    std::vector<uint16_t> keys;
    std::string after;
    size_t cursor;
    Step last;  // what the last key did
    bool edited;
};

// Plays one case on a field of its own. step is overwritten by each key, so the result of the last
// one remains. The trace names the case in a failure message, and the EXPECT checks let the
// remaining cases run.
void run(const KeyCase& c) {
    SCOPED_TRACE(c.what);
    TextFieldWidget field(c.text, c.limit, c.lines, c.columns);
    Step step = Step::ignored;
    for (const uint16_t key : c.keys) step = field.feed(key);
    EXPECT_EQ(field.text(), c.after);
    EXPECT_EQ(field.cursor(), c.cursor);
    EXPECT_EQ(step, c.last);
    EXPECT_EQ(field.edited(), c.edited);
}

TEST(TextFieldWidget, OneLineKeys) {
    const TextLines one = TextLines::one;
    // The cursor starts behind the last character, so in "abc" two Lefts take it from 3 to 1 and
    // Delete removes the "b". ignored means that a key changed nothing, as with a second Left at
    // the start. The limit stops insertion and never shortens the text: "abcdef" with a limit of 3
    // keeps its six characters, and Left still moves to 5.
    const KeyCase cases[] = {
        {"the cursor starts at the end; typing appends", "ab", 10, one, 0, {key_a}, "aba", 3, Step::changed, true},
        {"Left then typing inserts before the last",
         "ab",
         10,
         one,
         0,
         {key_left, key_capital_z},
         "aZb",
         2,
         Step::changed,
         true},
        {"Home then typing inserts at the start",
         "ab",
         10,
         one,
         0,
         {key_home_pad, key_b},
         "bab",
         1,
         Step::changed,
         true},
        {"End after Home goes back to the end", "ab", 10, one, 0, {key_home, key_end_pad}, "ab", 2, Step::moved, false},
        {"Backspace erases before the cursor",
         "abc",
         10,
         one,
         0,
         {key_left, key_backspace},
         "ac",
         1,
         Step::changed,
         true},
        {"Delete erases at the cursor",
         "abc",
         10,
         one,
         0,
         {key_left_pad, key_left, key_delete},
         "ac",
         1,
         Step::changed,
         true},
        {"Delete at the end erases nothing", "abc", 10, one, 0, {key_delete}, "abc", 3, Step::ignored, false},
        {"Backspace at the start erases nothing",
         "abc",
         10,
         one,
         0,
         {key_home, key_backspace},
         "abc",
         0,
         Step::ignored,
         false},
        {"Left stops at the start", "a", 10, one, 0, {key_left, key_left}, "a", 0, Step::ignored, false},
        {"Right stops at the end", "a", 10, one, 0, {key_home, key_right_pad, key_right}, "a", 1, Step::ignored, false},
        {"Up and Down do nothing in one line",
         "ab",
         10,
         one,
         0,
         {key_up_grey, key_down_keypad},
         "ab",
         2,
         Step::ignored,
         false},
        {"\";\" is refused", "a", 10, one, 0, {key_semicolon}, "a", 1, Step::ignored, false},
        {"blank, \"@\" and \"~\" are typed",
         "",
         10,
         one,
         0,
         {key_space, key_at, key_tilde},
         " @~",
         3,
         Step::changed,
         true},
        {"control characters type nothing", "a", 10, one, 0, {key_ctrl_a}, "a", 1, Step::ignored, false},
        {"the limit stops typing, also in the middle",
         "abc",
         3,
         one,
         0,
         {key_home, key_a},
         "abc",
         0,
         Step::ignored,
         false},
        {"erasing below the limit lets typing go on",
         "abc",
         3,
         one,
         0,
         {key_backspace, key_b},
         "abb",
         3,
         Step::changed,
         true},
        {"a given text longer than the limit stays whole",
         "abcdef",
         3,
         one,
         0,
         {key_a, key_left},
         "abcdef",
         5,
         Step::moved,
         false},
        {"Enter accepts", "a", 10, one, 0, {key_enter}, "a", 1, Step::accepted, false},
        {"keypad Enter accepts", "a", 10, one, 0, {key_b, key_enter_keypad}, "ab", 2, Step::accepted, true},
        {"Esc cancels", "a", 10, one, 0, {key_escape}, "a", 1, Step::cancelled, false},
    };
    for (const KeyCase& c : cases) run(c);
}

TEST(TextFieldWidget, SeveralLinesKeys) {
    const TextLines many = TextLines::several;
    // "ab@cdef@g": lines "ab", "cdef", "g"; the "@" at 2 and 7 are breaks.
    const std::string three = "ab@cdef@g";
    // In "ab@cdef@g" the lines start at 0, 3 and 8, and the cursor starts at 9, column 1 of the
    // last line. Up gives 3 + 1 = 4; End then goes to 7, column 4, and another Up is held at 2,
    // the end of "ab". On the wrapped text End stops at 7, since 8 is already the start of
    // "three"; there is no break character between the two lines to stand in front of.
    const KeyCase cases[] = {
        {"Up keeps the column", three, 99, many, 20, {key_up_grey}, three, 4, Step::moved, false},
        {"Up to a shorter line stops at its end",
         three,
         99,
         many,
         20,
         {key_up_grey, key_end, key_up_keypad},
         three,
         2,
         Step::moved,
         false},
        {"Down from the first line",
         three,
         99,
         many,
         20,
         {key_home, key_up_grey, key_up_grey, key_right, key_down_grey},
         three,
         4,
         Step::moved,
         false},
        {"Down on the last line does nothing", three, 99, many, 20, {key_down_grey}, three, 9, Step::ignored, false},
        {"Up on the first line does nothing", "ab", 99, many, 20, {key_up_grey}, "ab", 2, Step::ignored, false},
        {"Home and End stay on the cursor's line",
         three,
         99,
         many,
         20,
         {key_up_grey, key_home},
         three,
         3,
         Step::moved,
         false},
        {"End stops before the break",
         three,
         99,
         many,
         20,
         {key_up_grey, key_up_grey, key_end},
         three,
         2,
         Step::moved,
         false},
        {"Backspace at a line's start joins the lines",
         three,
         99,
         many,
         20,
         {key_home, key_backspace},
         "ab@cdefg",
         7,
         Step::changed,
         true},
        {"typing \"@\" breaks a line",
         "abcd",
         99,
         many,
         20,
         {key_left, key_left, key_at},
         "ab@cd",
         3,
         Step::changed,
         true},
        // "one two three": at 8 columns, "one two " then "three".
        {"Up from a wrapped line's next line",
         "one two three",
         99,
         many,
         8,
         {key_up_grey},
         "one two three",
         5,
         Step::moved,
         false},
        {"End on a wrapped line stops before the wrap",
         "one two three",
         99,
         many,
         8,
         {key_home, key_up_grey, key_end},
         "one two three",
         7,
         Step::moved,
         false},
        {"\";\" is refused here too", "a", 99, many, 20, {key_semicolon}, "a", 1, Step::ignored, false},
        {"the limit counts the breaks", "ab@c", 4, many, 20, {key_a}, "ab@c", 4, Step::ignored, false},
    };
    for (const KeyCase& c : cases) run(c);
}

TEST(TextFieldWidget, ShownLinesBreakAtTheBreakCharacterAndWrapAtABlank) {
    struct Case {
        const char* what;
        std::string text;
        size_t columns;
        std::vector<std::string> lines;
    };
    // The break at the end of "ab@" gives a last line of length 0 starting at 3, where the cursor
    // can stand. Ten letters at four columns are cut into 4, 4 and 2 because there is no blank to
    // wrap at.
    const Case cases[] = {
        {"no break", "abc", 10, {"abc"}},
        {"empty", "", 10, {""}},
        {"a break starts a line and is not shown", "ab@cd", 10, {"ab", "cd"}},
        {"a break at the end gives an empty last line", "ab@", 10, {"ab", ""}},
        {"two breaks give an empty line between", "a@@b", 10, {"a", "", "b"}},
        {"a long line wraps after its last blank that fits", "one two three", 8, {"one two ", "three"}},
        {"a word longer than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a line exactly as long as the columns does not wrap", "abcd@e", 4, {"abcd", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextFieldWidget field(c.text, 1023, TextLines::several, c.columns);
        std::vector<std::string> shown;
        // A shown line is a start and a length within the text. Break characters lie between the
        // lines and belong to none, while the blank at a wrap stays with the line before it.
        for (const TextFieldWidget::ShownLine& l : field.shown_lines())
            shown.push_back(c.text.substr(l.start, l.length));
        EXPECT_EQ(shown, c.lines);
    }
    // The one-line form shows the break character as text.
    const TextFieldWidget one("ab@cd", 99);
    // An ASSERT, because the next check reads element 0.
    ASSERT_EQ(one.shown_lines().size(), 1u);
    EXPECT_EQ(one.shown_lines()[0].length, 5u);
}

// The checker font's glyphs are 8 x 8 with a set pixel at their top left.
constexpr uint8_t box_colour = 139, text_colour = 15, cursor_colour = 200, beneath = 50;

// A look small enough to check by hand. The cells start at x 2, 10, 18, 26 and 34, and the last
// one ends exactly at the box's right edge, 42. A line takes 8 + 1 pixels, so a fourth would start
// at y 29 and not fit above the bottom edge, 30.
TextFieldLook small_look() {
    TextFieldLook look;
    look.box = Rect{0, 0, 42, 30};  // (42 - 2) / 8: five columns
    look.text_x = 2;
    look.text_y = 2;
    look.line_spacing = 1;  // lines at y 2, 11, 20: three rows
    look.box_colour = box_colour;
    look.text_colour = text_colour;
    look.cursor_colour = cursor_colour;
    return look;
}

// Which characters' cells (by column) show text on row y: their top left pixel is set.
std::string cells_on_row(const Surface& s, int y) {
    std::string out;
    // 2 and 8 are text_x and the glyph width from small_look(); a change there has to be made here
    // as well.
    for (int column = 0; column < 5; ++column) out += s.pixel(2 + column * 8, y) == text_colour ? 'x' : '.';
    return out;
}

TEST(TextFieldWidget, DrawsTheTextTheCursorBarAndNothingOutsideTheBox) {
    const Font font = checker_font();
    Surface s = solid(50, 40, beneath);
    TextFieldWidget field("ab", 99);
    // Moves the cursor from 2 to 1, between the two letters. The bar then stands at x = 2 + 8 - 1
    // = 9, in the last pixel column of the first cell.
    field.feed(key_left);
    field.draw(s, font, small_look());
    EXPECT_EQ(cells_on_row(s, 2), "xx...");
    // The bar is one pixel wide, the font's height tall, left of character 1.
    for (int y = 2; y < 10; ++y) EXPECT_EQ(s.pixel(9, y), cursor_colour) << y;
    // The bar covers y 2 to 9, so y 10 shows the box again. (41, 29) is the last pixel inside the
    // box, and x 42 and y 30 are the first outside it.
    EXPECT_EQ(s.pixel(9, 10), box_colour);
    EXPECT_EQ(s.pixel(41, 29), box_colour);
    EXPECT_EQ(s.pixel(42, 0), beneath);
    EXPECT_EQ(s.pixel(0, 30), beneath);
}

TEST(TextFieldWidget, ALongLineScrollsToTheCursorAndLinesScrollToTheCursorsLine) {
    const Font font = checker_font();
    Surface s = solid(50, 40, beneath);
    // Eight characters in five columns: with the cursor at the end the last
    // four show and the cursor stands in the fifth cell.
    TextFieldWidget one("abcdefgh", 99);
    one.draw(s, font, small_look());
    EXPECT_EQ(cells_on_row(s, 2), "xxxx.");
    // Four cells lie before the cursor, so the bar is at 2 + 32 - 1 = 33.
    EXPECT_EQ(s.pixel(2 + 4 * 8 - 1, 2), cursor_colour);
    // At the start the first five show, the bar before the first.
    one.feed(key_home);
    one.draw(s, font, small_look());
    EXPECT_EQ(cells_on_row(s, 2), "xxxxx");
    // The bar goes one pixel left of text_x, so a look needs at least one pixel of room there.
    EXPECT_EQ(s.pixel(1, 2), cursor_colour);

    // Five lines in three rows: the cursor on the last line shows lines 3..5.
    TextFieldWidget lines("a@bb@ccc@dddd@e", 99, TextLines::several, 5);
    // The lines have 1, 2, 3, 4 and 1 letters, so the number of cells filled tells which line is
    // on a row: 3, 4 and 1 are the last three. The cursor follows the single "e", which puts the
    // bar at x 9 on the third row.
    lines.draw(s, font, small_look());
    EXPECT_EQ(cells_on_row(s, 2), "xxx..");
    EXPECT_EQ(cells_on_row(s, 11), "xxxx.");
    EXPECT_EQ(cells_on_row(s, 20), "x....");
    EXPECT_EQ(s.pixel(2 + 8 - 1, 20), cursor_colour);
}

}  // namespace
