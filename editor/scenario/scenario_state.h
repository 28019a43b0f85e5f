#pragma once
// What the editor keeps about a scenario besides the map: the placement
// settings and the entries kept as text (the theater, the mission logic and
// the trigger names are the map's: ScenarioMap::settings, logic and
// trigger_names, which the change route keeps).
// One plain record, embedded by the application's state.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/scenario/cell_index.h"
#include "editor/scenario/owned_section.h"
#include "editor/scenario/placement_template.h"

namespace vorlex::scenario {

// The waypoint whose cell places the initial view and the current cell.
constexpr int home_waypoint = 98;

struct ScenarioState {
    PlacementTemplate placement;
    // Loaded object entries that the map does not hold, given back on save.
    KeptEntries kept;
};

}  // namespace vorlex::scenario
