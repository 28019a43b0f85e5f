/*
 * Rebuilds both packs of a scenario from its layer files in one straight pass. The scenario's
 * bytes are read first, then the overlay and map layer files fill one ScenarioMap, from which each
 * pack is encoded. The new sections and digest are worked into the bytes in memory. The scenario
 * is written only in the last step, so an earlier failure returns 1 with nothing saved.
 */
#include "editor/shell/pack_command.h"

#include <cstdio>

#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/pack_sections.h"
#include "editor/scenario/scenario_digest.h"
#include "editor/scenario/scenario_map.h"
#include "filecase/file_case.h"

namespace vorlex::shell {

using namespace core;
using namespace vorlex::scenario;

namespace {

// Returns the exit status 1, so that a caller can report and leave in one statement.
int fail(const std::string& file, const std::string& words) {
    std::fprintf(stderr, "vorlex: %s: %s\n", file.c_str(), words.c_str());
    return 1;
}

// Call it only with a result that is not ok: empty words are reported as a missing file.
int layer_failure(const LayerFileResult& r, const std::string& scenario) {
    if (r.error == LayerFileResult::Error::scenario_named_so)
        return fail(scenario, "the scenario has the name of its layer file; rename it first (for example to .ini)");
    return fail(r.found, r.words.empty() ? "File not found" : r.words);
}

}  // namespace

int run_pack_command(const std::string& path) {
    if (path.empty()) return fail("--pack", "name the scenario file: vorlex --pack SCENARIO");
    const std::string scenario = filecase::find_file_as_typed(path);
    const InputFile input = read_input_file(scenario, scenario_file_limit);
    // A missing file is reported under the name as typed, other read errors under the name the
    // lookup gave.
    if (input.error == InputError::not_found) return fail(path, "File not found");
    if (input.error != InputError::none) return fail(scenario, input_error_words(input, scenario_file_limit));

    ScenarioMap map;
    // Both reads fill the same map, so both must succeed before either pack is encoded.
    const LayerFileResult overlay = read_overlay_file(map, scenario);
    if (!overlay.ok()) return layer_failure(overlay, scenario);
    const LayerFileResult layers = read_map_file(map, scenario);
    if (!layers.ok()) return layer_failure(layers, scenario);

    std::vector<PackSection> packs;
    const std::pair<decoder::PackKind, std::string> layer_files[] = {{decoder::PackKind::map, layers.found},
                                                                     {decoder::PackKind::overlay, overlay.found}};
    for (const auto& [kind, file] : layer_files) {
        // The bytes come from the map in memory; file only names the layer in an error.
        decoder::PackEncoding encoded =
            decoder::encode_pack(kind, kind == decoder::PackKind::map ? map_file_bytes(map) : overlay_file_bytes(map));
        // The game expands a chunk in place: bytes too irregular to compress cannot be written so that it reads them.
        if (encoded.failed_chunk != 0) return fail(file, decoder::unpackable_words(encoded));
        packs.push_back({decoder::pack_section_name(kind), std::move(encoded.lines)});
    }
    // The digest last, from the text as written: the game refuses a stale one.
    const std::string text = with_recomputed_digest(with_pack_sections(input.bytes, packs));
    const WriteResult written = write_file_atomically(scenario, text);
    if (!written.ok) return fail(written.file, "Cannot write the file (" + written.words + ")");
    return 0;
}

}  // namespace vorlex::shell
