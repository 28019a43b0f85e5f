/*
 * Wraps the decoder's pack reader and its test text helpers in plain functions over vectors and
 * strings, so that callers need none of the decoder's own headers.
 */
#include "tests/scenario/decoder_side.h"

#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "tests/decoder/support/scenario_text.h"

using namespace decoder;

std::vector<std::vector<uint8_t>> decoded_layers(const std::string& text) {
    std::vector<std::vector<uint8_t>> layers;
    for (PackKind kind : {PackKind::map, PackKind::overlay}) {
        const PackResult pack = read_pack(text, kind);
        // A failed pack still pushes an empty layer, so index 0 stays the map and index 1 the
        // overlay.
        layers.push_back(pack.error == DecodeError::none ? expand_pack(pack.bytes, kind).bytes
                                                         : std::vector<uint8_t>());
    }
    return layers;
}

std::vector<uint8_t> game_map_layer(unsigned seed) { return game_like_map_layer(seed); }
std::vector<uint8_t> game_overlay_layer(unsigned seed) { return game_like_overlay_layer(seed); }

std::string scenario_with_layers(const std::vector<uint8_t>& map_layer, const std::vector<uint8_t>& overlay_layer,
                                 const std::string& line_end) {
    return scenario_with_packs(map_layer, overlay_layer, line_end);
}
