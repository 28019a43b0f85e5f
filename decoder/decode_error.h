#pragma once

namespace decoder {

// The reasons why a pack cannot be decoded. Readers answer one of these; the
// command turns it into a message naming the file and the chunk.

// Why reading or expanding a pack failed; none when it did not.
enum class DecodeError {
    none,
    header_not_found,      // the section header line of the pack is not in the text
    header_missing,        // the pack ends inside, or before, one of its chunk headers
    chunk_past_pack,       // a chunk's length runs past the end of the pack
    source_exhausted,      // a command's operands or literal bytes run past the chunk
    missing_end,           // the chunk's bytes end without the end command
    destination_full,      // a command would write past the last byte of the block
    offset_outside_block,  // a copy would read before the block or past its end
};

// The fixed words that report the reason, for a message; "" for none.
const char* decode_error_words(DecodeError error);

}  // namespace decoder
