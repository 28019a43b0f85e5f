// Map mode: the bounds by their number fields and by drags of the frame,
// each one step of the history, and the name through the text field.
#include "editor/edit/map_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit/cell_inspector.h"
#include "editor/edit/placement.h"
#include "editor/edit/text_entry.h"
#include "editor/edit/undo.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// Fills only the four bounds and leaves every other setting, theater and name among them, at its
// default. Two values built here can therefore differ only in their bounds.
MapSettings bounds(int x, int y, int width, int height) {
    MapSettings s;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
    return s;
}

::testing::AssertionResult same_bounds(const MapSettings& got, const MapSettings& want) {
    // Theater and name are left out on purpose: the fixture's map carries both, while the expected
    // values come from bounds() and have neither. A plain == would fail on them even with the
    // bounds right.
    if (got.x == want.x && got.y == want.y && got.width == want.width && got.height == want.height)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bounds " << bounds_message(got) << ", expected " << bounds_message(want);
}

// The pointer position is not part of the event here; the drag functions take it as separate
// arguments. The modifiers say whether the button is held, so a motion with 0 stands for one whose
// release was missed.
Event mouse(int what, uint32_t modifiers) {
    Event e;
    e.what = what;
    e.message = mouse_left;
    e.modifiers = modifiers;
    return e;
}

// The harness in Map mode on bounds 5,4 10 x 8, named "Demo": with the view
// at the top left and 24-pixel cells, the frame's lines are the pixel
// columns 120 and 359 and the rows 96 and 287.
class MapMode : public ::testing::Test {
protected:
    // The lines named above follow from these numbers: 5 * 24 = 120 and 4 * 24 = 96 for the first
    // pixels, (5 + 10) * 24 - 1 = 359 and (4 + 8) * 24 - 1 = 287 for the last ones. Changing a
    // bound here shifts the pixel coordinates in the tests below.
    MapMode() {
        h.map.set_x("5");
        h.map.set_y("4");
        h.map.set_width("10");
        h.map.set_height("8");
        h.map.set_theater(std::string("TEMPERATE"));
        h.map.set_name(std::string("Demo"));
        h.map.set_view_origin(0, 0);
        h.switch_to(mode_map);
    }
    // A left drag from (x0, y0) through each point, then the release.
    void drag(EditContext& edit, int x0, int y0, const std::vector<std::pair<int, int>>& points) {
        // The result is ignored because a press may grab nothing. is_bounds_drag_event then
        // declines the motions and the release, and the bounds stay as they were.
        begin_bounds_drag(edit, mouse(event_mouse_down, modifier_left_button), x0, y0);
        for (const auto& [x, y] : points) {
            const Event move = mouse(event_mouse_move, modifier_left_button);
            if (is_bounds_drag_event(edit, move)) bounds_drag_event(edit, move, x, y);
        }
        const Event up = mouse(event_mouse_up, 0);
        // The release is sent at the press point, not at the last point of the way. Tests that
        // expect the moved bounds afterwards thus also check that the release ends the drag
        // without applying its own position.
        if (is_bounds_drag_event(edit, up)) bounds_drag_event(edit, up, x0, y0);
    }
    const MapSettings& now() const { return h.map.settings(); }

    EditHarness h;
    // Must match the bounds set in the constructor, since the tests compare with it after an undo
    // or a drag that changes nothing.
    const MapSettings start = bounds(5, 4, 10, 8);
};

}  // namespace

// The grid is 128 cells each way, so X for a width of 10 ends at 128 - 10 = 118, and the width
// from X 5 ends at 128 - 5 = 123. The edited field gives way and the others keep their values,
// except where the loaded bounds were out of range already.
TEST(MapModeBounds, ANumberIsKeptInsideTheGrid) {
    struct Case {
        const char* what;
        MapSettings before;
        BoundsField field;
        int32_t value;
        MapSettings after;
    };
    // In the last three rows the loaded bounds are repaired before the value is set. A width of
    // 200 becomes 128, which leaves 0 as the only X, so the 3 asked for ends as 0. An X of 140
    // becomes 127, which leaves room for a width of 1, so 5 ends as 1.
    const Case cases[] = {
        {"X inside", bounds(5, 4, 10, 8), BoundsField::x, 7, bounds(7, 4, 10, 8)},
        {"X stops where the width reaches the grid's edge", bounds(5, 4, 10, 8), BoundsField::x, 127,
         bounds(118, 4, 10, 8)},
        {"Y stops where the height reaches the grid's edge", bounds(5, 4, 10, 8), BoundsField::y, 200,
         bounds(5, 120, 10, 8)},
        {"Width at least 1", bounds(5, 4, 10, 8), BoundsField::width, 0, bounds(5, 4, 1, 8)},
        {"Width stops at the grid's edge", bounds(5, 4, 10, 8), BoundsField::width, 128, bounds(5, 4, 123, 8)},
        {"Height stops at the grid's edge", bounds(5, 4, 10, 8), BoundsField::height, 125, bounds(5, 4, 10, 124)},
        {"Height of the whole grid from row 0", bounds(0, 0, 10, 8), BoundsField::height, 128,
         bounds(0, 0, 10, 128)},
        {"a loaded width past the grid is cut first", bounds(5, 4, 200, 8), BoundsField::x, 3, bounds(0, 4, 128, 8)},
        {"a loaded X past the grid is cut first", bounds(140, 4, 10, 8), BoundsField::width, 5,
         bounds(127, 4, 1, 8)},
        {"a loaded zero height is raised first", bounds(5, 4, 10, 0), BoundsField::y, 127, bounds(5, 127, 10, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapSettings got = with_bound(c.before, c.field, c.value);
        EXPECT_TRUE(same_bounds(got, c.after));
    }
}

// Tests the arithmetic alone, in whole cells and without a view or events. A moved side leaves the
// opposite one in place: the left edge two columns out gives X 3 and width 12, so the right end
// stays at 15. A whole area keeps its size and is stopped as one piece.
TEST(MapModeBounds, DraggedSidesStayInsideTheGridAndAtLeastOneCell) {
    struct Case {
        const char* what;
        // The sides are flags that can be joined for a corner; columns and rows are signed
        // distances from the start. A distance along an axis that the grabbed side does not move
        // on is ignored, as in the first row, where 9 rows leave Y at 4.
        int sides, columns, rows;
        MapSettings after;
    };
    const MapSettings start = bounds(5, 4, 10, 8);
    const Case cases[] = {
        {"left edge out", side_left, -2, 9, bounds(3, 4, 12, 8)},
        {"left edge stops at column 0", side_left, -9, 0, bounds(0, 4, 15, 8)},
        {"left edge stops a cell before the right edge", side_left, 30, 0, bounds(14, 4, 1, 8)},
        {"right edge in", side_right, -3, 0, bounds(5, 4, 7, 8)},
        {"right edge stops a cell after the left edge", side_right, -30, 0, bounds(5, 4, 1, 8)},
        {"right edge stops at the grid's edge", side_right, 500, 0, bounds(5, 4, 123, 8)},
        {"top edge in", side_top, 7, 1, bounds(5, 5, 10, 7)},
        {"top edge stops a cell before the bottom", side_top, 0, 20, bounds(5, 11, 10, 1)},
        {"bottom edge out to the grid's edge", side_bottom, 0, 500, bounds(5, 4, 10, 124)},
        {"top-left corner", side_left | side_top, 1, 2, bounds(6, 6, 9, 6)},
        {"bottom-right corner", side_right | side_bottom, 1, -1, bounds(5, 4, 11, 7)},
        {"top-right corner", side_right | side_top, -2, -4, bounds(5, 0, 8, 12)},
        {"whole area", whole_area, -2, 1, bounds(3, 5, 10, 8)},
        {"whole area stops at the top left, keeping its size", whole_area, -20, -20, bounds(0, 0, 10, 8)},
        {"whole area stops at the bottom right", whole_area, 200, 200, bounds(118, 120, 10, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(same_bounds(dragged_bounds(start, c.sides, c.columns, c.rows), c.after));
    }
}

// With 24-pixel cells a line is grabbed from four pixels to either side: 116 and 124 take the left
// line at 120, while 115 takes nothing and 126 the area. A line counts only along the frame's own
// length, so a point at column 120 but 16 pixels above the top line grabs nothing.
TEST_F(MapMode, APressGrabsTheEdgeOrCornerNearItsLineOrTheAreaInsideIt) {
    struct Case {
        const char* what;
        int x, y;
        // Zero means that the press grabs nothing.
        int sides;
    };
    const Case cases[] = {
        {"on the left line", 120, 200, side_left},
        {"four pixels outside the left line", 116, 200, side_left},
        {"four pixels inside the left line", 124, 200, side_left},
        {"six pixels inside: the area", 126, 200, whole_area},
        {"five pixels outside: nothing", 115, 200, 0},
        {"on the right line", 359, 150, side_right},
        {"just outside the right line", 362, 150, side_right},
        {"on the top line", 200, 96, side_top},
        {"on the bottom line", 200, 289, side_bottom},
        {"top-left corner", 121, 95, side_left | side_top},
        {"bottom-right corner", 357, 290, side_right | side_bottom},
        {"bottom-left corner, from outside", 117, 291, side_left | side_bottom},
        {"inside", 240, 190, whole_area},
        {"off the frame, left of it", 40, 200, 0},
        {"below it", 200, 400, 0},
        {"beside the left line, above the frame", 120, 80, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(grabbed_sides(*h.edit, c.x, c.y), c.sides);
    }
    // A narrow area: the nearer of the two lines in reach.
    h.map.set_width("1");
    EXPECT_EQ(grabbed_sides(*h.edit, 121, 200), side_left);
    EXPECT_EQ(grabbed_sides(*h.edit, 142, 200), side_right);
}

// Distances are counted from the press and rounded to whole cells, not summed from one motion to
// the next. The first row passes -10 and -30 pixels on its way, but ends at 72 - 120 = -48, which
// is two cells. Half a cell is 12 pixels: 13 move the edge by one cell and 11 by none.
TEST_F(MapMode, EachKindOfDragMovesItsSidesLiveAsOneStep) {
    struct Case {
        const char* what;
        int x0, y0;
        std::vector<std::pair<int, int>> points;  // the pointer's way; the last one decides
        MapSettings after;
    };
    const Case cases[] = {
        {"left edge two cells out", 120, 200, {{110, 200}, {90, 210}, {72, 205}}, bounds(3, 4, 12, 8)},
        {"right edge three cells out", 359, 200, {{370, 200}, {431, 200}}, bounds(5, 4, 13, 8)},
        {"top edge one cell in", 200, 96, {{200, 120}}, bounds(5, 5, 10, 7)},
        {"bottom edge two cells in", 200, 287, {{200, 239}}, bounds(5, 4, 10, 6)},
        {"top-left corner", 121, 97, {{145, 145}}, bounds(6, 6, 9, 6)},
        {"bottom-right corner", 358, 286, {{382, 310}}, bounds(5, 4, 11, 9)},
        {"whole area", 200, 200, {{180, 220}, {152, 224}}, bounds(3, 5, 10, 8)},
        {"whole area against the grid's edge", 200, 200, {{-900, -900}}, bounds(0, 0, 10, 8)},
        {"right edge far past the grid", 359, 200, {{5000, 200}}, bounds(5, 4, 123, 8)},
        {"left edge past the right edge", 120, 200, {{500, 200}}, bounds(14, 4, 1, 8)},
        {"half a cell and more is a cell", 120, 200, {{133, 200}}, bounds(6, 4, 9, 8)},
        {"less than half a cell is none", 120, 200, {{131, 200}}, bounds(5, 4, 10, 8)},
        {"a press off the frame drags nothing", 40, 40, {{200, 200}}, bounds(5, 4, 10, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness& hh = h;
        // The rows share one harness, so each begins with an empty history and the starting
        // bounds; otherwise the count of steps would include earlier rows. The reset is applied
        // straight to the map, which keeps it out of the history.
        hh.edit->history = ChangeHistory{};
        MapEdit reset(hh.map);
        reset.settings() = start;
        hh.map.apply(reset.change(), ChangeDirection::forward);

        drag(*hh.edit, c.x0, c.y0, c.points);
        EXPECT_TRUE(same_bounds(now(), c.after));
        // Both sides come from bounds(), so this full comparison turns on the four numbers alone.
        // A drag that ends where it began in cells must leave no step.
        const bool changed = !(c.after == start);
        // An assertion that ends the test, because the undo and redo below rely on that one step
        // being there.
        ASSERT_EQ(hh.edit->history.size(), changed ? 1u : 0u) << "the whole drag is one step";
        if (!changed) continue;
        undo_change(*hh.edit);
        EXPECT_TRUE(same_bounds(now(), start)) << "undone";
        redo_change(*hh.edit);
        EXPECT_TRUE(same_bounds(now(), c.after)) << "redone";
    }
}

// Sends the events of a drag one by one to see the state between them, which drag() would hide.
// From the press at 359, column 383 is one cell on and 407 two, so the width goes from 10 to 11
// and 12.
TEST_F(MapMode, EveryMotionChangesTheMapAndTheBoxesFollow) {
    begin_bounds_drag(*h.edit, mouse(event_mouse_down, modifier_left_button), 359, 200);
    const Event move = mouse(event_mouse_move, modifier_left_button);
    const Redraw first = bounds_drag_event(*h.edit, move, 383, 200);
    EXPECT_EQ(now().width, 11) << "the model follows the pointer at once";
    EXPECT_TRUE(first.map && first.values);
    EXPECT_FALSE(first.map_cells) << "cells enter and leave the area: the whole view is drawn";
    // The label is read only after the redraw that the motion asked for, so this also checks that
    // the returned flags are enough to refresh the box.
    draw_edit(*h.edit, first);
    // The boxes run Theater, X, Y, Width, Height, Name, so 3 is the width.
    EXPECT_EQ(h.box(map_boxes + 3).label(), "11");
    bounds_drag_event(*h.edit, move, 407, 200);
    EXPECT_EQ(now().width, 12);
    // Two motions have changed the map by now, yet they share one step of the history.
    EXPECT_EQ(h.edit->history.size(), 1u);
    // Back where it began: the step stays, now changing nothing.
    bounds_drag_event(*h.edit, move, 359, 200);
    EXPECT_EQ(now().width, 10);
    bounds_drag_event(*h.edit, mouse(event_mouse_up, 0), 359, 200);
    EXPECT_FALSE(h.edit->bounds_drag.active);
    // A second drag is a second step; a motion after the release drags nothing.
    bounds_drag_event(*h.edit, move, 500, 200);
    EXPECT_EQ(now().width, 10);
    drag(*h.edit, 120, 200, {{96, 200}});
    EXPECT_EQ(h.edit->history.size(), 2u);
    // One undo is enough to reach the starting bounds: the first step is still in the history, but
    // it ended at the width it began with.
    undo_change(*h.edit);
    EXPECT_TRUE(same_bounds(now(), start));
}

TEST_F(MapMode, ADragBegunWithShiftOrInAnotherModeIsNoDrag) {
    // The point 200, 200 lies inside the area, where a plain press in Map mode grabs the whole of
    // it. The refusal here thus comes from Shift, and the one below from the mode.
    EXPECT_FALSE(begin_bounds_drag(*h.edit, mouse(event_mouse_down, modifier_left_button | modifier_shift), 200, 200))
        << "Shift selects cells";
    h.switch_to(mode_tiles);
    EXPECT_FALSE(begin_bounds_drag(*h.edit, mouse(event_mouse_down, modifier_left_button), 200, 200));
    EXPECT_FALSE(is_bounds_drag_event(*h.edit, mouse(event_mouse_move, modifier_left_button)));
}

TEST_F(MapMode, AMotionWithoutTheButtonEndsTheDrag) {
    begin_bounds_drag(*h.edit, mouse(event_mouse_down, modifier_left_button), 200, 200);
    const Event unheld = mouse(event_mouse_move, 0);
    // The motion must still be claimed by the drag although no button is held, or the drag would
    // never be told to end.
    ASSERT_TRUE(is_bounds_drag_event(*h.edit, unheld));
    // The pointer is 100 pixels away, which would be four cells each way. The drag ends without
    // applying that distance.
    bounds_drag_event(*h.edit, unheld, 300, 300);
    EXPECT_TRUE(same_bounds(now(), start)) << "its release went unseen";
    EXPECT_FALSE(h.edit->bounds_drag.active);
}

TEST_F(MapMode, DragsCountInTheViewsCellSize) {
    // A view of 12-pixel cells: the left line of column 5 is pixel 60.
    Viewport small;
    small.cell_pixels = 12;
    // This view and context are separate from the harness's own but work on the same map, so now()
    // sees what the drag below does.
    MapView view(h.map, h.sprites, nullptr, *h.screen, small);
    EditContext edit(h.map, h.scenario, h.layout, view, *h.screen, h.sprites, h.font);
    // Set directly, since switch_to acts on the harness's own context and not on this one.
    edit.edit_mode = mode_map;
    EXPECT_EQ(grabbed_sides(edit, 62, 100), side_left);
    EXPECT_EQ(grabbed_sides(edit, 65, 100), whole_area) << "fewer pixels grab a smaller cell's line";
    // The left edge moves from column 5 to 7 and the right end stays at 15, which leaves a width
    // of 8. Counted in cells of 24 pixels, the same way would be one column only.
    drag(edit, 60, 100, {{84, 100}});
    EXPECT_TRUE(same_bounds(now(), bounds(7, 4, 8, 8))) << "24 pixels are two cells of 12";
}

TEST_F(MapMode, TheWindowShowsTheSettings) {
    EXPECT_EQ(h.labels(map_boxes, 6), (std::vector<std::string>{"TEMPERATE", "5", "4", "10", "8", "Demo"}));
    h.map.set_theater(std::nullopt);
    h.map.set_name(std::string(60, 'n'));
    show_cell_properties(*h.edit);
    EXPECT_EQ(h.box(map_boxes).label(), "-") << "no theater";
    const std::string name = h.box(map_boxes + 5).label();
    EXPECT_FALSE(name.empty());
    // Where the name is cut depends on the font, so the test asks only that something is left and
    // that its width in pixels fits the value column.
    EXPECT_LE(h.font.text_width(name), value_column(*h.layout.property_windows[mode_map]).right -
                                            value_column(*h.layout.property_windows[mode_map]).left)
        << "a long name is cut to the box";
    // Without a current cell the window still shows the map's settings.
    h.map.set_current_cell(no_cell);
    show_cell_properties(*h.edit);
    EXPECT_EQ(h.box(map_boxes + 1).label(), "5");
}

// Typed values go through the same limits as with_bound, and the box must then show the stored
// number and not the typed one: 9999 for the width leaves 123 in both the map and the label.
TEST_F(MapMode, TheNumberBoxesSetTheBoundsAsOneStepEach) {
    struct Case {
        const char* what;
        int box;  // after Theater: X, Y, Width, Height
        std::string digits;
        MapSettings after;
    };
    const Case cases[] = {
        {"X", 0, "7", bounds(7, 4, 10, 8)},
        {"X clamped to the grid's edge", 0, "200", bounds(118, 4, 10, 8)},
        {"Y", 1, "0", bounds(5, 0, 10, 8)},
        {"Width", 2, "33", bounds(5, 4, 33, 8)},
        {"Width of none is one", 2, "0", bounds(5, 4, 1, 8)},
        {"Width clamped to the grid's edge", 2, "9999", bounds(5, 4, 123, 8)},
        {"Height clamped to the grid's edge", 3, "125", bounds(5, 4, 10, 124)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each row, so that no keys, bounds or steps are left over from the row
        // before.
        EditHarness hh;
        // The first entry is spelled as a std::pair to fix the element type of the list; the bare
        // braces after it are converted to that type.
        for (auto [set, text] : {std::pair{&ScenarioMap::set_x, "5"}, {&ScenarioMap::set_y, "4"},
                                 {&ScenarioMap::set_width, "10"}, {&ScenarioMap::set_height, "8"}})
            (hh.map.*set)(text);
        hh.switch_to(mode_map);
        // The keys are queued before the click, which opens the field that reads them.
        hh.add_script(typed(c.digits));
        hh.click_box(map_boxes + 1 + c.box);
        EXPECT_TRUE(same_bounds(hh.map.settings(), c.after));
        // In the order of the boxes after Theater, so that c.box picks both the box and its
        // expected number.
        const int32_t shown[] = {c.after.x, c.after.y, c.after.width, c.after.height};
        EXPECT_EQ(hh.box(map_boxes + 1 + c.box).label(), std::to_string(shown[c.box]));
        ASSERT_EQ(hh.edit->history.size(), 1u);
        undo_change(*hh.edit);
        EXPECT_TRUE(same_bounds(hh.map.settings(), bounds(5, 4, 10, 8)));
        redo_change(*hh.edit);
        EXPECT_TRUE(same_bounds(hh.map.settings(), c.after));
    }
    // Esc in the number field changes nothing.
    h.add_script(key_line(digit_key(3)) + key_line(key_escape));
    h.click_box(map_boxes + 1);
    EXPECT_TRUE(same_bounds(now(), start));
    EXPECT_EQ(h.edit->history.size(), 0u);
}

TEST_F(MapMode, TheTheaterBoxChangesNothingWhenNoTheaterIsKnown) {
    h.click_box(map_boxes);
    EXPECT_EQ(h.edit->history.size(), 0u);
    EXPECT_EQ(now().theater, std::string("TEMPERATE"));
}

namespace {

// The low byte is the character that the key types, such as 0x61 for a. For Ctrl-A it is the
// control code 1 and for the keypad 5 it is 0, so neither has a printable character to insert.
constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_capital_c = 0x2E43, key_semicolon = 0x273B,
                   key_space = 0x3920, key_ctrl_a = 0x1E01, key_keypad_5 = 0x4C00;

}  // namespace

// Feeds keys straight to the entry, without a window. The cursor starts at the end of the text,
// which is why typing appends, Backspace takes the last character and Delete finds nothing to
// erase.
TEST(TextEntry, KeysTextAndResult) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<uint16_t> keys;  // the last one ends the field
        // May differ from the accepted value. Fifty characters less one Backspace show 49, while
        // the value is cut to 43. With no edit made, all fifty are both shown and returned: the
        // typed letter is refused because the text is already over the limit.
        std::string shown;           // the text when it ends
        bool accepted;
        std::string value;  // when accepted
    };
    const std::string forty_one(41, 'n'), fifty(50, 'L');
    const Case cases[] = {
        {"typing appends", "Demo", {key_space, key_a, key_capital_c, key_enter}, "Demo aC", true, "Demo aC"},
        {"no semicolon: the game cuts a value there", "", {key_a, key_semicolon, key_b, key_enter}, "ab", true, "ab"},
        {"control and cursor keys type nothing",
         "x",
         {key_ctrl_a, key_home_grey, key_keypad_5, key_up_grey, key_enter_keypad},
         "x",
         true,
         "x"},
        {"Backspace erases before the cursor; Delete at the end erases nothing",
         "abc",
         {key_backspace, key_delete_grey, key_enter},
         "ab",
         true,
         "ab"},
        {"Home, then typing, inserts at the start", "bc", {key_home_grey, key_a, key_enter}, "abc", true, "abc"},
        {"Backspace on nothing", "", {key_backspace, key_enter}, "", true, ""},
        {"at most 43 characters", forty_one, {key_a, key_b, key_a, key_b, key_enter}, forty_one + "ab", true,
         forty_one + "ab"},
        {"Esc cancels", "Demo", {key_a, key_escape}, "Demoa", false, ""},
        {"a longer loaded text stays whole until edited", fifty, {key_a, key_enter}, fifty, true, fifty},
        {"an edited longer text is cut to the limit", fifty, {key_backspace, key_enter}, std::string(49, 'L'), true,
         std::string(43, 'L')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextEntry entry(c.text, name_limit);
        // Starts as neither of the two endings, so a row whose keys never end the field fails at
        // the assertion below.
        TextEntry::Step step = TextEntry::Step::ignored;
        for (const uint16_t key : c.keys) {
            step = entry.feed(key);
            if (step == TextEntry::Step::accepted || step == TextEntry::Step::cancelled) break;
        }
        EXPECT_EQ(entry.text(), c.shown);
        // Ends the test on a mismatch, so value() is read only from an entry that was accepted.
        ASSERT_EQ(step, c.accepted ? TextEntry::Step::accepted : TextEntry::Step::cancelled);
        if (c.accepted) {
            EXPECT_EQ(entry.value(), c.value);
        }
    }
}

// Follows the entry's result into the map and the history. A step is made only if the name really
// changes: Enter at once, Esc, and a letter refused by an overlong name all leave the history
// empty.
TEST_F(MapMode, TheNameBoxSetsTheNameAsOneStep) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<uint16_t> keys;
        std::string after;
        size_t steps;
    };
    const Case cases[] = {
        {"typed and taken", "Demo", {key_space, key_a, key_enter}, "Demo a", 1},
        {"a semicolon is refused", "Demo", {key_semicolon, key_b, key_enter}, "Demob", 1},
        {"Esc cancels", "Demo", {key_a, key_b, key_escape}, "Demo", 0},
        {"Enter at once changes nothing", "Demo", {key_enter}, "Demo", 0},
        {"a long loaded name is kept", std::string(50, 'L'), {key_a, key_enter}, std::string(50, 'L'), 0},
        {"until it is edited", std::string(50, 'L'), {key_backspace, key_enter}, std::string(43, 'L'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness hh;
        hh.map.set_name(c.before);
        hh.switch_to(mode_map);
        std::string script;
        for (const uint16_t key : c.keys) script += key_line(key);
        hh.add_script(script);
        hh.click_box(map_boxes + 5);
        EXPECT_EQ(hh.map.settings().name, c.after);
        ASSERT_EQ(hh.edit->history.size(), c.steps);
        if (c.steps == 0) continue;
        undo_change(*hh.edit);
        // For the cut name this means that undo brings back all fifty characters, although the
        // field itself would accept no more than 43 once edited.
        EXPECT_EQ(hh.map.settings().name, c.before);
        redo_change(*hh.edit);
        EXPECT_EQ(hh.map.settings().name, c.after);
    }
}
