#pragma once
// The editor's screen: the display of the platform and the off-screen buffer
// the map view is drawn into.
#include <cstdint>
#include <memory>
#include <string>

#include "core/console_failure.h"

#include "editor/ui/gfx/surface.h"
#include "editor/ui/platform/platform.h"

namespace vorlex::ui {

using namespace core;

// The only display mode the editor asks for: 800 x 600 in 256 colours.
constexpr int display_mode_800x600 = 16;

// Flag bits of suspend_resume.
constexpr uint32_t suspend_display = 1;  // the editor loses the display
constexpr uint32_t resume_display = 2;   // the editor gets the display back

class Screen {
public:
    // Opens the display backend (see open_platform) for mode, which must be
    // display_mode_800x600, then the buffer. On failure answers null with the
    // console lines in failure; a started backend is shut down again first.
    static std::unique_ptr<Screen> open(int mode, const std::string& title, ConsoleFailure& failure);
    // The same around a backend that is already open (tests, other front ends).
    // A null platform fails like a display that cannot be started.
    static std::unique_ptr<Screen> create(std::unique_ptr<Platform> platform, ConsoleFailure& failure);

    // Destroys the buffer, then the display, shutting the backend down.
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The 800 x 600 display surface; widgets draw straight onto it.
    Surface& display() { return platform_->display(); }
    const Surface& display() const { return platform_->display(); }
    // The 799 x 599 off-screen buffer of the map view.
    Surface& buffer() { return buffer_; }
    const Surface& buffer() const { return buffer_; }
    Platform& platform() { return *platform_; }

    // Counted cursor visibility of the platform.
    void hide_mouse() { platform_->hide_mouse(); }
    void show_mouse() { platform_->show_mouse(); }

    // Sets count palette entries from first on the display and on the buffer
    // and realises them on both, so the two always share one palette.
    void set_palette(const Rgb* entries, int count, int first);

    // What the backend calls when the display is taken away or given back.
    // suspend_display: saves the whole display and hides the cursor; answers
    // 1 when saved. resume_display: puts the saved display back, frees it and
    // shows the cursor again; answers 1. Other flags answer 0.
    int suspend_resume(uint32_t flags);

    // Destroys the buffer and shuts the backend down (the window closes).
    // Safe to call more than once; the destructor calls it.
    void shutdown();

private:
    explicit Screen(std::unique_ptr<Platform> platform);

    std::unique_ptr<Platform> platform_;
    Surface buffer_;
    SavedArea saved_screen_;
    bool screen_saved_ = false;
    bool shut_down_ = false;
};

// Hides the cursor for as long as it lives: every drawing operation on the
// display is wrapped in one.
class HiddenMouse {
public:
    explicit HiddenMouse(Screen& screen) : screen_(screen) { screen_.hide_mouse(); }
    ~HiddenMouse() { screen_.show_mouse(); }
    HiddenMouse(const HiddenMouse&) = delete;
    HiddenMouse& operator=(const HiddenMouse&) = delete;

private:
    Screen& screen_;
};

}  // namespace vorlex::ui
