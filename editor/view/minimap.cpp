#include "editor/view/minimap.h"

#include <algorithm>
#include <cstring>

#include "editor/ui/gfx/majority_colour.h"

namespace vorlex::view {

namespace {

// No cell's terrain key is this: the bounds bit is the highest one used.
constexpr uint32_t key_unread = 0xFFFFFFFFu;
constexpr uint32_t key_in_bounds = 1u << 24;

}  // namespace

Minimap::Minimap(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Rect place)
    : map_(map),
      sprites_(sprites),
      tiles_(tiles),
      place_(place),
      terrain_keys_(map_cells, key_unread),
      terrain_colours_(map_cells, 0),
      cells_(map_columns, map_rows),
      composed_(map_columns, map_rows) {}

uint8_t Minimap::tile_colour(const Surface& tile) {
    const auto found = tile_colours_.find(&tile);
    if (found != tile_colours_.end()) return found->second;
    const uint8_t colour = majority_colour(tile, Rect{0, 0, tile.width(), tile.height()});
    tile_colours_.emplace(&tile, colour);
    return colour;
}

void Minimap::set_land_view(const LandColours* land) {
    if (land)
        land_ = *land;
    else
        land_.reset();
    cells_read_ = false;  // every cell shows something else now
}

void Minimap::set_tiles(const TheaterTiles* tiles) {
    tiles_ = tiles;
    tile_colours_.clear();
    std::fill(terrain_keys_.begin(), terrain_keys_.end(), key_unread);
    cells_read_ = false;
}

void Minimap::read_cell(CellIndex cell) {
    const size_t i = static_cast<size_t>(cell);
    const bool inside = map_.in_bounds(cell);
    // The land view passes the terrain colours by, leaving them as they were
    // found for when it is switched off.
    const bool land_shown = inside && land_;
    const uint32_t key = inside ? key_in_bounds | uint32_t{map_.template_at(cell)} << 8 | map_.icon_at(cell) : 0;
    if (!land_shown && terrain_keys_[i] != key) {
        terrain_keys_[i] = key;
        const Surface* tile = &sprites_.offmap_tile;
        if (inside)
            tile = tiles_ ? &tiles_->cell_image(map_.template_at(cell), map_.icon_at(cell), cell_column(cell),
                                                cell_row(cell))
                          : &sprites_.fallback_tile_image;
        terrain_colours_[i] = tile_colour(*tile);
    }
    // Units stand out over structures, structures over overlay, as the view
    // stacks them.
    uint8_t colour = land_shown ? land_->of(map_.land_char_at(cell)) : terrain_colours_[i];
    if (map_.overlay_at(cell) != no_overlay) colour = minimap_overlay_colour;
    const CellContents& c = map_.contents(cell);
    if (c.structure.type != -1) colour = minimap_structure_colour;
    bool unit = c.vehicle.type != -1 || c.ship.type != -1;
    for (int sub = 0; sub < infantry_sub_positions && !unit; ++sub) unit = c.infantry[sub].type != -1;
    if (unit) colour = minimap_unit_colour;
    cells_.set_pixel(cell_column(cell), cell_row(cell), colour);
}

void Minimap::read_changes() {
    // After the first reading only the cells that changes touched are read
    // again, while the map still knows which they were; that is every edit
    // but the largest.
    changed_.clear();
    if (cells_read_ && map_.cells_changed_since(revision_read_, changed_)) {
        for (const CellIndex cell : changed_) read_cell(cell);
    } else {
        for (CellIndex cell = 0; cell < map_cells; ++cell) read_cell(cell);
    }
    cells_read_ = true;
    revision_read_ = map_.revision();
}

void Minimap::draw_into(Surface& target, int left, int top) {
    if (!cells_read_ || revision_read_ != map_.revision()) read_changes();
    std::memcpy(composed_.row(0), cells_.row(0), static_cast<size_t>(map_cells));
    // The playable rectangle, as far as it lies on the grid.
    const ScenarioMap::GridRect b = map_.bounds_on_grid();
    if (!b.empty()) outline_rect(composed_, Rect{b.left, b.top, b.right, b.bottom}, minimap_outline_colour);
    const int column = cell_column(map_.view_origin()), row = cell_row(map_.view_origin());
    // The view's frame is as large as the view's cells, at every zoom.
    outline_rect(composed_, Rect{column, row, column + map_.view_column_count(), row + map_.view_row_count()},
                 minimap_outline_colour);
    blit(composed_, Rect{0, 0, map_columns, map_rows}, target, left, top);
}

void Minimap::draw(Screen& screen) {
    HiddenMouse hidden(screen);
    draw_into(screen.display(), place_.left, place_.top);
}

}  // namespace vorlex::view
