// One frame of the map view on the demo scenario as the editor loads it:
// draw_map_view followed by present_map_view; also zoomed out, where the
// same 552 x 528 pixels show 4 or 16 times the cells.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/headless_editor.h"
#include "editor/app/startup.h"

using namespace vorlex::app;

namespace {

namespace fs = std::filesystem;

// column and row name the view's top-left cell; -1 keeps the view start-up chose.
// cell_pixels zooms the view first.
void run(benchmark::State& st, int column, int row, int cell_pixels = vorlex::view::map_cell_pixels) {
    std::string error;
    const std::unique_ptr<EditorState> state = start_headless_editor("view-bench", error);
    if (!state) {
        st.SkipWithError(error.c_str());
        return;
    }
    if (cell_pixels != vorlex::view::map_cell_pixels) {
        state->view->set_cell_pixels(cell_pixels);
        state->map.set_view_size(state->view->viewport().columns, state->view->viewport().rows);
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

// The whole view at each zoom, from the first view's corner: at 6 pixels a
// cell it shows most of the map.
void BM_DemoZoomedView(benchmark::State& st) { run(st, -1, -1, static_cast<int>(st.range(0))); }

BENCHMARK(BM_DemoFirstView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoEasternBase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoZoomedView)->Arg(24)->Arg(12)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
