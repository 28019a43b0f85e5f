// The whole-map picture on a small synthetic map: what the view leaves out
// at its edges the picture of a larger area shows, and the picture's own
// edges cut sprites.
#include "editor/view/map_renderer.h"

#include <gtest/gtest.h>

#include <memory>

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
