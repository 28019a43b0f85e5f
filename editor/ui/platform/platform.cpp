/*
 * Chooses and opens a display backend from environment variables, and gives every backend the same
 * one-event put-back slot and PNG writing. open_platform checks the backend name first, then loads
 * the event script, so a bad script stops either backend before it opens.
 */
#include "editor/ui/platform/platform.h"

#include <cstdlib>

#include "editor/ui/gfx/png_file.h"
#include "editor/ui/platform/platform_backends.h"

namespace vorlex::ui {

Event Platform::next_event() {
    if (!put_back_) return take_event();
    // Copied before the reset, which destroys the stored event. There is one slot, so a second
    // put_back before this call replaces the first.
    const Event event = *put_back_;
    put_back_.reset();
    return event;
}

bool Platform::write_png(const std::string& path, std::string& error) const {
    return write_png_file(display_, path, error);
}

#if !VORLEX_HAVE_SDL2
std::unique_ptr<Platform> open_sdl_platform(const std::string&, std::vector<ScriptEvent>, std::string& error) {
    error = "this build has no SDL2 window; set VORLEX_BACKEND=headless";
    return nullptr;
}
#endif

std::unique_ptr<Platform> open_platform(const std::string& title, std::string& error) {
    const char* backend_variable = std::getenv("VORLEX_BACKEND");
    // getenv answers null for an unset variable, which std::string cannot be built from; the empty
    // name selects SDL below.
    const std::string backend = backend_variable ? backend_variable : "";
    if (backend != "" && backend != "sdl" && backend != "headless") {
        error = "unknown VORLEX_BACKEND '" + backend + "' (sdl or headless)";
        return nullptr;
    }
    std::vector<ScriptEvent> script;
    if (!load_event_script_from_environment(script, error)) return nullptr;
    if (backend == "headless") {
        const char* screenshot = std::getenv("VORLEX_SCREENSHOT");
        std::unique_ptr<Platform> headless = open_headless_platform(std::move(script), screenshot ? screenshot : "");
        headless->set_title(title);
        return headless;
    }
    return open_sdl_platform(title, std::move(script), error);
}

}  // namespace vorlex::ui
