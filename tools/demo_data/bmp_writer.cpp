/*
 * Builds a whole BMP file in memory from an indexed image and a palette. Headers, colour table and
 * pixel rows are appended to one byte vector in file order, so nothing is patched afterwards and
 * the sizes and offsets must be worked out before the first byte.
 */
#include "tools/demo_data/bmp_writer.h"

namespace demo_data {

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> encode_bmp8(const Image8& img, const DemoPalette& palette) {
    constexpr uint32_t file_header_size = 14, info_header_size = 40, colours = 256;
    // Rounds the row length up to a multiple of four: width 5 gives 8 & ~3 = 8, so three padding
    // bytes follow each row, while width 8 stays 8.
    const uint32_t stride = (static_cast<uint32_t>(img.width()) + 3) & ~3u;
    const uint32_t pixel_offset = file_header_size + info_header_size + colours * 4;
    const uint32_t image_size = stride * static_cast<uint32_t>(img.height());

    std::vector<uint8_t> out;
    out.reserve(pixel_offset + image_size);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixel_offset + image_size);
    put32(out, 0);
    put32(out, pixel_offset);

    put32(out, info_header_size);
    put32(out, static_cast<uint32_t>(img.width()));
    put32(out, static_cast<uint32_t>(img.height()));  // positive: bottom-up rows
    put16(out, 1);                                    // planes
    put16(out, 8);                                    // bits per pixel
    put32(out, 0);                                    // uncompressed
    put32(out, image_size);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);

    // Each entry is stored blue first with a zero fourth byte, not in the order of PaletteColour.
    for (const PaletteColour& c : palette) {
        out.push_back(c.blue);
        out.push_back(c.green);
        out.push_back(c.red);
        out.push_back(0);
    }
    // The last image row goes out first, matching the positive height in the header.
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.width(); ++x) out.push_back(img.at(x, y));
        for (uint32_t pad = static_cast<uint32_t>(img.width()); pad < stride; ++pad) out.push_back(0);
    }
    return out;
}

}  // namespace demo_data
