// A right-button stroke over 500 cells of the demo scenario in Overlay
// mode, as the main loop runs it: each motion event paints the cells from
// the last one to the pointer as one change joined to the stroke's history
// step, then the map view is drawn again and the status panel too. The copy
// of the view to the display (the present) is left out. The first argument
// is how many cells the pointer crosses between two motion events: 1 for a
// slow drag, more for a fast one; with a second argument of 0 nothing is
// drawn, which leaves the cost of the edits themselves.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/headless_editor.h"
#include "editor/app/main_loop.h"
#include "editor/app/startup.h"
#include "editor/edit/painting.h"
#include "editor/edit/placement.h"

using namespace vorlex::app;

namespace {

constexpr int stroke_cells = 500;

// The view's cells row by row, each row the other way from the last, so
// that neighbours along the path are neighbours on the map.
std::vector<std::pair<int, int>> serpentine(const Viewport& view) {
    std::vector<std::pair<int, int>> points;
    for (int r = 0; r < view.rows && static_cast<int>(points.size()) < stroke_cells; ++r)
        for (int k = 0; k < view.columns && static_cast<int>(points.size()) < stroke_cells; ++k) {
            const int c = r % 2 ? view.columns - 1 - k : k;
            points.emplace_back(view.column_left(c) + 5, view.row_top(r) + 5);
        }
    return points;
}

Event mouse(int what, uint32_t modifiers) {
    Event e;
    e.what = what;
    e.message = mouse_right;
    e.modifiers = modifiers;
    return e;
}

void BM_PaintStroke500Cells(benchmark::State& st) {
    std::string error;
    const std::unique_ptr<EditorState> state = start_headless_editor("paint-bench", error);
    if (!state) {
        st.SkipWithError(error.c_str());
        return;
    }
    EditContext& edit = *state->edit;
    switch_edit_mode(*state, mode_overlay);
    const std::vector<std::pair<int, int>> path = serpentine(state->view->viewport());
    const size_t step = static_cast<size_t>(st.range(0));
    const bool draws = st.range(1) != 0;

    int stroke = 0;
    size_t events = 0, redraws = 0;
    for (auto _ : st) {
        // Every stroke changes every cell: the type alternates.
        edit.selections.set(picker_overlays, 5 + stroke++ % 2);
        edit.history = ChangeHistory();
        auto run = [&](const Event& e, std::pair<int, int> p) {
            const Redraw r = paint_event(edit, e, p.first, p.second);
            ++events;
            if (r.map && draws) {
                // As the main loop draws it, without the present.
                draw_edit(edit, r);
                ++redraws;
            }
            if (r.status && draws) redraw_status_panel(*state);
        };
        run(mouse(event_mouse_down, modifier_right_button), path.front());
        for (size_t i = step; i < path.size(); i += step) run(mouse(event_mouse_move, modifier_right_button), path[i]);
        run(mouse(event_mouse_move, modifier_right_button), path.back());
        run(mouse(event_mouse_up, 0), path.back());
        benchmark::DoNotOptimize(state->screen->buffer().pixels().data());
    }
    if (edit.history.size() != 1) st.SkipWithError("the stroke is not one step");
    st.counters["cells"] = static_cast<double>(edit.history.undo()->layers.size());
    st.counters["events"] = static_cast<double>(events) / static_cast<double>(st.iterations());
    st.counters["redraws"] = static_cast<double>(redraws) / static_cast<double>(st.iterations());
    state->screen->shutdown();
}
BENCHMARK(BM_PaintStroke500Cells)
    ->ArgsProduct({{1, 5, 25}, {1, 0}})
    ->ArgNames({"cells_per_event", "draws"})
    ->Unit(benchmark::kMillisecond);

// A Ctrl + right click fill of the whole 126 x 126 playable area, as the
// main loop runs it: the fill's one change, applied and recorded, then (with
// a second argument of 1) the map view and the status panel drawn again.
// The first argument is the mode: 0 Overlay (a new type on every cell), 1
// Tiles (a tile of the shore template, which also sets land characters).
// Every fill changes every cell: the selection alternates.
void BM_FillWholeMap(benchmark::State& st) {
    std::string error;
    const std::unique_ptr<EditorState> state = start_headless_editor("fill-bench", error);
    if (!state) {
        st.SkipWithError(error.c_str());
        return;
    }
    EditContext& edit = *state->edit;
    const bool tiles = st.range(0) != 0;
    const bool draws = st.range(1) != 0;
    switch_edit_mode(*state, tiles ? mode_tiles : mode_overlay);
    ScenarioMap& map = state->map;
    map.set_x("1");
    map.set_y("1");
    map.set_width("126");
    map.set_height("126");
    // One alike area: clear ground and no overlay everywhere.
    for (CellIndex c = 0; c < map_cells; ++c) {
        map.set_template_at(c, no_template, 0);
        map.set_overlay_at(c, no_overlay);
    }
    constexpr int shore_row = 2;  // the demo theater's Template list: 00 to 07
    if (tiles) edit.selections.set(picker_templates, shore_row);
    const CellIndex origin = cell_at(64, 64);

    int fill = 0;
    size_t cells = 0;
    for (auto _ : st) {
        if (tiles)
            edit.selections.set(picker_tiles, 1 + fill++ % 2);  // its first and second tiles
        else
            edit.selections.set(picker_overlays, 5 + fill++ % 2);
        edit.history = ChangeHistory();
        const Redraw r = fill_event(edit, origin, PaintAction::place);
        if (!r.map) {
            st.SkipWithError("the fill changed nothing");
            break;
        }
        if (draws) {
            draw_edit(edit, r);
            redraw_status_panel(*state);
        }
        cells = edit.history.size() == 1 ? edit.history.undo()->layers.size() : 0;
        edit.history.redo();
        benchmark::DoNotOptimize(state->screen->buffer().pixels().data());
    }
    st.counters["cells"] = static_cast<double>(cells);
    state->screen->shutdown();
}
BENCHMARK(BM_FillWholeMap)->ArgsProduct({{0, 1}, {1, 0}})->ArgNames({"tiles", "draws"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
