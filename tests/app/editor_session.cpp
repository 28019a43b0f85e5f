/*
 * Starts the editor in two phases inside the test's process and feeds it events straight through
 * handle_event. The constructor moves the whole process into the data folder and leaves started
 * false at the first step that fails.
 */
#include "tests/app/editor_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "editor/app/main_loop.h"
#include "editor/app/startup.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

namespace fs = std::filesystem;

EditorSession::EditorSession(const std::string& scenario, const std::string& folder)
    : state(std::make_unique<EditorState>()) {
    const std::string& dir = folder.empty() ? demo_folder("app-test") : folder;
    if (chdir(dir.c_str()) != 0) return;
    std::string out;
    if (start_console_phase(*state, scenario, out).failed()) return;
    auto fake = std::make_unique<TestPlatform>();
    // The plain pointer is taken before the move: start_graphics_phase receives the platform
    // itself, and click and scripted tests still need to reach it.
    platform = fake.get();
    const ConsoleFailure graphics = start_graphics_phase(*state, out, std::move(fake));
    startup_text = out + graphics.text();
    started = !graphics.failed();
}

void EditorSession::click(int x, int y) {
    platform->move_mouse(x, y);
    Event e;
    e.what = event_mouse_down;
    e.message = mouse_left;
    e.modifiers = modifier_left_button;
    handle_event(*state, e);
}

void EditorSession::key(uint16_t key_code) {
    Event e;
    e.what = event_key_down;
    e.message = key_code;
    handle_event(*state, e);
}

void EditorSession::click_button(int index) {
    const Rect r = state->layout.buttons[index]->bounds();
    click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}
