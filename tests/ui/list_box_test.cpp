#include "editor/ui/widgets/list_box.h"

#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vorlex::ui;

namespace {

std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i) items.push_back("item " + std::to_string(i));
    return items;
}

Surface solid(int w, int h, uint8_t colour) {
    Surface s(w, h);
    clear_surface(s, colour);
    return s;
}

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConsoleFailure failure;
        screen = Screen::create(std::make_unique<TestPlatform>(), failure);
        ASSERT_TRUE(screen) << failure.text();
        screen->show_mouse();
    }

    ListBox make(int count, int visible, RowShade shade = RowShade::light) const {
        return ListBox(numbered(count), visible, 590, 50, 2, font, shade, up, down);
    }

    Font font = checker_font();
    Surface up = solid(7, 5, 21);
    Surface down = solid(6, 4, 22);
    std::unique_ptr<Screen> screen;
};

enum class Move { up, down, page_up, page_down };

const char* name_of(Move m) {
    switch (m) {
        case Move::up: return "move_up";
        case Move::down: return "move_down";
        case Move::page_up: return "page_up";
        case Move::page_down: return "page_down";
    }
    return "?";
}

TEST_F(ListBoxTest, Moves) {
    struct Case {
        int count, visible, top, row;
        Move move;
        bool moved;
        int new_top, new_row;
    };
    const Case cases[] = {
        // A page down keeps the row and stops at the last page ...
        {87, 20, 60, 5, Move::page_down, true, 67, 5},
        // ... where it moves to the last row, and then no further.
        {87, 20, 67, 5, Move::page_down, true, 67, 19},
        {87, 20, 67, 19, Move::page_down, false, 67, 19},
        // The last row of a page becomes the first row of the next.
        {87, 20, 0, 7, Move::page_down, true, 19, 7},
        // A page up short of the first item: top 0, the row takes the rest.
        {87, 20, 3, 9, Move::page_up, true, 0, 16},
        {87, 20, 3, 0, Move::page_up, true, 0, 16},
        {87, 20, 19, 4, Move::page_up, true, 0, 4},
        {87, 20, 40, 4, Move::page_up, true, 21, 4},
        // On the first page a page up goes to the first row.
        {87, 20, 0, 5, Move::page_up, true, 0, 0},
        {87, 20, 0, 0, Move::page_up, false, 0, 0},
        // A list that shows everything never scrolls.
        {5, 5, 0, 2, Move::page_down, true, 0, 4},
        {5, 5, 0, 4, Move::page_down, false, 0, 4},
        {5, 5, 0, 2, Move::page_up, true, 0, 0},
        // One row or item at a time.
        {87, 20, 10, 3, Move::down, true, 10, 4},
        {87, 20, 10, 19, Move::down, true, 11, 19},
        {87, 20, 67, 19, Move::down, false, 67, 19},  // the last item
        {5, 5, 0, 4, Move::down, false, 0, 4},        // the last item, no scrolling
        {87, 20, 10, 3, Move::up, true, 10, 2},
        {87, 20, 10, 0, Move::up, true, 9, 0},
        {87, 20, 0, 0, Move::up, false, 0, 0},
    };
    for (const Case& c : cases) {
        ListBox list = make(c.count, c.visible);
        list.set_top(c.top);
        list.set_row(c.row);
        ASSERT_EQ(list.top(), c.top);
        ASSERT_EQ(list.row(), c.row);
        bool moved = false;
        switch (c.move) {
            case Move::up: moved = list.move_up(); break;
            case Move::down: moved = list.move_down(); break;
            case Move::page_up: moved = list.page_up(); break;
            case Move::page_down: moved = list.page_down(); break;
        }
        const std::string what = std::string(name_of(c.move)) + " from top " + std::to_string(c.top) + " row " +
                                 std::to_string(c.row) + " of " + std::to_string(c.count) + "/" +
                                 std::to_string(c.visible);
        EXPECT_EQ(moved, c.moved) << what;
        EXPECT_EQ(list.top(), c.new_top) << what;
        EXPECT_EQ(list.row(), c.new_row) << what;
        EXPECT_EQ(list.current_index(), c.new_top + c.new_row) << what;
        // What changed is remembered for the redraw.
        if (c.new_top != c.top) {
            EXPECT_EQ(list.previous_top(), c.top) << what;
        } else if (c.new_row != c.row) {
            EXPECT_EQ(list.previous_row(), c.row) << what;
        }
    }
}

TEST_F(ListBoxTest, SetTopAndSetRowStayOnTheList) {
    struct Case {
        int count, visible, top_asked, row_asked, top, row;
    };
    const Case cases[] = {
        {87, 20, 80, 3, 67, 3},  // top no further than the last page
        {87, 20, 5, -1, 5, 19},  // -1 is the last row
        {87, 20, 5, 25, 5, 19},  // past the last row
        {1, 1, 0, 1, 0, 0},      // the trigger list with only "None"
        {87, 20, -4, -7, 0, 0},  // nothing negative
    };
    for (const Case& c : cases) {
        ListBox list = make(c.count, c.visible);
        list.set_top(c.top_asked);
        list.set_row(c.row_asked);
        EXPECT_EQ(list.top(), c.top) << c.top_asked;
        EXPECT_EQ(list.row(), c.row) << c.row_asked;
    }
}

TEST_F(ListBoxTest, SizeAndArrowPlaces) {
    // Widest item 4 characters of 8 pixels; rows of 8 + 2 pixels.
    const ListBox list({"A", "BBBB", "CC"}, 2, 100, 50, 2, font, RowShade::light, up, down);
    EXPECT_TRUE(list.has_arrows());
    EXPECT_EQ(list.width(), 34);
    const Rect up_rect = list.up_rect(), down_rect = list.down_rect();
    // Up: left 100 + 34 - 2 * (7 - 1), top 50 + 20 - 2, the bitmap's size.
    EXPECT_EQ((std::vector<int>{up_rect.left, up_rect.top, up_rect.right, up_rect.bottom}),
              (std::vector<int>{122, 68, 129, 73}));
    // Down: two pixels right of the up arrow, same top.
    EXPECT_EQ((std::vector<int>{down_rect.left, down_rect.top, down_rect.right, down_rect.bottom}),
              (std::vector<int>{131, 68, 137, 72}));
    EXPECT_EQ(list.arrows_top(), 68);
    EXPECT_EQ(list.height(), 73 + 12 - 50);
}

TEST_F(ListBoxTest, ArrowHitsAreRightAndBottomExclusive) {
    const ListBox list({"A", "BBBB", "CC"}, 2, 100, 50, 2, font, RowShade::light, up, down);
    struct Case {
        int x, y, answer;
    };
    const Case cases[] = {
        {122, 68, 1}, {128, 72, 1}, {129, 68, 0}, {122, 73, 0}, {121, 68, 0},
        {131, 68, 2}, {136, 71, 2}, {137, 68, 0}, {131, 72, 0}, {130, 70, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(list.arrow_at(c.x, c.y), c.answer) << c.x << "," << c.y;
}

TEST_F(ListBoxTest, ListThatShowsEverythingHasNoArrows) {
    const ListBox list = make(5, 5);
    EXPECT_FALSE(list.has_arrows());
    EXPECT_EQ(list.height(), 5 * (2 + 8));
    // Nowhere, also not where the arrows of a scrolling list would be.
    const ListBox scrolling = make(6, 5);
    const Rect would_be = scrolling.up_rect();
    for (const auto& [x, y] : {std::pair{would_be.left, would_be.top}, std::pair{0, 0}, std::pair{600, 60}})
        EXPECT_EQ(list.arrow_at(x, y), 0) << x << "," << y;
}

TEST_F(ListBoxTest, DrawPutsRowsOverTheScreenAndTheArrowsBelow) {
    for (const RowShade shade : {RowShade::light, RowShade::dark}) {
        Surface& display = screen->display();
        clear_surface(display, 50);
        ListBox list = make(30, 3, shade);
        list.set_row(1);
        list.draw(*screen);
        const uint8_t row_colour = shade == RowShade::light ? 15 : 0;
        struct Probe {
            const char* what;
            int x, y;
            uint8_t colour;
        };
        // Rows at y 50, 60, 70; "item 0" is 6 characters, 48 pixels.
        const Probe probes[] = {
            {"row 0, a set pixel", 590, 50, row_colour},
            {"row 0, a clear pixel: not cleared", 591, 50, 50},
            {"row 0, last pixel of the text", 637, 51, row_colour},
            {"past the text", 638, 51, 50},
            {"selected row", 590, 60, 3},
            {"row 2", 590, 70, row_colour},
            {"spacing between rows", 590, 58, 50},
            {"no fourth row", 590, 80, 50},
            {"up arrow", list.up_rect().left, list.up_rect().top, 21},
            {"down arrow", list.down_rect().right - 1, list.down_rect().bottom - 1, 22},
        };
        for (const Probe& p : probes) EXPECT_EQ(display.pixel(p.x, p.y), p.colour) << p.what;
        EXPECT_TRUE(screen->platform().mouse_visible());
    }
}

TEST_F(ListBoxTest, RedrawChangesDrawsOnlyTheTwoRowsAfterARowMove) {
    Surface& display = screen->display();
    ListBox list = make(30, 4);
    list.set_row(1);
    list.draw(*screen);
    clear_surface(display, 50);  // so what is drawn again shows

    ASSERT_TRUE(list.move_down());
    EXPECT_FALSE(list.redraw_changes(*screen));
    EXPECT_EQ(display.pixel(590, 50), 50);  // row 0: untouched
    EXPECT_EQ(display.pixel(590, 60), 15);  // row 1: the previous row, unselected
    EXPECT_EQ(display.pixel(590, 70), 3);   // row 2: the new selection
    EXPECT_EQ(display.pixel(590, 80), 50);  // row 3: untouched
    EXPECT_TRUE(screen->platform().mouse_visible());
}

TEST_F(ListBoxTest, RedrawChangesAfterAScrollAnswersOnceAndDrawsNothing) {
    Surface& display = screen->display();
    ListBox list = make(30, 4);
    list.set_row(3);
    list.draw(*screen);
    ASSERT_EQ(list.previous_top(), 0);
    clear_surface(display, 50);

    ASSERT_TRUE(list.move_down());  // scrolls
    const std::vector<uint8_t> before = display.pixels();
    EXPECT_TRUE(list.redraw_changes(*screen));
    EXPECT_TRUE(display.pixels() == before);
    // The new top is noted: the next call redraws rows instead.
    EXPECT_FALSE(list.redraw_changes(*screen));
    EXPECT_EQ(display.pixel(590, 80), 3);
}

TEST_F(ListBoxTest, HitTestsUseTheRowsAsLastDrawn) {
    ListBox list = make(30, 3);
    // Nothing drawn yet: no row can be hit.
    EXPECT_EQ(list.choose_at(590, 50), -1);
    list.draw(*screen);
    struct Case {
        const char* what;
        int x, y, row;
    };
    // Row 1's text "item 1" covers (590, 60) to (638, 68); the row takes
    // clicks across the list's width, 2 + "item 10", to x = 648 (right and
    // bottom excluded).
    const Case cases[] = {
        {"top left of row 1", 590, 60, 1},       {"last pixel of row 1's text", 637, 67, 1},
        {"right of the text", 638, 60, 1},       {"last pixel of the list's width", 647, 67, 1},
        {"right of the list", 648, 60, -1},      {"bottom edge, in the spacing", 590, 68, -1},
        {"left of the rows", 589, 60, -1},       {"row 2", 600, 75, 2},
        {"row 2 right of its text", 645, 75, 2},
    };
    for (const Case& c : cases) {
        list.set_chosen(false);
        list.set_row(0);
        const int hit = list.choose_at(c.x, c.y);
        EXPECT_EQ(hit, c.row) << c.what;
        EXPECT_EQ(list.chosen(), c.row >= 0) << c.what;
        EXPECT_EQ(list.row(), c.row >= 0 ? c.row : 0) << c.what;
    }
}

TEST_F(ListBoxTest, HoverSelectsAndRedrawsTheRows) {
    Surface& display = screen->display();
    ListBox list = make(30, 3);
    list.draw(*screen);
    EXPECT_EQ(display.pixel(590, 50), 3);

    EXPECT_EQ(list.hover_at(*screen, 600, 72), 2);
    EXPECT_EQ(list.row(), 2);
    EXPECT_FALSE(list.chosen());
    EXPECT_EQ(display.pixel(590, 50), 15);
    EXPECT_EQ(display.pixel(590, 70), 3);

    // Off the rows: nothing selected, nothing drawn.
    clear_surface(display, 50);
    EXPECT_EQ(list.hover_at(*screen, 700, 72), -1);  // right of the list's width
    EXPECT_EQ(list.row(), 2);
    EXPECT_EQ(display.pixel(590, 70), 50);
    EXPECT_TRUE(screen->platform().mouse_visible());
}

TEST_F(ListBoxTest, ToggleChosenAnswersWhetherItWasSet) {
    ListBox list = make(5, 5);
    EXPECT_FALSE(list.toggle_chosen());
    EXPECT_TRUE(list.chosen());
    EXPECT_TRUE(list.toggle_chosen());
    EXPECT_FALSE(list.chosen());
}

}  // namespace
