/*
 * Picks the frame, and where there is one the overlaid second frame, that shows an object at rest.
 * still_frame hands the query to a helper by kind, and those helpers choose by the type's name, so
 * a name they do not list gets the plain result of its kind. Facings mostly pass through
 * facing_step, whose step then feeds the rotation, ant and infantry orders; ship hulls divide the
 * circle evenly on their own. Nothing is stored between calls.
 */
#include "editor/graphics/still_frame.h"

#include <algorithm>
#include <iterator>

namespace vorlex::graphics {

namespace {

// The first facing of each of the 32 steps; 250..255 wrap to step 0.
constexpr int step_starts[32] = {0,   5,   14,  22,  33,  39,  46,  53,  60,  67,  74,  81,  88,  96,  104, 113,
                                 122, 133, 142, 151, 161, 167, 174, 181, 188, 195, 202, 209, 216, 224, 232, 241};
// Without this limit the table search would put 250..255 in step 31, since the last start is 241.
constexpr int wrap_to_north = 250;

// Infantry shapes hold eight directions, counter-clockwise from north.
constexpr int infantry_frames[32] = {0, 0, 7, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 5, 4,
                                     4, 4, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0};

constexpr int ore_densities[9] = {0, 1, 3, 4, 6, 7, 8, 10, 11};
constexpr int gem_density_limit = 2;  // gems have three frames

constexpr int rotations = 32;
constexpr int wall_frames_per_stage = 16;

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A name shorter than prefix compares unequal, as substr cuts at the name's end.
bool starts_with(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

bool is_wall(std::string_view name) { return is_one_of(name, {"SBAG", "CYCL", "BRIK", "BARB", "WOOD", "FENC"}); }

// Neighbour bits choose among 16 shapes within a damage stage: north and south (1 + 4) at stage 1
// give 5 + 16 = 21. A negative damage counts as stage 0.
int wall_frame(const StillQuery& q) { return (q.neighbours & 15) + wall_frames_per_stage * std::max(q.damage, 0); }

StillFrame with_layer(int frame, std::string shape, int layer_frame) {
    StillFrame f;
    f.frame = frame;
    f.has_layer = true;
    f.layer = {std::move(shape), layer_frame};
    return f;
}

StillFrame building_frame(const StillQuery& q) {
    if (is_wall(q.name)) return {wall_frame(q), false, {}};
    // Turret buildings turn like vehicles; their undamaged frames are the rotations.
    if (is_one_of(q.name, {"GUN", "AGUN", "SAM"})) return {rotation_frame(q.facing), false, {}};
    // The war factory's roof is a shape of its own; the fake one looks the same.
    if (is_one_of(q.name, {"WEAP", "WEAF"})) return with_layer(0, "WEAP2.SHP", 0);
    return {};
}

StillFrame vehicle_frame(const StillQuery& q) {
    // Ants come first because their shape has 8 rotations, not the 32 used below.
    if (is_one_of(q.name, {"ANT1", "ANT2", "ANT3"})) return {ant_frame(q.facing), false, {}};
    const int body = rotation_frame(q.facing);
    // Turrets and radar dishes are the frames after the 32 body rotations.
    if (is_one_of(q.name, {"1TNK", "2TNK", "3TNK", "4TNK", "JEEP"})) return with_layer(body, "", rotations + body);
    // This layer ignores the facing: it is frame 32 however the body is turned.
    if (is_one_of(q.name, {"MRJ", "MGG"})) return with_layer(body, "", rotations);
    return {body, false, {}};
}

StillFrame ship_still(const StillQuery& q) {
    if (q.name == "LST") return {};
    const int body = ship_frame(q.facing);
    const char* turret = q.name == "CA" ? "TURR.SHP" : q.name == "DD" ? "SSAM.SHP" : q.name == "PT" ? "MGUN.SHP" : nullptr;
    // The hull has 16 directions but its turret 32, so the two frames differ: facing 64 gives hull
    // 12 and turret 24.
    if (turret) return with_layer(body, turret, rotation_frame(q.facing));
    return {body, false, {}};
}

StillFrame overlay_frame(const StillQuery& q) {
    if (is_wall(q.name)) return {wall_frame(q), false, {}};
    if (starts_with(q.name, "GOLD")) return {ore_density(q.neighbours), false, {}};
    // Two ore neighbours already give density 3, which is capped to 2 here.
    if (starts_with(q.name, "GEM")) return {std::min(ore_density(q.neighbours), gem_density_limit), false, {}};
    return {};
}

}  // namespace

int facing_step(int facing) {
    const int f = facing & 0xFF;
    if (f >= wrap_to_north) return 0;
    // The last step whose start is at or below f.
    return static_cast<int>(std::upper_bound(std::begin(step_starts), std::end(step_starts), f) - std::begin(step_starts)) -
           1;
}

// Steps run clockwise and frames the other way: facing 64 is step 8, so frame 24. The remainder
// turns 32 back into 0 for step 0.
int rotation_frame(int facing) { return (rotations - facing_step(facing)) % rotations; }

// Adding 2 rounds to the nearest of 8 directions; rotation 31 gives 33 / 4 = 8, which the mask
// brings back to 0.
int ant_frame(int facing) { return ((rotation_frame(facing) + 2) / 4) & 7; }

int infantry_frame(int facing) { return infantry_frames[facing_step(facing)]; }

int ship_frame(int facing) {
    // Adding 8 centres each sixteenth on its direction, so 248..255 reach 16 and wrap to north.
    const int s = ((facing & 0xFF) + 8) / 16 % 16;
    return (rotations - 2 * s) % rotations / 2;
}

// The clamp keeps the index within the nine entries, so a count of -1 reads as 0 and 12 as 8.
int ore_density(int ore_neighbours) { return ore_densities[std::clamp(ore_neighbours, 0, 8)]; }

StillFrame still_frame(const StillQuery& query) {
    switch (query.kind) {
        case StillKind::building: return building_frame(query);
        case StillKind::vehicle: return vehicle_frame(query);
        case StillKind::infantry: return {infantry_frame(query.facing), false, {}};
        case StillKind::ship: return ship_still(query);
        case StillKind::overlay: return overlay_frame(query);
        case StillKind::smudge: return {std::max(query.data, 0), false, {}};
        case StillKind::terrain_object: return {};
    }
    return {};
}

std::string cameo_file_name(StillKind kind, std::string_view name) {
    if (kind == StillKind::infantry) name = name.substr(0, 4);
    return std::string(name) + "ICON.SHP";
}

}  // namespace vorlex::graphics
