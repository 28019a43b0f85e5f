#pragma once
// The two backends behind open_platform, reachable directly for tests.
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/platform/event_script.h"
#include "editor/ui/platform/platform.h"

namespace vorlex::ui {

// No window: events come from script only, and once it is used up every
// next_event answers event_script_ended. Shutdown writes the display to
// screenshot_path (when not empty).
std::unique_ptr<Platform> open_headless_platform(std::vector<ScriptEvent> script, std::string screenshot_path);

// An SDL2 window titled title; the events of script come before the user's.
// Closing the window gives event_quit.
// Null with a reason when SDL cannot start or the backend was not built.
std::unique_ptr<Platform> open_sdl_platform(const std::string& title, std::vector<ScriptEvent> script,
                                            std::string& error);

}  // namespace vorlex::ui
