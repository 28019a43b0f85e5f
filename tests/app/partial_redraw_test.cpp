// Drawing only the changed cells of the view gives exactly the pixels that a
// whole redraw gives: bitmaps that reach into the cells from their
// neighbours, soldiers off their cell's centre, the current-cell marker and
// the selection's outline included; at every zoom.
#include <gtest/gtest.h>

#include <vector>

#include "editor/scenario/map_change.h"
#include "tests/app/editor_session.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;
using namespace vorlex::scenario;

namespace {

TEST(PartialRedraw, TheChangedCellsLookAsAfterAWholeRedraw) {
    for (const int cell_pixels : zoom_cell_pixels) {
        SCOPED_TRACE(std::to_string(cell_pixels) + " pixels a cell");
        EditorSession s;
        ASSERT_TRUE(s.started) << s.startup_text;
        EditorState& state = *s.state;
        // Put the view on the first structure, so that its bitmap, reaching over
        // the cells right of and below it, lies in view.
        CellIndex building = no_cell;
        for (CellIndex c = 0; c < map_cells && building == no_cell; ++c)
            if (state.map.structure_at(c) != -1 && cell_column(c) > 3 && cell_row(c) > 3) building = c;
        ASSERT_NE(building, no_cell);
        state.view->set_cell_pixels(cell_pixels);
        state.map.set_view_size(state.view->viewport().columns, state.view->viewport().rows);
        state.map.set_view_origin_to_cell(building - 2 - 2 * map_columns);
        const Viewport view = state.view->viewport();
        const int oc = view.origin_column(), orow = view.origin_row();
        state.map.set_current_cell(building + 1);
        state.view->set_selection(CellRect{cell_column(building), cell_row(building), 3, 2});

        const struct {
            const char* what;
            CellRect cells;
        } cases[] = {
            {"a cell under the building's bitmap", {cell_column(building) + 1, cell_row(building) + 1, 1, 1}},
            {"the building's own cell", {cell_column(building), cell_row(building), 1, 1}},
            {"the view's top-left corner", {oc, orow, 1, 1}},
            {"the view's bottom-right corner", {oc + view.columns - 1, orow + view.rows - 1, 1, 1}},
            {"a block across the selection's edge", {cell_column(building) + 2, cell_row(building) - 1, 3, 3}},
            {"a row that runs out of the view", {oc + view.columns - 2, orow + 5, 6, 1}},
            {"cells outside the view", {oc + view.columns + 2, orow, 2, 2}},
        };
        int overlay = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Change the cells' layers the way a paint stroke does.
            MapEdit edit(state.map);
            for (int r = c.cells.row; r < c.cells.row + c.cells.height; ++r)
                for (int col = c.cells.column; col < c.cells.column + c.cells.width; ++col)
                    if (col < map_columns && r < map_rows)
                        edit.layers(cell_at(col, r)).overlay = static_cast<uint8_t>(overlay % 25);
            ++overlay;
            state.view->draw_map_view();
            state.map.apply(edit.change(), ChangeDirection::forward);
            state.view->draw_map_cells(c.cells);
            const std::vector<uint8_t> partial = pixels_of(state.screen->buffer());
            state.view->draw_map_view();
            EXPECT_TRUE(partial == pixels_of(state.screen->buffer()));
        }
    }
}

}  // namespace
