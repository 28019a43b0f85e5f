// Feeds arbitrary bytes to the shape reader: it must refuse them with a fault
// that has words, or answer at least one frame, every frame width x height.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "editor/graphics/shape_file.h"

using namespace vorlex::graphics;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    ShapeFile shape;
    const ShapeFault fault = read_shape_file(bytes, shape);
    if (fault.error != ShapeError::none) {
        if (!shape.frames.empty() || shape_fault_text(fault).empty()) std::abort();
        return 0;
    }
    if (shape.frames.empty() || shape.width <= 0 || shape.height <= 0) std::abort();
    const size_t frame_size = static_cast<size_t>(shape.width) * static_cast<size_t>(shape.height);
    if (frame_size * shape.frames.size() > shape_pixel_limit) std::abort();
    for (const std::vector<uint8_t>& frame : shape.frames)
        if (frame.size() != frame_size) std::abort();
    return 0;
}
