#pragma once
// Reading the two layer files that the decoder writes beside a scenario: the
// overlay file into overlay_layer, the map file into template_layer and
// icon_layer; and their bytes from the map, for writing them after an edit.
#include <string>
#include <vector>

#include "editor/scenario/scenario_map.h"

namespace vorlex::scenario {

// The outcome of reading a layer file; the caller words it for the user.
struct LayerFileResult {
    enum class Error {
        none,
        cannot_read,        // missing or unreadable; words says why when the reader knew
        scenario_named_so,  // the layer file's name is the scenario's own
    };
    Error error = Error::none;
    std::string name;   // the layer file name built from the scenario path
    std::string found;  // the file that was tried
    std::string words;  // "not a regular file", ...; empty for a file that is not there

    bool ok() const { return error == Error::none; }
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

// The bytes of the map's layer files, as the decoder writes them: 16384
// little-endian template numbers then 16384 tile numbers; 16384 overlay bytes.
std::vector<uint8_t> map_file_bytes(const ScenarioMap& map);
std::vector<uint8_t> overlay_file_bytes(const ScenarioMap& map);

// The file to write a layer file as: the one a load reads when it exists
// (in whatever case), else the name in capitals beside the scenario, as the
// decoder writes it. Empty when that file would be the scenario itself.
std::string map_file_output(const std::string& scenario_path);
std::string overlay_file_output(const std::string& scenario_path);

}  // namespace vorlex::scenario
