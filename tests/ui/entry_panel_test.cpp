// The list panel of the logic modes: which row and button a click hits,
// the rows drawn from the top entry with the selected one highlighted.
#include "editor/ui/widgets/entry_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/test_screen.h"

using namespace vorlex::ui;

namespace {

// Both tests lay the panel out in this rectangle. They then ask the panel for its own row and
// button rectangles, so the expected points follow a change of layout as long as more than ten
// rows still fit.
constexpr Rect area{0, 0, 552, 528};

// The text carries the index, so the pixels of a row show which list entry was drawn there.
std::vector<std::string> names(int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back("entry" + std::to_string(i));
    return list;
}

// The halving rounds down, so in these non-negative coordinates the centre stays inside even a
// one-pixel rectangle: left 10 and right 11 give 10.
int centre_x(const Rect& r) { return (r.left + r.right) / 2; }
int centre_y(const Rect& r) { return (r.top + r.bottom) / 2; }

}  // namespace

TEST(EntryPanel, AClickHitsTheRowOrTheButtonUnderIt) {
    const Font font = checker_font();
    const EntryPanel panel(area, font);
    const int rows = panel.visible_rows();
    // Stops the test here, since the table below needs a second row and a last row that differs
    // from the first.
    ASSERT_GT(rows, 10) << "the panel holds a useful list";
    const Rect last = panel.row_rect(rows - 1);
    EXPECT_LT(last.bottom, panel.button(entry_new).bounds().top) << "the rows end above the buttons";
    struct Case {
        const char* what;
        int x, y;
        int row, button;
    };
    // Rows touch without a gap: the first row's exclusive bottom is already the second row's top
    // pixel. In the same way first.right is the first column outside the rows.
    const Rect first = panel.row_rect(0);
    const Case cases[] = {
        {"the first row", centre_x(first), centre_y(first), 0, -1},
        {"the first row's top pixel", first.left, first.top, 0, -1},
        {"the second row's top pixel", first.left, first.bottom, 1, -1},
        {"the last row", centre_x(last), centre_y(last), rows - 1, -1},
        {"above the rows (the heading)", centre_x(first), first.top - 1, -1, -1},
        {"right of the rows", first.right, centre_y(first), -1, -1},
        {"New", centre_x(panel.button(entry_new).bounds()), centre_y(panel.button(entry_new).bounds()), -1, entry_new},
        {"Copy", centre_x(panel.button(entry_copy).bounds()), centre_y(panel.button(entry_copy).bounds()), -1,
         entry_copy},
        {"Delete", centre_x(panel.button(entry_delete).bounds()), centre_y(panel.button(entry_delete).bounds()), -1,
         entry_delete},
        {"Rename", centre_x(panel.button(entry_rename).bounds()), centre_y(panel.button(entry_rename).bounds()), -1,
         entry_rename},
        {"between two buttons", panel.button(entry_new).bounds().right + 2, centre_y(panel.button(entry_new).bounds()),
         -1, -1},
    };
    // Each point is put to both lookups, so a hit on a row must also be a miss (-1) on the
    // buttons, and the reverse.
    for (const Case& c : cases) {
        EXPECT_EQ(panel.row_at(c.x, c.y), c.row) << c.what;
        EXPECT_EQ(panel.button_at(c.x, c.y), c.button) << c.what;
    }
}

TEST(EntryPanel, RowsStartAtTheTopEntryAndOnlyTheSelectedOneIsHighlighted) {
    const Font font = checker_font();
    const EntryPanel panel(area, font);
    std::unique_ptr<Screen> screen = test_screen();
    // Five entries more than rows keep every row filled when the list starts at entry 3. Entry 5,
    // the selected one, then lands in row 2.
    const std::vector<std::string> list = names(panel.visible_rows() + 5);
    const int top = 3, selected = 5;
    panel.draw(*screen, "Triggers", list, top, selected, "(none)");
    const Surface& shown = screen->display();
    // Row 0 shows entry 3 with its number, on the panel's colour.
    Surface expected = shown;
    // The expected row is painted by hand on a copy of the screen, with the text inset by 2
    // pixels.
    const Rect row0 = panel.row_rect(0);
    fill_rect(expected, row0, entry_panel_colour);
    font.draw(expected, row0.left + 2, row0.top + 2, "3  entry3", entry_row_colour);
    EXPECT_EQ(pixels_of(shown, row0), pixels_of(expected, row0));
    for (int r = 0; r < panel.visible_rows(); ++r) {
        // The row's right end holds no text: it shows the row's fill.
        const Rect row = panel.row_rect(r);
        const uint8_t fill = shown.pixel(row.right - 1, row.top);
        EXPECT_EQ(fill, top + r == selected ? entry_selected_colour : entry_panel_colour) << "row " << r;
    }
    // Buttons left out are not drawn: the panel's colour stays under them.
    const Rect copy = panel.button(entry_copy).bounds();
    EXPECT_NE(pixels_of(shown, copy), std::vector<uint8_t>(pixels_of(shown, copy).size(), entry_panel_colour));
    // The last argument has one bit per button. With only the New bit set, this draw must also
    // wipe the Copy button left by the first one.
    panel.draw(*screen, "Houses", list, 0, 0, "(none)", 1u << entry_new);
    EXPECT_EQ(pixels_of(shown, copy), std::vector<uint8_t>(pixels_of(shown, copy).size(), entry_panel_colour));

    // An empty list says so in its first row and highlights nothing.
    panel.draw(*screen, "Teams", {}, 0, -1, "(none)");
    Surface empty = shown;
    fill_rect(empty, row0, entry_panel_colour);
    font.draw(empty, row0.left, row0.top, "(none)", entry_row_colour);
    EXPECT_EQ(pixels_of(shown, row0), pixels_of(empty, row0));
}
