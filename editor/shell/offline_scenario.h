#pragma once
// A scenario loaded for the command-line modes, without a window: the
// scenario and its layer files, the configuration, and on request the
// bitmaps and the theater's tiles, all from the current folder as the
// editor takes them.
#include <map>
#include <memory>
#include <string>

#include "editor/shell/data_folder.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_choice.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"

namespace vorlex::shell {

using namespace vorlex::ini;
using namespace vorlex::scenario;
using namespace vorlex::graphics;

// Why a file could not be taken: the file and the words for it.
struct OfflineFailure {
    std::string file;
    std::string words;
    bool failed() const { return !words.empty(); }
};

struct OfflineScenario {
    std::string path;      // the scenario as found
    std::string text;      // its bytes, for the packs
    std::string map_file;  // the layer files as found
    std::string overlay_file;
    bool layers_from_packs = false;  // no layer files: the layers are the packs' own
    IniFile scenario_ini;
    IniFile config_ini;
    // The tiles of each theater read so far, by mapping section and unknown
    // tile: files of one theater share them (config_ini is read once).
    std::map<std::string, std::shared_ptr<TheaterTiles>> tiles_read;
    ScenarioState scenario;
    ScenarioMap map;
    // Kept in one place: the tiles point at the fallback tile image.
    std::unique_ptr<SpriteSets> sprites = std::make_unique<SpriteSets>();
    std::shared_ptr<TheaterTiles> tiles;  // null when vorlex.ini does not know the theater
    TheaterChoice theater;                // set by load_offline_graphics
    DataFolder data;                      // where vorlex.ini and the bitmaps were found
    // data and the configuration are found and read by the first load only:
    // one run's environment and data set do not change under it.
    bool data_read = false;
    OfflineFailure config_failure;  // why vorlex.ini could not be read, for every load
};

// Reads the scenario named as typed (found as the editor finds it), the
// configuration and both layer files. out may hold a scenario read before:
// its model is reset, and the data folder, the configuration and the tiles
// read before are kept, so that many files of one run are read with one
// model (a fresh OfflineScenario looks for them again). A missing scenario
// is a failure here, unlike in the editor: there is nothing to draw or check.
OfflineFailure load_offline_scenario(const std::string& typed_path, OfflineScenario& out);

// Chooses the theater's sections, loads the bitmaps (when with is bitmaps)
// and the theater's tiles, and derives the land characters from the tiles.
// A theater vorlex.ini does not know is no failure: it has no tiles.
// tiles_only derives the land of the cells that hold a vehicle, soldier
// or ship, which is all a check asks; bitmaps_and_tiles that of every cell,
// for a picture.
enum class OfflineGraphics { tiles_only, bitmaps_and_tiles };
OfflineFailure load_offline_graphics(OfflineScenario& s, OfflineGraphics with);

}  // namespace vorlex::shell
