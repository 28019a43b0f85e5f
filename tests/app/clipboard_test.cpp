// Area selection, copy, cut and paste in the running editor, within one
// scenario and from one scenario to another, through the clip file.
#include "editor/app/clipboard_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "editor/app/main_loop.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/platform/key_codes.h"
#include "tests/app/editor_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

using namespace vorlex::ui;
using namespace vorlex::app;
using namespace vorlex::scenario;

namespace {

constexpr uint16_t key_ctrl_c = 0x2E03, key_ctrl_x = 0x2D18, key_ctrl_v = 0x2F16, key_ctrl_z = 0x2C1A;

// The clip goes to a file of the test's own.
struct ClipFile {
    ClipFile() : path(dir.file("state/vorlex/clip.ini")) { setenv("VORLEX_CLIP", path.c_str(), 1); }
    ~ClipFile() { unsetenv("VORLEX_CLIP"); }
    TempDir dir;
    std::string path;
};

// The screen pixel in the middle of a visible cell.
void pixel_of(EditorState& state, CellIndex cell, int& x, int& y) {
    const Viewport view = state.view->viewport();
    x = view.column_left(cell_column(cell) - view.origin_column()) + view.cell_pixels / 2;
    y = view.row_top(cell_row(cell) - view.origin_row()) + view.cell_pixels / 2;
}

void mouse(EditorSession& s, int what, CellIndex cell, uint32_t modifiers) {
    int x = 0, y = 0;
    pixel_of(*s.state, cell, x, y);
    s.platform->move_mouse(x, y);
    Event e;
    e.what = what;
    e.message = mouse_left;
    e.modifiers = modifiers;
    handle_event(*s.state, e);
}

// Shift + left-drag from cell a to cell b.
void select(EditorSession& s, CellIndex a, CellIndex b) {
    mouse(s, event_mouse_down, a, modifier_left_button | modifier_shift);
    mouse(s, event_mouse_up, b, modifier_shift);
}

std::string saved_text(EditorState& state) {
    return ScenarioWriter(state.scenario_ini, state.config_ini, state.map, state.scenario, 0).text();
}

// The first cell holding a structure, with the view moved so that a block
// of 4 x 3 cells from it is in sight.
CellIndex busy_corner(EditorState& state) {
    for (CellIndex c = 0; c < map_cells; ++c) {
        if (state.map.structure_at(c) == -1 || cell_column(c) > 120 || cell_row(c) > 120) continue;
        state.map.set_view_origin_to_cell(c);
        return c;
    }
    return no_cell;
}

TEST(Clipboard, CopyAndPasteInTheSameScenarioThenUndo) {
    ClipFile clip;
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    EditorState& state = *s.state;
    const CellIndex from = busy_corner(state);
    ASSERT_NE(from, no_cell);
    const CellIndex to = from + 8;  // eight columns right, in view
    select(s, from, from + 3 + 2 * map_columns);
    ASSERT_TRUE(state.selection);
    EXPECT_EQ(*state.selection, (CellRect{cell_column(from), cell_row(from), 4, 3}));
    EXPECT_EQ(state.map.current_cell(), from);  // the press made the cell current
    s.key(key_ctrl_c);
    EXPECT_TRUE(file_exists(clip.path));

    const ScenarioMap before = state.map;
    const std::string saved_before = saved_text(state);
    mouse(s, event_mouse_down, to, modifier_left_button);  // a plain click: the selection goes
    EXPECT_FALSE(state.selection);
    s.key(key_ctrl_v);
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 4; ++dx) {
            const CellIndex a = from + dx + dy * map_columns, b = to + dx + dy * map_columns;
            CellContents want = before.contents(a);
            CellContents got = state.map.contents(b);
            want.waypoint = got.waypoint = -1;
            if (want.smudge.type != -1) want.smudge.cell = b;
            // Objects replace those of their kind; kinds the source lacks stay.
            if (want.structure.type != -1) {
                EXPECT_TRUE(got.structure == want.structure) << dx << "," << dy;
            }
            if (want.vehicle.type != -1) {
                EXPECT_TRUE(got.vehicle == want.vehicle) << dx << "," << dy;
            }
            if (want.terrain.type != -1) {
                EXPECT_TRUE(got.terrain == want.terrain) << dx << "," << dy;
            }
            EXPECT_EQ(state.map.template_at(b), before.template_at(a));
            EXPECT_EQ(state.map.icon_at(b), before.icon_at(a));
            EXPECT_EQ(state.map.overlay_at(b), before.overlay_at(a));
        }
    }
    EXPECT_NE(saved_text(state), saved_before);
    // One undo step takes the whole paste back.
    s.key(key_ctrl_z);
    EXPECT_EQ(saved_text(state), saved_before);
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_TRUE(state.map.contents(c) == before.contents(c)) << c;
}

TEST(Clipboard, CutClearsTheSelectionAsOneStep) {
    ClipFile clip;
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    EditorState& state = *s.state;
    const CellIndex from = busy_corner(state);
    ASSERT_NE(from, no_cell);
    const std::string saved_before = saved_text(state);
    const size_t steps = state.edit->history.size();
    select(s, from, from + 1 + map_columns);
    s.key(key_ctrl_x);
    EXPECT_EQ(state.edit->history.size(), steps + 1);
    for (CellIndex c : {from, from + 1, from + map_columns, from + 1 + map_columns}) {
        EXPECT_EQ(state.map.structure_at(c), -1);
        EXPECT_EQ(state.map.overlay_at(c), 255);
        EXPECT_EQ(state.map.template_at(c), 255);
        // The clear tile of the cell's place, as the game draws cleared ground.
        EXPECT_EQ(state.map.icon_at(c), (cell_column(c) & 3) + 4 * (cell_row(c) & 3));
    }
    s.key(key_ctrl_z);
    EXPECT_EQ(saved_text(state), saved_before);
}

TEST(Clipboard, AClipReachesAnotherScenarioAndEdgesAreLeftOut) {
    ClipFile clip;
    CellRect copied;
    {
        EditorSession first;
        ASSERT_TRUE(first.started) << first.startup_text;
        const CellIndex from = busy_corner(*first.state);
        select(first, from, from + 2 + map_columns);
        copied = *first.state->selection;
        first.key(key_ctrl_c);
    }
    // The snow scenario: another theater and other triggers.
    EditorSession second("scs01ea.ini");
    ASSERT_TRUE(second.started) << second.startup_text;
    EditorState& state = *second.state;
    const CellIndex corner = cell_at(126, 127);
    state.map.set_view_origin_to_cell(corner);
    mouse(second, event_mouse_down, corner, modifier_left_button);
    ASSERT_EQ(state.map.current_cell(), corner);
    const size_t steps = state.edit->history.size();
    const ScenarioMap before = state.map;
    second.key(key_ctrl_v);
    EXPECT_EQ(state.edit->history.size(), steps + 1);
    EXPECT_EQ(copied.width, 3);
    EXPECT_NE(state.map.structure_at(corner), -1);  // the copied corner's structure
    // Only two of the three columns and one of the two rows fit: the step
    // touches those cells alone, and nothing wrapped round to the first rows.
    const MapChange& step = *state.edit->history.undo();
    for (const LayerDelta& d : step.layers) EXPECT_TRUE(d.cell == corner || d.cell == corner + 1) << d.cell;
    for (const CellDelta& d : step.cells) EXPECT_TRUE(d.cell == corner || d.cell == corner + 1) << d.cell;
    state.edit->history.redo();
    for (CellIndex c = 0; c < 2 * map_columns; ++c) ASSERT_TRUE(state.map.contents(c) == before.contents(c)) << c;
}

// The first cell with a template of its own (not clear ground), with the
// view moved so that a block of cells from it is in sight.
CellIndex first_template(EditorState& state) {
    for (CellIndex c = 0; c < map_cells; ++c) {
        const uint16_t t = state.map.template_at(c);
        if (t == 0xFFFF || t == 0x00FF || t == 0 || cell_column(c) > 100 || cell_row(c) > 100) continue;
        state.map.set_view_origin_to_cell(c);
        return c;
    }
    return no_cell;
}

// Whether text stands on the message line: drawn again over it, it
// changes no pixel.
bool message_shown(EditorState& state, const std::string& text, int line = 0) {
    Surface again = state.screen->display();
    state.font.draw(again, message_x, message_y + line * state.font.height(), text, message_colour);
    return again.pixels() == state.screen->display().pixels();
}

TEST(Clipboard, PastedCellsKeepTheirGroundWhereTheTheaterLacksTheTemplate) {
    ClipFile clip;
    constexpr int width = 16, height = 12;
    ScenarioMap source;
    CellIndex from = no_cell;
    {
        EditorSession first;
        ASSERT_TRUE(first.started) << first.startup_text;
        from = first_template(*first.state);
        ASSERT_NE(from, no_cell);
        select(first, from, from + (width - 1) + (height - 1) * map_columns);
        first.key(key_ctrl_c);
        source = first.state->map;
    }
    // The interior scenario: its theater has none of the temperate roads
    // and shores.
    EditorSession second("sci01ea.ini");
    ASSERT_TRUE(second.started) << second.startup_text;
    EditorState& state = *second.state;
    ASSERT_TRUE(state.tiles);
    const std::vector<uint16_t>& mapped = state.tiles->template_numbers();
    const CellIndex at = cell_at(10, 10);
    state.map.set_view_origin_to_cell(at);
    mouse(second, event_mouse_down, at, modifier_left_button);
    const ScenarioMap before = state.map;
    const size_t steps = state.edit->history.size();
    second.key(key_ctrl_v);
    EXPECT_EQ(state.edit->history.size(), steps + 1);

    int kept = 0;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const CellIndex a = from + dx + dy * map_columns, b = at + dx + dy * map_columns;
            const uint16_t t = source.template_at(a);
            const bool known =
                t == 0xFFFF || t == 0x00FF || t == 0 || std::find(mapped.begin(), mapped.end(), t) != mapped.end();
            kept += known ? 0 : 1;
            const ScenarioMap& ground = known ? source : before;
            const CellIndex ground_cell = known ? a : b;
            EXPECT_EQ(state.map.template_at(b), ground.template_at(ground_cell)) << dx << "," << dy;
            EXPECT_EQ(state.map.icon_at(b), ground.icon_at(ground_cell)) << dx << "," << dy;
            EXPECT_EQ(state.map.overlay_at(b), source.overlay_at(a)) << dx << "," << dy;
        }
    }
    ASSERT_GT(kept, 0) << "the block has no template the interior lacks";
    EXPECT_TRUE(message_shown(state, paste_kept_terrain_message(kept)));
    EXPECT_FALSE(message_shown(state, paste_kept_terrain_message(kept + 1)));

    // Pasted where it came from, nothing is kept and nothing is said.
    EditorSession third;
    ASSERT_TRUE(third.started) << third.startup_text;
    third.state->map.set_view_origin_to_cell(from);
    mouse(third, event_mouse_down, from, modifier_left_button);
    third.key(key_ctrl_v);
    for (int k = 1; k <= width * height; ++k)
        ASSERT_FALSE(message_shown(*third.state, paste_kept_terrain_message(k))) << k;
}

TEST(Clipboard, ADamagedClipPastesNothing) {
    ClipFile clip;
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    write_file(clip.path, std::string("[Clip]\nWidth=2\nHeight=2\n[ClipLayers]\nTemplate=AAAA\n"));
    const ScenarioMap before = s.state->map;
    const size_t steps = s.state->edit->history.size();
    s.key(key_ctrl_v);
    EXPECT_EQ(s.state->edit->history.size(), steps);
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_TRUE(s.state->map.contents(c) == before.contents(c)) << c;
}

TEST(Clipboard, AShiftClickSelectsOneCellAndEscLetsItGo) {
    ClipFile clip;
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    const CellIndex cell = s.state->map.view_origin() + 5 + 4 * map_columns;
    select(s, cell, cell);
    ASSERT_TRUE(s.state->selection);
    EXPECT_EQ(*s.state->selection, (CellRect{cell_column(cell), cell_row(cell), 1, 1}));
    // The outline is drawn in colour 15 round the cell.
    int x = 0, y = 0;
    pixel_of(*s.state, cell, x, y);
    EXPECT_EQ(s.state->screen->display().pixel(x, y - 12), 15);
    s.key(key_escape);
    EXPECT_FALSE(s.state->selection);
    s.key(key_ctrl_c);  // nothing selected: nothing copied
    EXPECT_FALSE(file_exists(clip.path));
}

}  // namespace
