#include "editor/edit/painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/edit/brush.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/placement.h"
#include "editor/edit/template_sizes.h"
#include "tests/edit/edit_harness.h"

using namespace vorlex::edit;

namespace {

// A theater of one 2 x 2 template, number 0x30, whose tile 2 is absent;
// tile k has land character 0x10 + k, except tile 3, which has none.
constexpr uint16_t block = 0x30;
TheaterTiles one_template_theater() {
    TheaterTiles tiles;
    TemplateFile file;
    file.tile_count = 4;
    file.index_table = {0, 1, absent_tile, 2};
    file.land_char_table = {0x10, 0x11, 0x12, 0};
    file.path = "./templates/a-long-template-name.tem";
    tiles.add(block, std::move(file));
    return tiles;
}

Event mouse(int what, uint32_t modifiers, uint32_t message = mouse_right) {
    Event e;
    e.what = what;
    e.message = message;
    e.modifiers = modifiers;
    return e;
}

class Painting : public ::testing::Test {
protected:
    Painting() {
        h.edit->tiles = &tiles;
        h.edit->template_sizes.set(block, TemplateSize{2, 2});
    }
    // The screen point of the map cell in view column c, row r.
    int x_of(int c) const { return h.view->viewport().column_left(c) + 3; }
    int y_of(int r) const { return h.view->viewport().row_top(r) + 3; }
    CellIndex cell_of(int c, int r) const { return h.map.view_origin() + r * map_columns + c; }

    Redraw paint(int what, int c, int r, uint32_t held = modifier_right_button) {
        const Event e = mouse(what, held);
        if (!is_paint_event(*h.edit, e)) return {};
        return paint_event(*h.edit, e, x_of(c), y_of(r));
    }

    TheaterTiles tiles = one_template_theater();
    EditHarness h;
};

TEST_F(Painting, AStrokeIsOneStepAndUndoingItRestoresEveryCell) {
    h.switch_to(mode_overlay);
    h.edit->selections.set(picker_overlays, 5);
    h.map.set_overlay_at(cell_of(4, 1), 2);
    const ScenarioMap before = h.map;

    const Redraw first = paint(event_mouse_down, 1, 1);
    EXPECT_TRUE(first.map && first.status);
    paint(event_mouse_move, 2, 1);
    paint(event_mouse_move, 9, 1);  // a jump: cells 3..8 between the events
    paint(event_mouse_move, 9, 4);
    paint(event_mouse_up, 9, 4, 0);
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(h.map.overlay_at(cell_of(c, 1)), 5) << "column " << c;
    for (int r = 2; r <= 4; ++r) EXPECT_EQ(h.map.overlay_at(cell_of(9, r)), 5) << "row " << r;
    EXPECT_EQ(h.map.overlay_at(cell_of(1, 2)), no_overlay);
    ASSERT_EQ(h.edit->history.size(), 1u);

    h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_EQ(h.map.overlay_at(c), before.overlay_at(c)) << "cell " << c;

    // The next stroke is a step of its own.
    paint(event_mouse_down, 1, 1);
    paint(event_mouse_up, 1, 1, 0);
    paint(event_mouse_down, 2, 2);
    paint(event_mouse_up, 2, 2, 0);
    EXPECT_EQ(h.edit->history.size(), 2u);
}

TEST_F(Painting, AStepRecordedDuringAStrokeStartsANewOne) {
    h.switch_to(mode_overlay);
    paint(event_mouse_down, 1, 1);
    h.place();  // Insert on the current cell while the button is held
    paint(event_mouse_move, 3, 1);
    paint(event_mouse_up, 3, 1, 0);
    EXPECT_EQ(h.edit->history.size(), 3u);
}

TEST_F(Painting, ShiftDeletesAndTheRightButtonDoesNothingInTheObjectModes) {
    h.switch_to(mode_overlay);
    for (int c = 1; c <= 5; ++c) h.map.set_overlay_at(cell_of(c, 1), 3);
    paint(event_mouse_down, 2, 1, modifier_right_button | modifier_shift);
    paint(event_mouse_move, 4, 1, modifier_right_button | modifier_shift);
    paint(event_mouse_up, 4, 1, modifier_shift);
    const std::vector<int> expected = {3, 255, 255, 255, 3};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(h.map.overlay_at(cell_of(c, 1)), expected[c - 1]) << "column " << c;

    h.switch_to(mode_buildings);
    EXPECT_FALSE(is_paint_event(*h.edit, mouse(event_mouse_down, modifier_right_button)));
}

TEST_F(Painting, TilesTakeTheirLandCharactersInsideTheSameChange) {
    h.switch_to(mode_tiles);
    h.map.set_land_char_at(cell_of(2, 2), 0x6);
    const CellIndex corner = h.map.current_cell();
    h.map.set_land_char_at(corner + map_columns, 0x6);  // where the absent tile 2 would go
    h.place();                                          // "All": the whole 2 x 2 template
    EXPECT_EQ(h.map.template_at(corner), block);
    EXPECT_EQ(h.map.land_char_at(corner), 0x10);
    EXPECT_EQ(h.map.land_char_at(corner + 1), 0x11);
    EXPECT_EQ(h.map.template_at(corner + map_columns), no_template);  // the absent tile: left alone
    EXPECT_EQ(h.map.land_char_at(corner + map_columns), 0x6);
    EXPECT_EQ(h.map.icon_at(corner + map_columns + 1), 3);
    EXPECT_EQ(h.map.land_char_at(corner + map_columns + 1), default_land_char);  // tile 3 has none

    h.remove();  // clear ground
    EXPECT_EQ(h.map.template_at(corner), clear_template);
    EXPECT_EQ(h.map.icon_at(corner), clear_tile_at(corner));  // the tile of its place
    EXPECT_EQ(h.map.land_char_at(corner), default_land_char);

    // Undo gives back the land characters with the tiles.
    h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
    h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
    EXPECT_EQ(h.map.template_at(corner), no_template);
    EXPECT_EQ(h.map.land_char_at(corner), default_land_char);
    EXPECT_EQ(h.map.land_char_at(corner + map_columns), 0x6);
}

// The brush, the fill and clear ground on a theater of two templates: 0,
// clear ground of 16 tiles whose tile 13 is absent, and the 2 x 2 block
// whose tile 2 is absent. The playable area is the usual 126 x 126 at 1, 1.
class LayerTools : public ::testing::Test {
protected:
    static constexpr int clear_row = 0, block_row = 1;  // the Template list's rows
    LayerTools() {
        TemplateFile clear;
        clear.tile_count = 16;
        for (int i = 0; i < 16; ++i) clear.index_table.push_back(i == 13 ? absent_tile : static_cast<uint16_t>(i));
        clear.land_char_table.assign(16, 0);
        tiles.add(0x00, std::move(clear));
        TheaterTiles block_theater = one_template_theater();
        tiles.add(block, TemplateFile(block_theater.templates()[0]));
        h.edit->tiles = &tiles;
        h.edit->template_sizes.set(0x00, TemplateSize{4, 4});
        h.edit->template_sizes.set(block, TemplateSize{2, 2});
        h.map.set_x("1");
        h.map.set_y("1");
        h.map.set_width("126");
        h.map.set_height("126");
    }
    // Tile row 0 is "All", then the template's tiles in order.
    void choose(int template_row, int tile_row) {
        h.edit->selections.set(picker_templates, template_row);
        h.edit->selections.set(picker_tiles, tile_row);
    }
    // The event with the pointer on map cell (column, row); the view moves
    // there when it does not show the cell.
    Redraw at(int what, int column, int row, uint32_t held) {
        int vc = 0, vr = 0;
        if (!h.view->viewport().shows(cell_at(column, row), vc, vr)) {
            h.map.set_view_origin(column, row);
            EXPECT_TRUE(h.view->viewport().shows(cell_at(column, row), vc, vr));
        }
        const Viewport view = h.view->viewport();
        const Event e = mouse(what, held);
        EXPECT_TRUE(is_paint_event(*h.edit, e));
        return paint_event(*h.edit, e, view.column_left(vc) + 3, view.row_top(vr) + 3);
    }
    Redraw click(int column, int row, uint32_t held) {
        const Redraw r = at(event_mouse_down, column, row, modifier_right_button | held);
        at(event_mouse_up, column, row, held);
        return r;
    }
    Redraw fill(int column, int row, uint32_t held = 0) { return click(column, row, modifier_ctrl | held); }
    // The cells whose layers differ from before, as a picture: '#' changed.
    std::vector<std::string> changed_since(const ScenarioMap& before, int c0, int r0, int c1, int r1) const {
        std::vector<std::string> rows;
        for (int r = r0; r <= r1; ++r) {
            std::string line;
            for (int c = c0; c <= c1; ++c) {
                const CellIndex cell = cell_at(c, r);
                const bool same = layer_cell(h.map, cell) == layer_cell(before, cell);
                line += same ? '.' : '#';
            }
            rows.push_back(line);
        }
        return rows;
    }
    int changed_count(const ScenarioMap& before) const {
        int n = 0;
        for (CellIndex c = 0; c < map_cells; ++c) n += layer_cell(h.map, c) != layer_cell(before, c);
        return n;
    }

    TheaterTiles tiles;
    EditHarness h;
};

TEST_F(LayerTools, TheBracketsStepThroughTheBrushSidesInTheLayerModesOnly) {
    h.switch_to(mode_overlay);
    const int larger[] = {2, 3, 5, 9, 9};
    for (const int side : larger) {
        change_brush(*h.edit, +1);
        EXPECT_EQ(h.edit->brush_side, side);
    }
    EXPECT_FALSE(change_brush(*h.edit, +1).any()) << "already the largest";
    const int smaller[] = {5, 3, 2, 1, 1};
    for (const int side : smaller) {
        change_brush(*h.edit, -1);
        EXPECT_EQ(h.edit->brush_side, side);
    }
    h.switch_to(mode_buildings);
    EXPECT_FALSE(change_brush(*h.edit, +1).any());
    EXPECT_EQ(h.edit->brush_side, 1);
    EXPECT_EQ(brush_text(5), "5 x 5");
}

TEST_F(LayerTools, TheWindowShowsTheBrushBelowItsBoxes) {
    for (const int mode : {int{mode_tiles}, int{mode_overlay}}) {
        h.switch_to(mode);
        const PropertyWindow& window = *h.layout.property_windows[static_cast<size_t>(mode)];
        const Rect column = value_column(window);
        // The value's row: text pixels (colour 15) on the value column, inside the window.
        auto text_pixels = [&] {
            int n = 0;
            for (int y = brush_row_y(mode); y < brush_row_y(mode) + h.font.height(); ++y)
                for (int x = column.left; x < column.right; ++x) n += h.display().pixel(x, y) == 15;
            return n;
        };
        const int one = text_pixels();
        EXPECT_GT(one, 0) << "mode " << mode;
        EXPECT_LE(brush_row_y(mode) + h.font.height(), column.bottom) << "mode " << mode;
        h.edit->brush_side = 9;
        show_cell_properties(*h.edit);
        EXPECT_GT(text_pixels(), 0) << "mode " << mode;
        h.edit->brush_side = 1;
    }
}

TEST_F(LayerTools, TheBrushIsClippedAtTheMapsEdges) {
    struct Case {
        int side, column, row;
        CellRect cells;  // what the brush covers
    };
    const Case cases[] = {
        {1, 0, 0, {0, 0, 1, 1}},        {1, 127, 127, {127, 127, 1, 1}},
        {2, 60, 60, {60, 60, 2, 2}},    {2, 127, 127, {127, 127, 1, 1}},  // the extra row and column go right and down
        {2, 0, 0, {0, 0, 2, 2}},        {3, 0, 0, {0, 0, 2, 2}},
        {3, 127, 0, {126, 0, 2, 2}},    {3, 60, 127, {59, 126, 3, 2}},
        {5, 1, 1, {0, 0, 4, 4}},        {5, 126, 64, {124, 62, 4, 5}},
        {9, 0, 127, {0, 123, 5, 5}},    {9, 64, 64, {60, 60, 9, 9}},
        {9, 3, 125, {0, 121, 8, 7}},
    };
    h.switch_to(mode_overlay);
    h.edit->selections.set(picker_overlays, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " at " << c.column << "," << c.row);
        EXPECT_TRUE(brush_cells(cell_at(c.column, c.row), c.side) == c.cells);
        // Painted: exactly those cells change, with no wrap to the next row.
        const ScenarioMap before = h.map;
        MapEdit edit(h.map);
        EXPECT_TRUE(paint_area(*h.edit, brush_cells(cell_at(c.column, c.row), c.side), PaintAction::place, edit));
        const MapChange change = edit.change();
        h.map.apply(change, ChangeDirection::forward);
        EXPECT_EQ(changed_count(before), c.cells.width * c.cells.height);
        for (int r = c.cells.row; r < c.cells.row + c.cells.height; ++r)
            for (int k = c.cells.column; k < c.cells.column + c.cells.width; ++k)
                EXPECT_EQ(h.map.overlay_at(cell_at(k, r)), 5) << k << "," << r;
        h.map.apply(change, ChangeDirection::backward);
        EXPECT_EQ(changed_count(before), 0);
    }
}

TEST_F(LayerTools, ABrushStrokeIsOneStepAndAllLaysWholeTemplatesSideBySide) {
    h.switch_to(mode_tiles);
    choose(block_row, 0);  // "All"
    h.edit->brush_side = 3;
    const ScenarioMap before = h.map;
    at(event_mouse_down, 10, 10, modifier_right_button);  // the brush: 9..11 x 9..11
    at(event_mouse_move, 13, 10, modifier_right_button);
    at(event_mouse_up, 13, 10, 0);
    ASSERT_EQ(h.edit->history.size(), 1u);
    // The first press: 2 x 2 templates from (9, 9) up to (12, 12), each lacking its tile 2
    // (bottom left); the stroke's later squares lay more from (10..13, 9).
    EXPECT_EQ(h.map.template_at(cell_at(9, 9)), block);
    EXPECT_EQ(h.map.icon_at(cell_at(11, 11)), 0);  // the top-left of the fourth template
    EXPECT_EQ(h.map.icon_at(cell_at(12, 12)), 3);  // its bottom-right, past the brush
    EXPECT_EQ(h.map.template_at(cell_at(9, 12)), no_template) << "the absent tile 2 is left alone";
    EXPECT_EQ(h.map.template_at(cell_at(9, 13)), no_template) << "below the templates";
    h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
    EXPECT_EQ(changed_count(before), 0);
}

TEST_F(LayerTools, ClearGroundTakesTheTileOfItsPlace) {
    struct Case {
        const char* what;
        int template_row, tile_row;  // -1: the delete key, or Shift + right button
    };
    const Case cases[] = {
        {"template 0, All", clear_row, 0},
        {"template 0, its tile 5", clear_row, 6},
        {"deleted", -1, 0},
    };
    const std::pair<int, int> places[] = {{8, 8}, {9, 8}, {11, 10}, {14, 15}, {0, 0}, {127, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.switch_to(mode_tiles);
        for (const auto& [column, row] : places) h.map.set_template_at(cell_at(column, row), block, 1);
        h.edit->brush_side = 1;
        for (const auto& [column, row] : places) {
            const CellIndex cell = cell_at(column, row);
            MapEdit edit(h.map);
            const uint8_t tile = static_cast<uint8_t>(column % 4 + 4 * (row % 4));
            if (c.template_row < 0) {
                EXPECT_TRUE(remove_tiles(*h.edit, cell, edit));
            } else {
                choose(c.template_row, c.tile_row);
                // Tile 13 is absent: that cell is left as it was.
                EXPECT_EQ(place_tiles(*h.edit, cell, edit), tile != 13);
            }
            h.map.apply(edit.change(), ChangeDirection::forward);
            const uint16_t expected = c.template_row < 0 ? clear_template : 0x00;
            EXPECT_EQ(h.map.template_at(cell), tile == 13 && c.template_row >= 0 ? block : expected)
                << column << "," << row;
            EXPECT_EQ(h.map.icon_at(cell), tile == 13 && c.template_row >= 0 ? 1 : tile) << column << "," << row;
        }
    }
    // A brush of clear ground, deleting: each cell its own tile; again, nothing changes.
    h.edit->brush_side = 5;
    fill(0, 0);  // nothing: outside the bounds
    EXPECT_EQ(h.edit->history.size(), 0u);
    click(40, 40, modifier_shift);
    for (int r = 38; r <= 42; ++r)
        for (int k = 38; k <= 42; ++k) ASSERT_EQ(h.map.icon_at(cell_at(k, r)), k % 4 + 4 * (r % 4)) << k << "," << r;
    EXPECT_EQ(h.edit->history.size(), 1u);
    click(40, 40, modifier_shift);
    EXPECT_EQ(h.edit->history.size(), 1u) << "clearing clear ground is no step";
}

TEST_F(LayerTools, AFillSpreadsOverTheFourSidesOfAlikeCellsOnly) {
    h.switch_to(mode_tiles);
    // A ring of block tile 0 round a hole of tile 1, a diagonal of tile 0
    // touching the ring at a corner only, and a cell of tile 3 in the ring.
    const std::vector<std::string> shape = {
        "..........",  //
        ".00000....",  //
        ".01110....",  //
        ".01310....",  //
        ".01110....",  //
        ".00030....",  //
        "......0...",  //
        ".......0..",  //
    };
    const int c0 = 20, r0 = 30;
    for (size_t r = 0; r < shape.size(); ++r)
        for (size_t k = 0; k < shape[r].size(); ++k)
            if (shape[r][k] != '.')
                h.map.set_template_at(cell_at(c0 + static_cast<int>(k), r0 + static_cast<int>(r)), block,
                                      static_cast<uint8_t>(shape[r][k] - '0'));
    const ScenarioMap before = h.map;
    choose(block_row, 3);  // its tile 3
    const Redraw r = fill(c0 + 1, r0 + 1);
    EXPECT_TRUE(r.map && r.status);
    ASSERT_TRUE(r.map_cells);
    EXPECT_TRUE(*r.map_cells == (CellRect{c0 + 1, r0 + 1, 5, 5}));
    const std::vector<std::string> ring = {
        "..........",  //
        ".#####....",  //
        ".#...#....",  //
        ".#...#....",  //
        ".#...#....",  //
        ".###.#....",  //
        "..........",  //
        "..........",  //
    };
    EXPECT_EQ(changed_since(before, c0, r0, c0 + 9, r0 + 7), ring);
    EXPECT_EQ(h.map.icon_at(cell_at(c0 + 1, r0 + 1)), 3);
    ASSERT_EQ(h.edit->history.size(), 1u);
    h.map.apply(*h.edit->history.undo(), ChangeDirection::backward);
    EXPECT_EQ(changed_count(before), 0);

    // Clear ground counts as one, whatever its tiles: the fill of the hole's
    // outside stops at the ring and the diagonal, and nowhere else but the bounds.
    h.map.set_template_at(cell_at(c0 + 8, r0 + 2), clear_template, 9);
    h.map.set_template_at(cell_at(c0 + 8, r0 + 3), 0x00, clear_ground_tile(c0 + 8, r0 + 3));
    fill(c0, r0);
    const int shaped = 5 * 5 - 3 * 3 + 2;  // the ring and the diagonal's two cells keep theirs
    EXPECT_EQ(changed_count(before), 126 * 126 - shaped - 9);
    EXPECT_EQ(h.map.template_at(cell_at(c0 + 3, r0 + 3)), block) << "the hole";
    EXPECT_EQ(h.map.template_at(cell_at(0, 5)), no_template) << "outside the bounds";
    EXPECT_EQ(h.map.template_at(cell_at(127, 5)), no_template) << "outside the bounds";
    EXPECT_EQ(h.map.template_at(cell_at(1, 1)), block);
}

TEST_F(LayerTools, AFillInOverlayModeTakesTheOverlayValueAndStaysInsideTheBounds) {
    h.switch_to(mode_overlay);
    h.map.set_x("10");
    h.map.set_y("20");
    h.map.set_width("6");
    h.map.set_height("4");
    // A wall across the area's third column, open in its last row.
    for (int r = 20; r <= 22; ++r) h.map.set_overlay_at(cell_at(12, r), 0);
    h.map.set_overlay_at(cell_at(9, 21), 7);  // outside, next to the area
    const ScenarioMap before = h.map;
    h.edit->selections.set(picker_overlays, 7);
    fill(10, 20);
    EXPECT_EQ(changed_count(before), 6 * 4 - 3);
    EXPECT_EQ(h.map.overlay_at(cell_at(15, 20)), 7) << "round the wall's open end";
    EXPECT_EQ(h.map.overlay_at(cell_at(12, 21)), 0) << "the wall";
    EXPECT_EQ(h.map.overlay_at(cell_at(16, 20)), no_overlay) << "outside the bounds";
    // On the wall: the wall alone; with Shift it goes.
    fill(12, 21, modifier_shift);
    for (int r = 20; r <= 22; ++r) EXPECT_EQ(h.map.overlay_at(cell_at(12, r)), no_overlay);
    EXPECT_EQ(h.edit->history.size(), 2u);
}

TEST(LayerKinds, PickerItemsNameTheTemplatesAndTheirTiles) {
    const TheaterTiles tiles = one_template_theater();
    EXPECT_EQ(template_items(&tiles), std::vector<std::string>{"30 a-long-templ"});
    EXPECT_EQ(tile_items(&tiles, 0), (std::vector<std::string>{"All", "0", "1", "3"}));
    EXPECT_EQ(template_items(nullptr), std::vector<std::string>{"None"});
    EXPECT_EQ(tile_items(nullptr, 0), std::vector<std::string>{"All"});
}

TEST(TemplateSizes, TakeWholeSizesAndSkipTheRest) {
    const IniFile config = IniFile::parse(
        "[TemplateSizes]\n"
        "1A=3,2\n"
        "0x1b= 4 , 1 \n"  // blanks and a prefix, as the mapping keys allow
        "1C=0,2\n"        // no side may be 0
        "1D=2\n"          // one number only
        "1E=2,x\n"
        "1F=129,1\n"  // larger than the map
        "1A=9,9\n");  // the first entry of a number counts
    const TemplateSizes sizes = TemplateSizes::from_config(config);
    struct Case {
        uint16_t number;
        int width, height;
    };
    const Case cases[] = {{0x1A, 3, 2}, {0x1B, 4, 1}, {0x1C, 7, 1}, {0x1D, 7, 1}, {0x1E, 7, 1}, {0x1F, 7, 1}};
    for (const Case& c : cases) {
        const TemplateSize s = sizes.of(c.number, 7);  // without an entry: one row of the 7 tiles
        EXPECT_EQ(s.width, c.width) << std::hex << c.number;
        EXPECT_EQ(s.height, c.height) << std::hex << c.number;
    }
}

}  // namespace
