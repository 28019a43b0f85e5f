/*
 * Checks the view's geometry without drawing: the default view's size and place, then the way from
 * screen pixels to map cells and back on a small view away from the screen's corner.
 */
#include "editor/view/viewport.h"

#include <gtest/gtest.h>

using namespace vorlex::view;

namespace {

TEST(Viewport, TheEditorsViewIs23By22CellsOf24PixelsAtTheTopLeft) {
    const Viewport view;
    const Rect r = view.pixel_rect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    // The far edges are one past the last pixel: 23 * 24 = 552 and 22 * 24 = 528.
    EXPECT_EQ(r.right, 552);
    EXPECT_EQ(r.bottom, 528);
    EXPECT_EQ(view.cells(), 23 * 22);
}

TEST(Viewport, PixelsAndCellsMapBothWays) {
    // A small view elsewhere on the screen: 4 x 3 cells of 8 pixels at (100, 50).
    const Viewport view{cell_at(10, 20), 4, 3, 8, 100, 50};
    EXPECT_EQ(view.origin_column(), 10);
    EXPECT_EQ(view.origin_row(), 20);
    struct Case {
        int x, y;
        bool inside;
        CellIndex cell;  // when inside
    };
    // The view ends before x = 100 + 4 * 8 = 132 and y = 50 + 3 * 8 = 74, so (131, 73) is its last
    // pixel, in column 10 + 31 / 8 = 13 and row 20 + 23 / 8 = 22.
    const Case cases[] = {
        {100, 50, true, cell_at(10, 20)}, {107, 57, true, cell_at(10, 20)}, {108, 58, true, cell_at(11, 21)},
        {131, 73, true, cell_at(13, 22)}, {99, 50, false, no_cell},         {100, 49, false, no_cell},
        {132, 50, false, no_cell},        {100, 74, false, no_cell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(view.contains(c.x, c.y), c.inside);
        if (!c.inside) continue;
        EXPECT_EQ(view.cell_at(c.x, c.y), c.cell);
        // And back: the cell is shown at a place whose pixels hold (x, y).
        int column = -1, row = -1;
        ASSERT_TRUE(view.shows(c.cell, column, row));
        EXPECT_EQ(view.cell_of(column, row), c.cell);
        EXPECT_TRUE(c.x >= view.column_left(column) && c.x < view.column_left(column + 1));
        EXPECT_TRUE(c.y >= view.row_top(row) && c.y < view.row_top(row + 1));
    }
    int column = 0, row = 0;
    // Columns 10 to 13 and rows 20 to 22 are shown, so the first four cells each lie one step past
    // a different side.
    for (const CellIndex hidden : {cell_at(9, 20), cell_at(14, 20), cell_at(10, 19), cell_at(10, 23), no_cell})
        EXPECT_FALSE(view.shows(hidden, column, row)) << hidden;
}

}  // namespace
