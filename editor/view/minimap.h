#pragma once
// The whole map at one pixel per cell, drawn straight onto the screen: each
// cell the most frequent colour of its tile, marks for overlay, structures
// and units, the playable rectangle and the view's rectangle outlined.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/land_colours.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;

class Minimap {
public:
    // tiles is null when the theater has none: cells inside the bounds then
    // take the fallback tile image's colour. place is 128 x 128 pixels.
    Minimap(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Rect place = minimap_rect);

    // Draws the minimap of the model as it is now onto the screen at its place.
    void draw(Screen& screen);
    // The same into target, with the minimap's top-left corner at (left, top).
    void draw_into(Surface& target, int left, int top);

    // Cells inside the bounds in their land kind's colour (a copy of land)
    // instead of their tile's, as the map view's land view; null: tiles.
    void set_land_view(const LandColours* land);
    // The theater's tiles from now on (null: none): every cell's colour is
    // found afresh, since the fallback image may have changed in place.
    void set_tiles(const TheaterTiles* tiles);

    const Rect& place() const { return place_; }
    bool contains(int x, int y) const { return place_.contains(x, y); }
    // The cell under screen pixel (x, y), which lies inside the minimap.
    CellIndex cell_at(int x, int y) const { return (y - place_.top) * map_columns + (x - place_.left); }

private:
    // Brings cells_ up to the model: the slow part, done only when the map
    // has changed since the last time.
    void read_changes();
    void read_cell(CellIndex cell);
    uint8_t tile_colour(const Surface& tile);

    const ScenarioMap& map_;
    const SpriteSets& sprites_;
    const TheaterTiles* tiles_;
    Rect place_;
    // What each cell's terrain colour was found from (inside the bounds,
    // template and tile), so a tile's colours are counted again only when
    // the cell's tile changed; and the colour found.
    std::vector<uint32_t> terrain_keys_;
    std::vector<uint8_t> terrain_colours_;
    // Majority colours by tile image, counted once each.
    std::unordered_map<const Surface*, uint8_t> tile_colours_;
    Surface cells_;  // one pixel per cell: terrain and marks, no outlines
    std::vector<CellIndex> changed_;
    Surface composed_;
    std::optional<LandColours> land_;
    bool cells_read_ = false;
    uint64_t revision_read_ = 0;
};

}  // namespace vorlex::view
