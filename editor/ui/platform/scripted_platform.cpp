/*
 * Feeds script events to the application one at a time, then hands over to the backend's own
 * input. The queue is looked at on each call, so events added after the script ran out are still
 * delivered.
 */
#include "editor/ui/platform/scripted_platform.h"

#include <cstdio>

namespace vorlex::ui {

ScriptedPlatform::ScriptedPlatform(std::vector<ScriptEvent> script) : script_(script.begin(), script.end()) {}

void ScriptedPlatform::add_script(const std::vector<ScriptEvent>& events) {
    script_.insert(script_.end(), events.begin(), events.end());
}

Event ScriptedPlatform::take_event() {
    while (!script_.empty()) {
        const ScriptEvent e = script_.front();
        script_.pop_front();
        if (e.kind == ScriptEvent::Kind::shot) {
            // Runs when the application asks for its next event, so the picture shows the display
            // as drawn up to then.
            take_shot(e.shot_path);
            continue;
        }
        if (e.kind == ScriptEvent::Kind::wait) {
            waited_seconds_ += e.seconds;
            return Event{};
        }
        return deliver_script_event(e, input_);
    }
    return live_event();
}

Event ScriptedPlatform::live_event() {
    Event ended;
    ended.what = event_script_ended;
    return ended;
}

void ScriptedPlatform::take_shot(const std::string& path) {
    std::string error;
    if (!write_png(path, error)) std::fprintf(stderr, "screenshot not written: %s\n", error.c_str());
}

void ScriptedPlatform::move_mouse(int x, int y) {
    // Keeps the position a valid pixel: -5 becomes 0 and 800 becomes 799. Script positions bypass
    // this, as the parser has already bounded them.
    input_.mouse_x = x < 0 ? 0 : x >= display_width ? display_width - 1 : x;
    input_.mouse_y = y < 0 ? 0 : y >= display_height ? display_height - 1 : y;
}

}  // namespace vorlex::ui
