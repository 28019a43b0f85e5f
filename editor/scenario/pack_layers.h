#pragma once
// The layers of a scenario taken from its own [MapPack] and [OverlayPack],
// for a scenario whose layer files were never written: the packs are decoded
// with the decoder library exactly as the layer files would be.
#include <string>
#include <string_view>

#include "editor/scenario/scenario_map.h"

namespace vorlex::scenario {

struct PackLayersResult {
    enum class Outcome {
        decoded,   // both packs decoded into the map's layers
        no_packs,  // the text has neither pack; the map is untouched
        broken,    // a pack does not decode; words say where and why
    };
    Outcome outcome = Outcome::no_packs;
    std::string words;  // "[MapPack]: header not found", "[OverlayPack] chunk 2: ..."
};

// Decodes both packs of scenario_text and, only when both decode, fills the
// overlay, template and icon layers from them. Land characters are left alone.
PackLayersResult load_layers_from_packs(ScenarioMap& map, std::string_view scenario_text);

}  // namespace vorlex::scenario
