// Undo and redo of a 500-cell paint stroke in the headless editor on the
// demo data set, through the keys: the model written backwards or forwards,
// the view drawn again into the off-screen buffer and copied to the
// display, the status panel and the property window redrawn. The headless
// backend's present costs nothing, so the window's upload is not in it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/app/main_loop.h"
#include "editor/app/startup.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

namespace {

constexpr int stroke_cells = 500;

Event key(uint16_t code) {
    Event e;
    e.what = event_key_down;
    e.message = code;
    return e;
}

void BM_UndoA500CellStrokeInTheEditor(benchmark::State& st) {
    if (chdir(demo_folder("undo-bench").c_str()) != 0) {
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
