#pragma once
// The twelve passes of the map view over any rectangle of cells, into any
// surface: the editor's view and the picture of a whole map are drawn by
// this one piece of code, so they cannot differ.
#include <array>
#include <cstdint>
#include <vector>

#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/gfx/surface.h"
#include "editor/view/land_colours.h"
#include "editor/view/view_layers.h"
#include "editor/view/viewport.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;

// Whether the current cell's marker is drawn: the view shows it, a picture
// of the map does not.
enum class CurrentCellMarker { drawn, left_out };

// What one cell shows in the passes after the first, read from the model
// once at the start of a drawing so that the passes walk a small table
// instead of the cells' large records. Each is a bitmap number of the pass's
// set or no_sprite, which also stands for numbers the set has no bitmap for
// (a record changed outside the name tables, overlay values 25..254).
constexpr int8_t no_sprite = -1;
struct CellSprites {
    int8_t smudge, overlay, base, structure, vehicle, ship, terrain;
    std::array<int8_t, infantry_sub_positions> infantry;  // by sub-position
    bool cell_trigger, waypoint;
    uint8_t land;  // the land view's colour
};

// Where a moving object's sprite has its top-left pixel, from its cell's, at
// full size: the cell's corner (a soldier's moved by his sub-position), or,
// when centred, its middle on the object's point: the cell's middle, or a
// soldier's spot in it. The same for drawing and for what a drawing reaches.
struct SpriteOffset {
    int dx, dy;
};
SpriteOffset mobile_sprite_offset(const Surface& bitmap, bool centred);
SpriteOffset infantry_sprite_offset(const Surface& bitmap, bool centred, int sub_position);

class MapRenderer {
public:
    // tiles is null when the scenario's theater has no tiles: cells inside
    // the bounds are then drawn with the fallback tile image. The tables for
    // up to max_cells cells are made here, so that drawing allocates nothing.
    MapRenderer(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, int max_cells);

    // Draws the cells that area shows (its origin, columns and rows; they lie
    // inside the grid and number at most max_cells; cells of area.cell_pixels,
    // which divides map_cell_pixels) with its top-left corner at (area.left,
    // area.top) of target. A zoomed cell is its full-size drawing sampled
    // (nearest); the grid and the current cell's marker keep their one-pixel
    // lines. Sprites
    // that reach past the area are drawn as far as the target goes; a sprite
    // of a cell outside the area is not drawn at all.
    void draw(const Viewport& area, Surface& target, CurrentCellMarker marker);
    // What the drawings from now on show; land gives the land view's colours.
    void set_layers(const ViewLayers& layers, const LandColours& land) {
        layers_ = layers;
        land_ = land;
    }
    const ViewLayers& layers() const { return layers_; }
    // The theater's tiles the drawings from now on take (null: none).
    void set_tiles(const TheaterTiles* tiles) { tiles_ = tiles; }

    int max_cells() const { return static_cast<int>(sprites_of_cells_.size()); }

private:
    const ScenarioMap& map_;
    const SpriteSets& sprites_;
    const TheaterTiles* tiles_;
    std::vector<const Surface*> tiles_of_cells_;
    std::vector<CellSprites> sprites_of_cells_;
    ViewLayers layers_;
    LandColours land_;
};

// A picture of the cells that area shows, drawn at the picture's top left
// without the current-cell marker: area.columns x area.rows cells of
// area.cell_pixels. area.left and area.top are not used. layers and land as
// for MapRenderer::set_layers.
Surface render_cells(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, const Viewport& area,
                     const ViewLayers& layers = ViewLayers{}, const LandColours& land = LandColours{});

}  // namespace vorlex::view
