/*
 * Builds a window's picture in a surface of its own and copies it to the display on request. The
 * constructor grows the stored rectangle for a frame and then runs create. show saves the covered
 * area before it copies, hide puts that area back, and beneath_saved_ links the two. Drawing on
 * the display is done with the cursor hidden.
 */
#include "editor/ui/widgets/window.h"

#include <cstddef>

namespace vorlex::ui {

namespace {

constexpr uint8_t frame_light = 15;
constexpr uint8_t frame_dark = 0;

ConsoleFailure no_window_surface() {
    ConsoleFailure f;
    f.exit_status = 1;
    f.lines = {"Could not create memory DC for window - you don't have enough memory\n"};
    return f;
}

ConsoleFailure no_window_buffer() {
    ConsoleFailure f;
    f.exit_status = 2;
    f.lines = {"Could not allocate memory for window buffer :( \n"};
    return f;
}

// Outer edge light at the top and left, dark at the right and bottom; the
// inner edge, one border in, the other way round, so the content looks sunk.
// Lines include both end points; the later dark lines overwrite the corners
// they share with the light ones.
void draw_frame(Surface& s) {
    const int w = s.width(), h = s.height(), b = window_border;
    draw_line(s, 0, 0, w, 0, frame_light);
    draw_line(s, 0, 0, 0, h, frame_light);
    // For w = 120 the content spans x 10 to 109 and the inner edge lies on 10 and 109, so it
    // covers the content's outermost pixels.
    draw_line(s, w - b - 1, b, w - b - 1, h - b - 1, frame_light);
    draw_line(s, b, h - b - 1, w - b - 1, h - b - 1, frame_light);
    draw_line(s, w - 1, 0, w - 1, h, frame_dark);
    draw_line(s, 1, h - 1, w, h - 1, frame_dark);
    // Stops a pixel short, leaving the bottom left inner corner light; the next line runs through
    // the top right one and darkens it.
    draw_line(s, b, b, b, h - b - 2, frame_dark);
    draw_line(s, b, b, w - b - 1, b, frame_dark);
}

}  // namespace

Window::Window(const Surface& texture, int x, int y, int width, int height, WindowFrame frame, WindowSaving saving)
    : width_(width),
      height_(height),
      framed_(frame == WindowFrame::framed),
      saves_beneath_(saving == WindowSaving::saves_beneath),
      x_(x),
      y_(y) {
    if (framed_) {
        // Content at (50, 40) of 100 x 80 is stored as (40, 30) and 120 x 100, so the content
        // stays where the caller put it.
        x_ -= window_border;
        y_ -= window_border;
        width_ += 2 * window_border;
        height_ += 2 * window_border;
    }
    // Must follow the growth, since create sizes the picture from width_ and height_. Called from
    // a constructor, it runs this class's create even when a derived class overrides it.
    creation_failure_ = create(texture);
}

ConsoleFailure Window::create(const Surface& texture) {
    if (width_ <= 0 || height_ <= 0 || static_cast<long>(width_) * height_ > max_window_pixels) {
        surface_ = Surface();
        return no_window_surface();
    }
    surface_ = Surface(width_, height_);
    const Palette& palette = texture.palette();
    surface_.set_palette(palette.data(), static_cast<int>(palette.size()), 0);

    const int tile_width = texture.max_x() + 1;
    const int tile_height = texture.max_y() + 1;
    // An empty texture leaves the picture in colour 0.
    if (tile_width > 0 && tile_height > 0) {
        // The extra tile covers the remainder: width 120 and tiles of 50 give 3, at 0, 50 and 100,
        // the last one cut.
        const int across = width_ / tile_width + 1;
        const int down = height_ / tile_height + 1;
        const Rect tile{0, 0, tile_width, tile_height};
        for (int j = 0; j < down; ++j)
            for (int i = 0; i < across; ++i) blit(texture, tile, surface_, i * tile_width, j * tile_height);
    }
    if (framed_) draw_frame(surface_);
    return ConsoleFailure{};
}

ConsoleFailure Window::show(Screen& screen) {
    // Hidden before the save, so the cursor does not get into the saved area.
    HiddenMouse hidden(screen);
    Surface& display = screen.display();
    // A second show must not save again, or it would keep the window's own picture as the screen
    // beneath.
    if (saves_beneath_ && !beneath_saved_) {
        const Rect beneath{x_, y_, x_ + width_, y_ + height_};
        saved_area_ = save_area(display, beneath);
        const Rect& kept = saved_area_.rect;
        // Counted from the rectangle save_area reports, so an empty one with no pixels passes as
        // saved.
        const size_t expected =
            kept.empty() ? 0 : static_cast<size_t>(kept.width()) * static_cast<size_t>(kept.height());
        if (saved_area_.pixels.size() != expected) {
            saved_area_ = SavedArea();
            return no_window_buffer();
        }
        beneath_saved_ = true;
    }
    // The rectangle takes edges, not sizes; width_ and height_ serve as right and bottom because
    // the source starts at 0.
    blit(surface_, Rect{source_x_, source_y_, width_, height_}, display, x_, y_);
    return ConsoleFailure{};
}

void Window::hide(Screen& screen) {
    if (!saves_beneath_ || !beneath_saved_) return;
    HiddenMouse hidden(screen);
    restore_area(screen.display(), saved_area_);
    saved_area_ = SavedArea();
    beneath_saved_ = false;
}

void Window::destroy() {
    // Dropped without being drawn back: to restore the screen, hide has to come first.
    saved_area_ = SavedArea();
    beneath_saved_ = false;
    surface_ = Surface();
}

void Window::show_part(Screen& screen, int right, int bottom) {
    HiddenMouse hidden(screen);
    blit(surface_, Rect{source_x_, source_y_, right, bottom}, screen.display(), x_, y_);
}

}  // namespace vorlex::ui
