#pragma once
// Draws the visible 23 x 22 cells of the map into the off-screen buffer and
// copies them to the screen in one piece.
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/screen.h"

constexpr int cell_pixels = 24;
constexpr int map_view_width = 552;   // 23 cells
constexpr int map_view_height = 528;  // 22 cells

class MapView {
public:
    // tiles is null when the scenario's theater has no tiles: cells inside the
    // bounds are then drawn with the fallback tile image.
    MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen);

    // Redraws the whole view into the off-screen buffer; the screen is not touched.
    void draw_map_view();
    // Copies the buffer's map area to the screen at (0, 0).
    void present_map_view();

private:
    const ScenarioMap& map_;
    const SpriteSets& sprites_;
    const TheaterTiles* tiles_;
    Screen& screen_;
};
