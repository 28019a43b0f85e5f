/*
 * Feeds any bytes to the BMP query and then the decoder: neither may crash, a decoded surface must
 * have the size the query gave, and the decoder may fail only with invalid.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "editor/ui/gfx/bmp_file.h"

using namespace vorlex::ui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    BmpInfo info;
    const BmpError query = bmp_info(bytes, info);
    Surface s;
    const BmpError decode = bmp_decode(bytes, s);
    // A file that decodes passes the query with the same size.
    if (decode == BmpError::none && (query != BmpError::none || s.width() != info.width || s.height() != info.height))
        std::abort();
    if (decode != BmpError::none && decode != BmpError::invalid) std::abort();
    return 0;
}
