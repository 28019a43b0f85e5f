#pragma once
// Which cells a view of the map shows and where on the screen: the cell at
// its top-left corner, its columns and rows of cells, the size of a cell in
// pixels and the screen pixel of its top-left corner. A Viewport made with no
// arguments is the editor's map view: the model's view of 23 x 22 cells, 24
// pixels each, at the top left of the screen. Off-screen drawing uses the
// same coordinates as the screen. Every mapping between pixels and cells
// goes through here, so that it holds at every zoom.
#include "editor/scenario/cell_index.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;

// The side of a map cell on the screen at full size: that of the tiles and
// of the markers.
constexpr int map_cell_pixels = 24;

// The sizes of a cell the map view can be zoomed to, largest first: each
// divides map_cell_pixels, so a zoomed cell samples the full-size drawing
// on a whole-pixel grid.
constexpr int zoom_cell_pixels[] = {24, 12, 6};
constexpr int zoom_levels = 3;

struct Viewport {
    CellIndex origin = 0;        // the top-left visible cell
    int columns = view_columns;  // the model keeps its origin inside the grid for this size
    int rows = view_rows;
    int cell_pixels = map_cell_pixels;
    int left = 0, top = 0;  // the screen pixel of the top-left cell's corner

    constexpr int origin_column() const { return cell_column(origin); }
    constexpr int origin_row() const { return cell_row(origin); }
    constexpr int cells() const { return columns * rows; }
    // How many full-size pixels one pixel of this view stands for: 1 at 24
    // pixels a cell, 2 at 12, 4 at 6.
    constexpr int sample_step() const { return map_cell_pixels / cell_pixels; }
    // The screen pixels the view covers, right and bottom exclusive.
    constexpr Rect pixel_rect() const {
        return Rect{left, top, left + columns * cell_pixels, top + rows * cell_pixels};
    }
    bool contains(int x, int y) const { return pixel_rect().contains(x, y); }
    // The cell shown in view column c and row r.
    constexpr CellIndex cell_of(int column, int row) const { return origin + row * map_columns + column; }
    // The cell under screen pixel (x, y), which must lie inside the view.
    constexpr CellIndex cell_at(int x, int y) const {
        return cell_of((x - left) / cell_pixels, (y - top) / cell_pixels);
    }
    // The screen pixel of the left edge of view column c, of the top of row r.
    constexpr int column_left(int column) const { return left + column * cell_pixels; }
    constexpr int row_top(int row) const { return top + row * cell_pixels; }
    // True when cell is shown; then column and row are its place in the view.
    constexpr bool shows(CellIndex cell, int& column, int& row) const {
        if (!valid_cell(cell)) return false;
        column = cell_column(cell) - origin_column();
        row = cell_row(cell) - origin_row();
        return column >= 0 && column < columns && row >= 0 && row < rows;
    }
    // The same view with its top-left cell at origin.
    constexpr Viewport at(CellIndex new_origin) const {
        Viewport moved = *this;
        moved.origin = new_origin;
        return moved;
    }
};

}  // namespace vorlex::view
