#include "editor/app/layer_save.h"

#include <string>

#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/app/editor_state.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/scenario_writer.h"

namespace vorlex::app {

using namespace vorlex::scenario;

namespace {

std::string_view bytes_of(const std::vector<uint8_t>& v) {
    return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
}

// The pack section name without its brackets, as the decoder looks for it.
std::string pack_section(decoder::PackKind kind) {
    const std::string header = decoder::pack_header(kind);
    return header.substr(1, header.size() - 2);
}

}  // namespace

std::string scenario_text_with_layers(const EditorState& state, int house_index) {
    ScenarioWriter writer(state.scenario_ini, state.config_ini, state.map, state.scenario, house_index);
    const std::vector<uint8_t> map_file = map_file_bytes(state.map);
    const std::vector<uint8_t> overlay_file = overlay_file_bytes(state.map);
    if (map_file != state.saved_layers.map_file)
        writer.replace_pack(pack_section(decoder::PackKind::map),
                            decoder::encode_pack_lines(decoder::PackKind::map, map_file));
    if (overlay_file != state.saved_layers.overlay_file)
        writer.replace_pack(pack_section(decoder::PackKind::overlay),
                            decoder::encode_pack_lines(decoder::PackKind::overlay, overlay_file));
    return writer.text();
}

void remember_saved_layers(EditorState& state) {
    state.saved_layers.map_file = map_file_bytes(state.map);
    state.saved_layers.overlay_file = overlay_file_bytes(state.map);
}

SaveResult save_scenario_and_layers(EditorState& state, int house_index) {
    const std::vector<uint8_t> map_file = map_file_bytes(state.map);
    const std::vector<uint8_t> overlay_file = overlay_file_bytes(state.map);
    struct Layer {
        decoder::PackKind kind;
        const std::vector<uint8_t>& now;
        const std::vector<uint8_t>& saved;
        std::string output;
    };
    const Layer layers[] = {
        {decoder::PackKind::map, map_file, state.saved_layers.map_file, map_file_output(state.scenario_path)},
        {decoder::PackKind::overlay, overlay_file, state.saved_layers.overlay_file,
         overlay_file_output(state.scenario_path)},
    };

    ScenarioWriter writer(state.scenario_ini, state.config_ini, state.map, state.scenario, house_index);
    std::vector<FileContent> beside;
    for (const Layer& layer : layers) {
        if (layer.now == layer.saved) continue;
        if (layer.output.empty()) {
            SaveResult refused;
            refused.reason = "the layer file would overwrite the scenario itself; rename the scenario first";
            return refused;
        }
        writer.replace_pack(pack_section(layer.kind), decoder::encode_pack_lines(layer.kind, layer.now));
        beside.push_back(FileContent{layer.output, bytes_of(layer.now)});
    }
    const SaveResult result = state.scenario_file.write(state.scenario_path, writer.text(), beside);
    if (result.ok) {
        state.saved_layers.map_file = map_file;
        state.saved_layers.overlay_file = overlay_file;
    }
    return result;
}

}  // namespace vorlex::app
