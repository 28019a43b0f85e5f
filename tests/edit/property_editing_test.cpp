/*
 * Clicks boxes of the property window and checks the edits that follow. A click opens a list or a
 * number editor that reads its keys from a script, so the script has to be queued before the
 * click; the count of pending input then tells whether an editor opened and read it. An accepted
 * value goes into the current cell's record, for some typed values into the placement template
 * too, and is one step of the history. The window must have been drawn before a click, since a box
 * that shows nothing takes none.
 */
#include "editor/edit/property_editing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/edit/cell_inspector.h"
#include "editor/edit/placement.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

constexpr int spare_x = 500, spare_y = 500;  // a map pixel no object covers
// Has to differ from what a map redraw paints on that pixel, otherwise the redraw would go
// unnoticed.
constexpr uint8_t marker = 200;

// Flattens the template so that two of them compare in one check and a failure prints the numbers.
// A field not listed here is not compared, so a new one has to be added.
std::vector<int32_t> fields_of(const PlacementTemplate& t) {
    return {t.owner,  t.sub_position, t.type,    t.health, t.trigger, t.facing,
            t.action, t.depth,        t.unknown, t.repair, t.cell};
}

// Every kind of object on the current cell, each value 1 but the building's
// flags 0, and waypoint 5.
void fill_cell(EditHarness& h) {
    CellContents& c = h.cell();
    c.waypoint = 5;
    // The number on the cell and the table's entry must agree, or renumbering and undo would start
    // from a state the editor does not produce.
    h.map.set_waypoint_cell(5, h.home);
    c.terrain.type = 1;
    c.smudge = {1, h.home, 1};
    // The values are positional: type, health and owner come first, the two flags last. The flags
    // start at 0 because their maximum is 1, and an edit that ends at the maximum has to change
    // something.
    c.structure = {1, 1, 1, 1, 1, 0, 0};
    c.vehicle = {1, 1, 1, 1, 1, 1};
    for (MobileRecord& soldier : c.infantry) soldier = {1, 1, 1, 1, 1, 1};
    c.ship = {1, 1, 1, 1, 1, 1};
    c.cell_trigger.trigger = 1;
    c.base.type = 1;
}

// The lists open on the value shown: two entries further on.
const std::string pick_third = key_line(key_down) + key_line(key_down) + key_line(key_enter);

// Every box of every mode: its editor, its maximum, the fields it writes
// and what it redraws.
TEST(PropertyEditing, EveryBoxOfEveryMode) {
    using Field = std::function<int32_t&(CellContents&)>;
    // One box with the edit made in it. The box number counts from the mode's first box, and
    // template_field names the one template member that must follow the cell.
    struct Case {
        const char* what;
        int mode, box;
        std::string script;
        Field field;
        int32_t value;
        int32_t PlacementTemplate::*template_field;  // also written, or null
        bool map_redrawn;
    };
    const std::string too_big = typed("999");  // after the digit already there
    // Lists open on 1, so two steps down give 3. Typed digits exceed the limit and end at the
    // box's maximum: 256 for health and facing, 1 for the flags, 99 for waypoints, 5 for depth.
    // The vehicle's facing first deletes the old digit, so 64 is in range and kept as typed.
    // Values chosen from lists leave the template alone; typed ones other than the waypoint number
    // also go into it. Types, cell triggers and waypoints redraw the map, the remaining fields
    // only the window.
    const Case cases[] = {
        {"building type", mode_buildings, 0, pick_third, [](CellContents& c) -> int32_t& { return c.structure.type; },
         3, nullptr, true},
        {"building owner", mode_buildings, 1, pick_third, [](CellContents& c) -> int32_t& { return c.structure.owner; },
         3, nullptr, false},
        {"building health", mode_buildings, 2, too_big, [](CellContents& c) -> int32_t& { return c.structure.health; },
         256, &PlacementTemplate::health, false},
        {"building facing", mode_buildings, 3, too_big, [](CellContents& c) -> int32_t& { return c.structure.facing; },
         256, &PlacementTemplate::facing, false},
        {"building trigger", mode_buildings, 4, pick_third,
         [](CellContents& c) -> int32_t& { return c.structure.trigger; }, 3, nullptr, false},
        {"building unknown", mode_buildings, 5, too_big,
         [](CellContents& c) -> int32_t& { return c.structure.unknown; }, 1, &PlacementTemplate::unknown, false},
        {"building repair", mode_buildings, 6, too_big, [](CellContents& c) -> int32_t& { return c.structure.repair; },
         1, &PlacementTemplate::repair, false},
        {"vehicle type", mode_vehicles, 0, pick_third, [](CellContents& c) -> int32_t& { return c.vehicle.type; }, 3,
         nullptr, true},
        {"vehicle owner", mode_vehicles, 1, pick_third, [](CellContents& c) -> int32_t& { return c.vehicle.owner; }, 3,
         nullptr, false},
        {"vehicle health", mode_vehicles, 2, too_big, [](CellContents& c) -> int32_t& { return c.vehicle.health; }, 256,
         &PlacementTemplate::health, false},
        {"vehicle facing", mode_vehicles, 3, key_line(key_backspace) + typed("64"),
         [](CellContents& c) -> int32_t& { return c.vehicle.facing; }, 64, &PlacementTemplate::facing, false},
        {"vehicle trigger", mode_vehicles, 4, pick_third, [](CellContents& c) -> int32_t& { return c.vehicle.trigger; },
         3, nullptr, false},
        {"vehicle action", mode_vehicles, 5, pick_third, [](CellContents& c) -> int32_t& { return c.vehicle.action; },
         3, nullptr, false},
        {"infantry type", mode_infantry, 0, pick_third, [](CellContents& c) -> int32_t& { return c.infantry[0].type; },
         3, nullptr, true},
        {"infantry owner", mode_infantry, 1, pick_third,
         [](CellContents& c) -> int32_t& { return c.infantry[0].owner; }, 3, nullptr, false},
        {"infantry health", mode_infantry, 2, too_big, [](CellContents& c) -> int32_t& { return c.infantry[0].health; },
         256, &PlacementTemplate::health, false},
        {"infantry facing", mode_infantry, 3, too_big, [](CellContents& c) -> int32_t& { return c.infantry[0].facing; },
         256, &PlacementTemplate::facing, false},
        {"infantry trigger", mode_infantry, 4, pick_third,
         [](CellContents& c) -> int32_t& { return c.infantry[0].trigger; }, 3, nullptr, false},
        {"infantry action", mode_infantry, 5, pick_third,
         [](CellContents& c) -> int32_t& { return c.infantry[0].action; }, 3, nullptr, false},
        {"ship type", mode_ships, 0, pick_third, [](CellContents& c) -> int32_t& { return c.ship.type; }, 3, nullptr,
         true},
        {"ship owner", mode_ships, 1, pick_third, [](CellContents& c) -> int32_t& { return c.ship.owner; }, 3, nullptr,
         false},
        {"ship health", mode_ships, 2, too_big, [](CellContents& c) -> int32_t& { return c.ship.health; }, 256,
         &PlacementTemplate::health, false},
        {"ship facing", mode_ships, 3, too_big, [](CellContents& c) -> int32_t& { return c.ship.facing; }, 256,
         &PlacementTemplate::facing, false},
        {"ship trigger", mode_ships, 4, pick_third, [](CellContents& c) -> int32_t& { return c.ship.trigger; }, 3,
         nullptr, false},
        {"ship action", mode_ships, 5, pick_third, [](CellContents& c) -> int32_t& { return c.ship.action; }, 3,
         nullptr, false},
        {"base type", mode_base, 0, pick_third, [](CellContents& c) -> int32_t& { return c.base.type; }, 3, nullptr,
         true},
        {"cell trigger", mode_cell_trigger, 0, pick_third,
         [](CellContents& c) -> int32_t& { return c.cell_trigger.trigger; }, 3, nullptr, true},
        {"waypoint", mode_waypoints, 0, too_big, [](CellContents& c) -> int32_t& { return c.waypoint; }, 99, nullptr,
         true},
        {"terrain type", mode_terrain, 0, pick_third, [](CellContents& c) -> int32_t& { return c.terrain.type; }, 3,
         nullptr, true},
        {"smudge type", mode_smudge, 0, pick_third, [](CellContents& c) -> int32_t& { return c.smudge.type; }, 3,
         nullptr, true},
        {"smudge depth", mode_smudge, 1, too_big, [](CellContents& c) -> int32_t& { return c.smudge.depth; }, 5,
         &PlacementTemplate::depth, false},
    };
    // Indexed by the mode's number, so the order must follow the EditMode values. A new mode needs
    // its entry here: a short list would compile and fill the rest with 0.
    constexpr std::array<int, edit_mode_count> first_box = {buildings_boxes, vehicles_boxes, infantry_boxes,
                                                            ships_boxes,     base_box,       cell_trigger_box,
                                                            waypoint_box,    terrain_box,    smudge_boxes};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        fill_cell(h);
        h.edit->edit_mode = c.mode;
        draw_property_window(*h.edit);
        const int box = first_box[static_cast<size_t>(c.mode)] + c.box;
        const std::string label_before = h.box(box).label();
        PlacementTemplate expected_template = h.scenario.placement;
        // Without a template field the whole template is expected to stay as it was.
        if (c.template_field) expected_template.*c.template_field = c.value;
        const CellContents before = h.cell();
        // The copy differs from the cell in the edited field alone, so comparing whole cells also
        // catches a write to a wrong field or record.
        CellContents expected_cell = before;
        c.field(expected_cell) = c.value;

        h.add_script(c.script);
        h.display().set_pixel(spare_x, spare_y, marker);
        h.click_box(box);
        // Nothing left over means that the box opened its editor and the editor read the script to
        // its end.
        EXPECT_EQ(h.platform->pending(), 0u);
        EXPECT_TRUE(h.cell() == expected_cell);
        EXPECT_EQ(fields_of(h.scenario.placement), fields_of(expected_template));
        EXPECT_NE(h.box(box).label(), label_before);  // the values were redrawn
        EXPECT_EQ(h.display().pixel(spare_x, spare_y) != marker, c.map_redrawn);

        // The edit is one step of the history, which gives the cell back and
        // takes it forward again.
        ASSERT_EQ(h.edit->history.size(), 1u);
        h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
        EXPECT_TRUE(h.cell() == before);
        h.map.apply(*h.edit->history.redo(), ChangeDirection::forward);
        EXPECT_TRUE(h.cell() == expected_cell);
    }
}

TEST(PropertyEditing, TypedHealthGoesIntoTheNextVehicle) {
    EditHarness h;
    h.edit->edit_mode = mode_vehicles;
    h.place();
    draw_property_window(*h.edit);
    // Three backspaces clear a value of up to three digits, so 300 is typed into an empty box and
    // then limited to 256.
    h.add_script(key_line(key_backspace) + key_line(key_backspace) + key_line(key_backspace) + typed("300"));
    h.click_box(vehicles_boxes + 2);
    EXPECT_EQ(h.cell().vehicle.health, 256);
    EXPECT_EQ(h.box(vehicles_boxes + 2).label(), "256");

    h.scenario.placement.health = 10;  // set by hand here, so the edit below must set it
    // The cell already holds 256 and the edit ends at 256 again, so the record does not change.
    // The template must be written all the same, or the next vehicle would get the 10.
    h.add_script(key_line(key_backspace) + key_line(key_backspace) + key_line(key_backspace) + typed("300"));
    h.click_box(vehicles_boxes + 2);
    h.map.set_current_cell(h.home + 1);
    h.place();
    EXPECT_EQ(h.cell().vehicle.health, 256);
}

TEST(PropertyEditing, StructureTypeRedrawsTheMapButOwnerOnlyTheValues) {
    EditHarness h;
    h.place();
    draw_property_window(*h.edit);
    ASSERT_EQ(h.map_pixel_of_current_cell(), structure_colour(0));

    // The building has type 0, so the list opens on row 0 and two steps down reach 2, not the 3 of
    // the table above.
    h.add_script(pick_third);
    h.click_box(buildings_boxes);
    EXPECT_EQ(h.cell().structure.type, 2);
    EXPECT_EQ(h.box(buildings_boxes).label(), "WEAP");
    EXPECT_EQ(h.map_pixel_of_current_cell(), structure_colour(2));

    // Marked only now, because the type edit has just redrawn the map.
    h.display().set_pixel(spare_x, spare_y, marker);
    h.add_script(key_line(key_down) + key_line(key_enter));
    h.click_box(buildings_boxes + 1);
    EXPECT_EQ(h.cell().structure.owner, 1);
    EXPECT_EQ(h.box(buildings_boxes + 1).label(), "Greece");
    EXPECT_EQ(h.display().pixel(spare_x, spare_y), marker);
}

// Covers both kinds of editor, two boxes with a list and two with a number.
TEST(PropertyEditing, CancelChangesAndRedrawsNothing) {
    const struct {
        int mode, box;
    } cases[] = {{mode_buildings, buildings_boxes},
                 {mode_buildings, buildings_boxes + 2},
                 {mode_cell_trigger, cell_trigger_box},
                 {mode_waypoints, waypoint_box}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EditHarness h;
        fill_cell(h);
        h.edit->edit_mode = c.mode;
        draw_property_window(*h.edit);
        const CellContents before = h.cell();
        // A full copy of the screen: the editor draws over it while open, and closing it has to
        // bring back each pixel.
        const std::vector<uint8_t> screen_before = h.display().pixels();
        // One script serves both editors: the digit would change a number, the step down would
        // move a list, and Escape has to discard either.
        h.add_script(key_line(digit_key(3)) + key_line(key_down) + key_line(key_escape));
        h.click_box(c.box);
        EXPECT_TRUE(h.cell() == before);
        EXPECT_TRUE(h.display().pixels() == screen_before);
    }
}

TEST(PropertyEditing, CellTriggerNoneIsIgnored) {
    EditHarness h;
    fill_cell(h);
    // Two steps above None, and not the 1 that a cell trigger placed without a choice would get,
    // so an unchanged 2 shows that the old value was really kept.
    h.cell().cell_trigger.trigger = 2;
    h.edit->edit_mode = mode_cell_trigger;
    draw_property_window(*h.edit);
    h.display().set_pixel(spare_x, spare_y, marker);
    // The list opens on the cell's trigger, entry 2.
    h.add_script(key_line(key_up) + key_line(key_up) + key_line(key_enter));
    h.click_box(cell_trigger_box);
    EXPECT_EQ(h.cell().cell_trigger.trigger, 2);
    EXPECT_EQ(h.display().pixel(spare_x, spare_y), marker);
    // The list itself did move to None; only the cell refused it. The picker and the cell can
    // therefore differ after such a click.
    EXPECT_EQ(h.list(picker_triggers).current_index(), 0);
}

TEST(PropertyEditing, WaypointRenumbering) {
    // Cell a starts with number 3 and cell b with 7; the typed number goes to a. A b_after of -1
    // means that b has lost its waypoint.
    struct Case {
        const char* what;
        std::string typed_number;
        int32_t a_after, b_after;
        std::vector<int> free_after;  // numbers whose table entry is -1
    };
    const Case cases[] = {
        {"onto a used number: the other cell loses it, the old number is free", "7", 7, -1, {3}},
        {"the same number leaves everything", "3", 3, 7, {}},
        {"a free number", "9", 9, 7, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        const CellIndex a = h.home, b = h.home + 5;
        // Cells and table are filled alike, since renumbering has to update both. Typing 7 must
        // give a the number 7, point entry 7 at a, clear b and free entry 3.
        h.map.set_waypoint(a, 3);
        h.map.set_waypoint(b, 7);
        h.map.set_waypoint_cell(3, a);
        h.map.set_waypoint_cell(7, b);
        h.edit->edit_mode = mode_waypoints;
        draw_property_window(*h.edit);
        // A single backspace is enough, because the box shows the one digit 3.
        h.add_script(key_line(key_backspace) + typed(c.typed_number));
        h.click_box(waypoint_box);
        EXPECT_EQ(h.map.waypoint_at(a), c.a_after);
        EXPECT_EQ(h.map.waypoint_at(b), c.b_after);
        EXPECT_EQ(h.map.waypoint_cell(c.a_after), a);
        // -1 is no number to look up in the table, so a waypoint that was taken away has no entry
        // to check.
        if (c.b_after != -1) {
            EXPECT_EQ(h.map.waypoint_cell(c.b_after), b);
        }
        for (const int n : c.free_after) EXPECT_EQ(h.map.waypoint_cell(n), no_cell) << n;
        EXPECT_EQ(h.box(waypoint_box).label(), std::to_string(c.a_after));
    }
}

TEST(PropertyEditing, InfantrySquareChoosesTheSubPositionToPlaceOn) {
    EditHarness h;
    // The four corners are occupied and the centre, 0, is free. Each soldier's type equals its
    // corner, so the colour of a square tells which one is drawn there.
    for (const int corner : {1, 2, 3, 4}) h.cell().infantry[corner] = {corner, 256, 0, 0, 0, 0};
    h.edit->edit_mode = mode_infantry;
    draw_property_window(*h.edit);
    // The draw skipped the empty centre and chose the first occupied sub-position. The click below
    // has to override that choice.
    ASSERT_EQ(h.edit->infantry_sub_position, 1);

    const Rect centre = infantry_square(0);
    // A rectangle's bottom is exclusive, so bottom - 1 is the last row of pixels that still
    // belongs to the square.
    h.property_click(centre.left, centre.bottom - 1);
    EXPECT_EQ(h.edit->infantry_sub_position, 0);
    // All six boxes must go blank, as the chosen sub-position has no soldier to describe.
    EXPECT_EQ(h.labels(infantry_boxes, 6), std::vector<std::string>(6, ""));
    EXPECT_EQ(h.display().pixel(centre.left, centre.top), 15);
    const Rect corner = infantry_square(1);
    EXPECT_EQ(h.display().pixel(corner.left, corner.top), infantry_colour(1));  // no longer outlined

    h.select(picker_infantry, 9);
    h.place();
    EXPECT_EQ(h.map.infantry_at(h.home, 0), 9);
    EXPECT_EQ(h.box(infantry_boxes).label(), "GNRL");
}

TEST(PropertyEditing, InfantryEditsTheShownSubPosition) {
    EditHarness h;
    // The only soldier stands on 3, so an edit that wrote to a fixed slot would miss it.
    h.cell().infantry[3] = {0, 256, 0, 0, 0, 0};
    h.edit->edit_mode = mode_infantry;
    draw_property_window(*h.edit);
    ASSERT_EQ(h.edit->infantry_sub_position, 3);
    h.add_script(key_line(key_down) + key_line(key_enter));
    h.click_box(infantry_boxes + 1);
    EXPECT_EQ(h.cell().infantry[3].owner, 1);
    // An empty slot keeps -1 as its owner; any other value would mean that the edit also reached
    // sub-position 0.
    EXPECT_EQ(h.cell().infantry[0].owner, -1);
}

TEST(PropertyEditing, AValueBoxTakesClicksAcrossItsRowToTheWindowsEdge) {
    // The Owner box of the Buildings window: its value at x = 680, the
    // window's right edge at x = 795 (exclusive); the label "USSR" ends
    // well before x = 720.
    auto with_ussr = [](EditHarness& h) {
        fill_cell(h);
        h.cell().structure.owner = 2;
        draw_property_window(*h.edit);
    };
    // Serves only to read where the label lies. The cases below use harnesses filled in the same
    // way, so the same coordinates hold for them.
    EditHarness probe;
    with_ussr(probe);
    const Rect label = probe.box(buildings_boxes + 1).bounds();
    ASSERT_EQ(label.left, 680);
    ASSERT_LT(label.right, 720);
    const int top = label.top, right_of_label = label.right;
    struct Case {
        const char* what;
        int x, y;
        bool opens;
    };
    // Both ranges include their first pixel and exclude their end: x from 680 to 794, y from the
    // label's top to one above its bottom. The label's width does not limit the click, so 720,
    // well past "USSR", still opens the list.
    const Case cases[] = {
        {"left of the value column", 679, top, false},          {"the value's first pixel", 680, top, true},
        {"right of the label", right_of_label + 1, top, true},  {"right of \"USSR\"", 720, top + 1, true},
        {"the window's last column", 794, top, true},           {"the window's right edge", 795, top, false},
        {"below the label's height", 720, label.bottom, false}, {"above the row", 720, top - 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        with_ussr(h);
        h.add_script(key_line(key_down) + key_line(key_enter));  // England
        h.property_click(c.x, c.y);
        // The list opens on USSR, 2, and one step down gives 3.
        EXPECT_EQ(h.cell().structure.owner, c.opens ? 3 : 2);
        // The script is two key lines. If the click misses, no editor reads them and both are
        // still waiting.
        EXPECT_EQ(h.platform->pending(), c.opens ? 0u : 2u);
    }
}

TEST(PropertyEditing, ClicksBesideTheBoxesAndOnEmptyBoxesDoNothing) {
    EditHarness h;
    fill_cell(h);
    draw_property_window(*h.edit);
    const CellContents before = h.cell();
    const Rect type = h.box(buildings_boxes).bounds();
    // Just below the label, between two rows, and far away.
    for (const auto& p : {std::pair<int, int>{type.left, type.bottom}, {720, type.bottom + 5}, {300, 300}, {590, 70}})
        h.property_click(p.first, p.second);
    EXPECT_TRUE(h.cell() == before);
    EXPECT_EQ(h.platform->pending(), 0u);

    // A box that shows nothing takes no click anywhere in its row.
    h.map.set_current_cell(h.home + 1);
    show_cell_properties(*h.edit);
    ASSERT_EQ(h.box(buildings_boxes + 1).label(), "");
    h.add_script(key_line(key_enter));
    // This x would open the list if the Owner box had a value, so only the empty label can stop
    // the click.
    h.property_click(720, h.box(buildings_boxes + 1).y() + 1);
    // The Enter is still queued, which shows that no list opened to read it.
    EXPECT_EQ(h.platform->pending(), 1u);
}

TEST(PropertyEditing, LeftoverBoxOfAnUnsetValueStillEdits) {
    EditHarness h;
    // Owner 3 puts "England" into the Owner box, which the next cell is going to leave there.
    h.cell().structure = {1, 200, 3, 0, 0, 0, 0};
    draw_property_window(*h.edit);
    h.map.set_current_cell(h.home + 1);
    // An owner of -1 is unset: the display does not refresh the box for it, so the previous cell's
    // label stays and the box still takes clicks.
    h.cell().structure = {2, 200, -1, 0, 0, 0, 0};
    show_cell_properties(*h.edit);
    ASSERT_EQ(h.box(buildings_boxes + 1).label(), "England");
    // Enter alone accepts the row the list opens on. With an unset owner that is the first house,
    // not the one the leftover label names.
    h.add_script(key_line(key_enter));
    h.click_box(buildings_boxes + 1);
    EXPECT_EQ(h.cell().structure.owner, 0);
    EXPECT_EQ(h.box(buildings_boxes + 1).label(), "Spain");
}

TEST(PropertyEditing, NothingIsEditedWithoutACurrentCell) {
    EditHarness h;
    fill_cell(h);
    draw_property_window(*h.edit);  // the boxes show the cell's values
    h.map.set_current_cell(no_cell);
    // A point in the value column, which starts at x = 680. The boxes still hold their labels, so
    // it is the lack of a current cell that has to stop the edit.
    h.property_click(681, 71);
    EXPECT_EQ(h.platform->pending(), 0u);
    EXPECT_EQ(h.map.contents(h.home).structure.type, 1);

    // Choosing a sub-position reads no record, so it still works.
    h.switch_to(mode_infantry);
    const Rect square = infantry_square(4);
    // Three pixels in from the top left corner, inside the square and off the pixel that is
    // checked for the outline.
    h.property_click(square.left + 3, square.top + 3);
    EXPECT_EQ(h.edit->infantry_sub_position, 4);
    EXPECT_EQ(h.display().pixel(square.left, square.top), 15);
}

}  // namespace
