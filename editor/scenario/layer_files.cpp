#include "editor/scenario/layer_files.h"

#include "core/input_file.h"
#include "filecase/file_case.h"

namespace vorlex::scenario {

using namespace core;
using namespace filecase;

namespace {

std::string with_extension(const std::string& path, const char* extension) {
    const size_t sep = path.find_last_of("/\\");
    const size_t name_start = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = path.find_last_of('.');
    const size_t base_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
    return path.substr(0, base_end) + "." + extension;
}

enum class Layer { overlay, map };

LayerFileResult read_layer(ScenarioMap& map, const std::string& scenario_path, Layer layer) {
    const std::string name = layer == Layer::overlay ? overlay_file_name(scenario_path) : map_file_name(scenario_path);
    LayerFileResult result;
    result.name = name;
    const std::string found = find_file_as_typed(name);
    result.found = found;
    // A scenario named X.map or X.ovl would otherwise be read as its own layer.
    if (same_file_nocase(found, scenario_path)) {
        result.error = LayerFileResult::Error::scenario_named_so;
        return result;
    }
    // Bytes past the layer's size are ignored, so a longer file reads fine;
    // a FIFO or a device is refused rather than waited on or read forever.
    const size_t size = layer == Layer::overlay ? overlay_file_size : map_file_size;
    const InputFile file = read_input_file(found, size, Oversize::ignore);
    if (file.error != InputError::none) {
        result.error = LayerFileResult::Error::cannot_read;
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

LayerFileResult read_overlay_file(ScenarioMap& map, const std::string& scenario_path) {
    return read_layer(map, scenario_path, Layer::overlay);
}

LayerFileResult read_map_file(ScenarioMap& map, const std::string& scenario_path) {
    return read_layer(map, scenario_path, Layer::map);
}

}  // namespace vorlex::scenario
