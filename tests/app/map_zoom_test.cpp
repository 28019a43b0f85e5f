// Zooming the map view with , and . and Ctrl + wheel on the demo scenario:
// the cell under the pointer stays put as far as the grid allows, and the
// clicks, scrolling and the minimap work in the zoomed view's cells.
#include <gtest/gtest.h>

#include <string>

#include "editor/app/main_loop.h"
#include "editor/app/map_zoom.h"
#include "editor/ui/layout/screen_layout.h"
#include "tests/app/editor_session.h"

using namespace vorlex::ui;
using namespace vorlex::app;

namespace {

class MapZoomKeys : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.started) << session.startup_text; }
    EditorState& state() { return *session.state; }
    void run(const std::string& script) {
        session.platform->add_script(script);
        EXPECT_EQ(run_main_loop(state()), LoopEnd::script_ended);
    }
    // Back to full size with the view's top-left cell at (column, row).
    void reset(int column, int row) {
        state().view->set_cell_pixels(map_cell_pixels);
        state().map.set_view_size(view_columns, view_rows);
        state().map.set_view_origin(column + 1, row + 1);
    }
    int cell_pixels() { return state().view->viewport().cell_pixels; }
    EditorSession session;
};

TEST_F(MapZoomKeys, ZoomKeepsTheCellUnderThePointerClampedToTheGrid) {
    struct Case {
        const char* what;
        int start_column, start_row, start_pixels;  // zoomed from here
        const char* script;
        int cell_pixels;                // after
        int origin_column, origin_row;  // after
    };
    const Case cases[] = {
        // At (300, 200) over cell (62, 58): at 12 pixels it is view cell (25, 16).
        {", zooms out about the pointer", 50, 50, 24, "move 300 200\nkey 0x332C\n", 12, 37, 42},
        {"Ctrl + wheel towards the user zooms out", 50, 50, 24, "move 300 200\nwheel 0 -1 ctrl\n", 12, 37, 42},
        {"two notches go two steps", 50, 50, 24, "move 300 200\nwheel 0 -2 ctrl\n", 6, 12, 25},
        {". zooms back in", 37, 42, 12, "move 300 200\nkey 0x342E\n", 24, 50, 50},
        {"Ctrl + wheel away zooms in", 37, 42, 12, "move 300 200\nwheel 0 1 ctrl\n", 24, 50, 50},
        // The pointer off the view: the centre (276, 264) keeps its cell (61, 61).
        {"with the pointer off the view, about the centre", 50, 50, 24, "move 700 300\nkey 0x332C\n", 12, 38, 39},
        // Cell (105, 50) at (12, 12) would need origin column 104: the grid stops it at 82.
        {"clamped at the grid's right edge", 105, 50, 24, "move 12 12\nkey 0x332C\n", 12, 82, 49},
        {"clamped at the top-left corner", 0, 0, 12, "move 551 527\nkey 0x332C\n", 6, 0, 0},
        {"no further out than 6", 10, 10, 6, "move 300 200\nkey 0x332C\n", 6, 10, 10},
        {"no further in than 24", 10, 10, 24, "move 300 200\nkey 0x342E\n", 24, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset(c.start_column, c.start_row);
        if (c.start_pixels != map_cell_pixels) {
            state().view->set_cell_pixels(c.start_pixels);
            state().map.set_view_size(state().view->viewport().columns, state().view->viewport().rows);
            state().map.set_view_origin(c.start_column + 1, c.start_row + 1);
        }
        const CellIndex current = state().map.current_cell();
        run(c.script);
        EXPECT_EQ(cell_pixels(), c.cell_pixels);
        const Viewport view = state().view->viewport();
        EXPECT_EQ(state().map.view_column_count(), view.columns) << "the model's view is the view's size";
        EXPECT_EQ(state().map.view_row_count(), view.rows);
        EXPECT_EQ(cell_column(state().map.view_origin()), c.origin_column);
        EXPECT_EQ(cell_row(state().map.view_origin()), c.origin_row);
        EXPECT_EQ(state().map.current_cell(), current) << "zooming makes no cell current";
    }
}

TEST_F(MapZoomKeys, ClicksScrollingAndTheMinimapWorkInTheZoomedCells) {
    struct Case {
        const char* what;
        std::string script;
        int origin_column, origin_row;    // after, from (40, 40) at 12 pixels a cell
        int current_column, current_row;  // -1: the current cell stays
    };
    const Case cases[] = {
        {"a click makes the cell under it current", "click 131 60\n", 40, 40, 50, 45},
        {"the view's last pixel is its last cell", "click 551 527\n", 40, 40, 85, 83},
        {"a cursor key scrolls one cell", "key 0x4DE0\n", 41, 40, -1, -1},
        {"a notch of the wheel as far as at full size: 6 cells", "wheel 0 1\n", 40, 34, -1, -1},
        {"a middle drag moves the map a cell per 12 pixels",
         "down 100 100 middle\nmove 111 100\nmove 136 125\nup 136 125 middle\n", 37, 38, -1, -1},
        // Cell (70, 70) at the centre of a 46 x 44 view: its origin is (47, 48).
        {"a minimap click centres the zoomed view",
         "click " + std::to_string(minimap_rect.left + 70) + " " + std::to_string(minimap_rect.top + 70) + "\n", 47, 48,
         -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset(40, 40);
        state().view->set_cell_pixels(12);
        state().map.set_view_size(46, 44);
        state().map.set_view_origin(41, 41);
        const CellIndex current = state().map.current_cell();
        run(c.script);
        EXPECT_EQ(cell_column(state().map.view_origin()), c.origin_column);
        EXPECT_EQ(cell_row(state().map.view_origin()), c.origin_row);
        EXPECT_EQ(state().map.current_cell(),
                  c.current_column < 0 ? current : cell_at(c.current_column, c.current_row));
    }
}

TEST(MapZoomMessage, SaysTheScaleAndTheCellSize) {
    EXPECT_EQ(zoom_message(24), "Zoom 1:1 (24 pixels a cell)");
    EXPECT_EQ(zoom_message(12), "Zoom 1:2 (12 pixels a cell)");
    EXPECT_EQ(zoom_message(6), "Zoom 1:4 (6 pixels a cell)");
}

}  // namespace
