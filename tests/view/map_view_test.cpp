#include "editor/view/map_view.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/platform/platform_backends.h"

using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

// One colour per bitmap, so a pixel tells which bitmap put it there.
enum Colour : uint8_t {
    offmap_colour = 10,
    fallback_colour = 11,
    tile0_colour = 12,  // icon 0 of the fixture's template
    tile1_colour = 13,  // icon 1
    smudge_colour = 20,
    overlay_colour = 21,
    overlay_last_colour = 41,  // overlay value 24
    cell_trigger_colour = 22,
    base_colour = 23,
    structure_colour = 24,
    waypoint_colour = 25,
    vehicle_colour = 26,
    ship_colour = 27,
    infantry_colour = 28,  // infantry types 0..4 get 28..32
    terrain_colour = 33,
    selected_colour = 34,
    sentinel_colour = 99,  // what the buffer held before the draw
};

constexpr uint16_t fixture_template = 7;

Surface filled(int width, int height, uint8_t colour) {
    Surface s(width, height);
    clear_surface(s, colour);
    return s;
}

// Opaque in rows first_row.. of a 25 x 25 bitmap, transparent above.
Surface opaque_from_row(int first_row, uint8_t colour) {
    Surface s(25, 25);
    fill_rect(s, Rect{0, first_row, 25, 25}, colour);
    return s;
}

enum class Kind { smudge, cell_trigger, base, structure, waypoint, vehicle, ship, terrain };

struct Fixture {
    std::unique_ptr<Screen> screen;
    ScenarioMap map;
    std::unique_ptr<SpriteSets> sprites = std::make_unique<SpriteSets>();
    TheaterTiles tiles{&sprites->fallback_tile_image};

    Fixture() {
        ConsoleFailure failure;
        screen = Screen::create(open_headless_platform({}, ""), failure);
        EXPECT_FALSE(failure.failed()) << failure.text();
        screen->show_mouse();  // the cursor starts visible, as in the editor

        SpriteSets& s = *sprites;
        s.offmap_tile = filled(24, 24, offmap_colour);
        s.fallback_tile_image = filled(24, 24, fallback_colour);
        // Sprites are one pixel larger than what shows: exactly one cell.
        for (Surface& b : s.smudge_sprites) b = filled(25, 25, smudge_colour);
        for (Surface& b : s.overlay_sprites) b = filled(25, 25, overlay_colour);
        s.overlay_sprites[24] = filled(25, 25, overlay_last_colour);
        s.cell_trigger_marker = filled(24, 24, cell_trigger_colour);
        for (Surface& b : s.base_sprites) b = filled(25, 25, base_colour);
        for (Surface& b : s.structure_sprites) b = filled(25, 25, structure_colour);
        s.waypoint_flag = filled(25, 25, waypoint_colour);
        for (Surface& b : s.vehicle_sprites) b = filled(25, 25, vehicle_colour);
        for (Surface& b : s.ship_sprites) b = filled(25, 25, ship_colour);
        for (int i = 0; i < 5; ++i) s.infantry_sprites[i] = filled(25, 25, static_cast<uint8_t>(infantry_colour + i));
        for (Surface& b : s.terrain_sprites) b = filled(25, 25, terrain_colour);
        s.selected_marker = filled(24, 24, selected_colour);

        TemplateFile file;
        file.tile_count = 3;
        file.index_table = {0, 1, absent_tile};
        file.land_char_table = {1, 1, 1};
        file.images.push_back(filled(24, 24, tile0_colour));
        file.images.push_back(filled(24, 24, tile1_colour));
        file.fallback_image = &s.fallback_tile_image;
        tiles.add(fixture_template, std::move(file));

        // The whole view inside the bounds, at the grid's top left, with
        // no current cell unless a test sets one.
        map.set_x("0");
        map.set_y("0");
        map.set_width("128");
        map.set_height("128");
        map.set_view_origin(1, 1);
        map.set_current_cell(no_cell);
        for (CellIndex c = 0; c < map_cells; ++c) map.set_template_at(c, fixture_template, 0);
    }

    void place(CellIndex cell, Kind kind, int32_t type = 0) {
        PlacementTemplate t;
        t.type = type;
        t.trigger = type;
        switch (kind) {
            case Kind::smudge: map.place_smudge(cell, t); break;
            case Kind::cell_trigger: map.place_cell_trigger(cell, t); break;
            case Kind::base: map.place_base(cell, t); break;
            case Kind::structure: map.place_structure(cell, t); break;
            case Kind::waypoint: map.set_waypoint(cell, type); break;
            case Kind::vehicle: map.place_vehicle(cell, t); break;
            case Kind::ship: map.place_ship(cell, t); break;
            case Kind::terrain: map.set_terrain(cell, type); break;
        }
    }
    void place_infantry(CellIndex cell, int sub_position, int32_t type) {
        PlacementTemplate t;
        t.type = type;
        map.place_infantry(cell, sub_position, t);
    }

    // Draws with the given tiles (null: no theater tiles) over a buffer of
    // the sentinel colour.
    void draw(const TheaterTiles* with_tiles) {
        clear_surface(screen->buffer(), sentinel_colour);
        MapView view(map, *sprites, with_tiles, *screen);
        view.draw_map_view();
    }
    void draw() { draw(&tiles); }

    uint8_t at(int x, int y) const { return screen->buffer().pixel(x, y); }
    // The colour of every pixel of a rectangle of the buffer, or -1 when they differ.
    int uniform(Rect r) const {
        const int first = at(r.left, r.top);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != first) return -1;
        return first;
    }
    // Whether colour appears anywhere in the buffer, the unused part included.
    bool buffer_holds(uint8_t colour) const {
        for (uint8_t p : screen->buffer().pixels())
            if (p == colour) return true;
        return false;
    }
};

// The editor's map view, where the fixture's views are drawn.
constexpr Viewport editor_view{};

Rect cell_rect(int column, int row) {
    return Rect{editor_view.column_left(column), editor_view.row_top(row), editor_view.column_left(column + 1),
                editor_view.row_top(row + 1)};
}

TEST(MapViewTiles, BoundsChooseBetweenTheCellsTileAndTheOffMapTile) {
    Fixture f;
    f.map.set_x("2");
    f.map.set_y("3");
    f.map.set_width("4");
    f.map.set_height("2");
    f.map.set_template_at(cell_at(3, 3), fixture_template, 1);
    f.map.set_template_at(cell_at(4, 3), fixture_template, 2);  // a tile the template lacks
    f.map.set_template_at(cell_at(5, 4), 300, 0);               // a template without a file
    f.map.set_template_at(cell_at(2, 2), fixture_template, 1);  // off the map: its tile is not used
    f.draw();
    struct Case {
        int column, row;
        int expected;
    };
    const Case cases[] = {
        {2, 3, tile0_colour},  {3, 3, tile1_colour},  {4, 3, fallback_colour}, {5, 4, fallback_colour},
        {5, 3, tile0_colour},  {2, 4, tile0_colour},  {1, 3, offmap_colour},   {6, 3, offmap_colour},
        {2, 2, offmap_colour}, {2, 5, offmap_colour}, {0, 0, offmap_colour},   {22, 21, offmap_colour},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.uniform(cell_rect(c.column, c.row)), c.expected) << "cell " << c.column << "," << c.row;
}

TEST(MapViewTiles, WithoutTheaterTilesCellsOnTheMapShowTheFallbackImage) {
    Fixture f;
    f.map.set_x("1");
    f.map.set_y("0");
    f.map.set_width("3");
    f.map.set_height("1");
    f.draw(nullptr);
    EXPECT_EQ(f.uniform(cell_rect(0, 0)), offmap_colour);
    EXPECT_EQ(f.uniform(cell_rect(1, 0)), fallback_colour);
    EXPECT_EQ(f.uniform(cell_rect(3, 0)), fallback_colour);
    EXPECT_EQ(f.uniform(cell_rect(4, 0)), offmap_colour);
}

TEST(MapViewTiles, TilesReplaceTheCellIncludingTheirTransparentColour) {
    Fixture f;
    // A tile with holes of index 0: a plain copy puts the 0 in, a keyed
    // copy would let the sentinel show through.
    Surface& tile = f.sprites->offmap_tile;
    fill_rect(tile, Rect{5, 5, 10, 10}, 0);
    f.map.set_width("0");
    f.draw();
    EXPECT_EQ(f.at(7, 7), 0);
    EXPECT_EQ(f.at(4, 4), offmap_colour);
    EXPECT_EQ(f.uniform(Rect{0, 0, 552, 3}), offmap_colour);
}

TEST(MapViewTiles, EveryCellGetsTheTileOfItsOwnTemplateAndIcon) {
    // Three templates of 16 tiles, each tile its own colour, spread so that
    // neighbours and far-apart cells share and differ in every way.
    Fixture f;
    auto colour_of = [](int t, int icon) { return static_cast<uint8_t>(100 + 16 * t + icon); };
    for (int t = 1; t <= 3; ++t) {
        TemplateFile file;
        file.tile_count = 16;
        for (int icon = 0; icon < 16; ++icon) {
            file.index_table.push_back(static_cast<uint8_t>(icon));
            file.land_char_table.push_back(1);
            file.images.push_back(filled(24, 24, colour_of(t, icon)));
        }
        file.fallback_image = &f.sprites->fallback_tile_image;
        f.tiles.add(static_cast<uint16_t>(100 * t), std::move(file));
    }
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 23; ++c)
            f.map.set_template_at(cell_at(c, r), static_cast<uint16_t>(100 * (1 + (c * 5 + r) % 3)),
                                  static_cast<uint8_t>((c * 3 + r * 7) % 16));
    f.draw();
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 23; ++c)
            ASSERT_EQ(f.uniform(cell_rect(c, r)), colour_of(1 + (c * 5 + r) % 3, (c * 3 + r * 7) % 16))
                << "cell " << c << "," << r;
}

TEST(MapViewTiles, ATileImageSmallerThanACellCoversOnlyItsOwnPixels) {
    Fixture f;
    f.sprites->fallback_tile_image = filled(10, 6, fallback_colour);
    f.map.set_template_at(cell_at(2, 1), 300, 0);  // no such template: the fallback image
    f.draw();
    EXPECT_EQ(f.uniform(Rect{48, 24, 58, 30}), fallback_colour);
    EXPECT_EQ(f.uniform(Rect{58, 24, 72, 48}), sentinel_colour);
    EXPECT_EQ(f.uniform(Rect{48, 30, 58, 48}), sentinel_colour);
    EXPECT_EQ(f.uniform(cell_rect(3, 1)), tile0_colour);
}

// Cleared ground (0xFFFF, 0x00FF) that the theater does not map draws as
// template 0's tile for the cell's place (column mod 4 + 4 * (row mod 4) of
// the map, not of the view): the same pixels in the view, in a picture and
// on the minimap as the map holding template 0 with that tile.
TEST(MapViewTiles, ClearGroundIsDrawnAsTemplateZerosTileForItsPlace) {
    Fixture f;
    // Template 0's tiles: a pattern of two colours each, so that a pixel
    // compare tells tiles and their placing apart, and a majority colour each.
    auto colour_of = [](int tile, int x, int y) {
        return static_cast<uint8_t>(x < 16 || y < 4 ? 120 + tile : 140 + (x + y) % 3);
    };
    TemplateFile clear;
    clear.tile_count = 16;
    for (int tile = 0; tile < 16; ++tile) {
        Surface image(24, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) image.set_pixel(x, y, colour_of(tile, x, y));
        clear.index_table.push_back(static_cast<uint8_t>(tile));
        clear.land_char_table.push_back(1);
        clear.images.push_back(std::move(image));
    }
    clear.fallback_image = &f.sprites->fallback_tile_image;
    f.tiles.add(clear_ground_template, std::move(clear));
    // The view's origin at (5, 6), and the whole view cleared, each cell with
    // a tile number that is not its place's.
    f.map.set_view_origin(6, 7);
    const Viewport view = Viewport{}.at(f.map.view_origin());
    for (int r = 0; r < view.rows; ++r)
        for (int c = 0; c < view.columns; ++c)
            f.map.set_template_at(view.cell_of(c, r), (c + r) % 2 ? 0xFFFF : 0x00FF,
                                  static_cast<uint8_t>((c * 7 + r * 3 + 1) % 256));
    struct Drawn {
        std::vector<uint8_t> view, picture, minimap;
    };
    auto draw_all = [&]() {
        Drawn d;
        f.draw();
        d.view = f.screen->buffer().pixels();
        d.picture = render_cells(f.map, *f.sprites, &f.tiles, view).pixels();
        Surface target(map_columns, map_rows);
        Minimap(f.map, *f.sprites, &f.tiles).draw_into(target, 0, 0);
        d.minimap = target.pixels();
        return d;
    };
    const Drawn cleared = draw_all();

    for (int r = 0; r < view.rows; ++r)
        for (int c = 0; c < view.columns; ++c) {
            const CellIndex cell = view.cell_of(c, r);
            f.map.set_template_at(cell, 0, static_cast<uint8_t>(cell_column(cell) % 4 + 4 * (cell_row(cell) % 4)));
        }
    const Drawn template_zero = draw_all();
    EXPECT_TRUE(cleared.view == template_zero.view);
    EXPECT_TRUE(cleared.picture == template_zero.picture);
    EXPECT_TRUE(cleared.minimap == template_zero.minimap);
    // And that is template 0's tiles, not the fallback: cell (5, 6) shows tile 1 + 8.
    EXPECT_EQ(f.at(0, 0), 120 + 9);
    EXPECT_EQ(f.at(24, 0), 120 + 10);
    EXPECT_EQ(f.at(0, 24), 120 + 13);
    // Inside the view's outline on the minimap.
    EXPECT_EQ(cleared.minimap[static_cast<size_t>(cell_at(6, 7))], 120 + 14);
}

TEST(MapViewPasses, EachPassDrawsOverTheOnesBefore) {
    // Bitmap k of the stack is opaque from row 2k down, so rows 2k and
    // 2k + 1 show bitmap k exactly when every later pass draws after it.
    Fixture f;
    SpriteSets& s = *f.sprites;
    s.smudge_sprites[0] = opaque_from_row(2, smudge_colour);
    s.overlay_sprites[0] = opaque_from_row(4, overlay_colour);
    s.cell_trigger_marker = opaque_from_row(6, cell_trigger_colour);
    s.base_sprites[0] = opaque_from_row(8, base_colour);
    s.structure_sprites[0] = opaque_from_row(10, structure_colour);
    s.waypoint_flag = opaque_from_row(12, waypoint_colour);
    s.vehicle_sprites[0] = opaque_from_row(14, vehicle_colour);
    s.ship_sprites[0] = opaque_from_row(16, ship_colour);
    s.infantry_sprites[0] = opaque_from_row(18, infantry_colour);
    s.terrain_sprites[0] = opaque_from_row(20, terrain_colour);
    s.selected_marker = opaque_from_row(22, selected_colour);

    const CellIndex cell = cell_at(4, 6);  // view column 4, row 6
    for (Kind k : {Kind::smudge, Kind::cell_trigger, Kind::base, Kind::structure, Kind::waypoint, Kind::vehicle,
                   Kind::ship, Kind::terrain})
        f.place(cell, k);
    f.map.set_overlay_at(cell, 0);
    f.place_infantry(cell, 0, 0);
    f.map.set_current_cell(cell);
    f.draw();

    const uint8_t expected[12] = {tile0_colour, smudge_colour,    overlay_colour,  cell_trigger_colour,
                                  base_colour,  structure_colour, waypoint_colour, vehicle_colour,
                                  ship_colour,  infantry_colour,  terrain_colour,  selected_colour};
    const Rect r = cell_rect(4, 6);
    for (int band = 0; band < 12; ++band)
        EXPECT_EQ(f.uniform(Rect{r.left, r.top + 2 * band, r.right, r.top + 2 * band + 2}), expected[band])
            << "pass " << band + 1;
}

TEST(MapViewPasses, InfantryIsOffsetBySubPositionAndDrawnInTheOrder12034) {
    Fixture f;
    const int column = 5, row = 5;
    for (int sub = 0; sub < 5; ++sub) f.place_infantry(cell_at(column, row), sub, sub);  // type = sub-position
    f.draw();
    // Offsets: 0 (0, 0), 1 (-8, -8), 2 (8, -8), 3 (-8, 8), 4 (8, 8); each
    // shows 24 x 24 pixels. Points relative to the cell's top-left pixel,
    // with the sub-position whose soldier must be on top there.
    struct Case {
        int dx, dy;
        int on_top;  // -1: no soldier
    };
    const Case cases[] = {
        {-8, -8, 1}, {4, -4, 1},  {12, -4, 2}, {31, -8, 2}, {4, 4, 0},   {12, 4, 0},  {20, 20, 4}, {4, 12, 3},
        {12, 12, 4}, {-4, 12, 3}, {-8, 31, 3}, {31, 31, 4}, {-9, 0, -1}, {32, 0, -1}, {0, 32, -1}, {0, -9, -1},
    };
    for (const Case& c : cases) {
        const int expected = c.on_top < 0 ? tile0_colour : infantry_colour + c.on_top;
        EXPECT_EQ(f.at(editor_view.column_left(column) + c.dx, editor_view.row_top(row) + c.dy), expected)
            << "at " << c.dx << "," << c.dy;
    }
}

// With [SpriteAnchors] saying Centre, a moving object's sprite has its middle
// on the object's point: the cell's middle, a soldier's spot in it.
TEST(MapViewSprites, CentredSpritesSitOnTheObjectsPoint) {
    struct Case {
        const char* what;
        bool infantry;  // else a vehicle or a ship
        Kind kind;
        int sub_position;
        int width, height;  // the bitmap, spare row and column included
        int left, top;      // where its first pixel lands, from the cell's top-left
    };
    const Case cases[] = {
        {"vehicle 48 x 48", false, Kind::vehicle, 0, 49, 49, -12, -12},
        {"vehicle of one cell", false, Kind::vehicle, 0, 25, 25, 0, 0},
        {"ship 48 x 24", false, Kind::ship, 0, 49, 25, -12, 0},
        {"soldier 50 x 39 in the middle", true, Kind::vehicle, 0, 51, 40, -13, -7},
        {"soldier 50 x 39 at the top left", true, Kind::vehicle, 1, 51, 40, -19, -13},
        {"soldier 50 x 39 at the bottom right", true, Kind::vehicle, 4, 51, 40, -7, -1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.sprites->anchors = SpriteAnchors{true, true, true};
        const int column = 6, row = 6;
        const uint8_t colour = c.infantry ? infantry_colour : c.kind == Kind::ship ? ship_colour : vehicle_colour;
        Surface bitmap = filled(c.width, c.height, colour);
        if (c.infantry) {
            f.sprites->infantry_sprites[0] = std::move(bitmap);
            f.place_infantry(cell_at(column, row), c.sub_position, 0);
        } else {
            (c.kind == Kind::ship ? f.sprites->ship_sprites[0] : f.sprites->vehicle_sprites[0]) = std::move(bitmap);
            f.place(cell_at(column, row), c.kind);
        }
        f.draw();
        const int x = editor_view.column_left(column) + c.left, y = editor_view.row_top(row) + c.top;
        const Rect shown{x, y, x + c.width - 1, y + c.height - 1};
        EXPECT_EQ(f.uniform(shown), colour) << c.what;
        for (const auto& [px, py] : {std::pair{x - 1, y}, std::pair{x, y - 1}, std::pair{shown.right, y},
                                     std::pair{x, shown.bottom}})
            EXPECT_EQ(f.at(px, py), tile0_colour) << c.what << " outside at " << px << "," << py;
    }
}

// A sprite drawn left of and above its cell reaches the cells before it:
// redrawing only those must give what the whole redraw gives.
TEST(MapViewSprites, APartialRedrawKeepsWhatCentredSpritesReachIntoFromRightAndBelow) {
    Fixture f;
    f.sprites->anchors = SpriteAnchors{true, true, true};
    for (Surface& b : f.sprites->vehicle_sprites) b = filled(121, 121, vehicle_colour);  // two cells before its own
    f.place(cell_at(10, 10), Kind::vehicle);
    f.draw();
    const std::vector<uint8_t> whole = f.screen->buffer().pixels();
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
    const Viewport shown = view.viewport();
    const int c = 8 - shown.origin_column(), r = 8 - shown.origin_row();  // two up and left of the vehicle's
    const Rect changed{shown.column_left(c), shown.row_top(r), shown.column_left(c + 1), shown.row_top(r + 1)};
    clear_surface(f.screen->buffer(), sentinel_colour);
    view.draw_map_view();
    fill_rect(f.screen->buffer(), changed, sentinel_colour);
    view.draw_map_cells(CellRect{8, 8, 1, 1});
    EXPECT_EQ(f.screen->buffer().pixels(), whole);
    EXPECT_EQ(f.uniform(changed), vehicle_colour);
}

// Transparent holes scattered through every row, so that each pixel of a
// copy must be keyed on its own.
bool hole(int x, int y) { return (3 * x + y) % 4 == 0; }
Surface with_holes(int width, int height, uint8_t colour) {
    Surface s = filled(width, height, colour);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (hole(x, y)) s.set_pixel(x, y, 0);
    return s;
}

TEST(MapViewSprites, SpritesLoseTheirLastRowAndColumnMarkersShowOneCell) {
    struct Case {
        const char* what;
        int width, height;
        bool marker;
        int shown_width, shown_height;
    };
    const Case cases[] = {
        {"sprite 24 x 24", 24, 24, false, 23, 23}, {"sprite 25 x 25", 25, 25, false, 24, 24},
        {"sprite 49 x 49", 49, 49, false, 48, 48}, {"sprite 10 x 4", 10, 4, false, 9, 3},
        {"sprite 6 x 3", 6, 3, false, 5, 2},       {"sprite 17 x 2", 17, 2, false, 16, 1},
        {"sprite 18 x 2", 18, 2, false, 17, 1},    {"sprite 41 x 3", 41, 3, false, 40, 2},
        {"sprite 1 x 1", 1, 1, false, 0, 0},       {"sprite without pixels", 0, 0, false, 0, 0},
        {"marker 24 x 24", 24, 24, true, 24, 24},  {"marker 30 x 30", 30, 30, true, 24, 24},
        {"marker 10 x 12", 10, 12, true, 10, 12},
    };
    for (const Case& c : cases) {
        Fixture f;
        const int column = 3, row = 2;
        if (c.marker) {
            f.sprites->cell_trigger_marker = with_holes(c.width, c.height, cell_trigger_colour);
            f.place(cell_at(column, row), Kind::cell_trigger);
        } else {
            f.sprites->vehicle_sprites[0] = with_holes(c.width, c.height, vehicle_colour);
            f.place(cell_at(column, row), Kind::vehicle);
        }
        f.draw();
        const int colour = c.marker ? cell_trigger_colour : vehicle_colour;
        const int x = editor_view.column_left(column), y = editor_view.row_top(row);
        for (int dy = 0; dy < 56; ++dy)
            for (int dx = 0; dx < 56; ++dx) {
                const bool shown = dx < c.shown_width && dy < c.shown_height && !hole(dx, dy);
                ASSERT_EQ(f.at(x + dx, y + dy), shown ? colour : int{tile0_colour})
                    << c.what << " at " << dx << "," << dy;
            }
    }
}

TEST(MapViewSprites, LargeBuildingCoversTheCellsRightAndBelowOnlyFromItsOwnCell) {
    Fixture f;
    f.map.set_view_origin(2, 2);  // origin (1, 1): column 0 and row 0 lie outside the view
    for (Surface& b : f.sprites->structure_sprites) b = filled(49, 49, structure_colour);
    f.place(cell_at(5, 4), Kind::structure);  // view column 4, row 3
    f.place(cell_at(0, 6), Kind::structure);  // one column left of the view
    f.place(cell_at(8, 0), Kind::structure);  // one row above the view
    f.draw();
    EXPECT_EQ(f.uniform(Rect{96, 72, 144, 120}), structure_colour);  // the four cells
    EXPECT_EQ(f.uniform(cell_rect(6, 3)), tile0_colour);
    EXPECT_EQ(f.uniform(cell_rect(4, 5)), tile0_colour);
    EXPECT_EQ(f.uniform(cell_rect(3, 3)), tile0_colour);
    // The parts that would reach into view column 0 and row 0.
    EXPECT_EQ(f.uniform(Rect{0, 0, 24, 528}), tile0_colour);
    EXPECT_EQ(f.uniform(Rect{0, 0, 552, 24}), tile0_colour);
}

TEST(MapViewSprites, SpritesAreCutAtTheViewsLeftAndTopButDrawnPastItsRightAndBottom) {
    Fixture f;
    f.place_infantry(cell_at(0, 3), 1, 0);   // column 0: reaches 8 pixels left of the view
    f.place_infantry(cell_at(12, 0), 2, 2);  // row 0: reaches 8 pixels above the view
    f.place(cell_at(22, 21), Kind::vehicle);
    f.sprites->vehicle_sprites[0] = filled(49, 49, vehicle_colour);
    f.draw();
    // Sub-position 1 at x = -8: columns 0..15 of the buffer.
    EXPECT_EQ(f.uniform(Rect{0, 64, 16, 88}), infantry_colour);
    EXPECT_EQ(f.at(16, 70), tile0_colour);
    // Nothing wraps round to the end of the row above.
    EXPECT_EQ(f.uniform(Rect{552, 0, 799, 504}), sentinel_colour) << "left of the view spilled";
    // Sub-position 2 at (296, -8): rows 0..15.
    EXPECT_EQ(f.uniform(Rect{296, 0, 320, 16}), infantry_colour + 2);
    EXPECT_EQ(f.at(296, 16), tile0_colour);
    // The last cell's 48 x 48 vehicle goes on past the view into the buffer.
    EXPECT_EQ(f.uniform(Rect{528, 504, 576, 552}), vehicle_colour);
}

TEST(MapViewSprites, OverlayValuesWithoutABitmapDrawNothing) {
    struct Case {
        int overlay;
        int expected;
    };
    const Case cases[] = {{0, overlay_colour}, {24, overlay_last_colour}, {25, tile0_colour},
                          {200, tile0_colour}, {254, tile0_colour},       {255, tile0_colour}};
    Fixture f;
    for (size_t i = 0; i < std::size(cases); ++i)
        f.map.set_overlay_at(cell_at(static_cast<int>(i), 1), static_cast<uint8_t>(cases[i].overlay));
    f.draw();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(f.uniform(cell_rect(static_cast<int>(i), 1)), cases[i].expected) << "overlay " << cases[i].overlay;
}

TEST(MapViewSprites, TypesWithoutABitmapDrawNothing) {
    struct Case {
        Kind kind;
        int32_t type;
    };
    const Case cases[] = {{Kind::structure, structure_sprite_count},
                          {Kind::vehicle, vehicle_sprite_count},
                          {Kind::ship, -5},
                          {Kind::terrain, terrain_sprite_count},
                          {Kind::smudge, 1000},
                          {Kind::base, -2}};
    Fixture f;
    for (const Case& c : cases) f.place(cell_at(3, 3), c.kind, c.type);
    f.place_infantry(cell_at(3, 3), 0, infantry_sprite_count);
    f.draw();
    EXPECT_EQ(f.uniform(Rect{0, 0, 552, 528}), tile0_colour);
}

TEST(MapViewSprites, OffMapCellsStillShowTheirObjectsAndTheMarker) {
    Fixture f;
    f.map.set_width("0");
    f.sprites->selected_marker = opaque_from_row(12, selected_colour);
    f.place(cell_at(2, 2), Kind::vehicle);
    f.map.set_overlay_at(cell_at(3, 2), 0);
    f.map.set_current_cell(cell_at(2, 2));
    f.draw();
    EXPECT_EQ(f.uniform(Rect{48, 48, 72, 60}), vehicle_colour);
    EXPECT_EQ(f.uniform(Rect{48, 60, 72, 72}), selected_colour);
    EXPECT_EQ(f.uniform(cell_rect(3, 2)), overlay_colour);
    EXPECT_EQ(f.uniform(cell_rect(4, 2)), offmap_colour);
}

TEST(MapViewMarker, ShownOnlyWhenTheCurrentCellIsInView) {
    const CellIndex origin = cell_at(10, 20);
    struct Case {
        const char* what;
        CellIndex current;
        int column, row;  // where the marker must be, or -1
    };
    const Case cases[] = {
        {"none", no_cell, -1, -1},
        {"the origin", origin, 0, 0},
        {"last visible cell", origin + 21 * 128 + 22, 22, 21},
        {"one column left", origin - 1, -1, -1},
        {"one column right", origin + 23, -1, -1},
        {"one row above", origin - 128, -1, -1},
        {"one row below", origin + 22 * 128, -1, -1},
        {"past the grid", map_cells, -1, -1},
        {"far negative", -5000, -1, -1},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.map.set_view_origin_to_cell(cell_at(11, 21));
        ASSERT_EQ(f.map.view_origin(), origin);
        f.map.set_current_cell(c.current);
        f.draw();
        if (c.column < 0) {
            EXPECT_FALSE(f.buffer_holds(selected_colour)) << c.what;
        } else {
            EXPECT_EQ(f.uniform(cell_rect(c.column, c.row)), selected_colour) << c.what;
        }
    }
}

TEST(MapViewRedraw, ARedrawShowsOnlyWhatTheModelHoldsNow) {
    Fixture f;
    f.place(cell_at(4, 4), Kind::structure);
    f.map.set_current_cell(cell_at(4, 4));
    f.draw();
    ASSERT_EQ(f.uniform(cell_rect(4, 4)), selected_colour);
    f.place(cell_at(4, 4), Kind::structure, -1);
    f.map.set_current_cell(no_cell);
    f.map.scroll_view(6);  // origin now (1, 0): the cell is in view column 3
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
    view.draw_map_view();  // over the last picture, not a cleared buffer
    EXPECT_EQ(f.uniform(Rect{0, 0, 552, 528}), tile0_colour);
}

TEST(MapViewPresent, DrawLeavesTheScreenAndPresentCopiesOnlyTheViewArea) {
    Fixture f;
    Surface& display = f.screen->display();
    clear_surface(display, 77);
    f.place(cell_at(22, 21), Kind::vehicle);
    f.sprites->vehicle_sprites[0] = filled(49, 49, vehicle_colour);
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
    clear_surface(f.screen->buffer(), sentinel_colour);
    view.draw_map_view();
    for (uint8_t p : display.pixels()) ASSERT_EQ(p, 77) << "the draw touched the screen";
    EXPECT_TRUE(f.screen->platform().mouse_visible());

    view.present_map_view();
    EXPECT_TRUE(f.screen->platform().mouse_visible());
    for (int y = 0; y < display.height(); ++y)
        for (int x = 0; x < display.width(); ++x) {
            const bool in_view = editor_view.contains(x, y);
            ASSERT_EQ(display.pixel(x, y), in_view ? f.at(x, y) : 77) << x << "," << y;
        }
    EXPECT_EQ(display.pixel(540, 520), vehicle_colour);
}

TEST(MapViewPresent, AViewPlacedElsewhereDrawsAndPresentsOnlyItsOwnCells) {
    Fixture f;
    const Viewport place{0, 4, 3, map_cell_pixels, 100, 48};  // 96 x 72 pixels at (100, 48)
    f.place(cell_at(1, 1), Kind::vehicle);
    f.map.set_current_cell(cell_at(3, 2));
    Surface& display = f.screen->display();
    clear_surface(display, 77);
    clear_surface(f.screen->buffer(), sentinel_colour);
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen, place);
    EXPECT_EQ(view.viewport().origin, f.map.view_origin());
    view.draw_map_view();
    view.present_map_view();

    const Rect area{100, 48, 196, 120};
    for (int y = 0; y < display.height(); ++y)
        for (int x = 0; x < display.width(); ++x) {
            if (area.contains(x, y)) {
                ASSERT_EQ(display.pixel(x, y), f.at(x, y)) << x << "," << y;
            } else {
                if (x < f.screen->buffer().width() && y < f.screen->buffer().height()) {
                    ASSERT_EQ(f.at(x, y), sentinel_colour) << "drawn outside the view at " << x << "," << y;
                }
                ASSERT_EQ(display.pixel(x, y), 77) << "presented outside the view at " << x << "," << y;
            }
        }
    EXPECT_EQ(f.uniform(Rect{100, 48, 124, 72}), tile0_colour);
    EXPECT_EQ(f.uniform(Rect{124, 72, 148, 96}), vehicle_colour);
    EXPECT_EQ(f.uniform(Rect{172, 96, 196, 120}), selected_colour);
}

}  // namespace

namespace {

// The buffer's pixels after a whole drawing with the given symmetry lines.
std::vector<uint8_t> drawn_with(Fixture& f, const SymmetryLines& lines) {
    clear_surface(f.screen->buffer(), sentinel_colour);
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
    view.set_symmetry_lines(lines);
    view.draw_map_view();
    const auto& p = f.screen->buffer().pixels();
    return std::vector<uint8_t>(p.begin(), p.end());
}

}  // namespace

TEST(MapViewSymmetry, TheAxesAreOnePixelLinesThroughTheCentreOfThePlayableArea) {
    Fixture f;
    // Columns 2..8 (odd: the axis runs down the middle pixel of column 5) and
    // rows 3..8 (even: the axis runs along the first pixel of row 6).
    f.map.set_x("2");
    f.map.set_y("3");
    f.map.set_width("7");
    f.map.set_height("6");
    f.place(cell_at(5, 4), Kind::structure);  // the lines go over the objects
    const int axis_x = editor_view.column_left(5) + 12, axis_y = editor_view.row_top(6);
    const int top = editor_view.row_top(3), bottom = editor_view.row_top(9);
    const int left = editor_view.column_left(2), right = editor_view.column_left(9);
    const std::vector<uint8_t> plain = drawn_with(f, SymmetryLines{});
    const int width = f.screen->buffer().width();
    using Pixels = std::vector<std::pair<int, int>>;
    auto column = [&](int x, int y0, int y1) {
        Pixels p;
        for (int y = y0; y < y1; ++y) p.emplace_back(x, y);
        return p;
    };
    auto row = [&](int y, int x0, int x1) {
        Pixels p;
        for (int x = x0; x < x1; ++x) p.emplace_back(x, y);
        return p;
    };
    auto both = [](Pixels a, const Pixels& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        SymmetryLines lines;
        Pixels expected;
    };
    const Case cases[] = {
        {"left-right", {true, false, false}, column(axis_x, top, bottom)},
        {"top-bottom", {false, true, false}, row(axis_y, left, right)},
        {"four-way", {true, true, false}, both(column(axis_x, top, bottom), row(axis_y, left, right))},
        // A cross reaching a cell each way from the centre.
        {"rotation",
         {false, false, true},
         both(column(axis_x, axis_y - 24, axis_y + 25), row(axis_y, axis_x - 24, axis_x + 25))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> drawn = drawn_with(f, c.lines);
        std::vector<bool> expected(drawn.size(), false);
        for (const auto& [x, y] : c.expected) expected[static_cast<size_t>(y * width + x)] = true;
        int wrong = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            const uint8_t want = expected[i] ? 15 : plain[i];
            if (drawn[i] != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << i % width << ", " << i / width << ") is " << int(drawn[i]) << ", not "
                              << int(want);
        }
    }
    // The structure's cell is crossed: the line is over it, its other pixels stay.
    EXPECT_EQ(plain[static_cast<size_t>((editor_view.row_top(4) + 5) * width + axis_x)], structure_colour);
}

TEST(MapViewSymmetry, OffDrawsNothingAndAPartialRedrawKeepsTheLines) {
    Fixture f;
    f.map.set_x("2");
    f.map.set_y("3");
    f.map.set_width("8");
    f.map.set_height("6");
    f.draw();
    const auto& p = f.screen->buffer().pixels();
    const std::vector<uint8_t> unchanged(p.begin(), p.end());
    EXPECT_EQ(drawn_with(f, SymmetryLines{}), unchanged) << "off: the view as without symmetry";

    const SymmetryLines four_way{true, true, false};
    const std::vector<uint8_t> whole = drawn_with(f, four_way);
    MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
    view.set_symmetry_lines(four_way);
    view.draw_map_view();
    // A paint across the axes redraws those cells only; the lines stay whole.
    f.map.set_overlay_at(cell_at(6, 6), 3);
    view.draw_map_cells(CellRect{5, 5, 2, 2});
    f.map.set_overlay_at(cell_at(6, 6), no_overlay);
    view.draw_map_cells(CellRect{5, 5, 2, 2});
    const std::vector<uint8_t> again(p.begin(), p.end());
    EXPECT_EQ(again, whole);
}
