#include "editor/shell/offline_scenario.h"
#include "editor/edit/tiles_land_chars.h"
#include "editor/scenario/pack_layers.h"

#include "core/input_file.h"
#include "editor/scenario/land_char_source.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/scenario_loader.h"
#include "filecase/file_case.h"

namespace vorlex::shell {

using namespace core;
using namespace filecase;
using namespace vorlex::edit;

namespace {

OfflineFailure layer_failure(const LayerFileResult& r) {
    if (r.error == LayerFileResult::Error::scenario_named_so)
        return {r.name, "the scenario has the layer file's name; rename the scenario first"};
    return {r.found.empty() ? r.name : r.found, r.words.empty() ? "cannot read the layer file (File not found)"
                                                                : "cannot read the layer file (" + r.words + ")"};
}

// A console failure's lines on one line, without the closing support line:
// what went wrong and with which file.
std::string first_line(const ConsoleFailure& f) {
    std::string words;
    for (std::string line : f.lines) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        while (!line.empty() && (line.front() == '\n' || line.front() == '\r')) line.erase(0, 1);
        if (line.empty() || line == "NO SUPPORT IS PROVIDED FOR THIS PROGRAM") continue;
        words += (words.empty() ? "" : "; ") + line;
    }
    return words.empty() ? "cannot load the graphics" : words;
}

}  // namespace

OfflineFailure load_offline_scenario(const std::string& typed_path, OfflineScenario& out) {
    // The name as typed first: when it opens, the search would answer it
    // unchanged; otherwise the search and the read are as they always were.
    out.path = typed_path;
    InputFile scenario = read_input_file(out.path, scenario_file_limit);
    if (scenario.error != InputError::none) {
        out.path = find_file_as_typed(typed_path);
        scenario = read_input_file(out.path, scenario_file_limit);
    }
    if (scenario.error == InputError::not_found) return {typed_path, "File not found"};
    if (scenario.error != InputError::none)
        return {typed_path, "cannot read the file (" + input_error_words(scenario, scenario_file_limit) + ")"};
    if (!out.data_read) {
        out.data_read = true;
        // The same data set as the editor's: the current folder, else the data folders.
        out.data = find_data_folder(DataEnvironment::of_process());
        const std::string config_path = out.data.config_path();
        const InputFile config = read_input_file(config_path, config_file_limit);
        out.config_failure = {};
        if (config.error != InputError::none && config.error != InputError::not_found) {
            out.config_failure = {config_path,
                                  "cannot read the file (" + input_error_words(config, config_file_limit) + ")"};
        } else {
            out.config_ini = IniFile::parse(config.bytes);
        }
    }
    if (out.config_failure.failed()) return out.config_failure;
    out.text = std::move(scenario.bytes);
    out.scenario_ini = IniFile::parse(out.text);
    // A model used before is cleared of what the last scenario put in it.
    out.map.reset();
    out.scenario = ScenarioState{};
    out.overlay_file.clear();
    out.map_file.clear();
    out.layers_from_packs = false;
    load_scenario(out.scenario_ini, out.map, out.scenario);

    const LayerFileResult overlay = read_overlay_file(out.map, out.path);
    LayerFileResult map;
    if (overlay.ok()) map = read_map_file(out.map, out.path);
    if (overlay.ok() && map.ok()) {
        out.overlay_file = overlay.found;
        out.map_file = map.found;
        return {};
    }
    // A scenario fresh from a download has no layer files: its packs serve,
    // as they do in the editor.
    const LayerFileResult& failed = overlay.ok() ? map : overlay;
    const bool missing = failed.error == LayerFileResult::Error::cannot_read && failed.words.empty();
    if (missing) {
        const PackLayersResult packs = load_layers_from_packs(out.map, out.text);
        if (packs.outcome == PackLayersResult::Outcome::decoded) {
            out.layers_from_packs = true;
            return {};
        }
        if (packs.outcome == PackLayersResult::Outcome::broken) return {out.path, packs.words};
    }
    return layer_failure(failed);
}

OfflineFailure load_offline_graphics(OfflineScenario& s, OfflineGraphics with) {
    // Stand-ins for the display and its buffer: only their palette is used.
    Surface display(1, 1), offscreen(1, 1);
    const std::string* theater = s.map.settings().theater ? &*s.map.settings().theater : nullptr;
    s.theater = choose_theater(s.config_ini, theater);
    if (with == OfflineGraphics::bitmaps_and_tiles) {
        const ConsoleFailure sprites = load_sprite_sets(display, offscreen, s.theater, *s.sprites, s.data.folder);
        if (sprites.failed()) return {s.path, first_line(sprites)};
    }
    // A scenario after another of a theater read before takes the tiles
    // already read: the configuration is the run's one.
    const std::string key = s.theater.mapping_section + "\n" + s.theater.unknown_tile_file;
    s.tiles.reset();
    // A theater vorlex.ini does not know has no tiles, as in the editor.
    if (!s.theater.known) return {};
    if (const auto read = s.tiles_read.find(key); read != s.tiles_read.end() && with == OfflineGraphics::tiles_only) {
        s.tiles = read->second;
    } else {
        auto tiles = std::make_shared<TheaterTiles>(&s.sprites->fallback_tile_image);
        const ConsoleFailure failure = build_theater_tiles(s.config_ini, display, s.theater.mapping_section,
                                                           &s.sprites->fallback_tile_image, *tiles, s.data.folder);
        if (failure.failed()) return {s.path, first_line(failure)};
        s.tiles = tiles;
        if (with == OfflineGraphics::tiles_only) s.tiles_read[key] = std::move(tiles);
    }
    if (with == OfflineGraphics::bitmaps_and_tiles) {
        s.map.derive_land_chars(TilesLandChars(s.tiles.get()));
        return {};
    }
    // The land matters to a check only under what moves on it: a vehicle
    // or a soldier on water, a ship on land.
    CellSet movers;
    for (const CellKind k : {CellKind::vehicle, CellKind::infantry, CellKind::ship}) movers |= s.map.occupied(k);
    s.map.derive_land_chars(TilesLandChars(s.tiles.get()), movers);
    return {};
}

}  // namespace vorlex::shell
