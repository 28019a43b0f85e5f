#pragma once
// The event queue and the mouse that every backend shares: the events of an
// event script come first, then the backend's own input. The headless
// backend has no input of its own, so after its script it reports
// event_script_ended; the SDL2 backend goes on with the window's events.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "editor/ui/platform/event_script.h"
#include "editor/ui/platform/platform.h"

namespace vorlex::ui {

class ScriptedPlatform : public Platform {
public:
    explicit ScriptedPlatform(std::vector<ScriptEvent> script = {});

    void mouse_position(int& x, int& y) const override {
        x = mouse_x_;
        y = mouse_y_;
    }
    void present() override {}
    void shutdown() override {}

    // Appends events to the script.
    void add_script(const std::vector<ScriptEvent>& events);
    // Script events not yet taken.
    size_t pending() const { return script_.size(); }

protected:
    // The script's next input event; "shot" lines on the way are taken with
    // take_shot. Once the script is used up, live_event answers.
    Event take_event() override;
    // What comes after the script: event_script_ended, every time.
    virtual Event live_event();
    // A "shot" line: writes the display as a PNG; a failure is reported on
    // standard error and the script goes on.
    virtual void take_shot(const std::string& path);

    // For a backend's own input: the mouse moves to (x, y), clamped to the
    // display, and buttons (mouse_left, mouse_right, mouse_middle bits) go
    // down or up.
    void move_mouse(int x, int y);
    void press(uint32_t button) { buttons_held_ |= button; }
    void release(uint32_t button) { buttons_held_ &= ~button; }
    // The modifiers of an event taken now: bit 0 while the left button is held.
    uint32_t modifiers() const { return (buttons_held_ & mouse_left) ? modifier_left_button : 0; }

private:
    std::deque<ScriptEvent> script_;
    int mouse_x_ = 0, mouse_y_ = 0;
    uint32_t buttons_held_ = 0;
};

}  // namespace vorlex::ui
