#pragma once
// Filling the model from a scenario document.
#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"

// Reads, in this fixed order whatever the file's order, [Map], [Trigs],
// [Waypoints], [Terrain], [Structures], [Units], [Ships], [Infantry],
// [CellTriggers], [Base] and [Smudge] into a freshly created map and state.
// Every object line is parsed into state.placement, which is never reset, so
// a field that a line lacks or that names nothing known keeps the value of an
// earlier line. Lenient: missing sections load nothing, entries whose cell
// lies outside 0..16383 or whose infantry sub-position lies outside 0..4 are
// skipped, and nothing is reported.
void load_scenario(const IniFile& scenario_ini, ScenarioMap& map, ScenarioState& state);
