// The map view zoomed out: a zoomed cell is its full-size drawing sampled
// (pixel (i, j) at 12 pixels a cell is pixel (2i, 2j) at 24), bitmaps that
// span cells included; the one-pixel lines over the map stay one pixel; the
// view's pixels map to the cells it shows; the minimap's frame is as large as
// the view's cells.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/ui/platform/platform_backends.h"
#include "editor/view/map_view.h"
#include "editor/view/minimap.h"

using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

constexpr uint16_t fixture_template = 7;
constexpr uint8_t marker_colour = 34;
constexpr uint8_t line_colour = 15;  // the selection's and the symmetry's

// A bitmap whose every pixel differs from its neighbours, so that sampling
// the wrong pixel shows; every fifth diagonal is transparent when keyed.
// Colours run from 40 to 199: never 0, the lines' 15 or the marker's 34.
Surface pattern(int width, int height, int seed, bool keyed) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.set_pixel(x, y, keyed && (x + y) % 5 == 0 ? 0 : static_cast<uint8_t>(40 + (x * 7 + y * 13 + seed) % 160));
    return s;
}

struct Fixture {
    std::unique_ptr<Screen> screen;
    ScenarioMap map;
    std::unique_ptr<SpriteSets> sprites = std::make_unique<SpriteSets>();
    TheaterTiles tiles{&sprites->fallback_tile_image};

    Fixture() {
        ConsoleFailure failure;
        screen = Screen::create(open_headless_platform({}, ""), failure);
        EXPECT_FALSE(failure.failed()) << failure.text();
        SpriteSets& s = *sprites;
        s.offmap_tile = pattern(24, 24, 1, false);
        s.fallback_tile_image = pattern(24, 24, 2, false);
        for (Surface& b : s.smudge_sprites) b = pattern(25, 25, 3, true);
        for (Surface& b : s.overlay_sprites) b = pattern(25, 25, 4, true);
        s.cell_trigger_marker = pattern(24, 24, 5, true);
        // Larger than a cell: a building over 2 x 2 cells and a tall tree.
        for (Surface& b : s.structure_sprites) b = pattern(49, 49, 6, true);
        for (Surface& b : s.terrain_sprites) b = pattern(37, 49, 7, true);
        for (Surface& b : s.infantry_sprites) b = pattern(13, 13, 8, true);
        for (Surface& b : s.vehicle_sprites) b = pattern(25, 25, 9, true);
        s.waypoint_flag = pattern(14, 19, 10, true);
        // A one-pixel frame, empty inside.
        s.selected_marker = Surface(24, 24);
        outline_rect(s.selected_marker, Rect{0, 0, 24, 24}, marker_colour);
        TemplateFile file;
        file.tile_count = 1;
        file.index_table = {0};
        file.land_char_table = {1};
        file.images.push_back(pattern(24, 24, 11, false));
        file.fallback_image = &s.fallback_tile_image;
        tiles.add(fixture_template, std::move(file));
        // The first two columns and rows are off the map, and show the off-map tile.
        map.set_x("2");
        map.set_y("2");
        map.set_width("100");
        map.set_height("100");
        map.set_current_cell(no_cell);
        for (CellIndex c = 0; c < map_cells; ++c) map.set_template_at(c, fixture_template, 0);
    }

    // A view zoomed to cell_pixels with its top-left cell at (column, row),
    // the map's view size set as the editor sets it.
    std::unique_ptr<MapView> view_at(int cell_pixels, int column = 0, int row = 0) {
        auto view = std::make_unique<MapView>(map, *sprites, &tiles, *screen);
        view->set_cell_pixels(cell_pixels);
        map.set_view_size(view->viewport().columns, view->viewport().rows);
        map.set_view_origin(column + 1, row + 1);
        return view;
    }
};

TEST(MapZoom, AZoomedCellIsItsFullSizeDrawingSampled) {
    PlacementTemplate t;
    t.type = 0;
    t.trigger = 0;
    struct Scene {
        const char* what;
        std::function<void(ScenarioMap&)> place;
    };
    const Scene scenes[] = {
        {"tiles, and the off-map tile", [](ScenarioMap&) {}},
        {"overlay",
         [](ScenarioMap& m) {
             m.set_overlay_at(cell_at(3, 3), 2);
             m.set_overlay_at(cell_at(4, 3), 5);
         }},
        {"a building over four cells, one at the view's right edge",
         [&](ScenarioMap& m) {
             m.place_structure(cell_at(5, 5), t);
             m.place_structure(cell_at(45, 10), t);
             m.place_structure(cell_at(91, 87), t);
         }},
        {"a waypoint", [](ScenarioMap& m) { m.set_waypoint(cell_at(6, 2), 0); }},
        {"soldiers off their cell's centre, one cut at the view's left edge",
         [&](ScenarioMap& m) {
             for (int sub = 0; sub < infantry_sub_positions; ++sub) m.place_infantry(cell_at(8, 8), sub, t);
             m.place_infantry(cell_at(0, 9), 1, t);
         }},
        {"every layer on one cell",
         [&](ScenarioMap& m) {
             const CellIndex c = cell_at(10, 4);
             m.place_smudge(c, t);
             m.set_overlay_at(c, 1);
             m.place_cell_trigger(c, t);
             m.place_base(c, t);
             m.place_structure(c, t);
             m.set_waypoint(c, 1);
             m.place_vehicle(c, t);
             m.place_infantry(c, 3, t);
             m.set_terrain(c, 0);
         }},
    };
    for (const Scene& scene : scenes) {
        for (const int cell_pixels : {12, 6}) {
            SCOPED_TRACE(std::string(scene.what) + " at " + std::to_string(cell_pixels));
            Fixture f;
            scene.place(f.map);
            auto view = f.view_at(cell_pixels);
            const Viewport zoomed = view->viewport();
            view->draw_map_view();
            // The same cells at full size, as a picture of the map draws them.
            Viewport full = zoomed;
            full.cell_pixels = map_cell_pixels;
            const Surface reference = render_cells(f.map, *f.sprites, &f.tiles, full);
            const int step = map_cell_pixels / cell_pixels;
            const Surface& buffer = f.screen->buffer();
            int wrong = 0;
            for (int y = 0; y < zoomed.pixel_rect().bottom && wrong < 5; ++y)
                for (int x = 0; x < zoomed.pixel_rect().right && wrong < 5; ++x)
                    if (buffer.pixel(x, y) != reference.pixel(step * x, step * y)) {
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << int{buffer.pixel(x, y)} << ", sampled "
                                      << int{reference.pixel(step * x, step * y)};
                        ++wrong;
                    }
        }
    }
}

TEST(MapZoom, TheLinesOverTheMapStayOnePixelAtEveryZoom) {
    for (const int n : zoom_cell_pixels) {
        SCOPED_TRACE(std::to_string(n) + " pixels a cell");
        Fixture f;
        auto view = f.view_at(n);
        ViewLayers grid;
        grid.grid = true;
        view->set_layers(grid);
        f.map.set_current_cell(cell_at(4, 3));
        view->set_selection(CellRect{6, 6, 3, 2});
        view->draw_map_view();
        const Surface& b = f.screen->buffer();
        // The grid on each cell's last column and row, and nowhere else.
        for (const int x : {0, n - 2, n - 1, n, 5 * n - 1})
            for (const int y : {n + 1, 7 * n - 1, 7 * n}) {
                const bool line = x % n == n - 1 || y % n == n - 1;
                EXPECT_EQ(b.pixel(x, y) == grid_colour, line) << x << "," << y;
            }
        // The current cell's frame keeps all four sides, inside its cell's
        // grid lines; its inside shows the tile.
        const int left = 4 * n, top = 3 * n;
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(b.pixel(left + k, top), marker_colour) << k;
            EXPECT_EQ(b.pixel(left + k, top + n - 1), marker_colour) << k;
            EXPECT_EQ(b.pixel(left, top + k), marker_colour) << k;
            EXPECT_EQ(b.pixel(left + n - 1, top + k), marker_colour) << k;
        }
        EXPECT_NE(b.pixel(left + 1, top + 1), marker_colour);
        EXPECT_NE(b.pixel(left + n / 2, top + n - 2), marker_colour);
        // The selection: one pixel round its 3 x 2 cells.
        const Rect sel{6 * n, 6 * n, 9 * n, 8 * n};
        for (int x = sel.left; x < sel.right; ++x) {
            EXPECT_EQ(b.pixel(x, sel.top), line_colour) << x;
            EXPECT_EQ(b.pixel(x, sel.bottom - 1), line_colour) << x;
            if (x > sel.left && x < sel.right - 1) {
                EXPECT_NE(b.pixel(x, sel.top + 1), line_colour) << x;
            }
        }
        for (int y = sel.top; y < sel.bottom; ++y) {
            EXPECT_EQ(b.pixel(sel.left, y), line_colour) << y;
            EXPECT_EQ(b.pixel(sel.right - 1, y), line_colour) << y;
            if (y > sel.top && y < sel.bottom - 1) {
                EXPECT_NE(b.pixel(sel.left + 1, y), line_colour) << y;
            }
        }
    }
}

TEST(MapZoom, TheSymmetryAxisIsOnePixelWideInTheMiddleOfThePlayableArea) {
    for (const int n : zoom_cell_pixels) {
        SCOPED_TRACE(std::to_string(n) + " pixels a cell");
        Fixture f;
        f.map.set_x("2");
        f.map.set_width("10");  // columns 2..11: the axis on the left edge of column 7
        auto view = f.view_at(n);
        SymmetryLines lines;
        lines.vertical = true;
        view->set_symmetry_lines(lines);
        view->draw_map_view();
        const int y = 5 * n + 1;
        for (int x = 0; x < view->viewport().pixel_rect().right; ++x)
            EXPECT_EQ(f.screen->buffer().pixel(x, y) == line_colour, x == 7 * n) << x;
    }
}

TEST(MapZoom, TheViewsPixelsMapToTheCellsItShows) {
    struct Case {
        int cell_pixels;
        int x, y;
        bool inside;
        int column, row;  // the cell, counted from the view's top-left (10, 20)
    };
    const Case cases[] = {
        {24, 0, 0, true, 0, 0},       {24, 23, 23, true, 0, 0},    {24, 24, 24, true, 1, 1},
        {24, 551, 527, true, 22, 21}, {24, 552, 100, false, 0, 0}, {24, 100, 528, false, 0, 0},
        {12, 11, 11, true, 0, 0},     {12, 12, 11, true, 1, 0},    {12, 300, 200, true, 25, 16},
        {12, 551, 527, true, 45, 43}, {12, 552, 527, false, 0, 0}, {6, 5, 5, true, 0, 0},
        {6, 6, 6, true, 1, 1},        {6, 551, 527, true, 91, 87}, {6, 551, 528, false, 0, 0},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell_pixels) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
        auto view = f.view_at(c.cell_pixels, 10, 20);
        const Viewport v = view->viewport();
        // The view keeps its 552 x 528 pixels at the top left.
        EXPECT_EQ(v.pixel_rect().right, 552);
        EXPECT_EQ(v.pixel_rect().bottom, 528);
        EXPECT_EQ(v.columns, 552 / c.cell_pixels);
        EXPECT_EQ(v.rows, 528 / c.cell_pixels);
        EXPECT_EQ(v.contains(c.x, c.y), c.inside);
        if (c.inside) {
            EXPECT_EQ(v.cell_at(c.x, c.y), cell_at(10 + c.column, 20 + c.row));
        }
    }
}

TEST(MapZoom, TheModelKeepsAZoomedViewInsideTheGrid) {
    struct Case {
        int columns, rows;
        int column, row;                // asked for, counted from 1
        int origin_column, origin_row;  // given
    };
    const Case cases[] = {
        {23, 22, 200, 200, 105, 106}, {46, 44, 200, 200, 82, 84}, {92, 88, 200, 200, 36, 40},
        {92, 88, -5, 3, 0, 2},        {46, 44, 83, 85, 82, 84},   {46, 44, 82, 84, 81, 83},
    };
    for (const Case& c : cases) {
        ScenarioMap map;
        map.set_view_size(c.columns, c.rows);
        EXPECT_EQ(map.view_column_count(), c.columns);
        EXPECT_EQ(map.view_row_count(), c.rows);
        map.set_view_origin(c.column, c.row);
        EXPECT_EQ(map.view_origin(), cell_at(c.origin_column, c.origin_row)) << c.columns << ": " << c.column;
        // At the far corner no scroll goes further.
        map.set_view_origin(200, 200);
        EXPECT_FALSE(map.scroll_view(3));
        EXPECT_TRUE(map.scroll_view(7));
    }
    // A larger view pulls an origin near the far edge back inside.
    ScenarioMap map;
    map.set_view_origin(200, 200);
    map.set_view_size(92, 88);
    EXPECT_EQ(map.view_origin(), cell_at(36, 40));
}

TEST(MapZoom, TheMinimapsFrameIsAsLargeAsTheViewsCells) {
    for (const int n : zoom_cell_pixels) {
        SCOPED_TRACE(std::to_string(n) + " pixels a cell");
        Fixture f;
        f.map.set_x("0");
        f.map.set_y("0");
        f.map.set_width("128");
        f.map.set_height("128");  // the bounds' outline along the grid's edge, out of the way
        auto view = f.view_at(n, 10, 20);
        const int columns = 552 / n, rows = 528 / n;
        EXPECT_EQ(f.map.view_column_count(), columns);
        Minimap minimap(f.map, *f.sprites, &f.tiles);
        Surface target(map_columns, map_rows);
        minimap.draw_into(target, 0, 0);
        const int right = 10 + columns - 1, bottom = 20 + rows - 1;
        for (const int x : {10, right}) {
            EXPECT_EQ(target.pixel(x, 30), minimap_outline_colour) << x;
            EXPECT_NE(target.pixel(x + (x == 10 ? -1 : 1), 30), minimap_outline_colour) << x;
        }
        for (const int y : {20, bottom}) {
            EXPECT_EQ(target.pixel(15, y), minimap_outline_colour) << y;
            EXPECT_NE(target.pixel(15, y + (y == 20 ? -1 : 1)), minimap_outline_colour) << y;
        }
    }
}

}  // namespace
