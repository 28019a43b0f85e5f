#include "editor/graphics/palette_file.h"

namespace vorlex::graphics {

PaletteError read_palette_file(const std::vector<uint8_t>& bytes, vorlex::ui::Palette& out) {
    out = vorlex::ui::Palette{};
    // A short palette would leave some colours unknown; no entry of it is trusted.
    if (bytes.size() < palette_file_size) return PaletteError::too_short;
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].red = widen_six_bit(bytes[3 * i]);
        out[i].green = widen_six_bit(bytes[3 * i + 1]);
        out[i].blue = widen_six_bit(bytes[3 * i + 2]);
    }
    return PaletteError::none;
}

}  // namespace vorlex::graphics
