#pragma once
// Encoding of layer data into pack text, the inverse of the decoder: LCW
// compression of 8192-byte blocks, the game's 4-byte chunk headers, Base64 cut
// into numbered lines of 70 characters.
//
// The game expands each chunk in place: its compressed bytes sit at the end
// of a buffer of 8192 + 65 bytes, the output grows from the buffer's start,
// and the game takes 8192 bytes whatever the commands wrote. So every chunk
// written here writes all 8192 bytes, and its output never overtakes the
// compressed bytes still to be read; a block that cannot be written that way
// (nearly incompressible data) is refused rather than written wrongly.
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/pack_kind.h"

namespace decoder {

// The body lines of a pack section, or the chunk that could not be packed.
struct PackEncoding {
    std::vector<std::string> lines;  // "1=...", "2=...", without line ends; empty on failure
    size_t failed_chunk = 0;         // 1-based chunk that cannot be packed for the game; 0 when all fit
};

// Encodes a layer of 49152 (map) or 16384 (overlay) bytes. A shorter layer is
// padded with zero bytes, a longer one cut, to the size of the kind. Answers
// the first chunk whose block cannot be expanded in place by the game.
PackEncoding encode_pack(PackKind kind, const std::vector<uint8_t>& layer);

// The words for a failed encoding: "cannot be packed for the game: chunk N is
// too irregular" (bytes without the repetition an in-place expansion needs).
std::string unpackable_words(const PackEncoding& encoding);

// The lines of encode_pack, for callers whose layers are known to pack (map
// data, which always compresses); an empty vector when a chunk cannot be
// packed.
std::vector<std::string> encode_pack_lines(PackKind kind, const std::vector<uint8_t>& layer);

// LCW compression of one block of at most 8192 bytes, padded with zeros to
// 8192, ending with the end command: the cheapest mix of literals, fills and
// copies of earlier bytes (found over hash chains of the block) whose
// commands write all 8192 bytes and can be expanded in place. Empty when the
// block has no such encoding.
std::vector<uint8_t> compress_chunk(const uint8_t* data, size_t size);

}  // namespace decoder
