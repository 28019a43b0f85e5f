/*
 * Maps each decode failure reason to a fixed string literal, so callers get a pointer they must
 * not free.
 */
#include "decoder/decode_error.h"

namespace decoder {

const char* decode_error_words(DecodeError error) {
    switch (error) {
        case DecodeError::none: return "";
        // The first two keep the words the game's own decoder printed.
        case DecodeError::header_not_found: return "Input past end of file";
        case DecodeError::header_missing: return "Illegal function call";
        case DecodeError::chunk_past_pack: return "Malformed chunk: its length runs past the end of the pack";
        case DecodeError::source_exhausted: return "Malformed chunk: a command runs past the chunk's bytes";
        case DecodeError::missing_end: return "Malformed chunk: no end command within the chunk's bytes";
        // The 8192 is typed into the text, so it has to be changed by hand together with
        // block_size.
        case DecodeError::destination_full: return "Malformed chunk: expands past 8192 bytes";
        case DecodeError::offset_outside_block: return "Malformed chunk: copies from outside its block";
    }
    // Reached only by a value outside the enumerators handled above.
    return "Unknown error";
}

}  // namespace decoder
