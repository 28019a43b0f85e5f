// Which theater has the art of which terrain object.
#include "editor/scenario/theater_terrain.h"

#include <gtest/gtest.h>

#include "editor/scenario/type_tables.h"

using namespace vorlex::scenario;

namespace {

TEST(TheaterTerrain, EachKindOfObjectBelongsToItsTheaters) {
    struct Case {
        const char* name;
        bool temperate, snow, interior;
    };
    // The lower-case boxes03 row expects the same answers as the upper-case BOXES rows, so object
    // names must match without regard to case.
    const Case cases[] = {
        {"T01", true, true, false},      {"T17", true, true, false},      {"TC05", true, true, false},
        {"MINE", true, true, false},     {"ICE01", false, true, false},   {"ICE05", false, true, false},
        {"BOXES01", false, false, true}, {"BOXES09", false, false, true}, {"boxes03", false, false, true},
    };
    for (const Case& c : cases) {
        // Theater names must match in upper, lower and mixed case; one that went unrecognised
        // would answer true and fail the rows that expect false.
        EXPECT_EQ(theater_has_terrain("TEMPERATE", c.name), c.temperate) << c.name;
        EXPECT_EQ(theater_has_terrain("snow", c.name), c.snow) << c.name;
        EXPECT_EQ(theater_has_terrain("Interior", c.name), c.interior) << c.name;
        // A theater the game lacks has no table: nothing is reported.
        EXPECT_TRUE(theater_has_terrain("DESERT", c.name)) << c.name;
        EXPECT_TRUE(theater_has_terrain("", c.name)) << c.name;
    }
}

TEST(TheaterTerrain, EveryCellOfTheGridCounts) {
    ScenarioMap map;
    map.set_x("10");
    map.set_y("10");
    const int ice = TypeTables::terrain.find_exact("ICE03");
    const int tree = TypeTables::terrain.find_exact("T05");
    map.contents(cell_at(0, 0)).terrain.type = ice;  // outside the bounds
    map.contents(cell_at(127, 127)).terrain.type = ice;
    map.contents(cell_at(20, 20)).terrain.type = tree;
    // Cells are counted, not distinct types: ICE03 stands on two cells and gives 2, while T05 has
    // temperate art and adds nothing.
    EXPECT_EQ(terrain_missing_in(map, "TEMPERATE"), 2);
    EXPECT_EQ(terrain_missing_in(map, "SNOW"), 0);
    // Interior has neither ice nor trees, so 2 + 1 = 3; a count that skipped cell 0,0 would fall
    // one short.
    EXPECT_EQ(terrain_missing_in(map, "INTERIOR"), 3);
}

}  // namespace
