#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "editor/app/main_loop.h"
#include "editor/ui/platform/key_codes.h"
#include "tests/app/editor_session.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;

namespace {

namespace fs = std::filesystem;

// The display's pixels of a rectangle, for comparing before and after.
const Rect whole_screen{0, 0, 800, 600};

class MainLoop : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.started) << session.startup_text; }
    EditorState& state() { return *session.state; }
    EditorSession session;
};

TEST_F(MainLoop, ClickInsideTheViewMakesThatCellCurrent) {
    struct Case {
        int x, y;
        bool inside;
        int column, row;  // viewport cell when inside
    };
    const Case cases[] = {
        {0, 0, true, 0, 0},      {551, 527, true, 22, 21}, {24, 47, true, 1, 1},
        {552, 527, false, 0, 0}, {551, 528, false, 0, 0},
    };
    for (const Case& c : cases) {
        state().map.set_current_cell(-1);
        session.click(c.x, c.y);
        const CellIndex origin = state().map.view_origin();
        const CellIndex expected = c.inside ? origin + c.row * 128 + c.column : -1;
        EXPECT_EQ(state().map.current_cell(), expected) << c.x << "," << c.y;
    }
}

TEST_F(MainLoop, ModeKeysSwitchOnlyToAnotherModeAndOnlyInLowerCase) {
    const std::vector<uint8_t> before = pixels_of(state().screen->display(), whole_screen);
    session.key(0x3062);  // b: already Buildings
    EXPECT_EQ(state().edit->edit_mode, mode_buildings);
    EXPECT_EQ(pixels_of(state().screen->display(), whole_screen), before) << "the window was redrawn";
    session.key(0x2F56);  // V
    EXPECT_EQ(state().edit->edit_mode, mode_buildings);
    session.key(0x2F76);  // v
    EXPECT_EQ(state().edit->edit_mode, mode_vehicles);
    session.key(0x1769);  // i
    EXPECT_EQ(state().edit->edit_mode, mode_infantry);
}

TEST_F(MainLoop, ModeButtonsSwitchAndTheCurrentOneDoesNothing) {
    const std::vector<uint8_t> before = pixels_of(state().screen->display(), whole_screen);
    session.click_button(first_mode_button + mode_buildings);
    EXPECT_EQ(pixels_of(state().screen->display(), whole_screen), before);
    for (int mode = edit_mode_count - 1; mode >= 0; --mode) {
        session.click_button(first_mode_button + mode);
        EXPECT_EQ(state().edit->edit_mode, mode);
    }
}

TEST_F(MainLoop, SwitchingToAShorterWindowRestoresTheScreenBeneathTheTallerOne) {
    // Infantry is the tallest window; from Base, switching back to Buildings
    // and then to Base must look the same as going to Base directly.
    session.key(0x2D78);  // x: Base
    const std::vector<uint8_t> base_direct = pixels_of(state().screen->display(), whole_screen);
    session.key(0x1769);  // i: Infantry
    session.key(0x2D78);  // x: Base
    EXPECT_EQ(pixels_of(state().screen->display(), whole_screen), base_direct);
}

TEST_F(MainLoop, ScrollingAtAnEdgeRedrawsNothing) {
    state().map.set_view_origin(0, 0);  // origin 0: top-left corner
    Surface& display = state().screen->display();
    // A mark on the view shows whether the view was presented again.
    const auto mark = [&] { fill_rect(display, Rect{10, 10, 12, 12}, 255); };
    const auto marked = [&] { return display.pixel(10, 10) == 255; };
    mark();
    session.key(0x47E0);  // Home: up and left, both at their edge
    session.key(0x48E0);  // Up
    session.key(0x4700);  // Home on the keypad
    EXPECT_EQ(state().map.view_origin(), 0);
    EXPECT_TRUE(marked()) << "the view was redrawn although it did not move";
    session.key(0x49E0);  // Page Up: up is blocked, right is not
    EXPECT_EQ(state().map.view_origin(), 1);
    EXPECT_FALSE(marked()) << "the view moved but was not presented";
}

TEST_F(MainLoop, ScrollingLeavesTheCurrentCell) {
    session.click(100, 100);
    const CellIndex cell = state().map.current_cell();
    session.key(0x4DE0);  // Right
    session.key(0x50E0);  // Down
    EXPECT_EQ(state().map.current_cell(), cell);
}

TEST_F(MainLoop, OnlyTheExitButtonEndsTheLoop) {
    Event release;
    release.what = event_mouse_up;
    EXPECT_TRUE(handle_event(state(), release));
    const Rect exit = state().layout.buttons[button_exit]->bounds();
    session.platform->move_mouse(exit.left, exit.top);
    Event right_click;
    right_click.what = event_mouse_down;
    right_click.message = mouse_right;
    EXPECT_TRUE(handle_event(state(), right_click));
    Event left_click = right_click;
    left_click.message = mouse_left;
    left_click.modifiers = modifier_left_button;
    EXPECT_FALSE(handle_event(state(), left_click));
    // The last column and row of the label are outside it.
    session.platform->move_mouse(exit.right, exit.top);
    EXPECT_TRUE(handle_event(state(), left_click));
}

TEST_F(MainLoop, F2AndTheSaveButtonWriteTheSameFileAndLeaveNoMessage) {
    const std::string path = state().scenario_path;
    const std::string original = read_text(path);
    session.key(0x3C00);
    const std::string by_key = read_text(path);
    session.click_button(button_save);
    const std::string by_button = read_text(path);
    EXPECT_EQ(by_key, by_button);
    EXPECT_NE(by_key.find("[STRUCTURES]\r\n"), std::string::npos);
    // "Writing File..." lay inside the map area, which now shows the view again.
    const Rect map_area = state().view->viewport().pixel_rect();
    EXPECT_EQ(pixels_of(state().screen->display(), map_area), pixels_of(state().screen->buffer(), map_area));
    // Put the demo scenario back for the other tests.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(original.data(), 1, original.size(), f);
    std::fclose(f);
}

TEST_F(MainLoop, AFailedSaveSaysSoAtTheTopLeft) {
    state().scenario_path = "no-such-folder/scg01ea.ini";
    session.key(0x3C00);
    EXPECT_FALSE(fs::exists("no-such-folder"));
    const Rect corner{0, 0, 200, 12};
    EXPECT_NE(pixels_of(state().screen->display(), corner), pixels_of(state().screen->buffer(), corner))
        << "no failure message was drawn";
    // The next drawing of the view removes it.
    session.click(300, 300);
    EXPECT_EQ(pixels_of(state().screen->display(), corner), pixels_of(state().screen->buffer(), corner));
}

TEST_F(MainLoop, ALayerTooIrregularToPackIsNotSavedAndNothingChanges) {
    // Bytes without repetition do not compress enough for the game to expand
    // them in place: the save is refused rather than written wrongly.
    unsigned v = 11;
    for (CellIndex cell = 8192; cell < map_cells; ++cell)
        state().map.set_overlay_at(cell, static_cast<uint8_t>((v = v * 1103515245u + 12345u) >> 23));
    const std::string scenario = read_text(state().scenario_path);
    const SaveResult result = save_scenario_and_layers(state(), 0);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "the [OverlayPack] layer cannot be packed for the game: chunk 2 is too irregular");
    EXPECT_EQ(read_text(state().scenario_path), scenario);
}

TEST(MainLoopEnd, ExitAWindowCloseAndTheScriptsEndEachEndTheLoopAndNothingIsDrawnAfter) {
    // The construction yard, then its Owner box: the houses list opens.
    const std::string open_owner_list = "click 252 36\nclick 681 101\n";
    // "shot last" keeps the screen as it is then; "shot close" closes the
    // window, and the key up after it, which nothing reacts to, is taken first.
    const std::string close = "shot close\nkeyup 0x50E0\n";
    struct Case {
        const char* name;
        std::string script;
        LoopEnd end;
    };
    const Case cases[] = {
        {"Exit", "key 0x4DE0\ndown 16 561\n", LoopEnd::exit},
        {"script used up", "key 0x4DE0\nshot last\n", LoopEnd::script_ended},
        {"window closed", "key 0x4DE0\nshot last\n" + close, LoopEnd::window_closed},
        {"script used up in a picker", open_owner_list + "shot last\n", LoopEnd::script_ended},
        {"window closed in a picker", open_owner_list + "shot last\n" + close, LoopEnd::window_closed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorSession session;
        ASSERT_TRUE(session.started) << session.startup_text;
        TestPlatform& platform = *session.platform;
        platform.add_script(c.script);
        Surface& display = session.state->screen->display();
        std::vector<uint8_t> last;
        platform.probes["last"] = [&] { last = pixels_of(display, whole_screen); };
        platform.probes["close"] = [&] {
            Event quit;
            quit.what = event_quit;
            platform.put_back(quit);
        };

        EXPECT_EQ(run_main_loop(*session.state), c.end);
        EXPECT_EQ(platform.pending(), 0u);
        // The loop decides nothing itself and draws nothing after the event that ended it.
        if (c.end != LoopEnd::exit) {
            EXPECT_EQ(pixels_of(display, whole_screen), last);
        }
    }
}

// Whether the top left of the screen shows a message over the map view.
bool shows_message(EditorState& state) {
    const Rect corner{0, 0, 200, 12};
    return pixels_of(state.screen->display(), corner) != pixels_of(state.screen->buffer(), corner);
}

bool has_temporary(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".vorlex-", 0) == 0) return true;
    return false;
}

constexpr uint16_t key_b = 0x3062;

TEST_F(MainLoop, AReadOnlyScenarioIsSavedOnlyByASecondF2RightAfterTheFirst) {
    const std::string path = state().scenario_path;
    const std::string original = read_text(path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    session.key(key_f2);
    EXPECT_TRUE(shows_message(state()));
    EXPECT_EQ(read_text(path), original);
    session.key(key_b);  // anything between forgets the refusal
    session.key(key_f2);
    EXPECT_EQ(read_text(path), original);
    session.key(key_f2);
    EXPECT_FALSE(shows_message(state()));
    EXPECT_NE(read_text(path), original);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_FALSE(has_temporary(fs::absolute(path).parent_path()));
}

TEST_F(MainLoop, ASaveOverTheFileSizeLimitFailsWithAMessageAndTheEditorGoesOn) {
    const std::string path = state().scenario_path;
    const std::string original = read_text(path);
    // In a child, so the limit binds nothing else; vorlex ignores SIGXFSZ so.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        Event f2;
        f2.what = event_key_down;
        f2.message = key_f2;
        const bool goes_on = handle_event(state(), f2);
        _exit(!goes_on ? 2 : !shows_message(state()) ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the editor stopped, 3: no message";
    EXPECT_EQ(read_text(path), original);
    EXPECT_FALSE(has_temporary(fs::absolute(path).parent_path()));
}

}  // namespace
