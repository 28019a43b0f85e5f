// Feeds arbitrary bytes to the template file reader: it must refuse them or
// answer tiles that are either the fallback image or a 24 x 24 image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/graphics/template_file.h"

using namespace vorlex::graphics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Surface screen(4, 4);
    static const Surface fallback(tile_size, tile_size);
    const std::vector<uint8_t> bytes(data, data + size);
    TemplateFile file;
    if (read_template_file(bytes, screen, &fallback, file) != TemplateError::none) return 0;
    if (file.index_table.size() != static_cast<size_t>(file.tile_count) ||
        file.land_char_table.size() != static_cast<size_t>(file.tile_count))
        std::abort();
    for (int n = 0; n < file.tile_count; ++n) {
        const Surface& tile = file.tile_image(n);
        if (&tile != &fallback && (tile.width() != tile_size || tile.height() != tile_size)) std::abort();
    }
    return 0;
}
