#pragma once
// The mission logic as plain text, for reading a mission and diffing two:
// one paragraph per trigger, then per team, then the houses' keys, [Basic]
// and the briefing. References are shown by name; an index that points
// nowhere says so. The text depends only on the logic and the waypoints,
// so the same scenario always gives the same bytes.
#include <array>
#include <string>

#include "editor/scenario/cell_contents.h"
#include "editor/scenario/cell_index.h"
#include "editor/scenario/mission_logic.h"

namespace vorlex::scenario {

// The cell of each waypoint number 0..99, no_cell when unset (as
// ScenarioMap::waypoints holds them).
using WaypointCells = std::array<CellIndex, waypoint_count>;

// Whether the game evaluates a trigger's second event (event control not 0)
// and runs its second action (action control not 0, or linked events).
bool uses_event2(const Trigger& t);
bool uses_action2(const Trigger& t);

// A data value as its kind names it: "Greece", "waypoint 12", "3TNK",
// "global 4"; a number outside its table as "house #40 (none)". Only the
// bits the game reads are shown. Empty for a kind that holds nothing.
std::string logic_data_text(int32_t stored, LogicData kind, const WaypointCells& waypoints);

// The whole text, every line ended by "\n", paragraphs parted by a blank line.
std::string logic_text(const MissionLogic& logic, const WaypointCells& waypoints);

}  // namespace vorlex::scenario
