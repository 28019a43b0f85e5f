#pragma once
// What the editor keeps about a scenario besides the map: the placement
// settings, the trigger names and the entries kept as text (the theater is
// the map's: ScenarioMap::settings).
// One plain record, embedded by the application's state.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/scenario/cell_index.h"
#include "editor/scenario/owned_section.h"
#include "editor/scenario/placement_template.h"
#include "editor/scenario/trigger_names.h"

namespace vorlex::scenario {

// The waypoint whose cell places the initial view and the current cell.
constexpr int home_waypoint = 98;

struct ScenarioState {
    PlacementTemplate placement;
    TriggerNames trigger_names;
    // Loaded object entries that the map does not hold, given back on save.
    KeptEntries kept;

    // Entries of trigger_names, "None" included.
    int trigger_count() const { return trigger_names.count(); }
};

}  // namespace vorlex::scenario
