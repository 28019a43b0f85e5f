// Decoding both packs of a scenario from its text, as ulvane does before it
// writes anything. The rates count the expanded bytes (65536 a scenario);
// expanded_MB is in millions of bytes a second. And encoding them again, as
// a save after a terrain edit and vorlex --pack do.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"

using namespace decoder;

namespace {

// A map like the game's: clear terrain (0xFFFF) with patches of templates,
// a river across it, and ore fields and a wall on the overlay.
std::string game_like_scenario(unsigned seed) {
    // The generator's sequence is fixed by the C++ standard, so one seed gives the same scenario
    // on every run. The draws below share it, so adding, removing or reordering one changes
    // everything after it, and the timings can no longer be compared with earlier ones.
    std::mt19937 rng(seed);
    std::vector<uint16_t> templates(map_cells, 0xFFFF);
    std::vector<uint8_t> tiles(map_cells, 0);
    for (int patch = 0; patch < 150; ++patch) {
        const uint16_t number = static_cast<uint16_t>(rng() % 400);
        // The corner is at most 123 and the side at most 4, so the last row and column touched is
        // 126 and a patch never wraps into the next row. Patches may overlap, and the later one
        // wins.
        const size_t x0 = rng() % 124, y0 = rng() % 124, w = 1 + rng() % 4, h = 1 + rng() % 4;
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                templates[(y0 + y) * size_t{map_columns} + x0 + x] = number;
                // The tile number counts row by row inside the patch: in one 3 wide, the cell at x
                // = 1, y = 2 gets 2 * 3 + 1 = 7.
                tiles[(y0 + y) * size_t{map_columns} + x0 + x] = static_cast<uint8_t>(y * w + x);
            }
    }
    // The river is laid after the patches and replaces them on rows 60 to 62. Its template numbers
    // repeat every seven columns, while its tiles are random and so give the encoder less
    // repetition to use.
    for (size_t y = 60; y < 63; ++y)
        for (size_t x = 0; x < size_t{map_columns}; ++x) {
            templates[y * size_t{map_columns} + x] = static_cast<uint16_t>(0x0100 + x % 7);
            tiles[y * size_t{map_columns} + x] = static_cast<uint8_t>(rng() % 6);
        }
    std::vector<uint8_t> map;
    // The map layer holds all template numbers first, low byte before high byte (0x0105 becomes 05
    // 01), and then one tile byte for each cell.
    for (uint16_t t : templates) {
        map.push_back(static_cast<uint8_t>(t));
        map.push_back(static_cast<uint8_t>(t >> 8));
    }
    map.insert(map.end(), tiles.begin(), tiles.end());

    std::vector<uint8_t> overlay(overlay_file_size, 0xFF);
    for (int field = 0; field < 12; ++field) {
        const uint8_t ore = static_cast<uint8_t>(5 + rng() % 4);
        const size_t x0 = rng() % 120, y0 = rng() % 120;
        for (size_t y = 0; y < 6; ++y)
            for (size_t x = 0; x < 6; ++x)
                if (rng() % 3) overlay[(y0 + y) * size_t{map_columns} + x0 + x] = ore;
    }
    // Written after the ore, so the wall is unbroken from column 20 to 59 of row 40 even where a
    // field crosses it.
    for (size_t x = 20; x < 60; ++x) overlay[40 * size_t{map_columns} + x] = 1;

    std::string text = "[Map]\r\nTheater=TEMPERATE\r\n\r\n[MapPack]\r\n";
    for (const std::string& line : encode_pack_lines(PackKind::map, map)) text += line + "\r\n";
    text += "\r\n[OverlayPack]\r\n";
    for (const std::string& line : encode_pack_lines(PackKind::overlay, overlay)) text += line + "\r\n";
    return text + "\r\n[Waypoints]\r\n0=2181\r\n";
}

// The text is searched again for each of the two packs in every iteration, so the time covers
// finding the section and undoing the Base64 as well as expanding the chunks.
void decode_scenario(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        for (PackKind kind : {PackKind::map, PackKind::overlay}) {
            const PackResult pack = read_pack(text, kind);
            LayerData layer = expand_pack(pack.bytes, kind);
            if (layer.error != DecodeError::none) {
                state.SkipWithError("the pack does not decode");
                return;
            }
            benchmark::DoNotOptimize(layer.bytes.data());
        }
    }
    const double expanded = static_cast<double>(map_file_size + overlay_file_size);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * expanded));
    // The counter is given the total and the library divides it by the measured time: 1000
    // iterations are 65.536 million bytes, which over half a second shows as about 131.
    state.counters["expanded_MB"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * expanded / 1e6, benchmark::Counter::kIsRate);
    state.counters["text_bytes"] = static_cast<double>(text.size());
}

// The two layers of a scenario, decoded.
struct Layers {
    std::vector<uint8_t> map, overlay;
};
// On false, out may be half filled: when the overlay pack is the one that fails, the map layer has
// already been moved in.
bool decode_layers(const std::string& text, Layers& out) {
    for (PackKind kind : {PackKind::map, PackKind::overlay}) {
        LayerData layer = expand_pack(read_pack(text, kind).bytes, kind);
        if (layer.error != DecodeError::none) return false;
        (kind == PackKind::map ? out.map : out.overlay) = std::move(layer.bytes);
    }
    return true;
}

// The decoded size of a pack section's Base64 lines: the pack bytes, which
// is what the encoder makes smaller or larger.
size_t pack_bytes(PackKind kind, const std::vector<std::string>& lines) {
    // The lines are put back under their section header because read_pack takes scenario text, not
    // bare lines.
    std::string text = std::string(pack_header(kind)) + "\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return read_pack(text, kind).bytes.size();
}

// Encoding both layers of a scenario afresh, as a save after an edit does.
// layer_MB counts the layer bytes encoded (65536 a scenario) in millions a
// second; size_percent is the new packs' size against the scenario's own.
void encode_scenario(benchmark::State& state, const std::string& text) {
    // Decoded once, ahead of the timed loop, so that only the encoding is measured.
    Layers layers;
    if (!decode_layers(text, layers)) {
        state.SkipWithError("the packs do not decode");
        return;
    }
    // Kept outside the loop because the last iteration's lines are still needed for the sizes
    // below.
    std::vector<std::string> map_lines, overlay_lines;
    for (auto _ : state) {
        map_lines = encode_pack_lines(PackKind::map, layers.map);
        overlay_lines = encode_pack_lines(PackKind::overlay, layers.overlay);
        benchmark::DoNotOptimize(map_lines.data());
        benchmark::DoNotOptimize(overlay_lines.data());
    }
    // An empty list is how a failed encoding shows here. One look after the loop is enough, since
    // each iteration encodes the same layers.
    if (map_lines.empty() || overlay_lines.empty()) {
        state.SkipWithError("a block cannot be packed");
        return;
    }
    const double layer_bytes = static_cast<double>(map_file_size + overlay_file_size);
    state.SetBytesProcessed(static_cast<int64_t>(static_cast<double>(state.iterations()) * layer_bytes));
    state.counters["layer_MB"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * layer_bytes / 1e6, benchmark::Counter::kIsRate);
    // Both sizes are taken with the Base64 undone, so line lengths and line ends do not count.
    // Packs of 20000 bytes that come out as 19000 give a size_percent of 95.
    const size_t before = read_pack(text, PackKind::map).bytes.size() + read_pack(text, PackKind::overlay).bytes.size();
    const size_t after = pack_bytes(PackKind::map, map_lines) + pack_bytes(PackKind::overlay, overlay_lines);
    state.counters["original_bytes"] = static_cast<double>(before);
    state.counters["encoded_bytes"] = static_cast<double>(after);
    state.counters["size_percent"] = 100.0 * static_cast<double>(after) / static_cast<double>(before);
}

void register_benchmarks() {
    // Static because the benchmarks run after this function has returned; the two lambdas use the
    // string without capturing it.
    static const std::string synthetic = game_like_scenario(1);
    benchmark::RegisterBenchmark("DecodeScenario/game_like",
                                 [](benchmark::State& state) { decode_scenario(state, synthetic); });
    benchmark::RegisterBenchmark("EncodeScenario/game_like",
                                 [](benchmark::State& state) { encode_scenario(state, synthetic); });
#ifdef VORLEX_REALDATA
    static const char* const files[] = {
        "mission-snow-a.ini",       "mission-temperate-a.ini", "mission-interior-a.ini",
        "skirmish-temperate-a.mpr", "coop-interior-lf.mpr",    "small-temperate-lf.map",
        "skirmish-comments.mpr",    "skirmish-desert-a.mpr",   "skirmish-duplicate-sections.mpr"};
    static std::vector<std::string> texts;
    // The lambdas below keep pointers to the elements. Room for every file is set aside first, so
    // push_back never moves the strings and leaves those pointers dangling.
    texts.reserve(std::size(files));
    for (const char* name : files) {
        std::ifstream in(std::string(VORLEX_REALDATA) + "/" + name, std::ios::binary);
        // A file that cannot be opened simply gets no benchmarks; the others still run.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
        // The pointer is captured by value, as this variable is gone by the time the benchmark
        // runs.
        const std::string* kept = &texts.back();
        benchmark::RegisterBenchmark((std::string("DecodeScenario/") + name).c_str(),
                                     [kept](benchmark::State& state) { decode_scenario(state, *kept); });
        benchmark::RegisterBenchmark((std::string("EncodeScenario/") + name).c_str(),
                                     [kept](benchmark::State& state) { encode_scenario(state, *kept); });
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    // Registration has to come before the run, which picks from the benchmarks known by then.
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever is left besides the program
    // name is a mistake and ends the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
