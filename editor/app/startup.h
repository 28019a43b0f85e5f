#pragma once
// Start-up and shutdown of the editor.
#include <string>
#include <vector>

#include "editor/app/editor_state.h"

// How a start-up phase ended: exit_status 0 means go on; otherwise the lines
// (each with its line end) are printed and the editor ends with that status.
struct StartupResult {
    int exit_status = 0;
    std::string text;
    bool failed() const { return exit_status != 0; }
};

// The console phase: the documents, the model, the scenario and the layer
// files. Prints "Loading .ini file" on out.
StartupResult start_console_phase(EditorState& state, const std::string& scenario_path, std::string& out);

// The graphics phase: the display, the font, the bitmaps, the tiles, the view,
// the widgets, the first drawing. Prints "Loading graphics..." on out. On
// failure the display has been shut down already. The display is the one
// VORLEX_BACKEND names unless a platform is handed in.
StartupResult start_graphics_phase(EditorState& state, std::string& out,
                                   std::unique_ptr<Platform> platform = nullptr);

// The whole program: start-up, the main loop, shutdown. Answers the exit status.
int run_vorlex(int argc, char** argv);
