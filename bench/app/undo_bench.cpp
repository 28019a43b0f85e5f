// Undo and redo of a 500-cell paint stroke in the headless editor on the
// demo data set, through the keys: the model written backwards or forwards,
// the view drawn again into the off-screen buffer and copied to the
// display, the status panel and the property window redrawn. The headless
// backend's present costs nothing, so the window's upload is not in it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/headless_editor.h"
#include "editor/app/main_loop.h"
#include "editor/app/startup.h"

using namespace vorlex::app;

namespace {

constexpr int stroke_cells = 500;

Event key(uint16_t code) {
    Event e;
    e.what = event_key_down;
    e.message = code;
    return e;
}

void BM_UndoA500CellStrokeInTheEditor(benchmark::State& st) {
    std::string error;
    const std::unique_ptr<EditorState> state = start_headless_editor("undo-bench", error);
    if (!state) {
        st.SkipWithError(error.c_str());
        return;
    }
    // 500 cells of the view, a block of 23 columns by 22 rows less a few,
    // painted in one stroke.
    const Viewport view = state->view->viewport();
    MapEdit stroke(state->map);
    for (int k = 0; k < stroke_cells; ++k) {
        LayerCell& layers = stroke.layers(view.cell_of(k % view.columns, k / view.columns));
        layers.overlay = static_cast<uint8_t>(layers.overlay == 1 ? 2 : 1);
    }
    commit(*state->edit, stroke);
    const Event undo = key(0x2C1A), redo = key(0x1519);
    for (auto _ : st) {
        handle_event(*state, undo);
        st.PauseTiming();
        handle_event(*state, redo);
        st.ResumeTiming();
    }
    state->screen->shutdown();
}
BENCHMARK(BM_UndoA500CellStrokeInTheEditor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
