#include "editor/app/layer_save.h"

#include <array>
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

// The map's two layers as their files would hold them, beside what the
// files hold since the load or the last save.
struct Layer {
    decoder::PackKind kind;
    std::vector<uint8_t> now;
    const std::vector<uint8_t>& saved;
    bool changed() const { return now != saved; }
};

std::array<Layer, 2> layers_of(const EditorState& state) {
    return {{{decoder::PackKind::map, map_file_bytes(state.map), state.saved_layers.map_file},
             {decoder::PackKind::overlay, overlay_file_bytes(state.map), state.saved_layers.overlay_file}}};
}

// The scenario's text with the packs of the changed layers encoded afresh.
std::string text_with(const EditorState& state, int house_index, const std::array<Layer, 2>& layers) {
    ScenarioWriter writer(state.scenario_ini, state.config_ini, state.map, state.scenario, house_index);
    for (const Layer& layer : layers)
        if (layer.changed())
            writer.replace_pack(pack_section(layer.kind), decoder::encode_pack_lines(layer.kind, layer.now));
    return writer.text();
}

}  // namespace

std::string scenario_text_with_layers(const EditorState& state, int house_index) {
    return text_with(state, house_index, layers_of(state));
}

void remember_saved_layers(EditorState& state) {
    state.saved_layers.map_file = map_file_bytes(state.map);
    state.saved_layers.overlay_file = overlay_file_bytes(state.map);
}

SaveResult save_scenario_and_layers(EditorState& state, int house_index) {
    const std::array<Layer, 2> layers = layers_of(state);
    const std::string outputs[] = {map_file_output(state.scenario_path), overlay_file_output(state.scenario_path)};
    std::vector<FileContent> beside;
    for (size_t k = 0; k < layers.size(); ++k) {
        if (!layers[k].changed()) continue;
        if (outputs[k].empty()) {
            SaveResult refused;
            refused.reason = "the layer file would overwrite the scenario itself; rename the scenario first";
            return refused;
        }
        beside.push_back(FileContent{outputs[k], bytes_of(layers[k].now)});
    }
    const SaveResult result =
        state.scenario_file.write(state.scenario_path, text_with(state, house_index, layers), beside);
    if (result.ok) {
        state.saved_layers.map_file = layers[0].now;
        state.saved_layers.overlay_file = layers[1].now;
    }
    return result;
}

}  // namespace vorlex::app
