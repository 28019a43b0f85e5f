/*
 * Decides from the start of a terrain object's name whether a theater has its art, and counts the
 * map cells whose object fails that test.
 */
#include "editor/scenario/theater_terrain.h"

#include "core/ascii.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

using namespace core;

bool theater_has_terrain(std::string_view theater, std::string_view name) {
    const bool temperate = ascii_iequal(theater, "TEMPERATE");
    const bool snow = ascii_iequal(theater, "SNOW");
    const bool interior = ascii_iequal(theater, "INTERIOR");
    if (!temperate && !snow && !interior) return true;
    // The two special prefixes come before the general answer, so ICE03 in TEMPERATE is false
    // although T01 there is true.
    if (ascii_istarts_with(name, "ICE")) return snow;
    if (ascii_istarts_with(name, "BOXES")) return interior;
    return temperate || snow;
}

int terrain_missing_in(const ScenarioMap& map, std::string_view theater) {
    int missing = 0;
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        const int32_t type = map.contents(cell).terrain.type;
        if (type < 0 || type >= TypeTables::terrain.count) continue;
        if (!theater_has_terrain(theater, TypeTables::terrain.name(type))) ++missing;
    }
    return missing;
}

}  // namespace vorlex::scenario
