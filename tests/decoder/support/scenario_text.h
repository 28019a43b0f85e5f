#pragma once
// Scenario files built around packs, and layer data shaped like the game's,
// for the decoder's tests.
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/pack_kind.h"

using namespace decoder;

// A scenario text with a [Map] section and the two packs of the layers,
// made by the encoder, each line ended by line_end.
std::string scenario_with_packs(const std::vector<uint8_t>& map_layer, const std::vector<uint8_t>& overlay_layer,
                                const std::string& line_end = "\r\n");

// A pack section of the kind holding the given pack bytes as Base64 lines.
std::string pack_section(PackKind kind, const std::vector<uint8_t>& pack_bytes, const std::string& line_end = "\r\n");

// A map layer like the game's: template numbers (0xFFFF where clear) in
// patches and rows, then the tile numbers within them; seed varies it.
std::vector<uint8_t> game_like_map_layer(unsigned seed);

// An overlay layer like the game's: 255 where clear, walls and ore fields.
std::vector<uint8_t> game_like_overlay_layer(unsigned seed);
