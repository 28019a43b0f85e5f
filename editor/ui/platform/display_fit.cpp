#include "editor/ui/platform/display_fit.h"

#include <algorithm>

#include "editor/ui/platform/platform.h"

namespace vorlex::ui {

namespace {

// Larger windows than this show the picture no larger: 2x fills today's
// large screens, and more would only cost drawing time.
constexpr int largest_opening_scale = 2;

// Division rounding towards minus infinity, so the pixels just left of or
// above the picture map below 0 and count as border.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

DisplayFit fit_display(int window_width, int window_height) {
    DisplayFit fit;
    fit.scale = std::max(1, std::min(window_width / display_width, window_height / display_height));
    fit.left = std::max(0, (window_width - display_width * fit.scale) / 2);
    fit.top = std::max(0, (window_height - display_height * fit.scale) / 2);
    return fit;
}

bool display_point(const DisplayFit& fit, int window_x, int window_y, int& x, int& y) {
    const int scale = std::max(1, fit.scale);
    const int px = floor_div(window_x - fit.left, scale);
    const int py = floor_div(window_y - fit.top, scale);
    x = std::clamp(px, 0, display_width - 1);
    y = std::clamp(py, 0, display_height - 1);
    return px == x && py == y;
}

int opening_scale(int desktop_width, int desktop_height) {
    return std::clamp(std::min(desktop_width / display_width, desktop_height / display_height), 1,
                      largest_opening_scale);
}

}  // namespace vorlex::ui
