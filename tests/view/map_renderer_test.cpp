// The whole-map picture and the minimap on a small synthetic map: what the
// view leaves out at its edges the picture of a larger area shows, the
// picture's own edges cut sprites, and the minimap follows every change.
#include "editor/view/map_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/scenario/map_change.h"
#include "editor/view/minimap.h"

using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

enum Colour : uint8_t { offmap_colour = 10, tile_colour = 12, structure_colour = 24, infantry_colour = 28 };
constexpr uint16_t fixture_template = 7;

Surface filled(int width, int height, uint8_t colour) {
    Surface s(width, height);
    clear_surface(s, colour);
    return s;
}

struct Fixture {
    ScenarioMap map;
    std::unique_ptr<SpriteSets> sprites = std::make_unique<SpriteSets>();
    TheaterTiles tiles{&sprites->fallback_tile_image};

    Fixture() {
        SpriteSets& s = *sprites;
        s.offmap_tile = filled(24, 24, offmap_colour);
        s.fallback_tile_image = filled(24, 24, 11);
        // A structure two cells wide and high (plus the spare row and column).
        for (Surface& b : s.structure_sprites) b = filled(49, 49, structure_colour);
        for (Surface& b : s.infantry_sprites) b = filled(25, 25, infantry_colour);
        TemplateFile file;
        file.tile_count = 1;
        file.index_table = {0};
        file.land_char_table = {1};
        file.images.push_back(filled(24, 24, tile_colour));
        file.fallback_image = &s.fallback_tile_image;
        tiles.add(fixture_template, std::move(file));
        map.set_x("0");
        map.set_y("0");
        map.set_width("128");
        map.set_height("128");
        map.set_current_cell(no_cell);
        for (CellIndex c = 0; c < map_cells; ++c) map.set_template_at(c, fixture_template, 0);
    }
    void structure(int column, int row) {
        PlacementTemplate t;
        t.type = 0;
        map.place_structure(cell_at(column, row), t);
    }
    Surface picture(int column, int row, int columns, int rows) {
        return render_cells(map, *sprites, &tiles, Viewport{cell_at(column, row), columns, rows});
    }
};

// The colour of every pixel of r, or -1 when they differ.
int uniform(const Surface& s, Rect r) {
    const int first = s.pixel(r.left, r.top);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.pixel(x, y) != first) return -1;
    return first;
}

TEST(MapRenderer, AnAreaShowsOnlyTheSpritesOfItsOwnCellsAndCutsThemAtItsEdges) {
    Fixture f;
    f.structure(9, 20);     // one column left of the area at (10, 20): not drawn in it
    f.structure(13, 23);    // its last cell row: cut at the bottom
    f.structure(126, 126);  // the grid's corner: cut by the picture of the whole map
    PlacementTemplate soldier;
    soldier.type = 0;
    f.map.place_infantry(cell_at(10, 21), 1, soldier);  // up and left: cut at the area's left edge

    const Surface area = f.picture(10, 20, 4, 4);
    ASSERT_EQ(area.width(), 96);
    ASSERT_EQ(area.height(), 96);
    EXPECT_EQ(uniform(area, Rect{0, 0, 24, 16}), tile_colour) << "the structure left of the area leaks in";
    // The soldier's 24 x 24 pixels from (-8, 16): 16 columns from the left edge.
    EXPECT_EQ(uniform(area, Rect{0, 16, 16, 40}), infantry_colour);
    EXPECT_EQ(uniform(area, Rect{16, 16, 24, 24}), tile_colour);
    EXPECT_EQ(uniform(area, Rect{72, 72, 96, 96}), structure_colour);

    // The same cells in a picture one column wider on the left show the
    // structure from there, and the soldier whole, drawn over it.
    const Surface wider = f.picture(9, 20, 5, 4);
    EXPECT_EQ(uniform(wider, Rect{0, 0, 16, 48}), structure_colour);
    EXPECT_EQ(uniform(wider, Rect{16, 16, 40, 40}), infantry_colour);
    EXPECT_EQ(uniform(wider, Rect{48, 0, 72, 24}), tile_colour);

    const Surface whole = f.picture(0, 0, map_columns, map_rows);
    ASSERT_EQ(whole.width(), 3072);
    EXPECT_EQ(uniform(whole, Rect{126 * 24, 126 * 24, 3072, 3072}), structure_colour);
    EXPECT_EQ(uniform(whole, Rect{9 * 24, 20 * 24, 11 * 24, 20 * 24 + 16}), structure_colour);
    // No current-cell marker, whatever the map's current cell.
    f.map.set_current_cell(cell_at(50, 50));
    f.sprites->selected_marker = filled(24, 24, 99);
    EXPECT_EQ(uniform(f.picture(50, 50, 1, 1), Rect{0, 0, 24, 24}), tile_colour);
}

}  // namespace

namespace {

TEST(Minimap, KeepsUpWithChangesSmallAndLarge) {
    Fixture f;
    f.map.set_x("10");
    f.map.set_y("20");
    f.map.set_width("30");
    f.map.set_height("40");
    f.map.set_view_origin(1, 1);
    Minimap minimap(f.map, *f.sprites, &f.tiles);
    Surface target(128, 128);
    // Every pixel the minimap should show: the tile or off-map colour, the
    // cells' marks, then the bounds and the view outlined.
    auto expected_at = [&](int column, int row) -> uint8_t {
        const int vc = cell_column(f.map.view_origin()), vr = cell_row(f.map.view_origin());
        const bool view_edge =
            column >= vc && column < vc + view_columns && row >= vr && row < vr + view_rows &&
            (column == vc || column == vc + view_columns - 1 || row == vr || row == vr + view_rows - 1);
        const bool bounds_edge = column >= 10 && column < 40 && row >= 20 && row < 60 &&
                                 (column == 10 || column == 39 || row == 20 || row == 59);
        if (view_edge || bounds_edge) return minimap_outline_colour;
        const CellIndex cell = cell_at(column, row);
        if (f.map.vehicle_at(cell) != -1 || f.map.infantry_at(cell, 3) != -1) return minimap_unit_colour;
        if (f.map.structure_at(cell) != -1) return minimap_structure_colour;
        if (f.map.overlay_at(cell) != no_overlay) return minimap_overlay_colour;
        return f.map.in_bounds(cell) ? tile_colour : offmap_colour;
    };
    auto first_wrong = [&]() -> std::string {
        minimap.draw_into(target, 0, 0);
        for (int row = 0; row < 128; ++row)
            for (int column = 0; column < 128; ++column)
                if (target.pixel(column, row) != expected_at(column, row))
                    return std::to_string(column) + "," + std::to_string(row) + ": " +
                           std::to_string(target.pixel(column, row)) + " instead of " +
                           std::to_string(expected_at(column, row));
        return "";
    };
    EXPECT_EQ(first_wrong(), "") << "first drawing";

    struct Step {
        const char* name;
        std::function<void(MapEdit&)> edit;
    };
    const Step steps[] = {
        {"a structure", [](MapEdit& e) { e.contents(cell_at(15, 25)).structure.type = 3; }},
        {"a soldier over it", [](MapEdit& e) { e.contents(cell_at(15, 25)).infantry[3].type = 1; }},
        {"overlay", [](MapEdit& e) { e.layers(cell_at(16, 25)).overlay = 4; }},
        {"a template the theater lacks", [](MapEdit& e) { e.layers(cell_at(17, 25)).template_number = 300; }},
        {"vehicles on more cells than the map remembers",
         [](MapEdit& e) {
             for (CellIndex cell = 0; cell < 5000; ++cell) e.contents(cell).vehicle.type = 2;
         }},
    };
    for (const Step& s : steps) {
        MapEdit edit(f.map);
        s.edit(edit);
        const MapChange change = edit.change();
        f.map.apply(change, ChangeDirection::forward);
        if (std::string(s.name) == "a template the theater lacks") {
            // Drawn with the fallback image, whose colour is not the tile's.
            minimap.draw_into(target, 0, 0);
            EXPECT_EQ(target.pixel(17, 25), 11) << s.name;
            f.map.apply(change, ChangeDirection::backward);
        }
        EXPECT_EQ(first_wrong(), "") << s.name;
    }
    // The view moves: only the outline follows.
    f.map.set_view_origin(60, 70);
    EXPECT_EQ(first_wrong(), "") << "after the view moved";
}

}  // namespace
