#pragma once
// What a drawing of the map shows besides the model: view settings, never
// saved. The defaults draw every layer and no grid, the view as it always was.
namespace vorlex::view {

struct ViewLayers {
    bool terrain_objects = true;  // trees and other terrain objects
    bool overlay = true;
    bool objects = true;  // structures, base structures, vehicles, ships and infantry
    bool markers = true;  // waypoint flags and cell triggers; the current cell's marker stays
    bool grid = false;    // a line on each cell's right and bottom edge
    bool land = false;    // each cell inside the bounds in its land kind's colour, without tile or smudge

    bool operator==(const ViewLayers& o) const {
        return terrain_objects == o.terrain_objects && overlay == o.overlay && objects == o.objects &&
               markers == o.markers && grid == o.grid && land == o.land;
    }
    bool operator!=(const ViewLayers& o) const { return !(*this == o); }
};

// The grid's colour, a palette index: black in the game's palette, which
// stands out on every kind of ground but the darkest.
constexpr unsigned char grid_colour = 0;

}  // namespace vorlex::view
