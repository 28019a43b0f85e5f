#pragma once
// Small BMP files for tests: uncompressed 8-bit with a full palette, and
// RLE8 files whose stream is given as bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/gfx/surface.h"
#include "tests/support/test_files.h"

using namespace vorlex::ui;

// An uncompressed 8-bit BMP of width x height; pixels are given top row
// first, left to right. Rows are stored bottom-up, padded to 4 bytes.
std::vector<uint8_t> make_bmp8(int width, int height, const std::vector<uint8_t>& pixels, const Palette& palette);

// An RLE8 BMP whose header claims width x height, with the stream as given.
std::vector<uint8_t> make_bmp_rle8(int width, int height, const std::vector<uint8_t>& stream);
