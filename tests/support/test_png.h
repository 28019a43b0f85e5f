#pragma once
// Reading a PNG file as it is stored: its header fields, its palette and, for
// an 8-bit palette image, its pixel indices.
#include <cstdint>
#include <string>
#include <vector>

struct StoredPng {
    bool read = false;  // false when the file could not be read as a PNG
    int width = 0, height = 0;
    int bit_depth = 0;
    int colour_type = -1;  // PNG_COLOR_TYPE_PALETTE is 3
    int palette_entries = 0;
    std::vector<uint8_t> palette;  // red, green, blue for each entry
    std::vector<uint8_t> pixels;   // width x height indices, row by row (8-bit palette images)
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

StoredPng read_stored_png(const std::string& path);
