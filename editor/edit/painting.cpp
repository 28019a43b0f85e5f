#include "editor/edit/painting.h"

#include <algorithm>
#include <optional>

#include <cstdlib>

#include "editor/edit/brush.h"
#include "editor/edit/layer_kinds.h"

namespace vorlex::edit {

namespace {

// Places (or with Shift deletes) with the brush on each of the cells and
// on the brush's mirrored images, into one change.
template <typename Cells>
void paint_cells(EditContext& state, PaintAction action, const Cells& cells, size_t count, MapEdit& edit) {
    for (size_t i = 0; i < count; ++i)
        for (const CellRect& area : mirror_rects(state.map, state.symmetry, brush_cells(cells[i], state.brush_side)))
            paint_area(state, area, action, edit);
}

// The cells of the line from a to b, b included and a not, one step at a
// time, so that a fast pointer leaves no gap.
std::vector<CellIndex> cells_after(CellIndex a, CellIndex b) {
    std::vector<CellIndex> cells;
    int x = cell_column(a), y = cell_row(a);
    const int x1 = cell_column(b), y1 = cell_row(b);
    const int dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    int error = dx + dy;
    while (x != x1 || y != y1) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
        cells.push_back(cell_at(x, y));
    }
    return cells;
}

// The rectangle round the cells whose layers a change wrote.
CellRect cells_of(const MapChange& change) {
    int c0 = map_columns, r0 = map_rows, c1 = -1, r1 = -1;
    for (const LayerDelta& d : change.layers) {
        c0 = std::min(c0, cell_column(d.cell));
        r0 = std::min(r0, cell_row(d.cell));
        c1 = std::max(c1, cell_column(d.cell));
        r1 = std::max(r1, cell_row(d.cell));
    }
    return c1 < 0 ? CellRect{} : CellRect{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

// Applies the change and adds it to the stroke's history step; answers the
// cells it changed (none when it changed nothing).
std::optional<CellRect> commit_to_stroke(EditContext& state, const MapEdit& edit) {
    MapChange change = edit.change();
    if (change.empty()) return std::nullopt;
    const CellRect changed = cells_of(change);
    commit_joining(state, std::move(change), state.stroke.step);
    return changed;
}

Redraw changed_cells(const CellRect& changed) {
    Redraw redraw;
    redraw.map = true;
    redraw.status = true;
    // Painting changes layers only: their cells alone are drawn again.
    if (!changed.empty()) redraw.map_cells = changed;
    return redraw;
}

}  // namespace

namespace {

// The fill from origin; seen marks the cells reached, by this fill and by
// fills before it in the same change, which it does not enter again.
std::optional<CellRect> fill_reaching(EditContext& state, CellIndex origin, PaintAction action, MapEdit& edit,
                                      std::vector<bool>& seen) {
    if (!is_layer_mode(state.edit_mode) || !state.map.in_bounds(origin)) return std::nullopt;
    // An explicit stack, so that no area is too large; each cell joins it once.
    std::vector<CellIndex> todo = {origin};
    seen[static_cast<size_t>(origin)] = true;
    int c0 = map_columns, r0 = map_rows, c1 = -1, r1 = -1;
    while (!todo.empty()) {
        const CellIndex cell = todo.back();
        todo.pop_back();
        fill_cell(state, cell, origin, action, edit);
        const int column = cell_column(cell), row = cell_row(cell);
        c0 = std::min(c0, column);
        r0 = std::min(r0, row);
        c1 = std::max(c1, column);
        r1 = std::max(r1, row);
        const int next[4][2] = {{column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[1] < 0 || n[0] >= map_columns || n[1] >= map_rows) continue;
            const CellIndex neighbour = cell_at(n[0], n[1]);
            if (seen[static_cast<size_t>(neighbour)]) continue;
            if (!state.map.in_bounds(neighbour) || !fills_alike(state, origin, neighbour)) continue;
            seen[static_cast<size_t>(neighbour)] = true;
            todo.push_back(neighbour);
        }
    }
    return CellRect{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

CellRect joined(const CellRect& a, const CellRect& b) {
    const int c0 = std::min(a.column, b.column), r0 = std::min(a.row, b.row);
    const int c1 = std::max(a.column + a.width, b.column + b.width), r1 = std::max(a.row + a.height, b.row + b.height);
    return CellRect{c0, r0, c1 - c0, r1 - r0};
}

}  // namespace

std::optional<CellRect> fill_from(EditContext& state, CellIndex origin, PaintAction action, MapEdit& edit) {
    std::vector<bool> seen(map_cells, false);
    return fill_reaching(state, origin, action, edit, seen);
}

Redraw fill_event(EditContext& state, CellIndex origin, PaintAction action) {
    MapEdit edit(state.map);
    // Each mirrored seed fills its own area as the map was before the click,
    // "All" repeating the template from that seed. A seed inside an area
    // already filled (a map symmetric there already) is not filled again,
    // which would lay the template a second time out of step.
    std::vector<bool> seen(map_cells, false);
    std::optional<CellRect> area;
    for (const CellIndex seed : mirror_cells(state.map, state.symmetry, origin)) {
        if (!valid_cell(seed) || seen[static_cast<size_t>(seed)]) continue;
        const std::optional<CellRect> filled = fill_reaching(state, seed, action, edit, seen);
        if (filled) area = area ? joined(*area, *filled) : *filled;
    }
    if (!area) return {};
    if (!commit(state, edit)) return {};
    return changed_cells(*area);
}

bool is_paint_event(const EditContext& state, const Event& event) {
    if (event.what == event_mouse_up && (event.message & mouse_right))
        return state.stroke.active || is_layer_mode(state.edit_mode);
    if (!is_layer_mode(state.edit_mode)) return false;
    if (event.what == event_mouse_down) return (event.message & mouse_right) != 0;
    if (event.what == event_mouse_move) return state.stroke.active && (event.modifiers & modifier_right_button);
    return false;
}

Redraw paint_event(EditContext& state, const Event& event, int x, int y) {
    PaintStroke& stroke = state.stroke;
    if (event.what == event_mouse_up) {
        stroke = PaintStroke{};
        return {};
    }
    const Viewport view = state.view.viewport();
    const PaintAction action = (event.modifiers & modifier_shift) ? PaintAction::erase : PaintAction::place;
    if (event.what == event_mouse_down) {
        stroke = PaintStroke{};
        // Ctrl makes the click a fill, and no stroke follows it.
        if (event.modifiers & modifier_ctrl)
            return view.contains(x, y) ? fill_event(state, view.cell_at(x, y), action) : Redraw{};
        stroke.active = true;
    }
    if (!stroke.active || !is_layer_mode(state.edit_mode)) return {};

    if (!view.contains(x, y)) {
        // Leaving the view breaks the line: coming back starts afresh there.
        stroke.last_cell = no_cell;
        return {};
    }
    const CellIndex cell = view.cell_at(x, y);
    if (cell == stroke.last_cell) return {};
    MapEdit edit(state.map);
    if (stroke.last_cell == no_cell) {
        const CellIndex one[] = {cell};
        paint_cells(state, action, one, 1, edit);
    } else {
        const std::vector<CellIndex> line = cells_after(stroke.last_cell, cell);
        paint_cells(state, action, line, line.size(), edit);
    }
    stroke.last_cell = cell;
    const std::optional<CellRect> changed = commit_to_stroke(state, edit);
    return changed ? changed_cells(*changed) : Redraw{};
}

}  // namespace vorlex::edit
