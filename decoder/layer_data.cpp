/*
 * Walks the pack chunk by chunk, expanding each into its own block of one preallocated buffer, and
 * hands that buffer over only when every chunk has succeeded.
 */
#include "decoder/layer_data.h"

#include "decoder/chunk_decoder.h"

namespace decoder {

namespace {

constexpr size_t chunk_header_size = 4;

}  // namespace

LayerData expand_pack(const uint8_t* pack, size_t size, PackKind kind) {
    LayerData layer;
    const size_t chunks = chunk_count(kind);
    std::vector<uint8_t> bytes(chunks * block_size);
    size_t pos = 0;
    for (size_t k = 0; k < chunks; ++k) {
        DecodeError error = DecodeError::none;
        // pos never exceeds size here, so the subtraction cannot wrap.
        if (size - pos < chunk_header_size) {
            error = DecodeError::header_missing;
        } else {
            // Header bytes 34 12 00 in hex give 0x1234, or 4660.
            const size_t length = pack[pos] | (size_t{pack[pos + 1]} << 8) | (size_t{pack[pos + 2]} << 16);
            pos += chunk_header_size;
            if (length > size - pos)
                error = DecodeError::chunk_past_pack;
            else
                error = decompress_chunk(pack + pos, length, bytes.data() + k * block_size);
            // After chunk_past_pack this leaves pos beyond size, but the return below comes before
            // its next use.
            pos += length;
        }
        if (error != DecodeError::none) {
            layer.error = error;
            layer.chunk_number = k + 1;
            return layer;
        }
    }
    layer.bytes = std::move(bytes);
    return layer;
}

}  // namespace decoder
