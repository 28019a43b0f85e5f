#pragma once
// Start-up and shutdown of the editor.
#include <string>
#include <vector>

#include "core/console_failure.h"
#include "editor/app/editor_state.h"

namespace vorlex::app {

using namespace core;

// The console phase: the documents, the model, the scenario and the layer
// files. Prints "Loading .ini file" on out.
ConsoleFailure start_console_phase(EditorState& state, const std::string& scenario_path, std::string& out);

// The graphics phase: the display, the font, the bitmaps, the tiles, the view,
// the widgets, the first drawing. Prints "Loading graphics..." on out. On
// failure the display has been shut down already. The display is the one
// VORLEX_BACKEND names unless a platform is handed in.
ConsoleFailure start_graphics_phase(EditorState& state, std::string& out, std::unique_ptr<Platform> platform = nullptr);

// The whole program: start-up, the main loop, shutdown. Answers the exit status.
int run_vorlex(int argc, char** argv);

}  // namespace vorlex::app
