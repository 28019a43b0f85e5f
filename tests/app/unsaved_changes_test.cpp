// Undo and redo in the running editor, the modified mark in the window title
// and the warning that keeps the first Exit or window close from discarding
// unsaved edits.
#include "editor/app/unsaved_changes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/app/autosave.h"
#include "editor/app/main_loop.h"
#include "editor/edit/undo.h"
#include "editor/scenario/logic_references.h"
#include "tests/app/editor_session.h"
#include "tests/support/test_files.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;
using namespace vorlex::scenario;

namespace {

const Rect message_corner{0, 0, 400, 16};

// Whether the display shows exactly the warning over the map view at the top left.
bool shows_warning(EditorState& state) {
    Surface expected(display_width, display_height);
    blit(state.screen->buffer(), Rect{0, 0, display_width, display_height}, expected, 0, 0);
    state.font.draw(expected, 0, 0, unsaved_exit_warning, 15);
    return pixels_of(state.screen->display(), message_corner) == pixels_of(expected, message_corner);
}
bool shows_map_only(EditorState& state) {
    return pixels_of(state.screen->display(), message_corner) == pixels_of(state.screen->buffer(), message_corner);
}

// A scenario file that a test may save, put back as it was afterwards;
// writable meanwhile, whatever an earlier test left.
class KeptFile {
public:
    explicit KeptFile(std::string path) : path_(std::move(path)), text_(read_text(path_)) {
        struct stat st {};
        if (stat(path_.c_str(), &st) == 0) mode_ = st.st_mode & 07777;
        chmod(path_.c_str(), 0644);
    }
    ~KeptFile() {
        if (FILE* f = std::fopen(path_.c_str(), "wb")) {
            std::fwrite(text_.data(), 1, text_.size(), f);
            std::fclose(f);
        }
        chmod(path_.c_str(), mode_);
    }

private:
    std::string path_, text_;
    mode_t mode_ = 0644;
};

// A view cell that holds nothing at all, and the click that makes it current.
CellIndex empty_cell(const EditorState& state, int& x, int& y) {
    const Viewport view = state.view->viewport();
    for (int row = 0; row < view.rows; ++row) {
        for (int column = 0; column < view.columns; ++column) {
            const CellIndex c = view.cell_of(column, row);
            if (state.map.contents(c) == CellContents{}) {
                x = view.column_left(column) + 12;
                y = view.row_top(row) + 12;
                return c;
            }
        }
    }
    ADD_FAILURE() << "no empty cell in view";
    return no_cell;
}
std::string place_on_empty_cell(const EditorState& state) {
    int x = 0, y = 0;
    empty_cell(state, x, y);
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nkey 0x52E0\n";
}

const std::string exit_click = "click 16 561  # Exit\n";
// The probe "close" puts a window close back; the key up after it, which
// nothing reacts to, is taken first.
const std::string window_close = "shot close\nkeyup 0x50E0\n";
const std::string key_b = "key 0x3062\n";  // a command that changes nothing in Buildings mode
const std::string undo = "key 0x2C1A\n";
const std::string f2 = "key 0x3C00\n";
// Comes after every script, so that what is left of it shows where the loop ended.
const std::string last_line = "move 1 1\n";

struct Session {
    Session() {
        EXPECT_TRUE(session.started) << session.startup_text;
        session.platform->probes["close"] = [this] {
            Event quit;
            quit.what = event_quit;
            session.platform->put_back(quit);
        };
    }
    EditorState& state() { return *session.state; }
    EditorSession session;
};

TEST(ExitGuard, ExitAndCloseEndAtOnceOnlyWithNothingUnsavedOrRightAfterTheWarning) {
    struct Case {
        const char* name;
        bool edit;
        std::string script;
        LoopEnd end;
        size_t left;         // script events not taken: 0 when it ran out
        bool warning_shown;  // on the screen when the loop ended
    };
    // The release of the Exit click and the last line; the last line alone after a close.
    const size_t after_exit = 2, after_close = 1;
    const Case cases[] = {
        {"nothing unsaved", false, exit_click, LoopEnd::exit, after_exit, false},
        {"nothing unsaved, closed", false, window_close, LoopEnd::window_closed, after_close, false},
        {"an edit", true, exit_click, LoopEnd::script_ended, 0, true},
        {"an edit, Exit twice", true, exit_click + exit_click, LoopEnd::exit, after_exit, true},
        {"a key between", true, exit_click + key_b + exit_click, LoopEnd::script_ended, 0, true},
        {"a key between, then Exit twice", true, exit_click + key_b + exit_click + exit_click, LoopEnd::exit,
         after_exit, true},
        {"a key takes the warning away", true, exit_click + key_b, LoopEnd::script_ended, 0, false},
        {"a click between", true, exit_click + "click 300 300\n" + exit_click, LoopEnd::script_ended, 0, true},
        {"a mouse move is no command", true, exit_click + "move 300 300\n" + exit_click, LoopEnd::exit, after_exit,
         true},
        {"undone back to the file", true, exit_click + undo + exit_click, LoopEnd::exit, after_exit, false},
        {"saved", true, f2 + exit_click, LoopEnd::exit, after_exit, false},
        {"closed", true, window_close, LoopEnd::script_ended, 0, true},
        {"closed twice", true, window_close + window_close, LoopEnd::window_closed, after_close, true},
        {"Exit, then closed", true, exit_click + window_close, LoopEnd::window_closed, after_close, true},
        {"closed, then Exit", true, window_close + exit_click, LoopEnd::exit, after_exit, true},
        {"closed, a key, closed", true, window_close + key_b + window_close, LoopEnd::script_ended, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        KeptFile kept(s.state().scenario_path);
        std::string script = c.edit ? place_on_empty_cell(s.state()) : "";
        s.session.platform->add_script(script + c.script + last_line);
        EXPECT_EQ(run_main_loop(s.state()), c.end);
        EXPECT_EQ(s.session.platform->pending(), c.left);
        EXPECT_EQ(shows_warning(s.state()), c.warning_shown);
        if (!c.warning_shown) {
            EXPECT_TRUE(shows_map_only(s.state()));
        }
    }
}

TEST(ModifiedMark, TheTitleIsMarkedWhileTheMapDiffersFromTheFileAsLoadedOrSaved) {
    Session s;
    KeptFile kept(s.state().scenario_path);
    std::vector<std::string> titles;
    s.session.platform->probes["title"] = [&] { titles.push_back(s.session.platform->title()); };
    const std::string title = "shot title\n";
    const std::string script = title + place_on_empty_cell(s.state()) + title + undo + title + "key 0x1519\n" + title +
                               f2 + title + undo + title + f2 + title + exit_click;
    s.session.platform->add_script(script);
    EXPECT_EQ(run_main_loop(s.state()), LoopEnd::exit);
    const std::string name = "vorlex - scg01ea.ini";
    const std::vector<std::string> expected = {
        name,        // as loaded
        name + "*",  // placed
        name,        // undone
        name + "*",  // redone
        name,        // saved
        name + "*",  // undone past the save
        name,        // saved again
    };
    EXPECT_EQ(titles, expected);
}

// A change to the logic alone (the briefing) marks the title, is autosaved,
// and comes back with the autosave's restore.
TEST(ModifiedMark, ALogicOnlyChangeIsMarkedAutosavedAndRestored) {
    EditorSession s;
    ASSERT_TRUE(s.started) << s.startup_text;
    EditorState& state = *s.state;
    const std::string text = "Take the bridge.@Hold it.";
    const std::string loaded = state.map.logic().briefing.text();
    EXPECT_TRUE(commit(*state.edit, [&] {
        MapEdit edit(state.map);
        edit.add_logic(set_briefing(state.map.logic(), text).change);
        return edit;
    }()));
    EXPECT_TRUE(has_unsaved_changes(state));
    EXPECT_EQ(window_title(state).back(), '*');

    const std::string autosave = autosave_path(state.scenario_path);
    state.autosave.interval_seconds = 1;
    state.autosave.last_seconds = -1e9;
    autosave_tick(state);
    ASSERT_NE(read_text(autosave).find("Take the bridge"), std::string::npos) << "the autosave holds the briefing";

    undo_change(*state.edit);
    EXPECT_EQ(state.map.logic().briefing.text(), loaded);
    state.autosave.offered = true;
    restore_autosave(state);
    EXPECT_EQ(state.map.logic().briefing.text(), text) << "restored";
    EXPECT_EQ(window_title(state).back(), '*');
    std::remove(autosave.c_str());
}

class Undo : public testing::Test {
protected:
    EditorState& state() { return s.state(); }
    // Runs script lines through the main loop until they are used up.
    void run(const std::string& script) {
        s.session.platform->add_script(script);
        EXPECT_EQ(run_main_loop(state()), LoopEnd::script_ended);
    }
    Session s;
};

// Edits that change nothing leave the history as it was.
TEST_F(Undo, AChangeThatChangesNothingAddsNoStep) {
    const std::string box_0 = "click 681 71\n", box_2 = "click 681 131\n";
    struct Case {
        const char* name;
        std::string setup, edit;
    };
    const Case cases[] = {
        {"placing where the same object stands", "key 0x52E0\n", "key 0x52E0\n"},
        {"deleting where nothing stands", "", "key 0x53E0\n"},
        {"a picker left with Esc", "key 0x52E0\n", box_0 + "key 0x48E0\nkey 0x011B\n"},
        {"a picker left on the same entry", "key 0x52E0\n", box_0 + "key 0x1C0D\n"},
        {"the number field left on the same number", "key 0x52E0\n", box_2 + "key 0x1C0D\n"},
        {"a waypoint given its own number", "key 0x1177\nkey 0x52E0\n", box_0 + "key 0x1C0D\n"},
        {"undo with nothing to undo", "", undo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session fresh;
        EditorState& st = fresh.state();
        int x = 0, y = 0;
        empty_cell(st, x, y);
        fresh.session.platform->add_script("click " + std::to_string(x) + " " + std::to_string(y) + "\n" + c.setup);
        EXPECT_EQ(run_main_loop(st), LoopEnd::script_ended);
        const size_t steps = st.edit->history.size(), done = st.edit->history.done();
        fresh.session.platform->add_script(c.edit);
        EXPECT_EQ(run_main_loop(st), LoopEnd::script_ended);
        EXPECT_EQ(st.edit->history.size(), steps);
        EXPECT_EQ(st.edit->history.done(), done);
    }
}

TEST_F(Undo, DoesNothingInsideAnOpenPicker) {
    int x = 0, y = 0;
    const CellIndex c = empty_cell(state(), x, y);
    // The houses list of the new building: Ctrl+Z, Ctrl+Y, then Esc.
    run(place_on_empty_cell(state()) + "click 681 101\n" + undo + "key 0x1519\nkey 0x011B\n");
    EXPECT_NE(state().map.contents(c).structure.type, -1);
    EXPECT_EQ(state().edit->history.done(), 1u);
    run(undo);
    EXPECT_EQ(state().map.contents(c).structure.type, -1);
}

TEST_F(Undo, WorksWithoutACurrentCellAndRedrawsTheView) {
    int x = 0, y = 0;
    const CellIndex c = empty_cell(state(), x, y);
    run(place_on_empty_cell(state()));
    const CellContents placed = state().map.contents(c);
    state().map.set_current_cell(no_cell);
    run(undo);
    EXPECT_TRUE(state().map.contents(c) == CellContents{});
    const Rect map_area = state().view->viewport().pixel_rect();
    const std::vector<uint8_t> undone = pixels_of(state().screen->display(), map_area);
    EXPECT_EQ(undone, pixels_of(state().screen->buffer(), map_area));
    run("key 0x1519\n");
    EXPECT_TRUE(state().map.contents(c) == placed);
    EXPECT_NE(pixels_of(state().screen->display(), map_area), undone) << "the view was not redrawn";
}

// The view goes to a step out of sight, and stays put for one in sight.
TEST_F(Undo, BringsTheChangeIntoView) {
    int x = 0, y = 0;
    const CellIndex c = empty_cell(state(), x, y);
    run(place_on_empty_cell(state()));
    const CellIndex origin = state().map.view_origin();
    run(undo);
    EXPECT_EQ(state().map.view_origin(), origin);
    state().map.set_view_origin(100, 100);
    run("key 0x1519\n");
    int column = 0, row = 0;
    EXPECT_TRUE(state().view->viewport().shows(c, column, row));
    EXPECT_EQ(state().map.view_origin(), (cell_row(c) - 1) * map_columns + cell_column(c) - 1);
    state().map.set_view_origin(100, 100);
    const CellIndex away = state().map.view_origin();
    // Ctrl+Shift+Z redoes, and nothing is left to redo: the view stays.
    run("key 0x2A00\nkey 0x2C1A\nkeyup 0x2A00\n");
    EXPECT_EQ(state().map.view_origin(), away);
    EXPECT_NE(state().map.contents(c).structure.type, -1);
}

// A change of the layers of many cells, as a paint stroke makes, is one step.
TEST_F(Undo, RestoresTheLayersOfEveryCellOfAStrokeInOneStep) {
    const ScenarioMap before = state().map;
    MapEdit stroke(state().map);
    for (CellIndex c = 5000; c < 5500; ++c) {
        LayerCell& layers = stroke.layers(c);
        layers.template_number = static_cast<uint16_t>(c % 7);
        layers.icon = static_cast<uint8_t>(c % 5);
        layers.overlay = static_cast<uint8_t>(c % 11);
        layers.land_char = static_cast<uint8_t>(c % 3);
    }
    ASSERT_TRUE(commit(*state().edit, stroke));
    const ScenarioMap after = state().map;
    run(undo);
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_TRUE(layer_cell(state().map, c) == layer_cell(before, c)) << c;
    run("key 0x1519\n");
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_TRUE(layer_cell(state().map, c) == layer_cell(after, c)) << c;
    EXPECT_EQ(state().edit->history.size(), 1u);
}

}  // namespace
