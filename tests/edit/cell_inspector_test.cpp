/*
 * Draws the property window on a test screen and compares pixels, box labels and click areas with
 * what the current cell holds. A test builds an EditHarness, fills the cell, sets edit_mode where
 * it needs another mode than the initial one, and then calls draw_property_window, which reads
 * both. show_cell_properties serves where the window is already up and the current cell has
 * changed. Labels start at x 590 and values at x 680, the first row at y 70 and each further row
 * 30 pixels lower, so row 2 is at y 130. Table-driven tests build a new harness for each case, so
 * no text or drawing carries over.
 */
#include "editor/edit/cell_inspector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// The colour the value column must have wherever no text is drawn.
constexpr uint8_t column_colour = 139;

// Headings are centred differently per mode, so each case gives the x where its heading must
// begin. Colour 103 at that x with plain texture one pixel to its left pins the start exactly, and
// a label is recognised by colour 0 at its first pixel.
TEST(CellInspector, HeadingAndLabels) {
    struct Case {
        int mode;
        int heading_x;
        int labels;
    };
    const Case cases[] = {
        {mode_buildings, 640, 7}, {mode_vehicles, 640, 6}, {mode_infantry, 640, 6},
        {mode_ships, 660, 6},     {mode_base, 660, 1},     {mode_cell_trigger, 620, 1},
        {mode_waypoints, 640, 1}, {mode_terrain, 630, 1},  {mode_smudge, 650, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EditHarness h;
        h.edit->edit_mode = c.mode;
        draw_property_window(*h.edit);
        // Each glyph of the test font has its top-left pixel set.
        EXPECT_EQ(h.display().pixel(c.heading_x, 40), 103);
        EXPECT_EQ(h.display().pixel(c.heading_x - 1, 40), texture_colour);
        for (int k = 0; k < c.labels; ++k) EXPECT_EQ(h.display().pixel(590, 70 + 30 * k), 0) << "label " << k;
        // A count of 6 also has to mean no seventh label, so the row at 70 + 30 * 6 = 250 must not
        // show the label colour. Seven is the largest count, so that case has no further row to
        // look at.
        if (c.labels < 7) {
            EXPECT_NE(h.display().pixel(590, 70 + 30 * c.labels), 0) << "no label below the last";
        }
    }
}

// Pins the cleared column to x 680 to 783 and y 70 to 318, both ends included. The four inside and
// outside pixels catch an edge that is off by one in either direction.
TEST(CellInspector, ValueColumnIsClearedToTheInnerFrame) {
    EditHarness h;
    // Leftovers of an earlier drawing in the column.
    fill_rect(h.display(), Rect{600, 60, 790, 330}, 33);
    draw_property_window(*h.edit);
    const Surface& d = h.display();
    EXPECT_EQ(d.pixel(680, 70), column_colour);
    EXPECT_EQ(d.pixel(783, 318), column_colour);
    EXPECT_NE(d.pixel(784, 318), column_colour);
    EXPECT_NE(d.pixel(783, 319), column_colour);
    EXPECT_NE(d.pixel(679, 70), column_colour);
    EXPECT_NE(d.pixel(680, 69), column_colour);
}

// Every box of every mode for a present object.
TEST(CellInspector, BoxesShowTheObjectOfTheMode) {
    struct Case {
        const char* what;
        int mode;
        int first_box, count;
        std::function<void(CellContents&)> setup;
        std::vector<std::string> labels;
    };
    // Records and boxes differ in order: a record holds type, health, house, facing and trigger,
    // while the boxes show the house before the health. For {2, 200, 1, 64, 2, 0, 1} the third
    // field, 1, becomes "Greece" in the second box, and 200 moves to the third. Trigger numbers
    // index the harness's names with "None" at 0, so 2 gives "beta". Type 0 is a real type, as the
    // vehicle case shows with "4TNK".
    const Case cases[] = {
        {"building",
         mode_buildings,
         buildings_boxes,
         7,
         [](CellContents& c) { c.structure = {2, 200, 1, 64, 2, 0, 1}; },
         {"WEAP", "Greece", "200", "64", "beta", "0", "1"}},
        {"vehicle",
         mode_vehicles,
         vehicles_boxes,
         6,
         [](CellContents& c) { c.vehicle = {0, 256, 19, 0, 0, 22}; },
         {"4TNK", "Multi8", "256", "0", "None", "Harmless"}},
        {"infantry",
         mode_infantry,
         infantry_boxes,
         6,
         [](CellContents& c) { c.infantry[0] = {23, 5, 8, 96, 3, 10}; },
         {"CHAN", "GoodGuy", "5", "96", "gamma", "Area Guard"}},
        {"ship",
         mode_ships,
         ships_boxes,
         6,
         [](CellContents& c) { c.ship = {4, 1, 2, 3, 1, 5}; },
         {"PT", "USSR", "1", "3", "alpha", "Guard"}},
        {"base", mode_base, base_box, 1, [](CellContents& c) { c.base.type = 86; }, {"LAR2"}},
        {"cell trigger None",
         mode_cell_trigger,
         cell_trigger_box,
         1,
         [](CellContents& c) { c.cell_trigger.trigger = 0; },
         {"None"}},
        {"waypoint", mode_waypoints, waypoint_box, 1, [](CellContents& c) { c.waypoint = 98; }, {"98"}},
        {"terrain", mode_terrain, terrain_box, 1, [](CellContents& c) { c.terrain.type = 34; }, {"ICE05"}},
        {"smudge",
         mode_smudge,
         smudge_boxes,
         2,
         [](CellContents& c) {
             // The middle field has no box of its own: type 11 gives "SC6" and the last field
             // gives "4".
             c.smudge = {11, 0, 4};
         },
         {"SC6", "4"}},
        {"negative numbers are signed",
         mode_buildings,
         buildings_boxes,
         7,
         [](CellContents& c) { c.structure = {0, -5, 0, -2, 0, 7, 9}; },
         {"ATEK", "Spain", "-5", "-2", "None", "7", "9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        // The contents go in before the draw, because the boxes take their texts from the cell at
        // that moment.
        c.setup(h.cell());
        h.edit->edit_mode = c.mode;
        draw_property_window(*h.edit);
        EXPECT_EQ(h.labels(c.first_box, c.count), c.labels);
        // The first box's text is drawn in the box colours.
        EXPECT_EQ(h.display().pixel(680, 70), 15);
    }
}

// A cell with an object of every kind.
CellContents full_cell() {
    // The mode's own object is later removed from this cell, so any text that still appears in its
    // boxes must have come from an object of another kind.
    CellContents c;
    c.waypoint = 5;
    c.terrain.type = 1;
    c.smudge = {1, 0, 1};
    c.structure = {1, 1, 1, 1, 1, 1, 1};
    c.vehicle = {1, 1, 1, 1, 1, 1};
    // All sub-positions are filled, so the infantry case has to empty every one; a single soldier
    // left would be picked by the auto selection and shown.
    for (MobileRecord& soldier : c.infantry) soldier = {1, 1, 1, 1, 1, 1};
    c.ship = {1, 1, 1, 1, 1, 1};
    c.cell_trigger.trigger = 1;
    c.base.type = 1;
    return c;
}

TEST(CellInspector, AbsentObjectsAndNoCellGiveEmptyBoxes) {
    struct Case {
        int mode, first_box, count;
        std::function<void(CellContents&)> remove;  // the mode's own object
    };
    // A default-made record counts as absent, whereas the waypoint is a plain number and needs -1.
    // Zero would not do, since 0 is a valid type.
    const Case cases[] = {
        {mode_buildings, buildings_boxes, 7, [](CellContents& c) { c.structure = {}; }},
        {mode_vehicles, vehicles_boxes, 6, [](CellContents& c) { c.vehicle = {}; }},
        {mode_infantry, infantry_boxes, 6,
         [](CellContents& c) {
             for (MobileRecord& s : c.infantry) s = {};
         }},
        {mode_ships, ships_boxes, 6, [](CellContents& c) { c.ship = {}; }},
        {mode_base, base_box, 1, [](CellContents& c) { c.base = {}; }},
        {mode_cell_trigger, cell_trigger_box, 1, [](CellContents& c) { c.cell_trigger = {}; }},
        {mode_waypoints, waypoint_box, 1, [](CellContents& c) { c.waypoint = -1; }},
        {mode_terrain, terrain_box, 1, [](CellContents& c) { c.terrain = {}; }},
        {mode_smudge, smudge_boxes, 2, [](CellContents& c) { c.smudge = {}; }},
    };
    for (const bool with_cell : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.mode) + (with_cell ? " empty cell" : " no cell"));
            EditHarness h;
            h.edit->edit_mode = c.mode;
            // Filled while the harness's current cell is still set, because cell() goes through
            // the map's current cell. Only afterwards may the case without a cell select no_cell.
            h.cell() = full_cell();
            c.remove(h.cell());
            // Texts left over from another cell.
            for (int k = 0; k < c.count; ++k) h.box(c.first_box + k).set_label(*h.screen, "old");
            if (!with_cell) h.map.set_current_cell(no_cell);
            draw_property_window(*h.edit);
            EXPECT_EQ(h.labels(c.first_box, c.count), std::vector<std::string>(static_cast<size_t>(c.count), ""));
            // An absent object must also take away the box's click area, not just its text. The
            // point tested is where the label of row k would begin.
            for (int k = 0; k < c.count; ++k) EXPECT_FALSE(h.box(c.first_box + k).hit(680, 70 + 30 * k)) << k;
        }
    }
}

// Distinguishes an unset value of a present object from an absent object: here -1 leaves the box's
// old label in place, where an absent object empties it. No mode is set at first, so the first
// half relies on the context starting in buildings mode.
TEST(CellInspector, UnsetValuesLeaveTheirBoxAlone) {
    EditHarness h;
    h.cell().structure = {1, 200, 1, 0, 1, 0, 0};
    draw_property_window(*h.edit);
    // An ASSERT, since the checks below mean nothing unless "Greece" was there to be kept.
    ASSERT_EQ(h.box(buildings_boxes + 1).label(), "Greece");

    // The next cell's building has no owner and no health.
    h.map.set_current_cell(h.home + 1);
    // Health and house are both -1, while type 3 and facing 32 are set. Boxes 0 and 3 therefore
    // change to "PDOX" and "32", and boxes 1 and 2 keep "Greece" and "200". Other negative numbers
    // are ordinary values: the table above expects a health of -5 to be shown as "-5".
    h.cell().structure = {3, -1, -1, 32, 0, 0, 0};
    show_cell_properties(*h.edit);
    EXPECT_EQ(h.labels(buildings_boxes, 4), (std::vector<std::string>{"PDOX", "Greece", "200", "32"}));
    // The box keeps its old text and rectangle but the column shows nothing there.
    EXPECT_TRUE(h.box(buildings_boxes + 1).hit(681, 101));
    // Row 1 starts at y 70 + 30 = 100, where a drawn label would have set its first pixel.
    EXPECT_EQ(h.display().pixel(680, 100), column_colour);

    // The buildings window is not hidden first; that does not matter here because only label texts
    // are compared from now on.
    h.edit->edit_mode = mode_smudge;
    h.cell().smudge = {1, 0, 3};
    draw_property_window(*h.edit);
    h.map.set_current_cell(h.home + 2);
    h.cell().smudge = {2, 0, -1};
    show_cell_properties(*h.edit);
    EXPECT_EQ(h.labels(smudge_boxes, 2), (std::vector<std::string>{"CR3", "3"}));
}

TEST(CellInspector, ModeSwitchShowsTheNewWindowOnly) {
    EditHarness h;
    h.cell().structure = {5, 256, 0, 0, 0, 0, 0};
    h.cell().base.type = 7;
    // A copy taken before any window is drawn, so it stays unchanged as the reference for what
    // hiding must bring back.
    const std::vector<uint8_t> empty_screen = h.display().pixels();
    h.edit->edit_mode = mode_infantry;
    draw_property_window(*h.edit);
    // Hides the tall window before drawing the short one. Without the hide, the lower part of the
    // Infantry window would stay on the screen.
    h.switch_to(mode_base);
    EXPECT_EQ(h.box(base_box).label(), "GAP");
    // Below the short Base window the screen is what it was before the tall
    // Infantry window came.
    for (int y = 120; y < 350; y += 7)
        for (int x = 570; x < 795; x += 5)
            ASSERT_EQ(h.display().pixel(x, y), empty_screen[static_cast<size_t>(y) * display_width + x])
                << x << "," << y;
    // The way back must work too: the cell's building of type 5 appears again as "HBOX".
    h.switch_to(mode_buildings);
    EXPECT_EQ(h.box(buildings_boxes).label(), "HBOX");
}

TEST(CellInspector, WindowThatCannotSaveIsReported) {
    // A window whose show fails without drawing, so any pixel that changes afterwards was drawn by
    // the caller in spite of the failure.
    class Unsavable : public Window {
    public:
        explicit Unsavable(const Surface& t)
            : Window(t, 580, 20, 205, 80, WindowFrame::framed, WindowSaving::saves_beneath) {}
        ConsoleFailure show(Screen&) override { return ConsoleFailure({"no memory\n"}, 2); }
    };
    EditHarness h;
    h.edit->edit_mode = mode_base;
    // Replaces the window the harness made; the layout owns the new one. The edit context sees the
    // change because it refers to this layout.
    h.layout.property_windows[mode_base] = std::make_unique<Unsavable>(h.sprites.window_texture);
    const std::vector<uint8_t> before = h.display().pixels();
    draw_property_window(*h.edit);
    EXPECT_EQ(h.edit->failure.exit_status, 2);
    EXPECT_TRUE(h.display().pixels() == before);
}

// Auto selection moves only off an empty sub-position, and then to the lowest occupied one: with 3
// and 4 occupied, 0 becomes 3. Switching it off holds for a single draw, after which the flag must
// be true again, as is checked for every case.
TEST(CellInspector, InfantryAutoSelection) {
    struct Case {
        const char* what;
        std::vector<int> occupied;
        int sub;
        bool auto_select;
        int shown;
    };
    const Case cases[] = {
        {"an empty sub-position moves to the first occupied one", {3, 4}, 0, true, 3},
        {"an occupied sub-position is kept", {1, 3}, 3, true, 3},
        {"with no infantry the sub-position stays", {}, 2, true, 2},
        {"without auto selection an empty sub-position stays", {3}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHarness h;
        // The soldier's type equals its sub-position.
        for (const int sub : c.occupied) h.cell().infantry[sub] = {sub, 256, 0, 0, 0, 0};
        h.edit->edit_mode = mode_infantry;
        h.edit->infantry_sub_position = c.sub;
        h.edit->infantry_auto_select = c.auto_select;
        draw_property_window(*h.edit);
        EXPECT_EQ(h.edit->infantry_sub_position, c.shown);
        EXPECT_TRUE(h.edit->infantry_auto_select);
        const bool present = h.cell().infantry[c.shown].type != -1;
        EXPECT_EQ(h.box(infantry_boxes).label() != "", present);
        // Right and bottom lie just outside the square, so its last pixel is at right - 1 and
        // bottom - 1. Checking two opposite corners fixes both the place and the size of the
        // outline.
        const Rect outlined = infantry_square(c.shown);
        EXPECT_EQ(h.display().pixel(outlined.left, outlined.top), 15);
        EXPECT_EQ(h.display().pixel(outlined.right - 1, outlined.bottom - 1), 15);
    }
}

TEST(CellInspector, InfantrySquaresShowTheSoldiers) {
    EditHarness h;
    // Sprites larger and smaller than a square: at most 24 x 24 is shown,
    // and a spare last row and column is never shown.
    h.sprites.infantry_sprites[6] = solid(30, 30, infantry_colour(6));
    h.sprites.infantry_sprites[7] = solid(10, 10, infantry_colour(7));
    h.cell().infantry[1] = {6, 256, 0, 0, 0, 0};
    h.cell().infantry[4] = {7, 256, 0, 0, 0, 0};
    h.edit->edit_mode = mode_infantry;
    // Sub-position 4 is occupied, so auto selection leaves it and the outline falls on square 4,
    // not on square 1.
    h.edit->infantry_sub_position = 4;
    // A sprite with colour 0 lets the black square show through.
    h.sprites.infantry_sprites[7].set_pixel(5, 5, 0);
    draw_property_window(*h.edit);
    const Surface& d = h.display();
    const Rect one = infantry_square(1), four = infantry_square(4), centre = infantry_square(0);
    EXPECT_EQ(d.pixel(one.left + 1, one.top + 1), infantry_colour(6));
    EXPECT_EQ(d.pixel(one.right - 1, one.bottom - 1), infantry_colour(6));
    EXPECT_NE(d.pixel(one.right, one.top + 1), infantry_colour(6));  // beside the square
    // The 10 x 10 sprite loses its last row and column, leaving 9 x 9: offset 8 still has the
    // sprite's colour and offset 9 is black.
    EXPECT_EQ(d.pixel(four.left + 8, four.top + 8), infantry_colour(7));
    EXPECT_EQ(d.pixel(four.left + 9, four.top + 8), 0);
    EXPECT_EQ(d.pixel(four.left + 5, four.top + 5), 0);
    EXPECT_EQ(d.pixel(four.left, four.top), 15);  // the outline of the shown sub-position
    EXPECT_EQ(d.pixel(centre.left + 12, centre.top + 12), 0);
    // An empty square that is not selected is black right up to its corner, without an outline.
    EXPECT_EQ(d.pixel(centre.left, centre.top), 0);
    EXPECT_EQ(infantry_square(0).left, 654);
    // The sub-positions run from 0 to 4, and a number past them gives an empty rectangle.
    EXPECT_EQ(infantry_square(5).empty(), true);
}

}  // namespace
