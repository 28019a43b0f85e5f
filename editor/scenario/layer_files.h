#pragma once
// Reading the two layer files that the decoder writes beside a scenario: the
// overlay file into overlay_layer, the map file into template_layer and
// icon_layer. The editor never writes them.
#include <string>
#include <vector>

#include "editor/scenario/scenario_map.h"

// The outcome of reading a layer file. When ok is false the editor cannot go
// on: messages holds the console lines to print (without line ends) before it
// ends with status 1.
struct LayerFileResult {
    bool ok = true;
    std::vector<std::string> messages;
};

// The layer file name built from the scenario path: the extension of the last
// path component (after its last ".") replaced by "ovl" / "map", or appended
// when it has none. Directories are kept as they are.
std::string overlay_file_name(const std::string& scenario_path);
std::string map_file_name(const std::string& scenario_path);

// Finds the overlay file without regard to the case of its name, and reads
// up to 16384 bytes of it into the map's overlay layer; a shorter file leaves
// the rest at 255. Fails when the file cannot be opened, or when the name is
// the scenario file itself.
LayerFileResult read_overlay_file(ScenarioMap& map, const std::string& scenario_path);
// The same for the map file: up to 32768 bytes of template numbers, then up
// to 16384 bytes of tile numbers.
LayerFileResult read_map_file(ScenarioMap& map, const std::string& scenario_path);
