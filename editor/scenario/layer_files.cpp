#include "editor/scenario/layer_files.h"

#include <cstdio>
#include <memory>

#include "filecase/file_case.h"

namespace {

const char no_support[] = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM";

std::string with_extension(const std::string& path, const char* extension) {
    const size_t sep = path.find_last_of("/\\");
    const size_t name_start = sep == std::string::npos ? 0 : sep + 1;
    const size_t dot = path.find_last_of('.');
    const size_t base_end = (dot == std::string::npos || dot < name_start) ? path.size() : dot;
    return path.substr(0, base_end) + "." + extension;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads at most limit bytes; a shorter file gives what it has.
bool read_prefix(const std::string& path, size_t limit, std::vector<uint8_t>* bytes) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    bytes->resize(limit);
    const size_t n = std::fread(bytes->data(), 1, limit, f.get());
    bytes->resize(n);
    // A directory opens but cannot be read: it is no layer file.
    return !std::ferror(f.get());
}

enum class Layer { overlay, map };

LayerFileResult read_layer(ScenarioMap& map, const std::string& scenario_path, Layer layer) {
    const std::string name = layer == Layer::overlay ? overlay_file_name(scenario_path) : map_file_name(scenario_path);
    const std::string failure = std::string(layer == Layer::overlay ? "Could not open overlay file (" : "Could not open map file (") +
                                name + ")";
    LayerFileResult result;
    const std::string found = find_file_nocase(name);
    // A scenario named X.map or X.ovl would otherwise be read as its own layer.
    if (same_file_nocase(found, scenario_path)) {
        result.ok = false;
        result.messages = {failure,
                           "The scenario file " + scenario_path +
                               " has the layer file's name; rename the scenario first (for example to .ini)",
                           no_support};
        return result;
    }
    std::vector<uint8_t> bytes;
    if (!read_prefix(found, layer == Layer::overlay ? overlay_file_size : map_file_size, &bytes)) {
        result.ok = false;
        result.messages = {failure, no_support};
        return result;
    }
    if (layer == Layer::overlay)
        map.load_overlay_layer(bytes.data(), bytes.size());
    else
        map.load_map_layers(bytes.data(), bytes.size());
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
