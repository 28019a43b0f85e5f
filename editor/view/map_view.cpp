#include "editor/view/map_view.h"

#include <array>
#include <cstddef>

namespace {

constexpr int visible_cells = view_columns * view_rows;

// Infantry sub-positions in drawing order, and their offsets from the cell's
// top-left pixel: 0 in the middle, 1..4 towards the corners. The order lets
// the soldiers further down and to the right stand in front.
constexpr std::array<int, infantry_sub_positions> infantry_order = {1, 2, 0, 3, 4};
struct Offset {
    int dx, dy;
};
constexpr std::array<Offset, infantry_sub_positions> infantry_offsets = {{{0, 0}, {-8, -8}, {8, -8}, {-8, 8}, {8, 8}}};

// The bitmap of a type, or null for a type the set has no bitmap for (a
// record changed outside the name tables, an overlay value above 24).
template <size_t N>
const Surface* bitmap_of(const std::array<Surface, N>& set, int32_t type) {
    return type >= 0 && static_cast<size_t>(type) < N ? &set[static_cast<size_t>(type)] : nullptr;
}

// Terrain tiles replace the cell's pixels whole.
void draw_tile(const Surface& tile, Surface& buffer, int x, int y) {
    blit(tile, Rect{0, 0, cell_pixels, cell_pixels}, buffer, x, y);
}

// Object bitmaps carry one spare row and column that is never shown, so a
// 25 x 25 file fills exactly one cell.
void draw_sprite(const Surface* bitmap, Surface& buffer, int x, int y) {
    if (!bitmap) return;
    blit_keyed(*bitmap, Rect{0, 0, bitmap->width() - 1, bitmap->height() - 1}, buffer, x, y);
}

// Markers are shown whole, cut to one cell.
void draw_marker(const Surface& bitmap, Surface& buffer, int x, int y) {
    blit_keyed(bitmap, Rect{0, 0, cell_pixels, cell_pixels}, buffer, x, y);
}

// One visible cell: its model record and its top-left pixel in the buffer.
struct VisibleCell {
    CellIndex cell;
    const CellContents* contents;  // null for a cell off the grid
    int x, y;
};

}  // namespace

MapView::MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen)
    : map_(map), sprites_(sprites), tiles_(tiles), screen_(screen) {}

void MapView::draw_map_view() {
    HiddenMouse hidden(screen_);
    Surface& buffer = screen_.buffer();

    // Looked up once per redraw; every pass then visits the cells in the same
    // order, rows from the top, columns from the left.
    const CellIndex origin = map_.view_origin();
    std::array<VisibleCell, visible_cells> cells;
    for (int r = 0; r < view_rows; ++r) {
        for (int c = 0; c < view_columns; ++c) {
            VisibleCell& v = cells[static_cast<size_t>(r * view_columns + c)];
            v.cell = origin + r * map_columns + c;
            v.contents = valid_cell(v.cell) ? &map_.contents(v.cell) : nullptr;
            v.x = c * cell_pixels;
            v.y = r * cell_pixels;
        }
    }

    // 1: terrain tiles. Only this pass looks at the bounds; everything later
    // is drawn on off-map cells too.
    for (const VisibleCell& v : cells) {
        const Surface* tile = &sprites_.offmap_tile;
        if (map_.in_bounds(v.cell))
            tile = tiles_ ? &tiles_->tile_image(map_.template_at(v.cell), map_.icon_at(v.cell))
                          : &sprites_.fallback_tile_image;
        draw_tile(*tile, buffer, v.x, v.y);
    }
    // 2: smudge.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->smudge.type != -1)
            draw_sprite(bitmap_of(sprites_.smudge_sprites, v.contents->smudge.type), buffer, v.x, v.y);
    // 3: overlay; values 25..254 have no bitmap and draw nothing.
    for (const VisibleCell& v : cells) {
        const uint8_t overlay = map_.overlay_at(v.cell);
        if (overlay != no_overlay) draw_sprite(bitmap_of(sprites_.overlay_sprites, overlay), buffer, v.x, v.y);
    }
    // 4: cell triggers.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->cell_trigger.trigger != -1)
            draw_marker(sprites_.cell_trigger_marker, buffer, v.x, v.y);
    // 5: base entries.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->base.type != -1)
            draw_sprite(bitmap_of(sprites_.base_sprites, v.contents->base.type), buffer, v.x, v.y);
    // 6: structures.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->structure.type != -1)
            draw_sprite(bitmap_of(sprites_.structure_sprites, v.contents->structure.type), buffer, v.x, v.y);
    // 7: waypoints.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->waypoint != -1) draw_sprite(&sprites_.waypoint_flag, buffer, v.x, v.y);
    // 8: vehicles.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->vehicle.type != -1)
            draw_sprite(bitmap_of(sprites_.vehicle_sprites, v.contents->vehicle.type), buffer, v.x, v.y);
    // 9: ships.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->ship.type != -1)
            draw_sprite(bitmap_of(sprites_.ship_sprites, v.contents->ship.type), buffer, v.x, v.y);
    // 10: infantry, each soldier moved towards its corner of the cell.
    for (const VisibleCell& v : cells) {
        if (!v.contents) continue;
        for (const int sub : infantry_order) {
            const int32_t type = v.contents->infantry[sub].type;
            if (type == -1) continue;
            const Offset o = infantry_offsets[static_cast<size_t>(sub)];
            draw_sprite(bitmap_of(sprites_.infantry_sprites, type), buffer, v.x + o.dx, v.y + o.dy);
        }
    }
    // 11: terrain objects, so trees stand over the units beneath them.
    for (const VisibleCell& v : cells)
        if (v.contents && v.contents->terrain.type != -1)
            draw_sprite(bitmap_of(sprites_.terrain_sprites, v.contents->terrain.type), buffer, v.x, v.y);
    // 12: the current cell's marker over everything, when it is in view.
    const CellIndex current = map_.current_cell();
    if (valid_cell(current)) {
        const int c = cell_column(current) - cell_column(origin);
        const int r = cell_row(current) - cell_row(origin);
        if (c >= 0 && c < view_columns && r >= 0 && r < view_rows)
            draw_marker(sprites_.selected_marker, buffer, c * cell_pixels, r * cell_pixels);
    }
}

void MapView::present_map_view() {
    HiddenMouse hidden(screen_);
    blit(screen_.buffer(), Rect{0, 0, map_view_width, map_view_height}, screen_.display(), 0, 0);
}
