#include "editor/edit/painting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
