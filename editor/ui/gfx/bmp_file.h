#pragma once
// Windows BMP reading: uncompressed 1-, 4- and 8-bit indexed files and RLE4 and
// RLE8. Strict: any size, offset or run that does not fit is "Invalid bitmap
// file". Pixel values are kept as stored; the file's palette comes with them.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/gfx/surface.h"

namespace vorlex::ui {

enum class BmpError { none, not_found, invalid };

// The kit-style text of an error: "Bitmap file was not found", "Invalid bitmap file".
const char* bmp_error_text(BmpError error);

struct BmpInfo {
    int width = 0;
    int height = 0;  // always positive, also for top-down files
    int depth = 0;   // bits per pixel as stored
};

// Reads the header only.
BmpError bmp_info(const std::vector<uint8_t>& bytes, BmpInfo& info);
// Decodes the whole file into out (resized to the file's size, palette set
// from the file; palette entries the file lacks are black).
BmpError bmp_decode(const std::vector<uint8_t>& bytes, Surface& out);

// File forms of the two above: a missing or unreadable file is not_found.
BmpError bmp_query_file(const std::string& path, BmpInfo& info);
BmpError bmp_load_file(const std::string& path, Surface& out);

}  // namespace vorlex::ui
