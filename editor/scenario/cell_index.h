#pragma once
// Cell numbers of the 128 x 128 map grid: y * 128 + x; -1 means no cell.
#include <cstdint>

#include "core/layer_format.h"

namespace vorlex::scenario {

using namespace core;

using CellIndex = int32_t;

constexpr CellIndex no_cell = -1;

// True for 0..16383.
constexpr bool valid_cell(int64_t cell) { return cell >= 0 && cell < map_cells; }
// The cell at column x, row y (both 0..127).
constexpr CellIndex cell_at(int x, int y) { return y * map_columns + x; }
constexpr int cell_column(CellIndex cell) { return cell % map_columns; }
constexpr int cell_row(CellIndex cell) { return cell / map_columns; }

}  // namespace vorlex::scenario
