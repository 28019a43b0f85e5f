#pragma once
// Symmetry: painting, fills and placing or deleting objects done once more
// in the mirrored parts of the playable area, about its centre. An editor
// setting only: nothing of it is saved.
#include <array>
#include <cstddef>
#include <string>

#include "editor/scenario/cell_index.h"
#include "editor/scenario/clip.h"
#include "editor/scenario/scenario_map.h"
#include "editor/view/map_view.h"

namespace vorlex::edit {

using scenario::CellIndex;
using scenario::CellRect;
using scenario::ScenarioMap;

// In the order `y` steps through them.
enum class Symmetry { off, left_right, top_bottom, four_way, rotation };

// The mode after symmetry, back to off after rotation.
Symmetry next_symmetry(Symmetry symmetry);
// The message line's text: "Symmetry off", "Symmetry: left-right", ...
std::string symmetry_message(Symmetry symmetry);
// The lines the map view draws for the mode.
view::SymmetryLines symmetry_lines(Symmetry symmetry);

// A cell's or rectangle's images, the original first; at most four.
template <typename T>
struct Mirrors {
    std::array<T, 4> items{};
    size_t count = 0;
    const T* begin() const { return items.data(); }
    const T* end() const { return items.data() + count; }
};

// The cell and its mirrors under symmetry about the centre of the map's
// playable area; mirrors off the grid are left out, and one that is the
// cell itself (or an earlier mirror) is listed once. Just the cell when
// symmetry is off or there is no playable area; nothing for an invalid cell.
Mirrors<CellIndex> mirror_cells(const ScenarioMap& map, Symmetry symmetry, CellIndex cell);
// The same for a rectangle of cells: each image is the mirror of the whole
// rectangle clipped to the grid (cells off the grid have no mirror, so the
// area is clipped first); an image that leaves the grid entirely is left out.
Mirrors<CellRect> mirror_rects(const ScenarioMap& map, Symmetry symmetry, CellRect area);

}  // namespace vorlex::edit
