// Map mode in the running editor: key a, the frame over the view in this
// mode only, a drag that the minimap and the message line follow, and the
// bounds and name saved as the game reads them and rendered with --bounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"
#include "editor/edit/map_mode.h"
#include "editor/ui/layout/screen_layout.h"
#include "tests/app/editor_session.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;

namespace {

namespace fs = std::filesystem;

constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_ctrl_z = 0x2C1A;
constexpr Rect whole_screen{0, 0, 800, 600};

void mouse(EditorSession& s, int what, int x, int y, uint32_t modifiers) {
    s.platform->move_mouse(x, y);
    Event e;
    e.what = what;
    e.message = mouse_left;
    e.modifiers = modifiers;
    handle_event(*s.state, e);
}

// A left drag from (x0, y0) to (x1, y1) with one motion between.
void drag(EditorSession& s, int x0, int y0, int x1, int y1) {
    mouse(s, event_mouse_down, x0, y0, modifier_left_button);
    mouse(s, event_mouse_move, (x0 + x1) / 2, (y0 + y1) / 2, modifier_left_button);
    mouse(s, event_mouse_move, x1, y1, modifier_left_button);
    mouse(s, event_mouse_up, x1, y1, 0);
}

// The view moved so that the bounds' top-left corner is three cells in
// from the view's, and that corner's screen pixel.
void show_top_left_corner(EditorState& state, int& x, int& y) {
    state.map.set_view_origin(state.map.x() - 2, state.map.y() - 2);
    state.view->draw_map_view();
    state.view->present_map_view();
    const Viewport view = state.view->viewport();
    x = view.column_left(state.map.x() - view.origin_column());
    y = view.row_top(state.map.y() - view.origin_row());
}

}  // namespace

TEST(MapModeSession, KeyAShowsTheFrameOnTheBoundsAndOtherModesLookAsBefore) {
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    EditorState& state = *s.state;
    int fx = 0, fy = 0;
    show_top_left_corner(state, fx, fy);
    const Surface before = state.screen->display();

    s.key(key_a);
    ASSERT_EQ(state.edit->edit_mode, mode_map);
    EXPECT_TRUE(state.view->bounds_frame());
    const Surface& shown = state.screen->display();
    const Rect view = state.view->viewport().pixel_rect();
    // In the view, only the frame's pixels differ: the bounds' top and left
    // lines from the corner to the view's edge, in colour 15.
    int differing = 0;
    for (int y = view.top; y < view.bottom; ++y)
        for (int x = view.left; x < view.right; ++x) {
            const bool on_frame = (y == fy && x >= fx) || (x == fx && y >= fy);
            if (on_frame) {
                ASSERT_EQ(shown.pixel(x, y), 15) << x << "," << y;
            } else if (shown.pixel(x, y) != before.pixel(x, y)) {
                ++differing;
            }
        }
    EXPECT_EQ(differing, 0) << "pixels off the frame changed";

    // A partial redraw keeps the frame.
    const std::vector<uint8_t> whole = pixels_of(state.screen->buffer(), view);
    state.view->draw_map_cells(CellRect{state.map.x() - 1, state.map.y() - 1, 3, 3});
    EXPECT_EQ(pixels_of(state.screen->buffer(), view), whole);

    // Back in Buildings mode the screen is the one before, byte for byte.
    s.key(key_b);
    EXPECT_FALSE(state.view->bounds_frame());
    EXPECT_EQ(pixels_of(state.screen->display(), whole_screen), pixels_of(before, whole_screen));
}

TEST(MapModeSession, TheMapButtonStandsAfterOverlayInTheSecondRow) {
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    const Button& overlay = *s.state->layout.buttons[first_mode_button + mode_overlay];
    const Button& map = *s.state->layout.buttons[first_mode_button + mode_map];
    EXPECT_EQ(map.label(), "Map");
    EXPECT_EQ(map.y(), overlay.y());
    EXPECT_EQ(map.x(), overlay.right() + 15);
    s.click_button(first_mode_button + mode_map);
    EXPECT_EQ(s.state->edit->edit_mode, mode_map);
}

TEST(MapModeSession, ADragMovesTheBoundsAndTheMinimapAndMessageFollow) {
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    EditorState& state = *s.state;
    int fx = 0, fy = 0;
    show_top_left_corner(state, fx, fy);
    s.key(key_a);
    const MapSettings start = state.map.settings();
    const int cell = state.view->viewport().cell_pixels;
    // The top-left corner two cells left and one up.
    drag(s, fx, fy, fx - 2 * cell, fy - cell);
    const MapSettings& now = state.map.settings();
    EXPECT_EQ(now.x, start.x - 2);
    EXPECT_EQ(now.y, start.y - 1);
    EXPECT_EQ(now.width, start.width + 2);
    EXPECT_EQ(now.height, start.height + 1);
    EXPECT_EQ(state.edit->history.size(), 1u);
    EXPECT_EQ(state.layout.value_boxes[map_boxes + 1]->label(), std::to_string(now.x));

    // The message line names the new bounds.
    const std::vector<uint8_t> shown = pixels_of(state.screen->display(), whole_screen);
    state.view->present_map_view();
    draw_message(state, "Map bounds " + std::to_string(now.x) + "," + std::to_string(now.y) + " " +
                            std::to_string(now.width) + " x " + std::to_string(now.height));
    EXPECT_EQ(pixels_of(state.screen->display(), whole_screen), shown);

    // The minimap on the screen is a fresh one's of the map as it is now:
    // the cells that joined the area and its outline.
    auto fresh_minimap = [&] {
        Minimap fresh(state.map, state.sprites, state.tiles.get());
        Surface picture(map_columns, map_rows);
        fresh.draw_into(picture, 0, 0);
        return pixels_of(picture, Rect{0, 0, map_columns, map_rows});
    };
    const Rect place = state.minimap->place();
    EXPECT_EQ(pixels_of(state.screen->display(), place), fresh_minimap());

    // Undo brings it all back.
    s.key(key_ctrl_z);
    EXPECT_EQ(state.map.settings(), start);
    EXPECT_EQ(pixels_of(state.screen->display(), place), fresh_minimap());
    EXPECT_EQ(state.layout.value_boxes[map_boxes + 1]->label(), std::to_string(start.x));
}

TEST(MapModeSession, SavedBoundsAndNameAreWhatTheGameReadsAndWhatRenderCuts) {
    const fs::path folder = fs::temp_directory_path() / ("vorlex-map-mode-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(demo_folder("app-test"), folder, fs::copy_options::recursive);
    MapSettings saved;
    {
        EditorSession s("scg01ea.ini", folder.string());
        ASSERT_TRUE(s.started) << s.startup_text;
        EditorState& state = *s.state;
        int fx = 0, fy = 0;
        show_top_left_corner(state, fx, fy);
        s.key(key_a);
        const int cell = state.view->viewport().cell_pixels;
        // The whole area three cells right and two down.
        drag(s, fx + 3 * cell + 5, fy + 3 * cell + 5, fx + 6 * cell + 5, fy + 5 * cell + 5);
        MapEdit name(state.map);
        name.settings().name = "New coast";
        commit(*state.edit, name);
        saved = state.map.settings();
        save_command(state);
        ASSERT_TRUE(state.edit->history.at_saved());
    }
    std::ifstream in(folder / "scg01ea.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<GameSection> sections = read_as_game(text.str());
    const GameSection* map = game_section(sections, "Map");
    const GameSection* basic = game_section(sections, "Basic");
    ASSERT_TRUE(map && basic);
    auto value = [](const GameSection* s, const std::string& key) {
        std::string found;
        for (const auto& [k, v] : s->entries)
            if (k == key) found = v;  // the game takes the last
        return found;
    };
    EXPECT_EQ(value(map, "X"), std::to_string(saved.x));
    EXPECT_EQ(value(map, "Y"), std::to_string(saved.y));
    EXPECT_EQ(value(map, "Width"), std::to_string(saved.width));
    EXPECT_EQ(value(map, "Height"), std::to_string(saved.height));
    EXPECT_EQ(value(basic, "Name"), "New coast");

    // --render --bounds cuts the picture to the saved bounds.
    const std::string png = (folder / "bounds.png").string();
    std::string out;
    const int status = run_command("cd '" + folder.string() + "' && " + VORLEX_PROGRAM + " --render '" + png +
                                       "' --bounds scg01ea.ini 2>&1",
                                   out);
    ASSERT_EQ(status, 0) << out;
    const StoredPng picture = read_stored_png(png);
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.width, saved.width * map_cell_pixels);
    EXPECT_EQ(picture.height, saved.height * map_cell_pixels);
    fs::remove_all(folder);
}
