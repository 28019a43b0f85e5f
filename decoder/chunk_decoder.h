#pragma once
// LCW decompression. The scenario packs expand one chunk into one 8192-byte
// block; the game's shapes use the same commands for their key frames, with
// a different end and stricter copies (lcw_expand). Both are strict: every
// command is checked against the input and the output, and the first fault
// is answered instead of guessing.
#include <cstddef>
#include <cstdint>

#include "decoder/decode_error.h"
#include "decoder/pack_kind.h"

namespace decoder {

// Expands the size compressed bytes at data into block (block_size bytes,
// cleared first). Answers none once the end command is reached, the reason
// otherwise; block then holds what was expanded before the fault.
DecodeError decompress_chunk(const uint8_t* data, size_t size, uint8_t* block);

// How a stream ends and what its copies may read.
enum class LcwRule {
    // A pack chunk: must reach the end command; a command that would write
    // past the block is refused; copies from bytes not yet written (distance
    // 0, or an absolute position at or past the write position) read zeros.
    pack_chunk,
    // A shape's frame: expansion stops as soon as the output is full, with or
    // without the end command, cutting the last command short; copies may only
    // read bytes already written.
    frame,
};

struct LcwResult {
    DecodeError error = DecodeError::none;
    size_t written = 0;   // output bytes expanded (the whole output when full)
    size_t consumed = 0;  // input bytes read, the end command included
};

// Expands the size bytes at data into out (out_size bytes, cleared first) by
// rule. With the frame rule an end command before the output is full answers
// none with written < out_size, and input that runs out before it is full
// answers missing_end; the caller decides whether a short output is a fault.
LcwResult lcw_expand(const uint8_t* data, size_t size, uint8_t* out, size_t out_size, LcwRule rule);

}  // namespace decoder
