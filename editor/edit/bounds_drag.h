#pragma once
// A left-button drag of the playable area's frame in Map mode in progress:
// from the button going down to it going up, every change of the bounds
// joins one history step.
#include <cstddef>

#include "editor/scenario/scenario_map.h"

namespace vorlex::edit {

// The sides of the bounds a drag moves; all four move the whole area.
enum BoundsSide : int {
    side_left = 1,
    side_right = 2,
    side_top = 4,
    side_bottom = 8,
};
constexpr int whole_area = side_left | side_right | side_top | side_bottom;

struct BoundsDrag {
    bool active = false;
    int sides = 0;             // BoundsSide bits
    int press_x = 0, press_y = 0;  // the screen pixel the drag began on
    scenario::MapSettings start;   // the settings when it began
    // The history step the drag has grown so far (its index + 1 in the
    // history), 0 before its first change.
    size_t step = 0;
};

}  // namespace vorlex::edit
