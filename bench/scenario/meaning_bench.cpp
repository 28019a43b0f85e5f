// Reading, printing and comparing scenarios by meaning: a real scenario
// against one without packs, whose layers differ on every cell, which is
// the dearest diff and text there are.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/scenario_map.h"

using namespace vorlex::scenario;

namespace {

// The first real scenario of the shared set, or "" without it.
std::string real_scenario() {
    const std::filesystem::path folder = "/work/shared/realdata";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".ini") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return "";
}

const char* const no_packs =
    "[Basic]\r\nName=empty\r\n\r\n[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=62\r\nHeight=62\r\n";

void BM_ReadMeaning(benchmark::State& st) {
    const std::string text = real_scenario();
    if (text.empty()) return st.SkipWithError("no real scenario");
    auto map = std::make_unique<ScenarioMap>();
    ScenarioMeaning meaning;
    std::string error;
    for (auto _ : st) benchmark::DoNotOptimize(read_meaning(text, meaning, &error, *map));
}
BENCHMARK(BM_ReadMeaning);

void BM_MeaningText(benchmark::State& st) {
    const std::string text = real_scenario();
    if (text.empty()) return st.SkipWithError("no real scenario");
    ScenarioMeaning meaning;
    std::string error;
    read_meaning(text, meaning, &error);
    for (auto _ : st) benchmark::DoNotOptimize(meaning_text(meaning));
}
BENCHMARK(BM_MeaningText);

void BM_DiffEveryCell(benchmark::State& st) {
    const std::string text = real_scenario();
    if (text.empty()) return st.SkipWithError("no real scenario");
    ScenarioMeaning real, empty;
    std::string error;
    read_meaning(text, real, &error);
    read_meaning(no_packs, empty, &error);
    for (auto _ : st) benchmark::DoNotOptimize(diff_meanings(real, empty));
}
BENCHMARK(BM_DiffEveryCell);

}  // namespace

BENCHMARK_MAIN();
