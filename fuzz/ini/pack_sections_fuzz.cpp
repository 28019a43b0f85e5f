// Any bytes as scenario text for vorlex --pack, and as a configuration's
// [TemplateSizes]: putting new packs into the text must neither crash nor
// hang, the decoder must read the new packs back from the result, and no
// size read may fall outside 1..128.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/edit/template_sizes.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/pack_sections.h"

using namespace vorlex::scenario;
using namespace vorlex::edit;
using namespace decoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Layers made once: what they hold does not matter, only that they come back.
    static const std::vector<uint8_t> map_layer(49152, 0x5A), overlay_layer(16384, 0xFF);
    static const std::vector<PackSection> packs = {
        {"MapPack", encode_pack_lines(PackKind::map, map_layer)},
        {"OverlayPack", encode_pack_lines(PackKind::overlay, overlay_layer)},
    };
    const std::string packed = with_pack_sections(text, packs);
    for (const PackKind kind : {PackKind::map, PackKind::overlay}) {
        const PackResult pack = read_pack(packed, kind);
        if (pack.error != DecodeError::none) std::abort();
        const LayerData layer = expand_pack(pack.bytes, kind);
        if (layer.error != DecodeError::none) std::abort();
        if (layer.bytes != (kind == PackKind::map ? map_layer : overlay_layer)) std::abort();
    }

    const TemplateSizes sizes = TemplateSizes::from_config(vorlex::ini::IniFile::parse(text));
    for (int number = 0; number < 0x100; ++number) {
        const TemplateSize s = sizes.of(static_cast<uint16_t>(number), 1);
        if (s.width < 1 || s.width > 128 || s.height < 1 || s.height > 128) std::abort();
    }
    return 0;
}
