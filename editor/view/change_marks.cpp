/*
 * Outlines groups of changed map cells and crosses out removed ones, for the cells the viewport
 * shows. changed must be sorted ascending, because neighbours are found in it by binary search.
 */
#include "editor/view/change_marks.h"

#include <algorithm>

namespace vorlex::view {

void draw_change_marks(Surface& picture, const Viewport& area, const std::vector<int>& changed,
                       const std::vector<int>& removed) {
    auto is_changed = [&changed](int column, int row) {
        // Positions off the map count as unchanged, so a changed cell at the map's edge gets its
        // line there.
        if (column < 0 || column >= map_columns || row < 0 || row >= map_rows) return false;
        return std::binary_search(changed.begin(), changed.end(), cell_at(column, row));
    };
    const int n = area.cell_pixels;
    for (const int cell : changed) {
        int c = 0, r = 0;
        if (!area.shows(cell, c, r)) continue;
        // x and y come from the place in the view, column and row from the map, so a changed
        // neighbour outside the view still suppresses the shared line.
        const int x = c * n, y = r * n, column = cell_column(cell), row = cell_row(cell);
        // An edge the next cell shares is inside the group: no line there.
        if (!is_changed(column, row - 1)) fill_rect(picture, Rect{x, y, x + n, y + 1}, change_mark_colour);
        if (!is_changed(column, row + 1)) fill_rect(picture, Rect{x, y + n - 1, x + n, y + n}, change_mark_colour);
        if (!is_changed(column - 1, row)) fill_rect(picture, Rect{x, y, x + 1, y + n}, change_mark_colour);
        if (!is_changed(column + 1, row)) fill_rect(picture, Rect{x + n - 1, y, x + n, y + n}, change_mark_colour);
    }
    for (const int cell : removed) {
        int c = 0, r = 0;
        if (!area.shows(cell, c, r)) continue;
        const int x = c * n, y = r * n;
        draw_line(picture, x, y, x + n - 1, y + n - 1, change_mark_colour);
        draw_line(picture, x + n - 1, y, x, y + n - 1, change_mark_colour);
    }
}

}  // namespace vorlex::view
