// Costs of the drawing the map view does most (24 x 24 tiles and sprites)
// and of bringing a whole screen to the window.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "editor/ui/gfx/surface.h"
#include "editor/ui/platform/platform_backends.h"

using namespace vorlex::ui;

namespace {

constexpr int tile = 24;

// A sprite with a transparent (index 0) border and holes, like the object
// sprites drawn over terrain.
Surface make_sprite() {
    Surface s(tile, tile);
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            s.set_pixel(x, y,
                        (x < 3 || y < 3 || x > 20 || y > 20 || (x * y) % 5 == 0) ? 0 : static_cast<uint8_t>(x + y));
    return s;
}

// Destination points stepping over the map area of the buffer.
int step_x(int i) { return (i * tile) % (23 * tile); }
int step_y(int i) { return ((i / 23) * tile) % (22 * tile); }

void plain_blit_24x24(benchmark::State& state) {
    const Surface sprite = make_sprite();
    Surface buffer(799, 599);
    int i = 0;
    for (auto _ : state) {
        blit(sprite, Rect{0, 0, tile, tile}, buffer, step_x(i), step_y(i));
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(plain_blit_24x24);

void keyed_blit_24x24(benchmark::State& state) {
    const Surface sprite = make_sprite();
    Surface buffer(799, 599);
    int i = 0;
    for (auto _ : state) {
        blit_keyed(sprite, Rect{0, 0, tile, tile}, buffer, step_x(i), step_y(i));
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(keyed_blit_24x24);

// Converting the 800 x 600 indexed screen and presenting it in the SDL2
// window. Without a display server SDL's window-less driver is used, which
// still measures the conversion and the upload.
void sdl_present_full_screen(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto platform = open_sdl_platform("vorlex benchmark", {}, error);
    if (!platform) {
        state.SkipWithError(("SDL cannot start: " + error).c_str());
        return;
    }
    Surface& display = platform->display();
    for (int y = 0; y < display.height(); ++y)
        for (int x = 0; x < display.width(); ++x) display.set_pixel(x, y, static_cast<uint8_t>(x ^ y));
    for (auto _ : state) {
        display.mark_changed();
        platform->present();
    }
    platform->shutdown();
}
BENCHMARK(sdl_present_full_screen)->Unit(benchmark::kMicrosecond);

}  // namespace
