/*
 * Builds the names of a scenario's two layer files, loads them into the map and turns the map's
 * layers back into file bytes. Reading and choosing an output file both start from the same built
 * name and search for it without regard to case, so an edit is written back to the file it was
 * loaded from. Both also compare the result with the scenario's own path, since a scenario may
 * itself end in one of the layer extensions.
 */
#include "editor/scenario/layer_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/input_file.h"
#include "core/little_endian.h"
#include "filecase/file_case.h"

namespace vorlex::scenario {

using namespace core;
using namespace filecase;

namespace {

// A dot before the last separator belongs to a directory and is no extension: "maps.v2/scen"
// becomes "maps.v2/scen.ovl". Only the last dot of the name counts, so "a.b.ini" becomes
// "a.b.ovl".
std::string with_extension(const std::string& path, const char* extension) {
    const size_t sep = path.find_last_of("/\\");
    const size_t name_start = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = path.find_last_of('.');
    const size_t base_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
    return path.substr(0, base_end) + "." + extension;
}

enum class Layer { overlay, map };

// The map is touched only after the whole read has succeeded; every error return leaves its layers
// as they were.
LayerFileResult read_layer(ScenarioMap& map, const std::string& scenario_path, Layer layer) {
    const std::string name = layer == Layer::overlay ? overlay_file_name(scenario_path) : map_file_name(scenario_path);
    LayerFileResult result;
    result.name = name;
    const FoundFile found = locate_file_as_typed(name);
    result.found = found.path;
    // A scenario named X.map or X.ovl would otherwise be read as its own layer.
    if (same_file_nocase(found, scenario_path)) {
        result.error = LayerFileResult::Error::scenario_named_so;
        return result;
    }
    // A name the search found nowhere is missing: opening it would only say so again.
    if (!found.exists && (found.stat_error == ENOENT || found.stat_error == ENOTDIR)) {
        result.error = LayerFileResult::Error::cannot_read;
        return result;
    }
    // Bytes past the layer's size are ignored, so a longer file reads fine;
    // a FIFO or a device is refused rather than waited on or read forever.
    const size_t size = layer == Layer::overlay ? overlay_file_size : map_file_size;
    const InputFile file = read_input_file(found.path, size, Oversize::ignore);
    if (file.error != InputError::none) {
        result.error = LayerFileResult::Error::cannot_read;
        // A file that vanished between the search and the read gets no words, the same answer as
        // one the search did not find.
        if (file.error != InputError::not_found) result.words = input_error_words(file, size);
        return result;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(file.bytes.data());
    if (layer == Layer::overlay)
        map.load_overlay_layer(bytes, file.bytes.size());
    else
        map.load_map_layers(bytes, file.bytes.size());
    return result;
}

}  // namespace

std::string overlay_file_name(const std::string& scenario_path) { return with_extension(scenario_path, "ovl"); }

std::string map_file_name(const std::string& scenario_path) { return with_extension(scenario_path, "map"); }

namespace {

// lstat does not follow links, so a symbolic link counts as existing even when its target is
// missing, and the name of the link is kept.
bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Takes the file a load would find, and falls back to the capitals name only when there is none.
// The check against the scenario comes last, so it covers both choices; the empty string tells the
// caller not to write.
std::string layer_output(const std::string& scenario_path, const std::string& read_name, const char* capitals) {
    std::string found = find_file_as_typed(read_name);
    if (!exists(found)) found = output_file_nocase(with_extension(scenario_path, capitals));
    return same_file_nocase(found, scenario_path) ? std::string() : found;
}

}  // namespace

// Template numbers take two bytes each and come first, the one-byte tile numbers follow them. Cell
// 300 has its template at bytes 600 and 601 and its tile 300 bytes past the template layer.
std::vector<uint8_t> map_file_bytes(const ScenarioMap& map) {
    std::vector<uint8_t> bytes(map_file_size);
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        put_le16(&bytes[2 * static_cast<size_t>(cell)], map.template_at(cell));
        bytes[template_layer_bytes + static_cast<size_t>(cell)] = map.icon_at(cell);
    }
    return bytes;
}

std::vector<uint8_t> overlay_file_bytes(const ScenarioMap& map) {
    std::vector<uint8_t> bytes(overlay_file_size);
    for (CellIndex cell = 0; cell < map_cells; ++cell) bytes[static_cast<size_t>(cell)] = map.overlay_at(cell);
    return bytes;
}

std::string map_file_output(const std::string& scenario_path) {
    return layer_output(scenario_path, map_file_name(scenario_path), "MAP");
}

std::string overlay_file_output(const std::string& scenario_path) {
    return layer_output(scenario_path, overlay_file_name(scenario_path), "OVL");
}

LayerFileResult read_overlay_file(ScenarioMap& map, const std::string& scenario_path) {
    return read_layer(map, scenario_path, Layer::overlay);
}

LayerFileResult read_map_file(ScenarioMap& map, const std::string& scenario_path) {
    return read_layer(map, scenario_path, Layer::map);
}

}  // namespace vorlex::scenario
