/*
 * Works out where an edit is repeated under the current symmetry. flips_of turns the mode into a
 * list of flips with the original first; mirror_cells and mirror_rects apply each flip to their
 * input, drop what falls off the grid and pass the rest through add_once. Nothing is kept between
 * calls, so a changed mode or playable area counts from the next call on.
 */
#include "editor/edit/symmetry.h"

#include <algorithm>

namespace vorlex::edit {

using namespace vorlex::scenario;

namespace {

// Which of the two flips each image of a mode takes: the original, then
// left-right, top-bottom, and both (the rotation by 180 degrees).
struct Flip {
    bool columns = false, rows = false;
};
// Four places are enough: four_way fills them all, and a Mirrors built from this takes at most one
// item per flip.
struct Flips {
    std::array<Flip, 4> items{};
    size_t count = 0;
};

Flips flips_of(const ScenarioMap& map, Symmetry symmetry) {
    Flips f;
    f.items[f.count++] = Flip{};
    // Without a playable area there is no centre to mirror about.
    if (map.width() <= 0 || map.height() <= 0) return f;
    const bool lr = symmetry == Symmetry::left_right || symmetry == Symmetry::four_way;
    const bool tb = symmetry == Symmetry::top_bottom || symmetry == Symmetry::four_way;
    const bool rot = symmetry == Symmetry::rotation || symmetry == Symmetry::four_way;
    if (lr) f.items[f.count++] = Flip{true, false};
    if (tb) f.items[f.count++] = Flip{false, true};
    if (rot) f.items[f.count++] = Flip{true, true};
    return f;
}

// Cuts a rectangle to the grid: column -2 with width 5 becomes column 0 with width 3. One wholly
// outside gets a width or height of 0, not a negative one.
CellRect clipped_to_grid(CellRect r) {
    const int c0 = std::max(r.column, 0), r0 = std::max(r.row, 0);
    const int c1 = std::min(r.column + r.width, map_columns), r1 = std::min(r.row + r.height, map_rows);
    return CellRect{c0, r0, std::max(c1 - c0, 0), std::max(r1 - r0, 0)};
}

// Keeps the first of equal items, so a cell on the middle column of an odd width, its own
// left-right mirror, is edited once.
template <typename T>
void add_once(Mirrors<T>& m, const T& item) {
    if (std::find(m.begin(), m.end(), item) == m.end()) m.items[m.count++] = item;
}

}  // namespace

Symmetry next_symmetry(Symmetry symmetry) {
    switch (symmetry) {
        case Symmetry::off: return Symmetry::left_right;
        case Symmetry::left_right: return Symmetry::top_bottom;
        case Symmetry::top_bottom: return Symmetry::four_way;
        case Symmetry::four_way: return Symmetry::rotation;
        case Symmetry::rotation: return Symmetry::off;
    }
    return Symmetry::off;
}

std::string symmetry_message(Symmetry symmetry) {
    switch (symmetry) {
        case Symmetry::off: return "Symmetry off";
        case Symmetry::left_right: return "Symmetry: left-right";
        case Symmetry::top_bottom: return "Symmetry: top-bottom";
        case Symmetry::four_way: return "Symmetry: four-way";
        case Symmetry::rotation: return "Symmetry: rotation";
    }
    return "Symmetry off";
}

view::SymmetryLines symmetry_lines(Symmetry symmetry) {
    view::SymmetryLines lines;
    lines.vertical = symmetry == Symmetry::left_right || symmetry == Symmetry::four_way;
    lines.horizontal = symmetry == Symmetry::top_bottom || symmetry == Symmetry::four_way;
    lines.centre = symmetry == Symmetry::rotation;
    return lines;
}

// With X = 10 and W = 20, column 12 mirrors to 20 + 20 - 1 - 12 = 27. A cell outside the playable
// area is mirrored too, as long as its image is on the grid.
Mirrors<CellIndex> mirror_cells(const ScenarioMap& map, Symmetry symmetry, CellIndex cell) {
    Mirrors<CellIndex> m;
    if (!valid_cell(cell)) return m;
    const Flips flips = flips_of(map, symmetry);
    const int column = cell_column(cell), row = cell_row(cell);
    for (size_t i = 0; i < flips.count; ++i) {
        // Column c mirrors to 2X + W - 1 - c, row r to 2Y + H - 1 - r.
        const int c = flips.items[i].columns ? 2 * map.x() + map.width() - 1 - column : column;
        const int r = flips.items[i].rows ? 2 * map.y() + map.height() - 1 - row : row;
        if (c < 0 || r < 0 || c >= map_columns || r >= map_rows) continue;
        add_once(m, cell_at(c, r));
    }
    return m;
}

// With X = 10 and W = 20, columns 12 to 14 (width 3) mirror to 40 - 12 - 3 = 25, so to 25 to 27.
// Only equal images are dropped: an area across the centre can overlap its own image, and both are
// listed.
Mirrors<CellRect> mirror_rects(const ScenarioMap& map, Symmetry symmetry, CellRect area) {
    Mirrors<CellRect> m;
    area = clipped_to_grid(area);
    if (area.empty()) return m;
    const Flips flips = flips_of(map, symmetry);
    for (size_t i = 0; i < flips.count; ++i) {
        CellRect image = area;
        // The far edge of the area becomes the near edge of its image.
        if (flips.items[i].columns) image.column = 2 * map.x() + map.width() - area.column - area.width;
        if (flips.items[i].rows) image.row = 2 * map.y() + map.height() - area.row - area.height;
        image = clipped_to_grid(image);
        if (!image.empty()) add_once(m, image);
    }
    return m;
}

}  // namespace vorlex::edit
