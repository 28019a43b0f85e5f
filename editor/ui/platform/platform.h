#pragma once
// The display and input device behind the editor: an SDL2 window, or a
// headless backend driven by an event script for tests.
#include <memory>
#include <optional>
#include <string>

#include "editor/ui/gfx/surface.h"
#include "editor/ui/platform/event.h"

namespace vorlex::ui {

constexpr int display_width = 800;
constexpr int display_height = 600;

class Platform {
public:
    virtual ~Platform() = default;

    // The 800 x 600 display surface; what is drawn here is what the user sees.
    Surface& display() { return display_; }

    // Takes the next event without waiting: the one put back, if any, else
    // the backend's; an empty queue gives kind 0.
    Event next_event();
    // Hands event back, to be taken again by the next next_event. A modal
    // loop that ends on an event it does not handle (is_application_event)
    // leaves it for the loop beneath.
    void put_back(const Event& event) { put_back_ = event; }
    // The mouse position in display pixels.
    virtual void mouse_position(int& x, int& y) const = 0;
    // Seconds passed since the backend started, as the editor counts time
    // (autosave); a backend without a clock answers 0.
    virtual double clock_seconds() const { return 0; }

    // Counted cursor visibility: each hide is undone by one show; the cursor
    // is visible while more shows than hides have been made.
    void show_mouse() { ++mouse_level_; }
    void hide_mouse() { --mouse_level_; }
    bool mouse_visible() const { return mouse_level_ > 0; }

    // Brings the display to the user now, if it changed.
    virtual void present() = 0;
    // Writes the display as a PNG (palette applied); false with a reason on failure.
    bool write_png(const std::string& path, std::string& error) const;
    // Ends the graphics phase (the window closes; headless writes its screenshot).
    // Safe to call more than once.
    virtual void shutdown() = 0;
    // Puts the window on the whole screen, or back to its size before; a
    // backend without a window only keeps the state.
    virtual void toggle_full_screen() { full_screen_ = !full_screen_; }
    // Whether the window is on the whole screen.
    bool full_screen() const { return full_screen_; }
    // Names the window; a backend without one only keeps the title.
    virtual void set_title(const std::string& title) { title_ = title; }
    // The title last set or opened with.
    const std::string& title() const { return title_; }
    // The system clipboard's text; a backend without one keeps nothing and
    // answers "".
    virtual void set_clipboard_text(const std::string& text) { (void)text; }
    virtual std::string clipboard_text() const { return {}; }

protected:
    Platform() : display_(display_width, display_height) {}
    // The backend's next event, translated; kind 0 when there is none.
    virtual Event take_event() = 0;

    Surface display_;
    int mouse_level_ = 0;
    std::string title_;
    bool full_screen_ = false;

private:
    std::optional<Event> put_back_;
};

// Opens the backend named by VORLEX_BACKEND ("sdl", the default, or "headless"),
// with a window title. Answers null and sets error when it cannot start.
std::unique_ptr<Platform> open_platform(const std::string& title, std::string& error);

}  // namespace vorlex::ui
