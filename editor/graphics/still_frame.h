#pragma once
// Which frame of a type's shape shows it standing still, as the game draws
// it: a pure function of the kind, the type's name and its facing (and, for
// walls, ore and smudges, the cell's neighbours or data). Some pictures draw
// a second frame over the body: a turret, a radar dish, a roof.
//
// Facings are 0..255, 0 north, clockwise. The game turns them into 32 steps
// through an uneven table, and each kind's shape orders its rotations its own way.
#include <string>
#include <string_view>

namespace vorlex::graphics {

enum class StillKind { building, vehicle, infantry, ship, overlay, smudge, terrain_object };

struct StillQuery {
    StillKind kind = StillKind::building;
    std::string_view name;  // the type's name in capitals: "1TNK", "GUN", "BRIK", "GOLD02"
    int facing = 0;         // units and turret buildings; taken modulo 256
    // Walls: the neighbours of the same wall type, N 1, E 2, S 4, W 8.
    // Ore and gems: how many of the eight neighbours hold ore (0..8).
    int neighbours = 0;
    int damage = 0;  // walls: the damage stage
    int data = 0;    // smudges: the scenario's data value
};

// A frame drawn over the body.
struct StillLayer {
    std::string shape;  // the file it comes from; "" for the body's own shape
    int frame = 0;
};

struct StillFrame {
    int frame = 0;  // of the body
    bool has_layer = false;
    StillLayer layer;
};

StillFrame still_frame(const StillQuery& query);

// The 32-step facing (0..31) of a facing (taken modulo 256).
int facing_step(int facing);
// The body frame of a 32-rotation shape: 0 north, 8 west, 16 south, 24 east.
int rotation_frame(int facing);
// The standing frame of an ant's 8 rotations.
int ant_frame(int facing);
// The standing frame of an infantry type: 0 north, 2 west, 4 south, 6 east.
int infantry_frame(int facing);
// The frame of a 16-direction ship: 0 north, counter-clockwise.
int ship_frame(int facing);
// The density of ore (0..11) the game gives a cell with ore_neighbours of its
// eight neighbours holding ore.
int ore_density(int ore_neighbours);

// The sidebar picture the game shows for a type: "FACTICON.SHP"; infantry
// use the first four letters of their name ("EINSICON.SHP").
std::string cameo_file_name(StillKind kind, std::string_view name);

}  // namespace vorlex::graphics
