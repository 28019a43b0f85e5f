/*
 * Tries the layer files first and the scenario text's packs second, and turns a failure into lines
 * for the console. An empty ConsoleFailure means the layers are loaded. Just an absent file leads
 * on to the packs; one with an error to report ends the load there, so the packs cannot hide that
 * error.
 */
#include "editor/app/layer_source.h"

#include "editor/scenario/layer_files.h"
#include "editor/scenario/pack_layers.h"

namespace vorlex::app {

namespace {

ConsoleFailure layer_file_failure(const LayerFileResult& r, const char* which, const std::string& scenario_path) {
    std::vector<std::string> lines = {std::string("Could not open ") + which + " file (" + r.name + ")\n"};
    if (r.error == LayerFileResult::Error::scenario_named_so)
        lines.push_back("The scenario file " + scenario_path +
                        " has the layer file's name; rename the scenario first (for example to .ini)\n");
    else if (!r.words.empty())
        lines.push_back(r.found + ": " + r.words + "\n");
    lines.push_back(no_support_line);
    return ConsoleFailure(lines);
}

// A file that is simply not there, as a scenario fresh from a download has
// none; one that is there but cannot be read is a fault to report.
bool missing(const LayerFileResult& r) { return r.error == LayerFileResult::Error::cannot_read && r.words.empty(); }

}  // namespace

ConsoleFailure load_scenario_layers(EditorState& state, const std::string& scenario_text) {
    const LayerFileResult overlay = read_overlay_file(state.map, state.scenario_path);
    LayerFileResult map;
    // Read only after a good overlay: if that failed, map stays default-constructed, and the
    // choice of failed below must test the overlay first.
    if (overlay.ok()) map = read_map_file(state.map, state.scenario_path);
    if (overlay.ok() && map.ok()) return {};

    const bool overlay_failed = !overlay.ok();
    const LayerFileResult& failed = overlay_failed ? overlay : map;
    const char* which = overlay_failed ? "overlay" : "map";
    if (!missing(failed)) return layer_file_failure(failed, which, state.scenario_path);

    // Also reached when the overlay file was read and the map file alone is absent, so state.map
    // may already have been through read_overlay_file.
    const PackLayersResult packs = load_layers_from_packs(state.map, scenario_text);
    switch (packs.outcome) {
        case PackLayersResult::Outcome::decoded: return {};
        case PackLayersResult::Outcome::no_packs: break;
        case PackLayersResult::Outcome::broken:
            return ConsoleFailure(
                {"Could not decode the layers of " + state.scenario_path + ": " + packs.words + "\n", no_support_line});
    }
    // Only no_packs leaves the switch by break.
    return layer_file_failure(failed, which, state.scenario_path);
}

}  // namespace vorlex::app
