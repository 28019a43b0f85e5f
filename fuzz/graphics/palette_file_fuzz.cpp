// Feeds arbitrary bytes to the palette reader: it must refuse what is shorter
// than a palette, and otherwise answer only values the game's widening makes
// (multiples of 4 up to 252).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/graphics/palette_file.h"

using namespace vorlex::graphics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    vorlex::ui::Palette palette;
    const PaletteError error = read_palette_file(bytes, palette);
    if ((error == PaletteError::none) != (size >= palette_file_size)) std::abort();
    for (const vorlex::ui::Rgb& c : palette)
        for (const uint8_t v : {c.red, c.green, c.blue})
            if (v % 4 != 0 || v > 252) std::abort();
    return 0;
}
