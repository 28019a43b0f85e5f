#include "editor/ui/platform/platform_backends.h"
#include "editor/ui/platform/scripted_platform.h"

namespace vorlex::ui {

namespace {

// Runs the editor without a window, from an event script, so tests can
// drive it and look at what it drew.
class HeadlessPlatform : public ScriptedPlatform {
public:
    HeadlessPlatform(std::vector<ScriptEvent> script, std::string screenshot_path)
        : ScriptedPlatform(std::move(script)), screenshot_path_(std::move(screenshot_path)) {}

    void present() override { display_.clear_changed(); }

    void shutdown() override {
        if (shut_down_) return;
        shut_down_ = true;
        if (!screenshot_path_.empty()) take_shot(screenshot_path_);
    }

private:
    std::string screenshot_path_;
    bool shut_down_ = false;
};

}  // namespace

std::unique_ptr<Platform> open_headless_platform(std::vector<ScriptEvent> script, std::string screenshot_path) {
    return std::make_unique<HeadlessPlatform>(std::move(script), std::move(screenshot_path));
}

}  // namespace vorlex::ui
