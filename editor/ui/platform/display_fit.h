#pragma once
// How the 800 x 600 display sits in a window of any size: scaled by the
// largest whole factor that fits, never below 1, so pixels stay sharp;
// centred, with black borders around it. Pure arithmetic, so it is tested
// without a window; the SDL2 backend draws and maps the mouse with it.
namespace vorlex::ui {

struct DisplayFit {
    int scale = 1;
    int left = 0, top = 0;  // the picture's top left in window pixels
};

// The fit for a window of that size (a window smaller than the display shows
// its top left part at scale 1).
DisplayFit fit_display(int window_width, int window_height);

// The display pixel under the window pixel (window_x, window_y), clamped to
// the display; answers false when the pixel lies on the border around it.
bool display_point(const DisplayFit& fit, int window_x, int window_y, int& x, int& y);

// The scale a new window opens at: 2 when a desktop of that usable size has
// room for it, else 1.
int opening_scale(int desktop_width, int desktop_height);

}  // namespace vorlex::ui
