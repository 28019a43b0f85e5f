#pragma once
// A panel with its own picture (a texture tiled over it, optionally a bevelled
// frame) that is copied to the screen, optionally saving what it covers.
#include "editor/ui/gfx/surface.h"
#include "editor/ui/widgets/screen.h"

namespace vorlex::ui {

// Whether a window has the bevelled frame and its 10-pixel border.
enum class WindowFrame { plain, framed };
// Whether show saves the screen beneath so that hide can put it back.
enum class WindowSaving { overwrites, saves_beneath };

// Width of the border a framed window adds on every side.
constexpr int window_border = 10;

// Largest picture a window may have; a larger one cannot be created.
constexpr long max_window_pixels = 4096L * 4096L;

class Window {
public:
    // A window whose content starts at (x, y) and is width x height; a framed
    // window grows by the border on every side. Calls create(texture); a
    // failure there is kept in creation_failure().
    Window(const Surface& texture, int x, int y, int width, int height, WindowFrame frame, WindowSaving saving);
    virtual ~Window() = default;

    // The operations, in their fixed slot order.

    // Slot 0: builds the picture: the texture tiled from the top left, cut at
    // the edges, then the frame when framed. Fails (status 1) when the picture
    // cannot be created.
    [[nodiscard]] virtual ConsoleFailure create(const Surface& texture);
    // Slot 1: saves the screen beneath, when it saves and nothing is saved
    // yet, then copies the whole picture to (x, y). Fails (status 2) when the
    // area cannot be saved; the picture is not copied then.
    [[nodiscard]] virtual ConsoleFailure show(Screen& screen);
    // Slot 2: puts the saved screen area back and frees it, if one is saved.
    virtual void hide(Screen& screen);
    // Slot 3: frees the saved area and the picture.
    virtual void destroy();
    // Slot 4: copies the part (0, 0, right, bottom) of the picture to (x, y),
    // saving nothing.
    virtual void show_part(Screen& screen, int right, int bottom);

    // The x given to the constructor: where the content starts.
    int content_left() const { return framed_ ? x_ + window_border : x_; }
    // Right and bottom edges of the screen area the window covers, exclusive.
    int right_edge() const { return x_ + width_; }
    int bottom_edge() const { return y_ + height_; }

    // The stored rectangle, frame included.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool framed() const { return framed_; }
    bool saves_beneath() const { return saves_beneath_; }
    // True while the screen beneath is saved (the window is shown).
    bool beneath_saved() const { return beneath_saved_; }
    // The window's own picture.
    const Surface& surface() const { return surface_; }
    // What the constructor's create answered.
    const ConsoleFailure& creation_failure() const { return creation_failure_; }

private:
    Surface surface_;
    SavedArea saved_area_;
    int source_x_ = 0, source_y_ = 0;
    int width_ = 0, height_ = 0;
    bool framed_ = false;
    bool saves_beneath_ = false;
    bool beneath_saved_ = false;
    int x_ = 0, y_ = 0;
    ConsoleFailure creation_failure_;
};

}  // namespace vorlex::ui
