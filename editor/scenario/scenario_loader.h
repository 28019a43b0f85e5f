#pragma once
// Filling the model from a scenario document.
#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

// Reads, in this fixed order whatever the file's order, [Map], the mission
// logic (read_logic: [Trigs], [TeamTypes], the houses, [Basic], [Briefing]),
// [Waypoints], [Terrain], [Structures], [Units], [Ships], [Infantry],
// [CellTriggers], [Base] and [Smudge] into a freshly created map and state.
// Every object line is parsed into state.placement, which is never reset.
// Entries are read one by one in file order. An entry that the map cannot
// hold as it stands (a name that matches nothing, too few fields, a cell,
// sub-position or waypoint number out of range, a slot an earlier entry
// holds) goes to state.kept, or for [Base] to the map's build list, so that a
// save gives it back. Lenient: missing sections load nothing, and nothing is
// reported.
void load_scenario(const IniFile& scenario_ini, ScenarioMap& map, ScenarioState& state);

}  // namespace vorlex::scenario
