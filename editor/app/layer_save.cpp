/*
 * Decides what a save writes for the map's two layers by comparing their present bytes with those
 * remembered from the load or the last save. remember_saved_layers sets that baseline and must run
 * for a scenario before the comparisons mean anything. Both ways of producing text then take the
 * same path: layers_of pairs present with remembered bytes, pack_lines_of encodes the packs that
 * changed, and text_with puts them into the scenario text. A successful save moves the baseline
 * forward.
 */
#include "editor/app/layer_save.h"

#include <array>
#include <string>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/app/editor_state.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/scenario_writer.h"

namespace vorlex::app {

using namespace vorlex::scenario;

namespace {

// A view without a copy: the vector must outlive it and keep its size.
std::string_view bytes_of(const std::vector<uint8_t>& v) {
    return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
}

// The map's two layers as their files would hold them, beside what the
// file and the pack hold since the load or the last save.
struct Layer {
    decoder::PackKind kind;
    std::vector<uint8_t> now;
    // This and the two members below refer into the state's saved_layers, so they follow any
    // change made there; only now is the layer's own.
    const std::vector<uint8_t>& file;
    const std::vector<uint8_t>& pack;
    const std::optional<std::vector<std::string>>& pack_lines;
    bool file_differs() const { return now != file; }
    bool pack_differs() const { return now != pack; }
};

// Map first, overlay second: pack_layers, pack_lines and the output paths are indexed in the same
// order.
std::array<Layer, 2> layers_of(const EditorState& state) {
    const SavedLayers& saved = state.saved_layers;
    return {
        {{decoder::PackKind::map, map_file_bytes(state.map), saved.map_file, saved.pack_layers[0], saved.pack_lines[0]},
         {decoder::PackKind::overlay, overlay_file_bytes(state.map), saved.overlay_file, saved.pack_layers[1],
          saved.pack_lines[1]}}};
}

using PackLines = std::array<std::optional<std::vector<std::string>>, 2>;

// The pack lines a save writes for each layer: encoded afresh where the pack
// differs, those of the last save where it wrote them, none (the loaded
// text) otherwise. False with the reason when a layer cannot be packed so
// that the game reads it (bytes too irregular to compress).
bool pack_lines_of(const std::array<Layer, 2>& layers, PackLines& lines, std::string& reason) {
    // On failure the lines may already hold the first layer's encoding, so callers drop them.
    for (size_t k = 0; k < layers.size(); ++k) {
        // Reusing the last save's lines matters: without them the writer would get no replacement,
        // and the text would fall back to the loaded pack.
        if (!layers[k].pack_differs()) {
            lines[k] = layers[k].pack_lines;
            continue;
        }
        decoder::PackEncoding encoded = decoder::encode_pack(layers[k].kind, layers[k].now);
        if (encoded.failed_chunk != 0) {
            reason = "the " + std::string(decoder::pack_header(layers[k].kind)) + " layer " +
                     decoder::unpackable_words(encoded);
            return false;
        }
        lines[k] = std::move(encoded.lines);
    }
    return true;
}

std::string text_with(const EditorState& state, int house_index, const std::array<Layer, 2>& layers,
                      const PackLines& lines) {
    ScenarioWriter writer(state.scenario_ini, state.config_ini, state.map, state.scenario, house_index);
    for (size_t k = 0; k < layers.size(); ++k)
        if (lines[k]) writer.replace_pack(decoder::pack_section_name(layers[k].kind), *lines[k]);
    return writer.text();
}

}  // namespace

// Builds the text a save would write without touching files or the remembered layers. Without a
// value, reason says which layer could not be packed.
std::optional<std::string> scenario_text_with_layers(const EditorState& state, int house_index, std::string& reason) {
    const std::array<Layer, 2> layers = layers_of(state);
    PackLines lines;
    if (!pack_lines_of(layers, lines, reason)) return std::nullopt;
    return text_with(state, house_index, layers, lines);
}

// The text must be the one the map was loaded from, since the file bytes come from the map and the
// pack bytes from the text.
void remember_saved_layers(EditorState& state, std::string_view scenario_text) {
    SavedLayers& saved = state.saved_layers;
    saved.map_file = map_file_bytes(state.map);
    saved.overlay_file = overlay_file_bytes(state.map);
    const std::vector<uint8_t>* files[] = {&saved.map_file, &saved.overlay_file};
    const decoder::PackKind kinds[] = {decoder::PackKind::map, decoder::PackKind::overlay};
    for (size_t k = 0; k < 2; ++k) {
        // Lines kept from an earlier save must not end up in this scenario's text.
        saved.pack_lines[k].reset();
        const decoder::PackResult pack = decoder::read_pack(scenario_text, kinds[k]);
        // A scenario without a pack counts as matching the map, so a save adds none until the
        // layer changes.
        if (pack.error == decoder::DecodeError::header_not_found) {
            saved.pack_layers[k] = *files[k];
            continue;
        }
        // Both errors are tested below, so the outcome does not rest on which error a default
        // LayerData carries.
        const decoder::LayerData layer = pack.error == decoder::DecodeError::none
                                             ? decoder::expand_pack(pack.bytes, kinds[k])
                                             : decoder::LayerData{};
        // A pack that does not decode holds no layer: the first save encodes one.
        saved.pack_layers[k] = layer.error == decoder::DecodeError::none && pack.error == decoder::DecodeError::none
                                   ? layer.bytes
                                   : std::vector<uint8_t>();
    }
}

// All refusals come before the write, leaving the files and the remembered layers as they were.
SaveResult save_scenario_and_layers(EditorState& state, int house_index) {
    const std::array<Layer, 2> layers = layers_of(state);
    PackLines lines;
    SaveResult refused;
    if (!pack_lines_of(layers, lines, refused.reason)) return refused;
    const std::string outputs[] = {map_file_output(state.scenario_path), overlay_file_output(state.scenario_path)};
    std::vector<FileContent> beside;
    for (size_t k = 0; k < layers.size(); ++k) {
        // A layer file is written only when its bytes changed, whatever became of the pack.
        if (!layers[k].file_differs()) continue;
        if (outputs[k].empty()) {
            refused.reason = "the layer file would overwrite the scenario itself; rename the scenario first";
            return refused;
        }
        // The views point into layers, which lives until the function returns and so outlasts the
        // write.
        beside.push_back(FileContent{outputs[k], bytes_of(layers[k].now)});
    }
    const SaveResult result =
        state.scenario_file.write(state.scenario_path, text_with(state, house_index, layers, lines), beside);
    // After a failed write the baseline stays, so the next save finds the same differences and
    // tries them again.
    if (result.ok) {
        SavedLayers& saved = state.saved_layers;
        saved.map_file = layers[0].now;
        saved.overlay_file = layers[1].now;
        // Both layers are recorded, changed or not; for an unchanged pack this stores equal bytes
        // and the same lines again.
        for (size_t k = 0; k < layers.size(); ++k) {
            saved.pack_layers[k] = layers[k].now;
            saved.pack_lines[k] = lines[k];
        }
    }
    return result;
}

}  // namespace vorlex::app
