#pragma once
// The decoder's view of a scenario, for the tests that join the two
// programs. Kept out of the editor's translation units: both sides name
// their layer sizes alike.
#include <cstdint>
#include <string>
#include <vector>

// The two layers the decoder writes for a scenario text (map, overlay); an
// empty one when its pack does not decode.
std::vector<std::vector<uint8_t>> decoded_layers(const std::string& text);

// Layers like the game's, and a scenario holding them as packs.
std::vector<uint8_t> game_map_layer(unsigned seed);
std::vector<uint8_t> game_overlay_layer(unsigned seed);
std::string scenario_with_layers(const std::vector<uint8_t>& map_layer, const std::vector<uint8_t>& overlay_layer,
                                 const std::string& line_end);
