#pragma once
// Which of the game's theaters has the art of a terrain object: the trees
// (T.., TC..) and MINE are drawn in temperate and snow, the ice floes only
// in snow and the boxes only in the interior. Overlays have no such limit
// the editor knows of.
#include <string_view>

#include "editor/scenario/scenario_map.h"

namespace vorlex::scenario {

// Whether theater (named in any case) has terrain object name (a name of
// TypeTables::terrain, in any case). A theater the game does not have is
// taken to have every object: there is no table to say otherwise.
bool theater_has_terrain(std::string_view theater, std::string_view name);

// How many cells of map hold a terrain object that theater lacks, anywhere
// on the grid: the game places terrain objects off the playable area too.
int terrain_missing_in(const ScenarioMap& map, std::string_view theater);

}  // namespace vorlex::scenario
