/*
 * Builds BMP files in memory, byte by byte, for tests that need a bitmap. Both makers start from
 * the same headers and palette and then append their pixel data, so the sizes they pass to headers
 * must match what they append.
 */
#include "tests/support/test_bmp.h"

#include <filesystem>
#include <fstream>

namespace {

// Least significant byte first, as BMP stores numbers: 0x1234 becomes 34 12. Bits above 16 are
// dropped.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// File header, 40-byte info header and a 256-entry palette; pixel data follows.
std::vector<uint8_t> headers(int width, int height, uint32_t compression, uint32_t data_size, const Palette& palette) {
    // 1078 bytes, also the offset of the first pixel.
    const uint32_t pixels_at = 14 + 40 + 256 * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, pixels_at + data_size);  // file size
    put32(b, 0);                      // reserved
    put32(b, pixels_at);
    put32(b, 40);  // info header size
    put32(b, static_cast<uint32_t>(width));
    put32(b, static_cast<uint32_t>(height));  // positive: bottom-up
    put16(b, 1);                              // planes
    put16(b, 8);                              // bits per pixel
    put32(b, compression);
    put32(b, data_size);
    put32(b, 2835);  // pixels per metre, x and y
    put32(b, 2835);
    put32(b, 0);  // colours used: all 256
    put32(b, 0);  // important colours
    for (const Rgb& c : palette) {
        b.push_back(c.blue);
        b.push_back(c.green);
        b.push_back(c.red);
        b.push_back(0);
    }
    return b;
}

}  // namespace

std::vector<uint8_t> make_bmp8(int width, int height, const std::vector<uint8_t>& pixels, const Palette& palette) {
    // Rounds the row up to a multiple of 4: a width of 5 gives 8, so three zero bytes follow each
    // row.
    const size_t stride = (static_cast<size_t>(width) + 3) / 4 * 4;
    std::vector<uint8_t> b = headers(width, height, 0, static_cast<uint32_t>(stride * height), palette);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) b.push_back(pixels[static_cast<size_t>(y) * width + x]);
        for (size_t pad = width; pad < stride; ++pad) b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> make_bmp_rle8(int width, int height, const std::vector<uint8_t>& stream) {
    // The stream is not checked against width and height, so a test can pass one that is too short
    // or malformed.
    std::vector<uint8_t> b = headers(width, height, 1, static_cast<uint32_t>(stream.size()), Palette{});
    b.insert(b.end(), stream.begin(), stream.end());
    return b;
}
