#pragma once
// The tests' one platform: the editor's scripted platform fed from
// event-script text, with no window behind it.
#include <functional>
#include <map>
#include <string>

#include "editor/ui/platform/scripted_platform.h"

using namespace vorlex::ui;

class TestPlatform : public ScriptedPlatform {
public:
    // What taking an event after the last script event means to the test.
    enum class WhenUsedUp {
        reports_end,  // event_script_ended, as the headless backend answers
        fails_test,   // the test fails too: it should have given every event
    };
    // Counts its shutdowns in *shutdowns when given a counter.
    explicit TestPlatform(WhenUsedUp when_used_up = WhenUsedUp::reports_end, int* shutdowns = nullptr)
        : when_used_up_(when_used_up), shutdowns_(shutdowns) {}

    // Appends the events of script text; a bad line fails the test.
    void add_script(const std::string& script);
    using ScriptedPlatform::add_script;
    // Puts the mouse at (x, y) without an event, as if it had moved there before.
    using ScriptedPlatform::move_mouse;

    void shutdown() override {
        if (shutdowns_) ++*shutdowns_;
    }

    // A "shot NAME" line runs the probe registered under NAME instead of
    // writing a picture, so a test can look at the screen while a modal loop
    // is open.
    std::map<std::string, std::function<void()>> probes;

protected:
    void take_shot(const std::string& name) override;
    // The end of the script, again and again; a loop that asks a hundred
    // times without ending aborts the program rather than hang the test.
    Event live_event() override;

private:
    WhenUsedUp when_used_up_;
    int* shutdowns_;
    int overrun_ = 0;
};
