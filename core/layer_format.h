#pragma once
// The map grid and the two layer files, as the decoder writes them and the
// editor reads them: 128 x 128 cells; the map file holds a 16-bit
// little-endian template number per cell, then a tile number byte per cell;
// the overlay file one byte per cell.
#include <cstddef>

namespace core {

constexpr int map_columns = 128;
constexpr int map_rows = 128;
constexpr int map_cells = map_columns * map_rows;  // 16384

constexpr size_t template_layer_bytes = 2 * size_t{map_cells};             // 32768
constexpr size_t icon_layer_bytes = size_t{map_cells};                     // 16384
constexpr size_t map_file_size = template_layer_bytes + icon_layer_bytes;  // 49152
constexpr size_t overlay_file_size = size_t{map_cells};                    // 16384

// The tile of clear ground at a place on the grid, as the game draws it:
// column mod 4 + 4 * (row mod 4).
constexpr unsigned char clear_ground_tile(int column, int row) {
    return static_cast<unsigned char>((column & 3) + 4 * (row & 3));
}

}  // namespace core
