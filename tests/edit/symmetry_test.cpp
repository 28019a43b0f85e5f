#include "editor/edit/symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editor/edit/layer_kinds.h"
#include "editor/edit/painting.h"
#include "editor/edit/placement.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

using Cells = std::vector<std::pair<int, int>>;  // (column, row)

Cells sorted(Cells cells) {
    std::sort(cells.begin(), cells.end());
    return cells;
}

Cells images_of(const ScenarioMap& map, Symmetry symmetry, int column, int row) {
    Cells cells;
    for (const CellIndex c : mirror_cells(map, symmetry, cell_at(column, row)))
        cells.emplace_back(cell_column(c), cell_row(c));
    return cells;
}

void set_area(ScenarioMap& map, int x, int y, int width, int height) {
    map.set_x(std::to_string(x));
    map.set_y(std::to_string(y));
    map.set_width(std::to_string(width));
    map.set_height(std::to_string(height));
}

TEST(Symmetry, EachModeMirrorsAboutTheCentreOfOddAndEvenAreas) {
    struct Case {
        const char* name;
        int x, y, width, height;
        Symmetry symmetry;
        int column, row;
        Cells expected;  // the original first, in the order they are done
    };
    // Odd: columns 10..16 mirror c to 26 - c; even: rows 20..27 mirror r to 47 - r.
    const Case cases[] = {
        {"off", 10, 20, 7, 8, Symmetry::off, 11, 21, {{11, 21}}},
        {"left-right odd", 10, 20, 7, 8, Symmetry::left_right, 11, 21, {{11, 21}, {15, 21}}},
        {"left-right on the middle column", 10, 20, 7, 8, Symmetry::left_right, 13, 21, {{13, 21}}},
        {"top-bottom even", 10, 20, 7, 8, Symmetry::top_bottom, 11, 21, {{11, 21}, {11, 26}}},
        {"top-bottom beside the middle", 10, 20, 7, 8, Symmetry::top_bottom, 11, 23, {{11, 23}, {11, 24}}},
        {"rotation", 10, 20, 7, 8, Symmetry::rotation, 11, 21, {{11, 21}, {15, 26}}},
        {"four-way", 10, 20, 7, 8, Symmetry::four_way, 11, 21, {{11, 21}, {15, 21}, {11, 26}, {15, 26}}},
        // On the middle column the left-right image is the cell and the rotation the top-bottom one.
        {"four-way on the middle column", 10, 20, 7, 8, Symmetry::four_way, 13, 21, {{13, 21}, {13, 26}}},
        // Even columns 10..17 mirror to 27 - c, odd rows 20..26 to 46 - r.
        {"four-way even by odd", 10, 20, 8, 7, Symmetry::four_way, 10, 23, {{10, 23}, {17, 23}}},
        // An area at the grid's right edge: columns left of it mirror past the edge.
        {"mirror off the grid", 100, 0, 28, 10, Symmetry::four_way, 60, 2, {{60, 2}, {60, 7}}},
        {"inside the same area", 100, 0, 28, 10, Symmetry::left_right, 101, 2, {{101, 2}, {126, 2}}},
        // No playable area: no centre to mirror about.
        {"no area", 0, 0, 0, 0, Symmetry::four_way, 5, 5, {{5, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioMap map;
        set_area(map, c.x, c.y, c.width, c.height);
        EXPECT_EQ(images_of(map, c.symmetry, c.column, c.row), c.expected);
    }
    ScenarioMap map;
    EXPECT_EQ(mirror_cells(map, Symmetry::four_way, no_cell).count, 0u);
}

TEST(Symmetry, ARectangleMirrorsWholeAndOnlyItsCellsOnTheGrid) {
    ScenarioMap map;
    set_area(map, 0, 0, 6, 6);  // c mirrors to 5 - c
    struct Case {
        const char* name;
        CellRect area;
        std::vector<CellRect> expected;
    };
    const Case cases[] = {
        // Columns 1..3 go to 2..4: the far edge becomes the near one.
        {"inside", CellRect{1, 1, 3, 2}, {{1, 1, 3, 2}, {2, 1, 3, 2}, {1, 3, 3, 2}, {2, 3, 3, 2}}},
        // Column -1 is off the grid and has no image: columns 0..1 mirror to 4..5, not 3..5.
        {"cut at the edge", CellRect{-1, 0, 3, 1}, {{0, 0, 2, 1}, {4, 0, 2, 1}, {0, 5, 2, 1}, {4, 5, 2, 1}}},
        // Symmetric about both axes: one image.
        {"the middle", CellRect{2, 2, 2, 2}, {{2, 2, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mirrors<CellRect> m = mirror_rects(map, Symmetry::four_way, c.area);
        EXPECT_EQ(std::vector<CellRect>(m.begin(), m.end()), c.expected);
    }
    // An image wholly past the grid's edge is left out.
    set_area(map, 120, 0, 8, 8);
    const Mirrors<CellRect> far = mirror_rects(map, Symmetry::left_right, CellRect{0, 0, 2, 2});
    EXPECT_EQ(std::vector<CellRect>(far.begin(), far.end()), std::vector<CellRect>{CellRect(CellRect{0, 0, 2, 2})});
}

TEST(Symmetry, TheModesCycleBackToOffAndNameThemselves) {
    const std::pair<Symmetry, const char*> order[] = {
        {Symmetry::left_right, "Symmetry: left-right"}, {Symmetry::top_bottom, "Symmetry: top-bottom"},
        {Symmetry::four_way, "Symmetry: four-way"},     {Symmetry::rotation, "Symmetry: rotation"},
        {Symmetry::off, "Symmetry off"},
    };
    Symmetry s = Symmetry::off;
    for (const auto& [next, message] : order) {
        s = next_symmetry(s);
        EXPECT_EQ(s, next);
        EXPECT_EQ(symmetry_message(s), message);
    }
    EXPECT_FALSE(symmetry_lines(Symmetry::off).any());
    EXPECT_TRUE(symmetry_lines(Symmetry::four_way).vertical && symmetry_lines(Symmetry::four_way).horizontal);
}

// The editors on the harness, whose view shows the grid's top left, with a
// playable area of 8 x 7 cells at (2, 2): column c mirrors to 11 - c, row r to 10 - r.
class SymmetricEdits : public ::testing::Test {
protected:
    SymmetricEdits() {
        set_area(h.map, 2, 2, 8, 7);
        h.map.set_view_origin(0, 0);  // the view from the grid's corner
        h.edit->symmetry = Symmetry::four_way;
    }
    Redraw paint(int what, int column, int row, uint32_t held = modifier_right_button) {
        Event e;
        e.what = what;
        e.message = mouse_right;
        e.modifiers = held;
        if (!is_paint_event(*h.edit, e)) return {};
        const Viewport view = h.view->viewport();
        return paint_event(*h.edit, e, view.column_left(column - view.origin_column()) + 3,
                           view.row_top(row - view.origin_row()) + 3);
    }
    // The cells with the overlay value, sorted.
    Cells overlay_cells(int value) const {
        Cells cells;
        for (CellIndex c = 0; c < map_cells; ++c)
            if (h.map.overlay_at(c) == value) cells.emplace_back(cell_column(c), cell_row(c));
        return sorted(cells);
    }
    void undo() { h.map.apply(*h.edit->history.undo(), ChangeDirection::backward); }

    EditHarness h;
};

TEST_F(SymmetricEdits, PaintingACellPaintsItsMirrorsInTheSameStep) {
    h.switch_to(mode_overlay);
    h.edit->selections.set(picker_overlays, 5);
    paint(event_mouse_down, 3, 4);
    paint(event_mouse_move, 4, 4);
    paint(event_mouse_up, 4, 4, 0);
    EXPECT_EQ(overlay_cells(5), sorted({{3, 4}, {4, 4}, {7, 4}, {8, 4}, {3, 6}, {4, 6}, {7, 6}, {8, 6}}));
    ASSERT_EQ(h.edit->history.size(), 1u);
    undo();
    EXPECT_TRUE(overlay_cells(5).empty()) << "undo takes back every mirrored part at once";

    // Shift deletes in the mirrors too.
    for (const auto& [c, r] : Cells{{3, 4}, {8, 6}}) h.map.set_overlay_at(cell_at(c, r), 5);
    paint(event_mouse_down, 3, 4, modifier_right_button | modifier_shift);
    paint(event_mouse_up, 3, 4, 0);
    EXPECT_TRUE(overlay_cells(5).empty());
}

TEST_F(SymmetricEdits, ABrushAtTheGridsEdgeMirrorsOnlyTheCellsOnTheGrid) {
    set_area(h.map, 0, 0, 6, 6);  // c mirrors to 5 - c
    h.edit->symmetry = Symmetry::left_right;
    h.switch_to(mode_overlay);
    h.edit->selections.set(picker_overlays, 2);
    h.edit->brush_side = 3;
    paint(event_mouse_down, 0, 1);  // the brush: columns -1..1, rows 0..2
    paint(event_mouse_up, 0, 1, 0);
    Cells expected;
    for (int r = 0; r <= 2; ++r)
        for (int c : {0, 1, 4, 5}) expected.emplace_back(c, r);
    EXPECT_EQ(overlay_cells(2), sorted(expected));
}

TEST_F(SymmetricEdits, AFillFillsTheMirroredSeedsAreaOnce) {
    h.edit->symmetry = Symmetry::left_right;
    h.switch_to(mode_overlay);
    // A wall on column 5 parts the area; its mirror, column 6, is open.
    for (int r = 2; r <= 8; ++r) h.map.set_overlay_at(cell_at(5, r), 1);
    h.edit->selections.set(picker_overlays, 3);
    fill_event(*h.edit, cell_at(3, 4), PaintAction::place);
    Cells expected;
    for (int r = 2; r <= 8; ++r)
        for (int c : {2, 3, 4, 6, 7, 8, 9}) expected.emplace_back(c, r);
    EXPECT_EQ(overlay_cells(3), sorted(expected));
    EXPECT_EQ(overlay_cells(1).size(), 7u) << "the wall stays";
    ASSERT_EQ(h.edit->history.size(), 1u);
    undo();
    EXPECT_TRUE(overlay_cells(3).empty());
}

TEST_F(SymmetricEdits, AWholeTemplateFillIsNotLaidAgainFromAMirrorInsideTheSameArea) {
    // One 2 x 2 template, all of its tiles present.
    TheaterTiles tiles;
    TemplateFile file;
    file.tile_count = 4;
    file.index_table = {0, 1, 2, 3};
    file.land_char_table = {0, 0, 0, 0};
    tiles.add(0x30, std::move(file));
    h.edit->tiles = &tiles;
    h.edit->template_sizes.set(0x30, TemplateSize{2, 2});
    h.switch_to(mode_tiles);
    h.edit->selections.set(picker_templates, 0);
    h.edit->selections.set(picker_tiles, 0);  // "All"
    fill_event(*h.edit, cell_at(3, 3), PaintAction::place);
    // From (3, 3) every cell takes its offset's tile; a second fill from the
    // mirror (8, 7) would have put tile 0 on (4, 3), an even offset from there.
    EXPECT_EQ(h.map.template_at(cell_at(4, 3)), 0x30);
    EXPECT_EQ(h.map.icon_at(cell_at(3, 3)), 0);
    EXPECT_EQ(h.map.icon_at(cell_at(4, 3)), 1);
    EXPECT_EQ(h.map.icon_at(cell_at(3, 4)), 2);
    EXPECT_EQ(h.map.icon_at(cell_at(9, 8)), 2);  // offset (6, 5)
    EXPECT_EQ(h.map.icon_at(cell_at(8, 7)), 1);  // the mirrored seed, offset (5, 4)
    EXPECT_EQ(h.edit->history.size(), 1u);
}

TEST_F(SymmetricEdits, PlacingAndDeletingObjectsIsMirroredInOneStep) {
    struct Case {
        const char* name;
        int mode;
        PickerId type_picker;
        int sub_position;
        int32_t (*type_at)(const ScenarioMap&, CellIndex, int sub);
        int32_t (*owner_at)(const ScenarioMap&, CellIndex, int sub);
    };
    const Case cases[] = {
        {"structure", mode_buildings, picker_structures, 0,
         [](const ScenarioMap& m, CellIndex c, int) { return m.structure_at(c); },
         [](const ScenarioMap& m, CellIndex c, int) { return m.contents(c).structure.owner; }},
        // Infantry keeps its sub-position in every mirror.
        {"infantry", mode_infantry, picker_infantry, 3,
         [](const ScenarioMap& m, CellIndex c, int sub) { return m.infantry_at(c, sub); },
         [](const ScenarioMap& m, CellIndex c, int sub) { return m.contents(c).infantry[sub].owner; }},
    };
    const Cells images = {{3, 4}, {8, 4}, {3, 6}, {8, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        h.switch_to(c.mode);
        h.edit->infantry_sub_position = c.sub_position;
        h.select(c.type_picker, 2);
        h.select(picker_houses, 3);
        const int32_t type = h.edit->selections.for_placement(c.type_picker);
        const int32_t owner = h.edit->selections.for_placement(picker_houses);
        h.map.set_current_cell(cell_at(3, 4));
        const size_t steps = h.edit->history.size();
        h.place();
        EXPECT_EQ(h.edit->history.size(), steps + 1);
        for (const auto& [col, row] : images) {
            EXPECT_EQ(c.type_at(h.map, cell_at(col, row), c.sub_position), type) << col << ", " << row;
            EXPECT_EQ(c.owner_at(h.map, cell_at(col, row), c.sub_position), owner) << col << ", " << row;
        }
        undo();
        for (const auto& [col, row] : images) EXPECT_EQ(c.type_at(h.map, cell_at(col, row), c.sub_position), -1);

        // Delete takes the objects off every mirror, also when the current cell has none.
        h.place();
        h.map.set_current_cell(cell_at(8, 6));
        h.remove();
        h.map.set_current_cell(cell_at(3, 4));
        h.place();
        h.map.set_current_cell(cell_at(8, 4));
        // The current cell emptied behind the editors' back: its mirrors still go.
        h.map.contents(cell_at(8, 4)).structure.type = -1;
        h.map.contents(cell_at(8, 4)).infantry[c.sub_position].type = -1;
        h.remove();
        for (const auto& [col, row] : images) EXPECT_EQ(c.type_at(h.map, cell_at(col, row), c.sub_position), -1);
    }
}

}  // namespace
