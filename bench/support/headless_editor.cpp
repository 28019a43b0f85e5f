/*
 * Moves the process into the demo folder, then sets its environment, then runs the console and
 * graphics phases on one state.
 */
#include "bench/support/headless_editor.h"

#include <unistd.h>

#include <cstdlib>

#include "editor/app/startup.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

std::unique_ptr<EditorState> start_headless_editor(const std::string& folder_name, std::string& error) {
    if (chdir(demo_folder(folder_name).c_str()) != 0) {
        error = "no demo folder";
        return nullptr;
    }
    // Like the working folder, these settings are process-wide and outlast this call.
    setenv("VORLEX_BACKEND", "headless", 1);
    unsetenv("VORLEX_EVENTS");
    unsetenv("VORLEX_SCREENSHOT");
    auto state = std::make_unique<EditorState>();
    std::string out;
    // A failed console phase short-circuits the test, so the graphics phase is not run after it.
    if (start_console_phase(*state, "scg01ea.ini", out).failed() || start_graphics_phase(*state, out).failed()) {
        error = "start-up failed";
        return nullptr;
    }
    return state;
}
