#pragma once
// Expanding a decoded pack into the bytes of its layer file: the pack's 6 or
// 2 chunks, each a 4-byte header (length L in bytes 0 to 2, little-endian;
// byte 3 unused) and L bytes of LCW commands, expand to one block each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "decoder/decode_error.h"
#include "decoder/pack_kind.h"

namespace decoder {

// The expanded layer of a pack, or the reason and the chunk it failed in.
struct LayerData {
    DecodeError error = DecodeError::none;
    size_t chunk_number = 0;     // 1-based chunk of the fault; 0 when none
    std::vector<uint8_t> bytes;  // 49152 or 16384 bytes; empty on error
};

// Expands the chunks of a decoded pack of the kind. Bytes after the last
// chunk are ignored. Answers header_missing when the pack ends before a
// chunk's four header bytes, chunk_past_pack when L runs past it, and the
// chunk's own fault otherwise.
LayerData expand_pack(const uint8_t* pack, size_t size, PackKind kind);

// The same for a pack held in a vector.
inline LayerData expand_pack(const std::vector<uint8_t>& pack, PackKind kind) {
    return expand_pack(pack.data(), pack.size(), kind);
}

}  // namespace decoder
