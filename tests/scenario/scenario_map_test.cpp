/*
 * Exercises ScenarioMap directly, without a scenario file: its empty state, the bounds and view
 * arithmetic, placing records on cells, and filling the tile layers from raw bytes. Cells are
 * numbered row * 128 + column, and the tests lean on the edges of that grid, where a missing check
 * would reach outside the storage. Placing goes through a PlacementTemplate, whose fields are
 * copied into the record of one cell. Land characters come last in the chain, since they are
 * derived from the templates and icons already set.
 */
#include "editor/scenario/scenario_map.h"

#include <gtest/gtest.h>

#include "editor/scenario/decimal_text.h"
#include "editor/scenario/land_char_source.h"

using namespace vorlex::scenario;

namespace {

// Cell 129 is column 1, row 1. Empty has a different mark per layer: 255 for overlay, 0xFFFF for
// template, 3 for the land character and -1 for objects. A cell trigger of -1 means no entry,
// which is not the same as trigger 0, None.
TEST(ScenarioMap, NewMapIsEmpty) {
    ScenarioMap map;
    EXPECT_EQ(map.view_origin(), 129);
    EXPECT_EQ(map.current_cell(), 129);
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        // ASSERT ends the test at the first bad cell; EXPECT could report the same failure for
        // thousands of cells.
        ASSERT_EQ(map.overlay_at(cell), 255);
        ASSERT_EQ(map.template_at(cell), 0xFFFF);
        ASSERT_EQ(map.icon_at(cell), 0);
        ASSERT_EQ(map.land_char_at(cell), 3);
        ASSERT_EQ(map.waypoint_at(cell), -1);
        ASSERT_EQ(map.terrain_at(cell), -1);
        ASSERT_EQ(map.structure_at(cell), -1);
        ASSERT_EQ(map.vehicle_at(cell), -1);
        ASSERT_EQ(map.ship_at(cell), -1);
        ASSERT_EQ(map.cell_trigger_at(cell), -1);
        ASSERT_EQ(map.base_at(cell), -1);
        ASSERT_EQ(map.smudge_at(cell), -1);
        for (int sub = 0; sub < infantry_sub_positions; ++sub) ASSERT_EQ(map.infantry_at(cell, sub), -1);
    }
}

// Leading white space and one sign are accepted, then digits are read up to the first other
// character, so "12 34" gives 12 and "- 5" gives 0. Values too large for 32 bits stop at the limit
// instead of wrapping.
TEST(ScenarioMap, DecimalText) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t-17x", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"12 34", 12},
        {"\r\n7", 7},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"007", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimal_value(c.text), c.value);
    }
}

// The far edges are exclusive: x 10 with width 5 covers columns 10 to 14, and y 20 with height 3
// covers rows 20 to 22. The setters take text, and the blank in " 20" is skipped.
TEST(ScenarioMap, InBounds) {
    ScenarioMap map;
    map.set_x("10");
    map.set_y(" 20");
    map.set_width("5");
    map.set_height("3");
    const struct {
        int x, y;
        bool in;
    } cases[] = {
        {10, 20, true}, {14, 22, true}, {15, 20, false}, {10, 23, false}, {9, 20, false}, {10, 19, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(map.in_bounds(cell_at(c.x, c.y)), c.in);
    }
    EXPECT_FALSE(map.in_bounds(-1));
    EXPECT_FALSE(map.in_bounds(map_cells));
    // Huge values must not wrap around the edge sums.
    map.set_width("2147483647");
    // 10 + 2147483647 does not fit an int. A wrapped sum would be negative and put this cell out
    // of bounds.
    EXPECT_TRUE(map.in_bounds(cell_at(127, 20)));
    EXPECT_FALSE(ScenarioMap().in_bounds(0));  // no [Map]: nothing is in bounds
}

// The origin lies one column and one row before the given cell, limited to columns 0 to 105 and
// rows 0 to 106. So 64,32 gives 63,31 and 127,127 gives 105,106. The last row would overflow if 1
// were subtracted from the smallest int before limiting it.
TEST(ScenarioMap, SetViewOrigin) {
    const struct {
        int column, row;
        int origin_column, origin_row;
    } cases[] = {
        {0, 0, 0, 0},
        {1, 1, 0, 0},
        {127, 127, 105, 106},
        {64, 32, 63, 31},
        {-50, 500, 0, 106},
        {106, 107, 105, 106},
        {2147483647, -2147483647 - 1, 105, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        ScenarioMap map;
        map.set_view_origin(c.column, c.row);
        EXPECT_EQ(map.view_origin(), cell_at(c.origin_column, c.origin_row));
    }
    ScenarioMap map;
    map.set_view_origin(127, 127);
    EXPECT_EQ(map.view_origin(), 13673);
    // 4160 is 32 * 128 + 64, column 64 and row 32, so it must give the same origin as that pair in
    // the table.
    map.set_view_origin_to_cell(4160);
    EXPECT_EQ(map.view_origin(), cell_at(63, 31));
}

// Directions are laid out like a numeric keypad: 8 is up, 2 down, 4 left, 6 right, and the odd
// corners are diagonals. Each axis stops at its own edge, so 9 from 0,0 still moves right to 1,0.
// The result is false only when neither axis moved, which includes 5 and numbers that are no
// direction.
TEST(ScenarioMap, ScrollView) {
    const struct {
        int start_column, start_row, direction;
        bool moved;
        int column, row;
    } cases[] = {
        {0, 0, 7, false, 0, 0},         {0, 0, 9, true, 1, 0},          {0, 0, 1, true, 0, 1},
        {0, 0, 3, true, 1, 1},          {10, 10, 8, true, 10, 9},       {10, 10, 2, true, 10, 11},
        {10, 10, 4, true, 9, 10},       {10, 10, 6, true, 11, 10},      {10, 10, 5, false, 10, 10},
        {10, 10, 0, false, 10, 10},     {10, 10, 11, false, 10, 10},    {105, 106, 3, false, 105, 106},
        {105, 106, 6, false, 105, 106}, {105, 106, 2, false, 105, 106}, {105, 106, 7, true, 104, 105},
        {105, 50, 9, true, 105, 49},    {50, 106, 1, true, 49, 106},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start_column << "," << c.start_row << " dir " << c.direction);
        ScenarioMap map;
        // Adds 1 to both because set_view_origin takes one off again.
        map.set_view_origin(c.start_column + 1, c.start_row + 1);
        ASSERT_EQ(map.view_origin(), cell_at(c.start_column, c.start_row));
        EXPECT_EQ(map.scroll_view(c.direction), c.moved);
        EXPECT_EQ(map.view_origin(), cell_at(c.column, c.row));
    }
}

TEST(ScenarioMap, PlacingCopiesTheTemplateIntoOneRecord) {
    ScenarioMap map;
    PlacementTemplate t;
    EXPECT_EQ(t.type, -1);
    map.place_structure(5, t);  // a fresh template places nothing
    EXPECT_EQ(map.structure_at(5), -1);

    t = PlacementTemplate{};
    t.type = 17;
    t.owner = 2;
    t.health = 200;
    t.facing = 64;
    t.trigger = 1;
    t.unknown = 7;
    t.repair = 1;
    t.action = 5;
    t.cell = 99;
    t.depth = 3;
    t.sub_position = 4;  // not part of any copy
    map.place_structure(5, t);
    map.place_vehicle(5, t);
    map.place_infantry(5, 3, t);
    map.place_smudge(5, t);
    // A reference into the map, not a copy, so the checks after the second placing see the new
    // record through it.
    const CellContents& c = map.contents(5);
    EXPECT_EQ(c.structure.type, 17);
    EXPECT_EQ(c.structure.owner, 2);
    EXPECT_EQ(c.structure.health, 200);
    EXPECT_EQ(c.structure.facing, 64);
    EXPECT_EQ(c.structure.trigger, 1);
    EXPECT_EQ(c.structure.unknown, 7);
    EXPECT_EQ(c.structure.repair, 1);
    EXPECT_EQ(c.vehicle.action, 5);  // both kinds present on one cell
    EXPECT_EQ(map.vehicle_at(5), 17);
    for (int sub : {0, 1, 2, 4}) EXPECT_EQ(map.infantry_at(5, sub), -1);
    EXPECT_EQ(map.infantry_at(5, 3), 17);
    EXPECT_EQ(c.smudge.cell, 99);
    EXPECT_EQ(c.smudge.depth, 3);
    EXPECT_EQ(map.ship_at(5), -1);
    EXPECT_EQ(map.structure_at(4), -1);
    EXPECT_EQ(map.structure_at(6), -1);

    // Placing again overwrites the whole record; type -1 removes it.
    PlacementTemplate second;
    // Only the type is set, so the old owner 2 and health 200 must give way to the template
    // defaults 0 and 256.
    second.type = 3;
    map.place_structure(5, second);
    EXPECT_EQ(c.structure.owner, 0);
    EXPECT_EQ(c.structure.health, 256);
    second.type = -1;
    map.place_structure(5, second);
    EXPECT_EQ(map.structure_at(5), -1);

    // Cell triggers and base entries take only their one field.
    t.trigger = 4;
    map.place_cell_trigger(7, t);
    map.place_base(7, t);
    EXPECT_EQ(map.cell_trigger_at(7), 4);
    EXPECT_EQ(map.base_at(7), 17);
}

// Writes outside the grid must do nothing and reads must answer as for an empty cell.
// Sub-positions have the same rule: 5 and -1 are refused and must not land in one of the five real
// slots.
TEST(ScenarioMap, CellOperationsIgnoreCellsOutsideTheGrid) {
    ScenarioMap map;
    PlacementTemplate t;
    t.type = 1;
    for (CellIndex cell : {-1, map_cells, -2147483647 - 1}) {
        map.place_structure(cell, t);
        map.place_infantry(cell, 0, t);
        map.set_waypoint(cell, 3);
        map.set_template_at(cell, 5, 5);
        EXPECT_EQ(map.structure_at(cell), -1);
        EXPECT_EQ(map.template_at(cell), 0xFFFF);
    }
    map.place_infantry(0, 5, t);
    map.place_infantry(0, -1, t);
    EXPECT_EQ(map.infantry_at(0, 5), -1);
    for (int sub = 0; sub < infantry_sub_positions; ++sub) EXPECT_EQ(map.infantry_at(0, sub), -1);
}

// Case is ignored, but the whole text has to match. A name that is not found leaves the earlier
// terrain in place instead of clearing it.
TEST(ScenarioMap, TerrainByName) {
    ScenarioMap map;
    map.set_terrain_by_name(10, "t01");
    EXPECT_EQ(map.terrain_at(10), 0);
    map.set_terrain_by_name(10, "T04");  // not a terrain name: unchanged
    EXPECT_EQ(map.terrain_at(10), 0);
    map.set_terrain_by_name(10, "ice05");
    EXPECT_EQ(map.terrain_at(10), 34);
    map.set_terrain_by_name(10, "T01,trigger");  // whole text compared
    EXPECT_EQ(map.terrain_at(10), 34);
}

TEST(ScenarioMap, LoadLayersFromBytes) {
    // The layout is one 16-bit template per cell, low byte first, and then one icon byte per cell.
    // Each template holds its own cell number and each icon the low byte of cell * 7, so a value
    // read from a wrong offset shows.
    std::vector<uint8_t> map_bytes(map_file_size);
    for (size_t i = 0; i < map_cells; ++i) {
        map_bytes[2 * i] = static_cast<uint8_t>(i);  // low byte first
        map_bytes[2 * i + 1] = static_cast<uint8_t>(i >> 8);
        map_bytes[2 * map_cells + i] = static_cast<uint8_t>(i * 7);
    }
    // The icons start at byte 2 * 16384 = 32768, so that size gives no icon and one more byte
    // gives one. With 101 bytes there are 50 whole templates and half of another.
    const struct {
        size_t size;
        int templates_set;  // cells whose template came from the bytes
        int icons_set;
    } cases[] = {
        {map_file_size, map_cells, map_cells},
        {map_file_size + 100, map_cells, map_cells},  // the rest is ignored
        {32768, map_cells, 0},
        {32769, map_cells, 1},
        {101, 50, 0},  // a partial 16-bit value is not taken
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        std::vector<uint8_t> bytes(map_bytes);
        bytes.resize(c.size, 0xAB);
        ScenarioMap map;
        map.load_map_layers(bytes.data(), bytes.size());
        for (CellIndex cell : {0, 1, 49, 50, 51, 16383}) {
            EXPECT_EQ(map.template_at(cell), cell < c.templates_set ? cell : 0xFFFF) << cell;
            EXPECT_EQ(map.icon_at(cell), cell < c.icons_set ? static_cast<uint8_t>(cell * 7) : 0) << cell;
        }
    }
    ScenarioMap map;
    const uint8_t overlay[3] = {0, 9, 254};
    map.load_overlay_layer(overlay, sizeof overlay);
    EXPECT_EQ(map.overlay_at(1), 9);
    EXPECT_EQ(map.overlay_at(2), 254);
    EXPECT_EQ(map.overlay_at(3), 255);
}

// Knows the land character of template 7 only, tile by tile.
class OneTemplate : public LandCharSource {
public:
    // Answers 0 for a tile it does not know. The counter is mutable because this method is const.
    uint8_t land_char(uint16_t template_number, uint8_t tile) const override {
        ++calls;
        if (template_number != 7) return 0;
        return tile == 2 ? 0 : static_cast<uint8_t>(0x10 + tile);
    }
    mutable int calls = 0;
};

TEST(ScenarioMap, DeriveLandChars) {
    ScenarioMap map;
    map.set_template_at(100, 7, 1);
    map.set_template_at(101, 7, 2);  // no character known for this tile
    map.set_template_at(102, 8, 1);  // template unknown
    OneTemplate tiles;
    map.derive_land_chars(tiles);
    // The source is asked once for each cell, even where no template was set.
    EXPECT_EQ(tiles.calls, map_cells);
    EXPECT_EQ(map.land_char_at(100), 0x11);
    // An answer of 0 leaves the default 3, while tile 1 of template 7 above gives 0x10 + 1.
    EXPECT_EQ(map.land_char_at(101), 3);
    EXPECT_EQ(map.land_char_at(102), 3);
    EXPECT_EQ(map.land_char_at(0), 3);
}

}  // namespace
