/*
 * Plays a fixed list of script entries as the editor's input. Each next_event call moves on
 * through the list, writing a picture for every shot entry it passes, and returns at the first
 * entry of another kind. When the list runs out, the final screenshot is written and the process
 * ends with status 3.
 */
#include <cstdio>
#include <cstdlib>

#include "editor/ui/platform_backends.h"

namespace {

// Runs the editor without a window, from an event script, so tests can
// drive it and look at what it drew.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(std::vector<ScriptEvent> script, std::string screenshot_path)
        : script_(std::move(script)), screenshot_path_(std::move(screenshot_path)) {}

    Event next_event() override {
        while (next_ < script_.size()) {
            // The index advances before the entry is handled, so shots are used up too: with a
            // shot then a key, one call leaves next_ at 2.
            const ScriptEvent& e = script_[next_++];
            if (e.kind == ScriptEvent::Kind::shot) {
                write_shot(e.shot_path);
                continue;
            }
            return deliver_script_event(e, mouse_x_, mouse_y_, buttons_held_);
        }
        // Nothing will ever come: end rather than let a test wait forever.
        shutdown();
        std::fputs("event script ended before Exit\n", stderr);
        std::fflush(stdout);
        // std::exit does not destroy the callers' local objects, so the final screenshot has to be
        // written before this.
        std::exit(3);
    }

    void mouse_position(int& x, int& y) const override {
        x = mouse_x_;
        y = mouse_y_;
    }

    void present() override { display_.clear_changed(); }

    void shutdown() override {
        if (shut_down_) return;
        // A repeated call must not overwrite the final picture.
        shut_down_ = true;
        if (!screenshot_path_.empty()) write_shot(screenshot_path_);
    }

private:
    void write_shot(const std::string& path) const {
        std::string error;
        // A failed write is only reported; the script carries on.
        if (!write_png(path, error)) std::fprintf(stderr, "screenshot not written: %s\n", error.c_str());
    }

    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    std::string screenshot_path_;
    int mouse_x_ = 0, mouse_y_ = 0;
    uint32_t buttons_held_ = 0;
    bool shut_down_ = false;
};

}  // namespace

std::unique_ptr<Platform> open_headless_platform(std::vector<ScriptEvent> script, std::string screenshot_path) {
    return std::make_unique<HeadlessPlatform>(std::move(script), std::move(screenshot_path));
}
