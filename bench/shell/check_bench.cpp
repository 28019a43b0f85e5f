// What checking and loading scenarios cost beside the floor: the work no
// reader of a scenario can avoid (read the file, split its lines, Base64 and
// LCW of both packs). Each pair is measured in one loop so that the ratio
// is of the same moment of a shared machine.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_file.h"
#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/shell/command_line_modes.h"
#include "editor/scenario/pack_layers.h"
#include "tools/demo_data/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The real scenario files (top level and resaved) and the demo set's.
std::vector<std::string> scenario_files(const std::string& demo) {
    std::vector<std::string> files;
    for (const std::string& dir : {std::string(VORLEX_REALDATA), std::string(VORLEX_REALDATA) + "/resaved", demo}) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".ini" || ext == ".mpr" || ext == ".map") &&
                e.path().filename() != "vorlex.ini")
                files.push_back(e.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The floor of one file: read it, split its lines, decode both packs.
size_t floor_of(const std::string& path) {
    const core::InputFile file = core::read_input_file(path, core::scenario_file_limit);
    // The lines as views, at CR, LF or CR LF.
    std::vector<std::string_view> lines;
    const std::string_view text = file.bytes;
    for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        lines.push_back(text.substr(at, end - at));
        at = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    size_t bytes = lines.size();
    for (const decoder::PackKind kind : {decoder::PackKind::map, decoder::PackKind::overlay}) {
        const decoder::PackResult pack = decoder::read_pack(file.bytes, kind);
        if (pack.error != decoder::DecodeError::none) continue;
        bytes += decoder::expand_pack(pack.bytes, kind).bytes.size();
    }
    return bytes;
}

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// range(0): how many times the list of files is given to one run, so that
// the run's own start (the model, each theater's tiles) weighs as it does
// for a folder of hundreds of maps.
void BM_CheckAllAgainstFloor(benchmark::State& st) {
    const std::string& demo = demo_data::demo_folder("check-bench");
    if (chdir(demo.c_str()) != 0) {
        st.SkipWithError("no demo folder");
        return;
    }
    std::vector<std::string> files;
    const std::vector<std::string> once = scenario_files(demo);
    for (int64_t k = 0; k < st.range(0); ++k) files.insert(files.end(), once.begin(), once.end());
    double check = 0, floor = 0;
    for (auto _ : st) {
        Clock::time_point t = Clock::now();
        std::string out, err;
        benchmark::DoNotOptimize(vorlex::shell::run_check(files, out, err));
        check += seconds_since(t);
        t = Clock::now();
        for (const std::string& f : files) benchmark::DoNotOptimize(floor_of(f));
        floor += seconds_since(t);
    }
    st.counters["files"] = static_cast<double>(files.size());
    st.counters["check_ms"] = 1000 * check / static_cast<double>(st.iterations());
    st.counters["floor_ms"] = 1000 * floor / static_cast<double>(st.iterations());
    st.counters["ratio"] = check / floor;
}
BENCHMARK(BM_CheckAllAgainstFloor)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);

// The largest real scenario: its load (document, model, packs) and its
// unedited save, each beside the floor of that file.
void BM_LargestLoadAndSaveAgainstFloor(benchmark::State& st) {
    std::string largest;
    uintmax_t size = 0;
    for (const std::string& f : scenario_files(demo_data::demo_folder("check-bench"))) {
        std::error_code ec;
        const uintmax_t n = fs::file_size(f, ec);
        if (!ec && n > size && f.find("/resaved/") == std::string::npos) {
            size = n;
            largest = f;
        }
    }
    if (largest.empty()) {
        st.SkipWithError("no real scenario files");
        return;
    }
    auto map = std::make_unique<vorlex::scenario::ScenarioMap>();
    const vorlex::ini::IniFile config;
    double load = 0, save = 0, floor = 0;
    for (auto _ : st) {
        Clock::time_point t = Clock::now();
        const core::InputFile file = core::read_input_file(largest, core::scenario_file_limit);
        const vorlex::ini::IniFile doc = vorlex::ini::IniFile::parse(file.bytes);
        map->reset();
        vorlex::scenario::ScenarioState state;
        vorlex::scenario::load_scenario(doc, *map, state);
        vorlex::scenario::load_layers_from_packs(*map, file.bytes);
        load += seconds_since(t);
        t = Clock::now();
        benchmark::DoNotOptimize(vorlex::scenario::ScenarioWriter(doc, config, *map, state, 0).text());
        save += seconds_since(t);
        t = Clock::now();
        benchmark::DoNotOptimize(floor_of(largest));
        floor += seconds_since(t);
    }
    st.SetLabel(fs::path(largest).filename().string());
    const double n = static_cast<double>(st.iterations());
    st.counters["load_us"] = 1e6 * load / n;
    st.counters["save_us"] = 1e6 * save / n;
    st.counters["floor_us"] = 1e6 * floor / n;
    st.counters["load_ratio"] = load / floor;
    st.counters["save_ratio"] = save / floor;
}
BENCHMARK(BM_LargestLoadAndSaveAgainstFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
