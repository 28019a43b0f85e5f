// Any input, read as scenario text and as a decoded pack, gives an error or
// a layer of the exact size; a layer that decodes encodes back to itself, or
// is refused, and the game reads the new pack as that layer too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "tests/decoder/support/game_pack_model.h"

using namespace decoder;

namespace {

size_t layer_size(PackKind kind) { return kind == PackKind::map ? map_file_size : overlay_file_size; }

void check(const LayerData& layer, PackKind kind) {
    if (layer.error == DecodeError::none
            ? layer.bytes.size() != layer_size(kind)
            : !layer.bytes.empty() || layer.chunk_number < 1 || layer.chunk_number > chunk_count(kind))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (PackKind kind : {PackKind::map, PackKind::overlay}) {
        const PackResult pack = read_pack(text, kind);
        if (pack.error == DecodeError::none) check(expand_pack(pack.bytes, kind), kind);

        // Straight into the chunk decoder, without the Base64 layer between.
        const LayerData layer = expand_pack(data, size, kind);
        check(layer, kind);
        if (layer.error != DecodeError::none) continue;
        // The encoder, which writes our own layers and costs some twenty
        // times the reading, takes one input in sixteen for each kind, by its
        // first byte: the readers get every input.
        if ((data[0] & 15) != (kind == PackKind::map ? 0 : 1)) continue;
        // Nearly random blocks cannot be expanded in place by the game; the
        // encoder refuses them, and that is all it may do with them.
        const std::vector<std::string> lines = encode_pack_lines(kind, layer.bytes);
        if (lines.empty()) continue;
        std::string again = std::string(pack_header(kind)) + "\n";
        for (const std::string& line : lines) again += line + "\n";
        const PackResult repacked = read_pack(again, kind);
        if (expand_pack(repacked.bytes, kind).bytes != layer.bytes) __builtin_trap();
        if (game_read_pack(repacked.bytes, layer_size(kind)).bytes != layer.bytes) __builtin_trap();
    }
    return 0;
}
