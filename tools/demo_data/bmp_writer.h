#pragma once
// Writing 8-bit uncompressed Windows BMP files (bottom-up rows padded to four
// bytes, a full 256-entry colour table).
#include <cstdint>
#include <vector>

#include "tools/demo_data/demo_palette.h"
#include "tools/demo_data/image8.h"

namespace demo_data {

// The complete file bytes of img with the given palette.
std::vector<uint8_t> encode_bmp8(const Image8& img, const DemoPalette& palette);

}  // namespace demo_data
