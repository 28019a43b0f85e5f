/*
 * Places and deletes objects on the current cell in each edit mode and checks what that does to
 * the cell, the property window, the map view and the undo history. A test sets the mode on a
 * fresh EditHarness, chooses rows in the pickers or fills the scenario's placement template, then
 * calls place() or remove() and reads the results back. The template outlives a single placement,
 * so where a test places several objects their order is part of what it checks. Map redraws are
 * detected by a marker pixel that has to be painted again before each action being watched.
 */
#include "editor/edit/placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/edit/cell_inspector.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// A pixel of the map view that no object covers: the map redraw paints it
// with the buffer's colour 0.
constexpr int spare_x = 500, spare_y = 500;
// Must differ from colour 0, or the redraw would leave the pixel looking untouched.
constexpr uint8_t marker = 200;

// Call it directly before the action under test: any redraw in between wipes the marker, and the
// check that follows would blame the wrong action.
void mark_map(EditHarness& h) { h.display().set_pixel(spare_x, spare_y, marker); }
// True for whatever colour but the marker, so it says nothing unless mark_map() ran first.
bool map_redrawn(EditHarness& h) { return h.display().pixel(spare_x, spare_y) != marker; }

// One edit mode with the means to check it generically: first_box is the box whose label is empty
// exactly when the cell holds no such object, and present reads the object's number from the map.
struct ModeCase {
    const char* name;
    int mode;
    int first_box;
    std::function<int32_t(const ScenarioMap&, CellIndex)> present;  // -1 when absent
};

// Built once, on the first call, and shared by the tests that loop over the modes. The Infantry
// entry looks at sub-position 0 only, so it relies on a harness whose current sub-position is
// still 0.
const std::vector<ModeCase>& mode_cases() {
    static const std::vector<ModeCase> cases = {
        {"Buildings", mode_buildings, buildings_boxes,
         [](const ScenarioMap& m, CellIndex c) { return m.structure_at(c); }},
        {"Vehicles", mode_vehicles, vehicles_boxes, [](const ScenarioMap& m, CellIndex c) { return m.vehicle_at(c); }},
        {"Infantry", mode_infantry, infantry_boxes,
         [](const ScenarioMap& m, CellIndex c) { return m.infantry_at(c, 0); }},
        {"Ships", mode_ships, ships_boxes, [](const ScenarioMap& m, CellIndex c) { return m.ship_at(c); }},
        {"Base", mode_base, base_box, [](const ScenarioMap& m, CellIndex c) { return m.base_at(c); }},
        {"CellTrigger", mode_cell_trigger, cell_trigger_box,
         [](const ScenarioMap& m, CellIndex c) { return m.cell_trigger_at(c); }},
        {"Waypoints", mode_waypoints, waypoint_box, [](const ScenarioMap& m, CellIndex c) { return m.waypoint_at(c); }},
        {"Terrain", mode_terrain, terrain_box, [](const ScenarioMap& m, CellIndex c) { return m.terrain_at(c); }},
        {"Smudge", mode_smudge, smudge_boxes, [](const ScenarioMap& m, CellIndex c) { return m.smudge_at(c); }},
    };
    return cases;
}

// Runs place, refused place, delete and refused delete on one cell, then walks the history back. A
// refused action must leave three things alone: the cell, the map view and the history.
TEST(Placement, PlaceNeverReplacesAndDeleteEmptiesInEveryMode) {
    for (const ModeCase& c : mode_cases()) {
        SCOPED_TRACE(c.name);
        EditHarness h;
        h.edit->edit_mode = c.mode;
        draw_property_window(*h.edit);
        const CellIndex cell = h.map.current_cell();

        mark_map(h);
        h.place();
        // Fatal on purpose: with nothing placed, the refusal and deletion checks below would have
        // no meaning.
        ASSERT_NE(c.present(h.map, cell), -1);
        EXPECT_TRUE(map_redrawn(h));
        EXPECT_NE(h.box(c.first_box).label(), "");  // the window was refilled

        // Another selection in every list; the object stays as it is.
        for (int id = 0; id < picker_count; ++id) h.move_selection_down(static_cast<PickerId>(id));
        // A copy, since h.cell() gives access to the live record and would compare equal to itself
        // after any change.
        const CellContents placed = h.cell();
        mark_map(h);
        h.place();
        EXPECT_TRUE(h.cell() == placed);
        EXPECT_FALSE(map_redrawn(h));

        h.remove();
        EXPECT_EQ(c.present(h.map, cell), -1);
        EXPECT_TRUE(map_redrawn(h));
        EXPECT_EQ(h.box(c.first_box).label(), "");

        mark_map(h);
        // The cell is already empty here, so a second deletion finds nothing and must not redraw.
        h.remove();
        EXPECT_FALSE(map_redrawn(h));

        // Two steps, the refused placement and deletion none; undone, the
        // cell is as it started, waypoint table included.
        ASSERT_EQ(h.edit->history.size(), 2u);
        // The newest step comes back first: this undoes the deletion, so the object reappears, and
        // the next one undoes the placement.
        h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
        EXPECT_TRUE(h.cell() == placed);
        h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
        EXPECT_TRUE(h.cell() == CellContents{});
        // Number 0 is the one the Waypoints case used, being the lowest free on an empty map. This
        // table and the base list are kept beside the cell's contents, so comparing the cell alone
        // would miss an entry left behind.
        EXPECT_EQ(h.map.waypoint_cell(0), no_cell);
        EXPECT_TRUE(h.map.base_list().empty());
    }
}

// The home cell and cell 0 are both inspected, so an action that fell back to either of them in
// place of doing nothing would show.
TEST(Placement, NothingHappensWithoutACurrentCell) {
    for (const ModeCase& c : mode_cases()) {
        SCOPED_TRACE(c.name);
        EditHarness h;
        h.edit->edit_mode = c.mode;
        h.map.set_current_cell(no_cell);
        mark_map(h);
        h.place();
        h.remove();
        EXPECT_FALSE(map_redrawn(h));
        EXPECT_TRUE(h.map.contents(0) == CellContents{});
        EXPECT_TRUE(h.map.contents(h.home) == CellContents{});
    }
}

TEST(Placement, BuildingTakesSelectionsAndTemplateWithFacingZero) {
    EditHarness h;
    PlacementTemplate& t = h.scenario.placement;
    t.health = 100;
    // Not 0, so that the 0 expected in the record can only come from the placement itself and not
    // from the template.
    t.facing = 64;
    t.unknown = 1;
    t.repair = 1;
    // A picker's row is the number stored in the record. In the triggers list row 0 is None, which
    // makes the second trigger, beta, number 2.
    h.select(picker_structures, 4);  // PBOX
    h.select(picker_houses, 2);      // USSR
    h.select(picker_triggers, 2);    // beta
    h.place();
    const StructureRecord& s = h.cell().structure;
    EXPECT_EQ(s.type, 4);
    EXPECT_EQ(s.health, 100);
    EXPECT_EQ(s.owner, 2);
    EXPECT_EQ(s.facing, 0);
    EXPECT_EQ(s.trigger, 2);
    EXPECT_EQ(s.unknown, 1);
    EXPECT_EQ(s.repair, 1);
    EXPECT_EQ(h.map_pixel_of_current_cell(), structure_colour(4));
}

// Health and facing come from the template and the other fields from the pickers. The template is
// shared by the modes, so what one placement writes into it reaches the next object, even one of
// another kind.
TEST(Placement, MobileObjectsShareTheTemplateFacing) {
    EditHarness h;
    PlacementTemplate& t = h.scenario.placement;
    t.health = 200;
    t.facing = 32;
    h.select(picker_vehicles, 3);
    h.select(picker_houses, 1);
    h.select(picker_triggers, 3);
    h.select(picker_actions, 5);
    h.edit->edit_mode = mode_vehicles;
    h.place();
    const VehicleRecord& v = h.cell().vehicle;
    EXPECT_EQ(v.type, 3);
    EXPECT_EQ(v.health, 200);
    EXPECT_EQ(v.owner, 1);
    EXPECT_EQ(v.facing, 32);
    EXPECT_EQ(v.trigger, 3);
    EXPECT_EQ(v.action, 5);

    // A building in between sets the shared facing to 0.
    h.map.set_current_cell(h.home + 1);
    h.edit->edit_mode = mode_buildings;
    h.place();
    h.map.set_current_cell(h.home + 2);
    h.edit->edit_mode = mode_ships;
    h.place();
    EXPECT_EQ(h.cell().ship.facing, 0);
    // The building reset only the facing: the 200 set at the start passes through the vehicle and
    // the building to the ship.
    EXPECT_EQ(h.cell().ship.health, 200);
}

// The second expansion's types are picked, placed, named in the property
// window and drawn like any other.
TEST(Placement, TheSecondExpansionsTypesArePlacedAndShown) {
    struct Case {
        EditMode mode;
        PickerId picker;
        int type;  // the game's number, the picker's row
        const char* name;
        int boxes;
    };
    const Case cases[] = {
        {mode_vehicles, picker_vehicles, 17, "CTNK", vehicles_boxes},
        {mode_vehicles, picker_vehicles, 21, "STNK", vehicles_boxes},
        {mode_infantry, picker_infantry, 25, "MECH", infantry_boxes},
        {mode_ships, picker_ships, 6, "CARR", ships_boxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditHarness h;
        h.edit->edit_mode = c.mode;
        // Pins the picker's order to the game's numbering. If a row were inserted or dropped,
        // select() would choose another type, so the case stops here.
        ASSERT_EQ(h.list(c.picker).items()[static_cast<size_t>(c.type)], c.name);
        h.select(c.picker, c.type);
        h.place();
        const CellContents& placed = h.cell();
        // Infantry is read at the current sub-position because that is the slot place() fills; the
        // other two kinds have one record per cell.
        const int32_t type = c.mode == mode_vehicles ? placed.vehicle.type
                             : c.mode == mode_ships  ? placed.ship.type
                                                     : placed.infantry[h.edit->infantry_sub_position].type;
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(h.box(c.boxes).label(), c.name);
        if (c.mode == mode_vehicles) {
            EXPECT_EQ(h.map_pixel_of_current_cell(), vehicle_colour(c.type));
        }
    }
}

TEST(Placement, InfantryFillsOnlyTheCurrentSubPosition) {
    EditHarness h;
    h.edit->edit_mode = mode_infantry;
    // Set before the window is drawn: the cell has no soldier the display could switch to, so 2
    // has to survive the draw for the placement to land there.
    h.edit->infantry_sub_position = 2;
    h.select(picker_infantry, 5);  // E7
    draw_property_window(*h.edit);
    h.place();
    for (int sub = 0; sub < infantry_sub_positions; ++sub)
        EXPECT_EQ(h.map.infantry_at(h.home, sub), sub == 2 ? 5 : -1) << sub;
    // The display that followed kept sub-position 2 and set the flag again.
    EXPECT_EQ(h.edit->infantry_sub_position, 2);
    EXPECT_TRUE(h.edit->infantry_auto_select);
    EXPECT_EQ(h.box(infantry_boxes).label(), "E7");

    const CellContents placed = h.cell();
    // The slot is taken by type 5, so choosing 6 and placing again must be refused, even though
    // the cell's other sub-positions are free.
    h.select(picker_infantry, 6);
    h.place();
    EXPECT_TRUE(h.cell() == placed);
    EXPECT_EQ(h.edit->infantry_sub_position, 2);
}

TEST(Placement, DeletedInfantryStaysOutlinedUntilTheNextDisplay) {
    EditHarness h;
    h.edit->edit_mode = mode_infantry;
    h.select(picker_infantry, 1);
    // The order matters: 2 comes last and is therefore current when remove() runs, while the
    // soldier on 4 remains for the next display to find.
    for (const int sub : {4, 2}) {
        h.edit->infantry_sub_position = sub;
        h.place();
    }
    h.remove();
    EXPECT_EQ(h.map.infantry_at(h.home, 2), -1);
    EXPECT_EQ(h.map.infantry_at(h.home, 4), 1);
    EXPECT_EQ(h.edit->infantry_sub_position, 2);
    EXPECT_EQ(h.box(infantry_boxes).label(), "");
    // 15 is the outline colour, looked for at the square's top left pixel.
    EXPECT_EQ(h.display().pixel(infantry_square(2).left, infantry_square(2).top), 15);
    // The next display picks the occupied sub-position again.
    show_cell_properties(*h.edit);
    EXPECT_EQ(h.edit->infantry_sub_position, 4);
}

TEST(Placement, NewObjectsTakeTheScenariosPlayerAndNoTriggerUntilTheUserPicks) {
    struct Case {
        const char* what;
        const char* scenario;
        int32_t owner;
    };
    const Case cases[] = {
        {"[Basic] Player names the owner", "[Basic]\nPlayer=USSR\n", 2},
        {"in either case", "[Basic]\nName=x\nPlayer=greece\n", 1},
        {"a house of no such name: the first house", "[Basic]\nPlayer=Nowhere\n", 0},
        {"without Player: the first house", "[Basic]\nName=x\n[Base]\nPlayer=USSR\n", 0},
        {"without [Basic]", "", 0},
    };
    // Buildings have no MobileRecord, so their entry holds a null function and the checks below
    // read the cell's structure instead.
    struct Mode {
        int mode;
        std::function<const MobileRecord*(const CellContents&)> placed;  // the record's owner and trigger
    };
    const Mode modes[] = {
        {mode_buildings, nullptr},
        {mode_vehicles, [](const CellContents& c) { return &c.vehicle; }},
        {mode_infantry, [](const CellContents& c) { return &c.infantry[0]; }},
        {mode_ships, [](const CellContents& c) { return &c.ship; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        // Rebuilds the selections as for a newly loaded scenario: the pickers give the rows, the
        // parsed text gives the player's house.
        h.edit->selections =
            Selections::of_pickers(h.layout.pickers, scenario_player_house(vorlex::ini::IniFile::parse(c.scenario)));
        // Every placement gets a cell of its own, since an occupied one would refuse it: offsets 0
        // to 3 for the first round, 4 for the cell trigger, 5 to 8 for the second round.
        int column = 0;
        auto place_in = [&](int mode) {
            h.map.set_current_cell(h.home + column++);
            h.edit->edit_mode = mode;
            h.place();
        };
        for (const Mode& m : modes) {
            SCOPED_TRACE(m.mode);
            place_in(m.mode);
            const CellContents& cell = h.cell();
            const int32_t owner = m.placed ? m.placed(cell)->owner : cell.structure.owner;
            const int32_t trigger = m.placed ? m.placed(cell)->trigger : cell.structure.trigger;
            EXPECT_EQ(owner, c.owner);
            EXPECT_EQ(trigger, 0);  // None
        }
        // A cell trigger is the point of its mode: it gets the first real one.
        place_in(mode_cell_trigger);
        EXPECT_EQ(h.cell().cell_trigger.trigger, 1);
        // The save's [Base] house is the houses list's, not the player.
        EXPECT_EQ(h.edit->selections.of(picker_houses), 0);

        // Once the user picks, placement takes the picks.
        h.select(picker_houses, 4);
        h.select(picker_triggers, 3);
        for (const Mode& m : modes) {
            SCOPED_TRACE(m.mode);
            place_in(m.mode);
            const CellContents& cell = h.cell();
            EXPECT_EQ(m.placed ? m.placed(cell)->owner : cell.structure.owner, 4);
            EXPECT_EQ(m.placed ? m.placed(cell)->trigger : cell.structure.trigger, 3);
        }
    }
}

TEST(Placement, CellTriggerReplacesNoneByTheFirstTrigger) {
    struct Case {
        const char* what;
        std::vector<std::string> trigs;
        int row;         // of the triggers picker
        int32_t placed;  // -1: nothing placed
    };
    const Case cases[] = {
        {"None becomes the first real trigger", {"alpha", "beta"}, 0, 1},
        {"a real trigger is taken as it is", {"alpha", "beta"}, 2, 2},
        {"without triggers nothing is placed", {}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The harness lists the given names after None, so alpha is row 1 and beta row 2; with no
        // names None is the only row and there is nothing to fall back on.
        EditHarness h(c.trigs);
        h.edit->edit_mode = mode_cell_trigger;
        h.select(picker_triggers, c.row);
        mark_map(h);
        h.place();
        EXPECT_EQ(h.map.cell_trigger_at(h.home), c.placed);
        EXPECT_EQ(map_redrawn(h), c.placed != -1);
    }
}

TEST(Placement, WaypointsTakeTheLowestFreeNumber) {
    EditHarness h;
    h.edit->edit_mode = mode_waypoints;
    // A waypoint is stored twice, as a number on its cell and as a cell in the table by number,
    // and the setup has to fill both. Numbers 0 to 3 are taken here, so the next two placements
    // get 4 and 5.
    for (int n = 0; n < 4; ++n) {
        h.map.set_waypoint_cell(n, 100 + n);
        h.map.set_waypoint(100 + n, n);
    }
    const CellIndex a = h.home, b = h.home + 1, c = h.home + 2;
    for (const CellIndex cell : {a, b}) {
        h.map.set_current_cell(cell);
        h.place();
    }
    EXPECT_EQ(h.map.waypoint_at(a), 4);
    EXPECT_EQ(h.map.waypoint_at(b), 5);
    EXPECT_EQ(h.map.waypoint_cell(4), a);
    EXPECT_EQ(h.map.waypoint_cell(5), b);

    h.map.set_current_cell(a);
    // Frees 4 while 5 stays in use. The next placement must fill that gap and not go on to 6.
    h.remove();
    EXPECT_EQ(h.map.waypoint_at(a), -1);
    EXPECT_EQ(h.map.waypoint_cell(4), no_cell);
    h.map.set_current_cell(c);
    h.place();
    EXPECT_EQ(h.map.waypoint_at(c), 4);
    EXPECT_EQ(h.map.waypoint_cell(4), c);
    EXPECT_EQ(h.box(waypoint_box).label(), "4");
}

TEST(Placement, NoWaypointWhenAllNumbersAreInUse) {
    EditHarness h;
    h.edit->edit_mode = mode_waypoints;
    // Uses up the whole range, 0 to waypoint_count - 1, on cells other than the home cell.
    for (int n = 0; n < waypoint_count; ++n) {
        h.map.set_waypoint_cell(n, 1000 + n);
        h.map.set_waypoint(1000 + n, n);
    }
    mark_map(h);
    h.place();
    EXPECT_EQ(h.map.waypoint_at(h.home), -1);
    EXPECT_FALSE(map_redrawn(h));
}

TEST(Placement, TerrainAndSmudgeFields) {
    EditHarness h;
    PlacementTemplate& t = h.scenario.placement;
    // A value no step here selects, so it reveals any write to the template's type by the terrain
    // placement.
    t.type = 42;
    h.select(picker_terrain, 7);
    h.edit->edit_mode = mode_terrain;
    h.place();
    EXPECT_EQ(h.cell().terrain.type, 7);
    EXPECT_EQ(t.type, 42);  // terrain does not go through the template

    // A smudge's depth has no picker and comes from the template, while its type comes from the
    // list. The cell index goes into both the record and the template.
    t.depth = 2;
    h.select(picker_smudge, 3);
    h.edit->edit_mode = mode_smudge;
    h.place();
    EXPECT_EQ(h.cell().smudge.type, 3);
    EXPECT_EQ(h.cell().smudge.cell, h.home);
    EXPECT_EQ(h.cell().smudge.depth, 2);
    EXPECT_EQ(t.cell, h.home);
}

// Deleting writes -1 into the template, yet the next placement must still work, because it takes
// its selection afresh from the pickers.
TEST(Placement, DeletionLeavesTheTemplateEmptied) {
    EditHarness h;
    h.place();
    h.remove();
    EXPECT_EQ(h.scenario.placement.type, -1);
    h.edit->edit_mode = mode_cell_trigger;
    h.place();
    h.remove();
    EXPECT_EQ(h.scenario.placement.trigger, -1);
    EXPECT_EQ(h.map.structure_at(h.home), -1);
    EXPECT_EQ(h.map.cell_trigger_at(h.home), -1);
}

}  // namespace
