// The command-line modes and the minimap on the demo data set: --render of
// the whole map against writing a blank picture of the same size with the
// same PNG writer, --check of a scenario, and one minimap redraw.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/shell/command_line_modes.h"
#include "editor/shell/offline_scenario.h"
#include "editor/app/startup.h"
#include "editor/scenario/map_change.h"
#include "editor/ui/gfx/png_file.h"
#include "editor/view/map_renderer.h"
#include "editor/view/minimap.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace vorlex::shell;
using namespace vorlex::view;
using namespace demo_data;

namespace {

bool in_demo_folder(benchmark::State& st) {
    if (chdir(demo_folder("picture-bench").c_str()) == 0) return true;
    st.SkipWithError("no demo folder");
    return false;
}

const std::string picture_file = "/tmp/vorlex-picture-bench.png";

// Writing a 3072 x 3072 picture of one colour: the floor for --render.
void BM_WriteBlankPng(benchmark::State& st) {
    Surface blank(3072, 3072);
    std::string error;
    for (auto _ : st)
        if (!write_png_file(blank, picture_file, error)) st.SkipWithError(error.c_str());
    std::remove(picture_file.c_str());
}
BENCHMARK(BM_WriteBlankPng)->Unit(benchmark::kMillisecond);

// The whole --render command on the demo scenario: loading the scenario,
// its layer files, every bitmap and the theater's tiles, drawing all 16384
// cells and writing the PNG.
void BM_RenderCommand(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    for (auto _ : st) {
        std::string err;
        if (run_render({picture_file, "scg01ea.ini"}, err) != 0) st.SkipWithError(err.c_str());
    }
    std::remove(picture_file.c_str());
}
BENCHMARK(BM_RenderCommand)->Unit(benchmark::kMillisecond);

// A whole busy map: the demo scenario's playable part (its town, shore,
// roads, ore and bases) repeated over the whole grid, which is then all
// playable, so that every cell shows a real tile and the objects are as
// dense everywhere as in the demo's busiest parts. Null when the demo
// cannot be loaded.
struct BusyMap {
    std::unique_ptr<OfflineScenario> demo = std::make_unique<OfflineScenario>();
    std::unique_ptr<ScenarioMap> map = std::make_unique<ScenarioMap>();
    bool loaded = false;
    BusyMap() {
        if (load_offline_scenario("scg01ea.ini", *demo).failed() ||
            load_offline_graphics(*demo, OfflineGraphics::bitmaps_and_tiles).failed())
            return;
        const ScenarioMap& from = demo->map;
        ScenarioMap& busy = *map;
        busy.set_x("0");
        busy.set_y("0");
        busy.set_width("128");
        busy.set_height("128");
        for (CellIndex cell = 0; cell < map_cells; ++cell) {
            const CellIndex source =
                cell_at(from.x() + cell_column(cell) % from.width(), from.y() + cell_row(cell) % from.height());
            busy.set_template_at(cell, from.template_at(source), from.icon_at(source));
            busy.set_overlay_at(cell, from.overlay_at(source));
            busy.contents(cell) = from.contents(source);
        }
        loaded = true;
    }
    Surface draw() const {
        return render_cells(*map, *demo->sprites, demo->tiles.get(), Viewport{0, map_columns, map_rows});
    }
};

// The busy map drawn and written.
void BM_RenderBusyMap(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    const BusyMap busy;
    if (!busy.loaded) return st.SkipWithError("cannot load the demo scenario");
    for (auto _ : st) {
        std::string error;
        if (!write_png_file(busy.draw(), picture_file, error)) st.SkipWithError(error.c_str());
    }
    std::remove(picture_file.c_str());
}
BENCHMARK(BM_RenderBusyMap)->Unit(benchmark::kMillisecond);

// The busy map drawn only: the twelve passes over all 16384 cells.
void BM_DrawBusyMap(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    const BusyMap busy;
    if (!busy.loaded) return st.SkipWithError("cannot load the demo scenario");
    for (auto _ : st) {
        const Surface picture = busy.draw();
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_DrawBusyMap)->Unit(benchmark::kMillisecond);

// --check of the demo scenario: reading it, its layer files and the
// theater's template files, decoding both packs, every check.
void BM_CheckCommand(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    for (auto _ : st) {
        std::string out, err;
        if (run_check({"scg01ea.ini"}, out, err) != 0) st.SkipWithError((out + err).c_str());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_CheckCommand)->Unit(benchmark::kMillisecond);

// The editor as started on the demo scenario, headless.
struct Editor {
    std::unique_ptr<EditorState> state = std::make_unique<EditorState>();
    bool started = false;
    Editor() {
        setenv("VORLEX_BACKEND", "headless", 1);
        unsetenv("VORLEX_EVENTS");
        unsetenv("VORLEX_SCREENSHOT");
        std::string out;
        started =
            !start_console_phase(*state, "scg01ea.ini", out).failed() && !start_graphics_phase(*state, out).failed();
    }
    ~Editor() {
        if (started) state->screen->shutdown();
    }
};

// A redraw after the view moved: the cells are as they were, the outlines move.
void BM_MinimapRedrawViewMoved(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    Editor e;
    if (!e.started) return st.SkipWithError("start-up failed");
    int step = 0;
    for (auto _ : st) {
        e.state->map.set_view_origin(1 + step % 100, 1 + step % 90);
        ++step;
        e.state->minimap->draw(*e.state->screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MinimapRedrawViewMoved)->Unit(benchmark::kMicrosecond);

// A redraw after an edit of one cell: that cell is read from the model again.
void BM_MinimapRedrawMapChanged(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    Editor e;
    if (!e.started) return st.SkipWithError("start-up failed");
    MapEdit edit(e.state->map);
    edit.contents(cell_at(40, 40)).vehicle.type = 2;
    const MapChange change = edit.change();
    for (auto _ : st) {
        e.state->map.apply(change, ChangeDirection::forward);
        e.state->minimap->draw(*e.state->screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MinimapRedrawMapChanged)->Unit(benchmark::kMicrosecond);

// The first drawing of a minimap, and a redraw after a change too large for
// the map to name its cells: every cell is read from the model.
void BM_MinimapRedrawEveryCell(benchmark::State& st) {
    if (!in_demo_folder(st)) return;
    Editor e;
    if (!e.started) return st.SkipWithError("start-up failed");
    EditorState& s = *e.state;
    for (auto _ : st) {
        Minimap minimap(s.map, s.sprites, s.tiles.get());
        minimap.draw(*s.screen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MinimapRedrawEveryCell)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
