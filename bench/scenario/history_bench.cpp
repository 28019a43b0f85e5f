// The change history: what it holds in memory per step, and what writing a
// large step backwards and forwards costs in the model.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "editor/scenario/map_change.h"

using namespace vorlex::scenario;

namespace {

// The heap in use, chunk overheads and mapped blocks included: what the
// process pays for what it holds.
size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

namespace {

constexpr int single_cell_edits = 10000;
constexpr int stroke_cells = 500;

// Applies the edit and records it, as the editor's commit does.
void commit(ScenarioMap& map, ChangeHistory& history, const MapEdit& edit) {
    MapChange change = edit.change();
    map.apply(change, ChangeDirection::forward);
    history.record(std::move(change));
}

// 10,000 single-cell edits, each made by edit_cell(edit, k, round): the
// history's bytes per step, and the time of an edit.
void history_of_single_cell_edits(benchmark::State& st, void (*edit_cell)(MapEdit&, int, int)) {
    auto map = std::make_unique<ScenarioMap>();
    double bytes_per_step = 0;
    int round = 0;
    for (auto _ : st) {
        ++round;
        ChangeHistory history;
        const size_t before = heap_in_use();
        for (int k = 0; k < single_cell_edits; ++k) {
            MapEdit edit(*map);
            edit_cell(edit, k, round);
            commit(*map, history, edit);
        }
        bytes_per_step = static_cast<double>(heap_in_use() - before) / static_cast<double>(history.size());
        benchmark::DoNotOptimize(history.size());
    }
    st.counters["bytes_per_step"] = bytes_per_step;
    st.SetItemsProcessed(st.iterations() * single_cell_edits);
}

// One record field each: a building's health, cell after cell.
void BM_HistoryOfSingleCellObjectEdits(benchmark::State& st) {
    history_of_single_cell_edits(st, [](MapEdit& edit, int k, int round) {
        edit.contents(k % map_cells).structure.health = round * single_cell_edits + k;
    });
}
BENCHMARK(BM_HistoryOfSingleCellObjectEdits)->Unit(benchmark::kMillisecond);

// One layer cell each: a cell painted.
void BM_HistoryOfSingleCellLayerEdits(benchmark::State& st) {
    history_of_single_cell_edits(st, [](MapEdit& edit, int k, int round) {
        edit.layers(k % map_cells).overlay = static_cast<uint8_t>((round + k) % 200);
    });
}
BENCHMARK(BM_HistoryOfSingleCellLayerEdits)->Unit(benchmark::kMillisecond);

// One step that repaints 500 cells, built cell by cell as a stroke and
// merged into one change; each iteration undoes it and redoes it.
void BM_UndoAndRedoA500CellStroke(benchmark::State& st) {
    auto map = std::make_unique<ScenarioMap>();
    ChangeHistory history;
    MapChange stroke;
    for (int k = 0; k < stroke_cells; ++k) {
        MapEdit edit(*map);
        LayerCell& layers = edit.layers(3000 + k);
        layers.template_number = 5;
        layers.icon = static_cast<uint8_t>(k % 4);
        layers.land_char = 1;
        MapChange cell = edit.change();
        map->apply(cell, ChangeDirection::forward);
        stroke.merge(cell);
    }
    history.record(std::move(stroke));
    for (auto _ : st) {
        map->apply(*history.undo(), ChangeDirection::backward);
        map->apply(*history.redo(), ChangeDirection::forward);
        benchmark::DoNotOptimize(map->template_at(3000));
    }
    st.counters["bytes_of_step"] = static_cast<double>(sizeof(MapChange) + stroke_cells * sizeof(LayerDelta));
}
BENCHMARK(BM_UndoAndRedoA500CellStroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
