/*
 * Any bytes as a font: a refused parse gives a reason and leaves nothing loaded, and a parsed font
 * draws all 256 character codes from off the surface's corner, returning their text width.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/ui/gfx/font.h"

using namespace vorlex::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    Font font;
    std::string error;
    if (!font.parse(bytes, error)) {
        if (error.empty() || font.loaded()) std::abort();
        return 0;
    }
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    Surface s(64, 16);
    if (font.draw(s, -5, -3, all, 1) != font.text_width(all)) std::abort();
    return 0;
}
