/*
 * Runs the picker list and the number field against scripted input and checks what they answer and
 * leave behind. A test builds an EditHarness, queues script lines and any probes for its platform,
 * then calls pick_from_list or enter_number, which take events until one closes the window. A
 * result of -1 means nothing was chosen, yet the list's highlight and the stored selection may
 * still have moved, so these are checked apart from the result. pending() counts the events left
 * over, which shows whether the window closed at the expected one.
 */
#include "editor/edit/pickers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit/placement.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// A window whose screen beneath cannot be saved.
class UnsavableWindow : public Window {
public:
    explicit UnsavableWindow(const Surface& texture)
        : Window(texture, 570, 60, 120, 60, WindowFrame::framed, WindowSaving::saves_beneath) {}
    // Fails at once without touching the screen, so the callers' error path runs with no real
    // shortage of memory. The 2 is the exit status that the tests look for in h.edit->failure.
    ConsoleFailure show(Screen&) override {
        return ConsoleFailure({"Could not allocate memory for window buffer :( \n"}, 2);
    }
};

// Font rows are 8 pixels high and 2 apart, the first at y = 50.
int row_y(int row) { return 50 + row * 10; }

TEST(PickFromList, KeysAndArrows) {
    struct Case {
        const char* what;
        PickerId picker;
        std::string script;  // "DOWN_ARROW" and "UP_ARROW" stand for clicks on them
        int result;
        int top, row;  // afterwards
    };
    // The numbers follow from 20 visible rows, 0 to 19, and 87 structures, 0 to 86. A page moves
    // the top by 19, so one entry stays in view: two pages down and one up give 19, 38, 19. The
    // last page starts at 67, as 67 + 19 = 86. The entry chosen is top plus row. The seven ship
    // types fit on one page, so there only the row moves.
    const Case cases[] = {
        {"Page Down from the top makes the last visible entry the first", picker_structures,
         key_line(key_page_down) + key_line(key_escape), -1, 19, 0},
        {"the keypad Page Down does the same", picker_structures, key_line(0x5100) + key_line(key_escape), -1, 19, 0},
        {"a click on the down arrow pages down and keeps the list open", picker_structures,
         "DOWN_ARROW" + key_line(key_escape), -1, 19, 0},
        {"the up arrow pages back", picker_structures,
         "DOWN_ARROW"
         "DOWN_ARROW"
         "UP_ARROW" +
             key_line(key_enter),
         19, 19, 0},
        {"Down moves the highlight, Enter chooses it", picker_structures,
         key_line(key_down) + key_line(key_down) + key_line(0x5000) + key_line(key_enter), 3, 0, 3},
        {"Down at the last row scrolls by one", picker_structures, std::string(20, '.') + key_line(key_escape), -1, 1,
         19},
        {"Up at the top does nothing; keypad Enter chooses", picker_structures,
         key_line(key_up) + key_line(0x4800) + key_line(0xE00D), 0, 0, 0},
        {"Page Up on the first page goes to the first row", picker_structures,
         key_line(key_down) + key_line(key_down) + key_line(key_page_up) + key_line(key_enter), 0, 0, 0},
        {"a held key repeats; a mouse move after it does not", picker_structures,
         "repeat 0x50E0\nrepeat 0x50E0\nmove 0 0\nclick 565 25  # on the frame\n" + key_line(key_enter), 2, 0, 2},
        {"Page Down in the ship types only moves to the last row", picker_ships,
         key_line(key_page_down) + key_line(key_page_down) + key_line(key_enter), 6, 0, 6},
        {"Page Up in the ship types only moves to the first row", picker_ships,
         key_line(key_page_down) + key_line(key_page_up) + key_line(key_enter), 0, 0, 0},
        {"other keys do nothing", picker_houses, key_line(digit_key(1)) + key_line(0x3C00) + key_line(key_enter), 0, 0,
         0},
        {"End goes to the last entry", picker_structures, key_line(0x4FE0) + key_line(key_enter), 86, 67, 19},
        {"the keypad End does the same", picker_structures, key_line(0x4F00) + key_line(key_escape), -1, 67, 19},
        {"Home goes to the first entry", picker_structures,
         key_line(key_page_down) + key_line(key_down) + key_line(0x47E0) + key_line(key_enter), 0, 0, 0},
        {"the keypad Home from the last page", picker_structures,
         key_line(0x4FE0) + key_line(0x4700) + key_line(key_enter), 0, 0, 0},
        {"a letter goes to the next entry that begins with it, scrolling it into view", picker_structures,
         key_line(0x3062) + key_line(0x3042) + key_line(key_enter), 25, 6, 19},  // b: BARR, B: BIO
        {"letters go round past the end", picker_houses,
         key_line(0x2267) + key_line(0x2267) + key_line(0x2267) + key_line(0x2267) + key_line(key_enter), 1, 0,
         1},  // Greece, Germany, GoodGuy, Greece
        {"a letter no entry begins with does nothing", picker_houses, key_line(0x2D78) + key_line(key_enter), 0, 0, 0},
        {"a notch towards the user scrolls three rows", picker_structures,
         "wheel 0 -1\nwheel 0 -1\n" + key_line(key_enter), 6, 6, 0},
        {"away from the user at the top, the highlight goes on up", picker_structures,
         std::string(5, '.') + "wheel 0 1\n" + key_line(key_enter), 2, 0, 2},
        {"what the list cannot scroll moves the highlight on down", picker_structures,
         key_line(0x4FE0) + key_line(key_page_up) + key_line(key_up) + key_line(key_up) + key_line(key_up) +
             "wheel 0 -7\n" + key_line(key_enter),
         85, 67, 18},  // top 48, row 16; 21 rows: the top stops at 67, the row goes 2 further
        {"the wheel in a list that never scrolls moves the highlight", picker_ships,
         "wheel 0 -1\nwheel 0 -1\n" + key_line(key_enter), 6, 0, 6},
        {"a click outside the window cancels", picker_houses, key_line(key_down) + "down 100 100\n", -1, 0, 1},
        {"a click left of the window cancels", picker_houses, "down 559 60 right\n", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A list keeps its top and highlight between openings, so each case needs a harness of its
        // own to start at the first entry.
        EditHarness h;
        ListBox& list = h.list(c.picker);
        const Rect down = list.down_rect(), up = list.up_rect();
        std::string script;
        // Expands the table's shorthand. Each branch moves i past what it used, so shorthand is
        // recognised only where a new token starts, not inside a script line.
        for (size_t i = 0; i < c.script.size();) {
            if (c.script.compare(i, 10, "DOWN_ARROW") == 0) {
                script += click_line(down.left, down.top);
                i += 10;
            } else if (c.script.compare(i, 8, "UP_ARROW") == 0) {
                // The last pixel of the arrow, where the other branch takes the first: right and
                // bottom lie just outside a Rect, hence the - 1.
                script += click_line(up.right - 1, up.bottom - 1);
                i += 8;
            } else if (c.script[i] == '.') {
                // A dot is one press of Down. Of 20 dots, the first 19 reach row 19 and the last
                // scrolls the top to 1.
                script += key_line(key_down);
                ++i;
            } else {
                // Other lines are copied up to and including their newline. Each must have one:
                // otherwise find gives npos, end + 1 wraps to 0 and the loop starts over.
                const size_t end = c.script.find('\n', i);
                script += c.script.substr(i, end - i + 1);
                i = end + 1;
            }
        }
        h.add_script(script);
        EXPECT_EQ(pick_from_list(*h.edit, c.picker), c.result);
        EXPECT_EQ(list.top(), c.top);
        EXPECT_EQ(list.row(), c.row);
        EXPECT_EQ(h.platform->pending(), 0u);
    }
}

TEST(PickFromList, OpensOnTheStartEntryAndOnlyAChoiceOrAMoveSetsTheSelection) {
    struct Case {
        const char* what;
        int start;
        std::string script;
        int result;
        int top, row;
        int selection;  // of the structures afterwards; it starts at 0
    };
    // Opening scrolls just far enough to show the start entry: 45 lands on the last row with the
    // top at 45 - 19 = 26, and Down from there gives 27 + 19 = 46. Entry 5 is already in view. 87
    // is one past the last entry, so it counts as no start, like -1.
    const Case cases[] = {
        {"Enter keeps the start entry", 45, key_line(key_enter), 45, 26, 19, 45},
        {"an entry on the first page needs no scroll", 5, key_line(key_enter), 5, 0, 5, 5},
        {"Esc where it opened leaves the selection", 45, key_line(key_escape), -1, 26, 19, 0},
        {"Esc after a move takes the highlight", 45, key_line(key_down) + key_line(key_escape), -1, 27, 19, 46},
        {"no start entry: where the list was", -1, key_line(key_enter), 0, 0, 0, 0},
        {"a start outside the list: where the list was", 87, key_line(key_enter), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        h.add_script(c.script);
        EXPECT_EQ(pick_from_list(*h.edit, picker_structures, c.start), c.result);
        EXPECT_EQ(h.list(picker_structures).top(), c.top);
        EXPECT_EQ(h.list(picker_structures).row(), c.row);
        EXPECT_EQ(h.edit->selections.of(picker_structures), c.selection);
    }
}

TEST(PickFromList, ShipTypesHaveNoArrows) {
    EditHarness h;
    ListBox& ships = h.list(picker_ships);
    EXPECT_FALSE(ships.has_arrows());
    EXPECT_TRUE(h.list(picker_structures).has_arrows());
}

TEST(PickFromList, ClickOnARowChoosesIt) {
    EditHarness h;
    h.add_script(key_line(key_page_down));
    // The rows' rectangles are those of the last drawing: look at them
    // while the list is open, then click the seventh row.
    ListBox& list = h.list(picker_structures);
    // Runs inside pick_from_list when the script reaches its shot line, after Page Down. The click
    // it adds goes to the end of the script and is taken next. h and list are captured by
    // reference, so they must outlive the call.
    h.platform->probes["open"] = [&] {
        const Rect r = list.row_rect(6);
        h.add_script(click_line(r.left + 1, r.top + 1));
    };
    h.add_script("shot open\n");
    EXPECT_EQ(pick_from_list(*h.edit, picker_structures), 19 + 6);
    EXPECT_EQ(list.current_index(), 25);
}

TEST(PickFromList, ClicksBesideTheRowsKeepItOpen) {
    EditHarness h;
    const ListBox& list = h.list(picker_houses);
    // Right of every name, inside the window.
    h.add_script(click_line(list.x() + list.width() + 5, row_y(3)) + key_line(key_down) + key_line(key_escape));
    // The click is level with the fourth row, so only its x misses. Had it chosen, the result
    // would be 3; had it moved the highlight, Down would have ended on 4 instead of 1.
    EXPECT_EQ(pick_from_list(*h.edit, picker_houses), -1);
    EXPECT_EQ(list.current_index(), 1);
}

TEST(PickFromList, MouseMoveHighlightsTheRowBeneath) {
    EditHarness h;
    ListBox& list = h.list(picker_terrain);
    // Two pixels into row 6, then far from the rows. Unlike a press outside the window, a move
    // does not close the list, so Escape is still needed.
    h.add_script(move_line(list.x() + 2, row_y(6) + 2) + move_line(700, 500) + key_line(key_escape));
    EXPECT_EQ(pick_from_list(*h.edit, picker_terrain), -1);
    // Moving off the rows leaves the highlight where it was.
    EXPECT_EQ(list.current_index(), 6);
}

TEST(PickFromList, ScreenBeneathComesBackWhenClosed) {
    EditHarness h;
    // A pattern beneath the window, so that any leftover pixel shows.
    for (int y = 0; y < display_height; ++y)
        for (int x = 0; x < display_width; ++x) h.display().set_pixel(x, y, static_cast<uint8_t>((x * 7 + y) % 251));
    const std::vector<uint8_t> before = h.display().pixels();
    h.add_script(key_line(key_page_down) + key_line(key_down) + key_line(key_escape));
    pick_from_list(*h.edit, picker_structures);
    EXPECT_TRUE(h.display().pixels() == before);
}

TEST(PickFromList, ScrollingRedrawsTheRowsOnAFreshPicture) {
    EditHarness h;
    ListBox& list = h.list(picker_structures);
    // Row 5 shows HBOX (four letters) on the first page and FIX (three) on
    // the next: its fourth letter must be gone after the scroll.
    const int fourth_letter_x = list.x() + 3 * 8;
    uint8_t before = 0, after = 0, arrow = 0;
    h.platform->probes["first"] = [&] { before = h.display().pixel(fourth_letter_x, row_y(5)); };
    // Runs after Page Down, when the top is 19 and row 5 shows entry 24 instead of entry 5. The
    // arrow is read as well, since repainting the background could wipe it.
    h.platform->probes["second"] = [&] {
        after = h.display().pixel(fourth_letter_x, row_y(5));
        arrow = h.display().pixel(list.down_rect().left, list.down_rect().top);
    };
    h.add_script("shot first\n" + key_line(key_page_down) + "shot second\n" + key_line(key_escape));
    pick_from_list(*h.edit, picker_structures);
    // Shows that the probed pixel belongs to the fourth letter; without this, the check after the
    // scroll could pass on a spot that was never drawn.
    EXPECT_EQ(before, 15);
    EXPECT_EQ(after, texture_colour);
    EXPECT_EQ(arrow, arrow_down_colour);
}

TEST(PickFromList, CancelledHighlightIsWhatPlacementUses) {
    EditHarness h;
    h.add_script(key_line(key_down) + key_line(key_down) + key_line(key_escape) +  // WEAP
                 key_line(key_down) + key_line(key_escape));                       // Greece
    EXPECT_EQ(pick_from_list(*h.edit, picker_structures), -1);
    EXPECT_EQ(pick_from_list(*h.edit, picker_houses), -1);
    // Both picks answered -1, but the moves stored selections 2 and 1, and the placement takes its
    // type and owner from those.
    h.place();
    EXPECT_EQ(h.cell().structure.type, 2);
    EXPECT_EQ(h.cell().structure.owner, 1);
}

TEST(PickFromList, WindowThatCannotSaveIsReported) {
    EditHarness h;
    h.picker(picker_houses).window = std::make_unique<UnsavableWindow>(h.sprites.window_texture);
    // Would choose an entry if the list ran. It must stay queued, because the failure comes before
    // the first event is read.
    h.add_script(key_line(key_enter));
    EXPECT_EQ(pick_from_list(*h.edit, picker_houses), -1);
    EXPECT_EQ(h.edit->failure.exit_status, 2);
    EXPECT_EQ(h.platform->pending(), 1u);  // no event was taken
}

TEST(EnterNumber, RunsUntilEnterOrEsc) {
    struct Case {
        const char* what;
        int32_t value, maximum;
        std::string script;
        int32_t result;
    };
    // The editing rules of NumberEntry again, here through the event loop. typed ends the field
    // even with an empty text, so after Backspace typed("") accepts 256 without its last digit,
    // 25. A negative text is accepted as 0, while Esc answers -1.
    const Case cases[] = {
        {"the first digit replaces the value: 256 then 128 gives 128", 256, 256, typed("128"), 128},
        {"typing past four characters is ignored, Enter clamps", 256, 256, typed("71395"), 256},
        {"Backspace deletes the last digit", 256, 256, key_line(key_backspace) + typed(""), 25},
        {"the mouse does nothing", 12, 99, click_line(600, 80) + move_line(10, 10) + typed(""), 12},
        {"Esc answers -1", 1, 1, key_line(digit_key(5)) + key_line(key_escape), -1},
        {"a negative text gives 0", -1, 99, typed(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        h.add_script(c.script);
        EXPECT_EQ(enter_number(*h.edit, c.value, c.maximum), c.result);
        EXPECT_EQ(h.platform->pending(), 0u);
    }
}

TEST(EnterNumber, ShowsTheTextInTheBoxAndRestoresTheScreen) {
    EditHarness h;
    const std::vector<uint8_t> before = h.display().pixels();
    uint8_t box_corner = 0, first_glyph = 0, fifth_glyph = 0, window_frame = 0;
    h.platform->probes["typed"] = [&] {
        box_corner = h.display().pixel(585, 70);
        first_glyph = h.display().pixel(595, 85);
        fifth_glyph = h.display().pixel(595 + 4 * 8, 85);  // a fifth character would be here
        window_frame = h.display().pixel(560, 50);         // outer frame, top left
    };
    h.add_script(key_line(digit_key(7)) + key_line(digit_key(8)) + key_line(digit_key(9)) + key_line(digit_key(1)) +
                 key_line(digit_key(2)) + "shot typed\n" + key_line(key_enter));
    // The text reads 7891 by now, and Enter clamps it to 256.
    EXPECT_EQ(enter_number(*h.edit, 256, 256), 256);
    EXPECT_EQ(box_corner, 139);
    EXPECT_EQ(first_glyph, 15);
    // The same colour as the box's corner: the fifth key, 2, drew nothing.
    EXPECT_EQ(fifth_glyph, 139);
    EXPECT_EQ(window_frame, 15);
    EXPECT_TRUE(h.display().pixels() == before);
}

TEST(EnterNumber, WindowThatCannotSaveIsReported) {
    EditHarness h;
    h.layout.pickers.number_window = std::make_unique<UnsavableWindow>(h.sprites.window_texture);
    h.add_script(typed("5"));
    // Neither the start value 3 nor the typed 5 comes back. A window that cannot open answers -1
    // just as Esc does, and edit->failure tells the two apart.
    EXPECT_EQ(enter_number(*h.edit, 3, 9), -1);
    EXPECT_EQ(h.edit->failure.exit_status, 2);
    EXPECT_FALSE(h.edit->failure.text().empty());
}

}  // namespace
