#pragma once
// Encoding of layer data into pack text, the inverse of the decoder: LCW
// compression of 8192-byte blocks, the game's 4-byte chunk headers, Base64 cut
// into numbered lines of 70 characters.
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/pack_kind.h"

namespace decoder {

// The body lines of a pack section ("1=...", "2=...", without line ends) for a
// layer of 49152 (map) or 16384 (overlay) bytes. A shorter layer is padded
// with zero bytes, a longer one cut, to the size of the kind.
std::vector<std::string> encode_pack_lines(PackKind kind, const std::vector<uint8_t>& layer);

// LCW compression of one block of at most 8192 bytes, ending with the end
// command: the cheapest mix of literals, fills and copies of earlier bytes
// that a search over hash chains of the block finds.
std::vector<uint8_t> compress_chunk(const uint8_t* data, size_t size);

}  // namespace decoder
