#pragma once
// LCW decompression of one chunk into one 8192-byte block. The format is
// strict: every command is checked against the chunk's bytes and the block,
// and the first fault is answered instead of guessing.
#include <cstddef>
#include <cstdint>

#include "decoder/decode_error.h"
#include "decoder/pack_kind.h"

namespace decoder {

// Expands the size compressed bytes at data into block (block_size bytes,
// cleared first). Answers none once the end command is reached, the reason
// otherwise; block then holds what was expanded before the fault.
DecodeError decompress_chunk(const uint8_t* data, size_t size, uint8_t* block);

}  // namespace decoder
