/*
 * Reads and expands both packs of a scenario text before handing either to the map, and returns
 * the first failure as a result with words to show.
 */
#include "editor/scenario/pack_layers.h"

#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"

namespace vorlex::scenario {

using namespace decoder;

namespace {

// An empty where means the pack could not be read; " chunk 2" or the like means it was read but
// did not expand.
PackLayersResult broken(PackKind kind, const std::string& where, DecodeError error) {
    PackLayersResult result;
    result.outcome = PackLayersResult::Outcome::broken;
    result.words = std::string(pack_header(kind)) + where + ": " + decode_error_words(error);
    return result;
}

}  // namespace

PackLayersResult load_layers_from_packs(ScenarioMap& map, std::string_view scenario_text) {
    const PackKind kinds[] = {PackKind::map, PackKind::overlay};
    PackResult packs[2];
    bool any_header = false;
    for (int i = 0; i < 2; ++i) {
        packs[i] = read_pack(scenario_text, kinds[i]);
        any_header = any_header || packs[i].error != DecodeError::header_not_found;
    }
    // One header is enough to go on: with only [OverlayPack] present, packs[0] still holds
    // header_not_found, which the loop below returns as broken, not no_packs.
    if (!any_header) return PackLayersResult{};

    // Both are expanded before either reaches the map, so a broken pack
    // leaves the map as it was.
    LayerData layers[2];
    // The map pack goes first, so its error is the one reported when both fail.
    for (int i = 0; i < 2; ++i) {
        if (packs[i].error != DecodeError::none) return broken(kinds[i], "", packs[i].error);
        layers[i] = expand_pack(packs[i].bytes, kinds[i]);
        if (layers[i].error != DecodeError::none)
            return broken(kinds[i], " chunk " + std::to_string(layers[i].chunk_number), layers[i].error);
    }
    map.load_map_layers(layers[0].bytes.data(), layers[0].bytes.size());
    map.load_overlay_layer(layers[1].bytes.data(), layers[1].bytes.size());
    PackLayersResult result;
    result.outcome = PackLayersResult::Outcome::decoded;
    return result;
}

}  // namespace vorlex::scenario
