// One frame of the map view on the demo scenario as the editor loads it:
// draw_map_view followed by present_map_view.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/app/startup.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

namespace {

namespace fs = std::filesystem;

// column and row name the view's top-left cell; -1 keeps the view start-up chose.
void run(benchmark::State& st, int column, int row) {
    if (chdir(demo_folder("view-bench").c_str()) != 0) {
        st.SkipWithError("no demo folder");
        return;
    }
    setenv("VORLEX_BACKEND", "headless", 1);
    unsetenv("VORLEX_EVENTS");
    unsetenv("VORLEX_SCREENSHOT");
    auto state = std::make_unique<EditorState>();
    std::string out;
    if (start_console_phase(*state, "scg01ea.ini", out).failed() || start_graphics_phase(*state, out).failed()) {
        st.SkipWithError("start-up failed");
        return;
    }
    if (column >= 0) state->map.set_view_origin(column + 1, row + 1);
    for (auto _ : st) {
        state->view->draw_map_view();
        state->view->present_map_view();
        benchmark::DoNotOptimize(state->screen->display().pixels().data());
        benchmark::ClobberMemory();
    }
    state->screen->shutdown();
}

// The first view, on the western base with its units, ships and trees.
void BM_DemoFirstView(benchmark::State& st) { run(st, -1, -1); }
// The eastern base with its walls.
void BM_DemoEasternBase(benchmark::State& st) { run(st, 70, 62); }

BENCHMARK(BM_DemoFirstView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoEasternBase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
