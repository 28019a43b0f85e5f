#pragma once
// The two backends behind open_platform, reachable directly for tests.
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/event_script.h"
#include "editor/ui/platform.h"

// No window: events come from script only; shutdown writes the display to
// screenshot_path (when not empty). When the script is used up, next_event
// writes the screenshot, prints "event script ended before Exit" on standard
// error and ends the process with status 3.
std::unique_ptr<Platform> open_headless_platform(std::vector<ScriptEvent> script, std::string screenshot_path);

// An SDL2 window titled title; the events of script come before the user's.
// Null with a reason when SDL cannot start or the backend was not built.
std::unique_ptr<Platform> open_sdl_platform(const std::string& title, std::vector<ScriptEvent> script,
                                            std::string& error);
