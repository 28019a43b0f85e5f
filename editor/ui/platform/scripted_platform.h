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
        x = input_.mouse_x;
        y = input_.mouse_y;
    }
    void present() override {}
    void shutdown() override {}
    // The seconds that "wait" lines let pass, plus the backend's own clock.
    double clock_seconds() const override { return waited_seconds_ + live_seconds(); }

    // Appends events to the script.
    void add_script(const std::vector<ScriptEvent>& events);
    // Script events not yet taken.
    size_t pending() const { return script_.size(); }

protected:
    // The script's next input event; "shot" lines on the way are taken with
    // take_shot. A "wait" line moves the clock on and answers an empty
    // event, so the application sees the time pass. Once the script is used
    // up, live_event answers.
    Event take_event() override;
    // What comes after the script: event_script_ended, every time.
    virtual Event live_event();
    // The backend's own clock in seconds; a headless backend has none, so
    // only the script's "wait" lines move its time.
    virtual double live_seconds() const { return 0; }
    // A "shot" line: writes the display as a PNG; a failure is reported on
    // standard error and the script goes on.
    virtual void take_shot(const std::string& path);

    // For a backend's own input: the mouse moves to (x, y), clamped to the
    // display, and buttons (mouse_left, mouse_right, mouse_middle bits) go
    // down or up.
    void move_mouse(int x, int y);
    void press(uint32_t button) { input_.buttons_held |= button; }
    void release(uint32_t button) { input_.buttons_held &= ~button; }
    // The keyboard's modifier keys as the backend reads them (modifier_shift, modifier_ctrl).
    void set_keys_held(uint32_t keys) { input_.keys_held = keys; }
    // The modifiers of an event taken now: the buttons and keys held.
    uint32_t modifiers() const { return modifiers_of(input_.buttons_held, input_.keys_held); }

private:
    std::deque<ScriptEvent> script_;
    ScriptInput input_;
    double waited_seconds_ = 0;
};

}  // namespace vorlex::ui
