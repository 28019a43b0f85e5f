/*
 * Builds the editor's screen around a platform backend and takes it down again. open checks the
 * mode and starts the backend, then create adds the off-screen buffer and gives it the display's
 * palette. A failure is handed back in a ConsoleFailure beside a null answer; nothing here prints.
 * screen_saved_ pairs each save of the display with one restore, and shut_down_ lets the teardown
 * run once.
 */
#include "editor/ui/widgets/screen.h"

#include <utility>

namespace vorlex::ui {

namespace {

const char initialisation_failed[] = "Initialisation failed. Bad luck...\n";
const char no_support[] = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM.\nIf it didn't work for you, tough luck\n";

ConsoleFailure no_display(std::string detail) {
    ConsoleFailure f;
    f.exit_status = 1;
    f.lines = {std::string("Could not create display context for the screen.\n") + initialisation_failed + no_support};
    f.detail = std::move(detail);
    return f;
}

ConsoleFailure no_buffer() {
    ConsoleFailure f;
    f.exit_status = 1;
    f.lines = {std::string("Could not create buffer to blit from. You need more memory!\n") + initialisation_failed +
               no_support};
    return f;
}

}  // namespace

std::unique_ptr<Screen> Screen::open(int mode, const std::string& title, ConsoleFailure& failure) {
    failure = ConsoleFailure{};
    if (mode != display_mode_800x600) {
        failure = no_display("display mode " + std::to_string(mode) + " is not supported");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Platform> platform = open_platform(title, error);
    if (!platform) {
        failure = no_display(error);
        return nullptr;
    }
    return create(std::move(platform), failure);
}

std::unique_ptr<Screen> Screen::create(std::unique_ptr<Platform> platform, ConsoleFailure& failure) {
    // Clears whatever the caller's object held, so after a success it carries no old failure.
    failure = ConsoleFailure{};
    if (!platform) {
        failure = no_display("no display backend");
        return nullptr;
    }
    std::unique_ptr<Screen> screen(new Screen(std::move(platform)));
    // The buffer is one pixel narrower and lower than the display: it is made
    // from the display's largest x and y, and only its top-left part is used.
    const Surface& display = screen->display();
    screen->buffer_ = Surface(display.max_x(), display.max_y());
    // A failed allocation is read from the surface's size, which then differs from the size asked
    // for.
    if (screen->buffer_.width() != display.max_x() || screen->buffer_.height() != display.max_y()) {
        // The destructor shuts the backend down before the caller prints.
        failure = no_buffer();
        return nullptr;
    }
    const Palette& palette = display.palette();
    screen->buffer_.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
    return screen;
}

Screen::Screen(std::unique_ptr<Platform> platform) : platform_(std::move(platform)) {}

// shutdown uses platform_ without a null test; that holds because create turns a null platform
// away before it calls the private constructor.
Screen::~Screen() { shutdown(); }

void Screen::shutdown() {
    if (shut_down_) return;
    // Set before the teardown, so the destructor does nothing more after an explicit shutdown.
    shut_down_ = true;
    buffer_ = Surface();
    saved_screen_ = SavedArea();
    screen_saved_ = false;
    platform_->shutdown();
}

void Screen::set_palette(const Rgb* entries, int count, int first) {
    display().set_palette(entries, count, first);
    buffer_.set_palette(entries, count, first);
    display().realize_palette(count, first);
    buffer_.realize_palette(count, first);
}

int Screen::suspend_resume(uint32_t flags) {
    // Suspend is tested first and returns on every path, so flags 3 (both bits) only suspends.
    if (flags & suspend_display) {
        if (screen_saved_) return 1;  // already away: keep the first picture
        const Surface& d = display();
        // The rectangle's right and bottom are exclusive: a largest x of 799 gives 800, which
        // takes in the last column.
        saved_screen_ = save_area(d, Rect{0, 0, d.max_x() + 1, d.max_y() + 1});
        // The pixel count tells whether the save worked: 800 x 600 needs 480000 entries.
        screen_saved_ = saved_screen_.pixels.size() == static_cast<size_t>(d.width()) * static_cast<size_t>(d.height());
        if (!screen_saved_) {
            saved_screen_ = SavedArea();
            return 0;
        }
        // Reached once per save, because a second suspend returns earlier; one show_mouse on
        // resume then balances it.
        hide_mouse();
        return 1;
    }
    if (flags & resume_display) {
        // Only a save that happened is undone, so the cursor count stays balanced.
        if (screen_saved_) {
            restore_area(display(), saved_screen_);
            saved_screen_ = SavedArea();
            screen_saved_ = false;
            show_mouse();
        }
        return 1;
    }
    return 0;
}

}  // namespace vorlex::ui
