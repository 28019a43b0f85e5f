// The view's layer switches, its grid and its land view, against the normal
// drawing: a layer switched off draws exactly what a map without its objects
// draws, the grid changes only its own lines, and the land view shows the
// colours the minimap shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/ui/platform/platform_backends.h"
#include "editor/view/land_colours.h"
#include "editor/view/map_view.h"
#include "editor/view/minimap.h"

using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

enum Colour : uint8_t {
    offmap_colour = 10,
    tile_colour = 12,
    smudge_colour = 20,
    overlay_colour = 21,
    cell_trigger_colour = 22,
    structure_colour = 24,
    waypoint_colour = 25,
    vehicle_colour = 26,
    infantry_colour = 28,
    terrain_colour = 33,
    selected_colour = 34,
};

constexpr uint16_t fixture_template = 7;

Surface filled(int width, int height, uint8_t colour) {
    Surface s(width, height);
    clear_surface(s, colour);
    return s;
}

// Which objects a map of the fixture holds; each test leaves out some.
struct Objects {
    bool tree = true, overlay = true, building = true, soldier = true, waypoint = true, cell_trigger = true;
};

// The cell all the objects stand on, in view columns and rows; each also
// stands alone on a cell of its own in row alone_row.
constexpr int object_column = 5, object_row = 4, alone_row = 14;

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
        s.offmap_tile = filled(24, 24, offmap_colour);
        s.fallback_tile_image = filled(24, 24, 11);
        for (Surface& b : s.smudge_sprites) b = filled(25, 25, smudge_colour);
        for (Surface& b : s.overlay_sprites) b = filled(25, 25, overlay_colour);
        s.cell_trigger_marker = filled(24, 24, cell_trigger_colour);
        // A building and a tree larger than a cell, so that a layer switched
        // off must also leave the cells they reach into.
        for (Surface& b : s.structure_sprites) b = filled(49, 49, structure_colour);
        for (Surface& b : s.terrain_sprites) b = filled(37, 49, terrain_colour);
        for (Surface& b : s.infantry_sprites) b = filled(13, 13, infantry_colour);
        s.waypoint_flag = filled(13, 25, waypoint_colour);
        for (Surface& b : s.vehicle_sprites) b = filled(25, 25, vehicle_colour);
        s.selected_marker = filled(24, 24, selected_colour);
        TemplateFile file;
        file.tile_count = 1;
        file.index_table = {0};
        file.land_char_table = {1};
        file.images.push_back(filled(24, 24, tile_colour));
        file.fallback_image = &s.fallback_tile_image;
        tiles.add(fixture_template, std::move(file));
        // The bounds leave the view's first two columns and rows off the map.
        map.set_x("2");
        map.set_y("2");
        map.set_width("100");
        map.set_height("100");
        map.set_view_origin(1, 1);
        map.set_current_cell(no_cell);
        for (CellIndex c = 0; c < map_cells; ++c) map.set_template_at(c, fixture_template, 0);
    }

    // The view's origin (1, 1 counted from 1) is the grid's top-left cell.
    static CellIndex cell(int view_column, int view_row) { return cell_at(view_column, view_row); }

    // The objects on one cell, so that the passes overlap, and each alone,
    // three columns apart, so that a switched-off layer shows what it hid.
    void place(const Objects& o) {
        PlacementTemplate t;
        t.type = 0;
        t.trigger = 0;
        const CellIndex all = cell(object_column, object_row);
        map.place_smudge(all, t);
        map.place_smudge(cell(19, alone_row), t);
        auto on = [&](int alone_column, auto put) {
            put(all);
            put(cell(alone_column, alone_row));
        };
        if (o.tree) on(1, [&](CellIndex c) { map.set_terrain(c, 0); });
        if (o.overlay) on(4, [&](CellIndex c) { map.set_overlay_at(c, 2); });
        if (o.building) on(7, [&](CellIndex c) { map.place_structure(c, t); });
        if (o.soldier) on(10, [&](CellIndex c) { map.place_infantry(c, 4, t); });
        if (o.soldier) map.place_vehicle(cell(11, alone_row), t);
        if (o.waypoint) {
            map.set_waypoint(all, 0);
            map.set_waypoint(cell(13, alone_row), 1);
        }
        if (o.cell_trigger) on(16, [&](CellIndex c) { map.place_cell_trigger(c, t); });
    }

    // The view's pixels drawn with these layers, from a buffer that held 99.
    Surface draw(const ViewLayers& layers, const LandColours& land = LandColours{}) {
        clear_surface(screen->buffer(), 99);
        MapView view(map, *sprites, &tiles, *screen);
        view.set_land_colours(land);
        view.set_layers(layers);
        view.draw_map_view();
        return view_pixels();
    }
    Surface view_pixels() const {
        const Rect area = Viewport{}.pixel_rect();
        Surface pixels(area.width(), area.height());
        blit(screen->buffer(), area, pixels, 0, 0);
        return pixels;
    }
};

// The first pixel at which two pictures differ, as "x,y: a / b"; "" when none does.
std::string first_difference(const Surface& a, const Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a.pixel(x, y)) + " / " +
                       std::to_string(b.pixel(x, y));
    return "";
}

bool holds(const Surface& s, uint8_t colour) {
    for (const uint8_t p : s.pixels())
        if (p == colour) return true;
    return false;
}

TEST(ViewLayers, ALayerSwitchedOffDrawsAsTheMapWithoutItsObjects) {
    struct Case {
        const char* name;
        bool ViewLayers::*layer;
        Objects without;      // the map the drawing must equal
        uint8_t gone, stays;  // a colour the layer drew, and one of another layer
    };
    Objects no_tree, no_overlay, no_objects, no_markers;
    no_tree.tree = false;
    no_overlay.overlay = false;
    no_objects.building = no_objects.soldier = false;
    no_markers.waypoint = no_markers.cell_trigger = false;
    const Case cases[] = {
        {"terrain objects", &ViewLayers::terrain_objects, no_tree, terrain_colour, structure_colour},
        {"overlay", &ViewLayers::overlay, no_overlay, overlay_colour, terrain_colour},
        {"objects", &ViewLayers::objects, no_objects, structure_colour, waypoint_colour},
        {"markers", &ViewLayers::markers, no_markers, waypoint_colour, infantry_colour},
    };
    for (const Case& c : cases) {
        Fixture with, without;
        with.place(Objects{});
        without.place(c.without);
        // The current cell's marker stays whatever is switched off.
        with.map.set_current_cell(Fixture::cell(object_column, object_row));
        without.map.set_current_cell(Fixture::cell(object_column, object_row));
        const Surface all = with.draw(ViewLayers{});
        ASSERT_TRUE(holds(all, c.gone)) << c.name << ": the fixture should show the layer";
        ViewLayers off;
        off.*c.layer = false;
        const Surface drawn = with.draw(off);
        EXPECT_EQ(first_difference(drawn, without.draw(ViewLayers{})), "") << c.name;
        EXPECT_FALSE(holds(drawn, c.gone)) << c.name;
        EXPECT_TRUE(holds(drawn, c.stays)) << c.name;
        EXPECT_TRUE(holds(drawn, selected_colour)) << c.name << ": the current cell's marker";
    }
}

TEST(ViewLayers, WithEveryLayerOnTheDrawingIsTheOneBeforeTheSwitches) {
    Fixture f;
    f.place(Objects{});
    f.map.set_current_cell(Fixture::cell(2, 3));
    // The view as it draws without ever being told of layers.
    clear_surface(f.screen->buffer(), 99);
    MapView plain(f.map, *f.sprites, &f.tiles, *f.screen);
    plain.draw_map_view();
    const Surface before = f.view_pixels();
    // The same view, every switch turned and turned back.
    clear_surface(f.screen->buffer(), 99);
    MapView turned(f.map, *f.sprites, &f.tiles, *f.screen);
    ViewLayers all_changed;
    all_changed.terrain_objects = all_changed.overlay = all_changed.objects = all_changed.markers = false;
    all_changed.grid = all_changed.land = true;
    turned.set_layers(all_changed);
    turned.draw_map_view();
    turned.set_layers(ViewLayers{});
    turned.draw_map_view();
    EXPECT_EQ(first_difference(f.view_pixels(), before), "");
}

TEST(ViewLayers, TheGridIsALineOnEachCellsRightAndBottomEdgeOverTheObjects) {
    Fixture f;
    f.place(Objects{});
    f.map.set_current_cell(Fixture::cell(object_column + 3, object_row + 3));
    const Surface plain = f.draw(ViewLayers{});
    ViewLayers grid;
    grid.grid = true;
    const Surface gridded = f.draw(grid);
    const Rect marker{(object_column + 3) * map_cell_pixels, (object_row + 3) * map_cell_pixels,
                      (object_column + 4) * map_cell_pixels, (object_row + 4) * map_cell_pixels};
    int wrong = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const bool line = x % map_cell_pixels == map_cell_pixels - 1 || y % map_cell_pixels == map_cell_pixels - 1;
            // The current cell's marker stands over the grid.
            const uint8_t want = marker.contains(x, y) ? uint8_t{selected_colour}
                                 : line                ? grid_colour
                                                       : plain.pixel(x, y);
            if (gridded.pixel(x, y) != want && wrong++ == 0)
                ADD_FAILURE() << x << "," << y << ": " << int(gridded.pixel(x, y)) << " instead of " << int(want);
        }
    EXPECT_EQ(wrong, 0);
}

// A palette that holds each kind's own colour at a known entry: 100 + the kind.
Palette kinds_palette() {
    Palette p{};
    for (Rgb& c : p) c = Rgb{255, 0, 255};
    for (int k = 0; k <= static_cast<int>(LandKind::river); ++k)
        p[static_cast<size_t>(100 + k)] = land_kind_rgb(static_cast<LandKind>(k));
    return p;
}

LandKinds fixture_kinds() {
    LandKinds kinds;
    kinds.set(1, LandKind::clear);
    kinds.set(2, LandKind::water);
    kinds.set(3, LandKind::rock);
    kinds.set(0x0A, LandKind::ore);
    kinds.set(0x0B, LandKind::river);
    return kinds;
}

TEST(LandColours, EachCharacterTakesThePaletteEntryOfItsKind) {
    const LandColours colours(fixture_kinds(), kinds_palette());
    struct Case {
        uint8_t land_char;
        LandKind kind;
    };
    const Case cases[] = {
        {1, LandKind::clear},    {2, LandKind::water},   {3, LandKind::rock},       {0x0A, LandKind::ore},
        {0x0B, LandKind::river}, {0, LandKind::unknown}, {0xFF, LandKind::unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(colours.of(c.land_char), 100 + static_cast<int>(c.kind)) << int(c.land_char);
    // Every kind has a colour of its own.
    for (int a = 0; a <= static_cast<int>(LandKind::river); ++a)
        for (int b = a + 1; b <= static_cast<int>(LandKind::river); ++b) {
            const Rgb x = land_kind_rgb(static_cast<LandKind>(a)), y = land_kind_rgb(static_cast<LandKind>(b));
            EXPECT_FALSE(x.red == y.red && x.green == y.green && x.blue == y.blue) << a << " and " << b;
        }
}

TEST(LandView, FillsCellsOnTheMapWithTheirKindsColourAsTheMinimapDoes) {
    Fixture f;
    f.place(Objects{});
    // Land characters in stripes, so that neighbours differ.
    for (CellIndex c = 0; c < map_cells; ++c) {
        static const uint8_t chars[] = {1, 2, 3, 0x0A, 0x0B, 0x40};
        f.map.set_land_char_at(c, chars[(cell_column(c) + 2 * cell_row(c)) % 6]);
    }
    const LandColours colours(fixture_kinds(), kinds_palette());
    ViewLayers land;
    land.land = true;
    const Surface drawn = f.draw(land, colours);

    Minimap minimap(f.map, *f.sprites, &f.tiles);
    minimap.set_land_view(&colours);
    Surface mini(map_columns, map_rows);
    minimap.draw_into(mini, 0, 0);

    const Viewport view{};
    int compared = 0;
    for (int r = 0; r < view.rows; ++r)
        for (int c = 0; c < view.columns; ++c) {
            const CellIndex cell = view.at(f.map.view_origin()).cell_of(c, r);
            const Rect px{c * map_cell_pixels, r * map_cell_pixels, (c + 1) * map_cell_pixels,
                          (r + 1) * map_cell_pixels};
            SCOPED_TRACE(testing::Message() << "view cell " << c << "," << r);
            // Each cell's bottom-right pixel, away from the objects, which
            // reach at most two cells right and down from their own.
            const bool object_near =
                (c >= object_column && c <= object_column + 2 && r >= object_row && r <= object_row + 2) ||
                (r >= alone_row && r <= alone_row + 2);
            if (object_near) continue;
            const uint8_t corner = drawn.pixel(px.right - 1, px.bottom - 1);
            if (!f.map.in_bounds(cell)) {
                EXPECT_EQ(corner, offmap_colour);
                continue;
            }
            EXPECT_EQ(corner, colours.of(f.map.land_char_at(cell)));
            // The minimap outlines the view and the bounds; inside them its
            // cells are the view's.
            const bool outlined = c == 0 || r == 0 || c == view.columns - 1 || r == view.rows - 1 ||
                                  cell_column(cell) == 2 || cell_row(cell) == 2;
            if (!outlined) {
                EXPECT_EQ(mini.pixel(cell_column(cell), cell_row(cell)), corner);
                ++compared;
            }
        }
    EXPECT_GT(compared, 250);
    // The objects stand on the land view; the smudge, part of the ground, does not.
    EXPECT_TRUE(holds(drawn, structure_colour));
    EXPECT_TRUE(holds(drawn, terrain_colour));
    EXPECT_FALSE(holds(drawn, smudge_colour));
    EXPECT_FALSE(holds(drawn, tile_colour));

    // Switched off, the minimap shows the tiles again.
    minimap.set_land_view(nullptr);
    minimap.draw_into(mini, 0, 0);
    EXPECT_EQ(mini.pixel(60, 60), tile_colour);
}

TEST(ViewLayers, ARedrawOfChangedCellsDrawsAsTheWholeRedrawWithEveryLayerSetting) {
    struct Case {
        const char* name;
        ViewLayers layers;
    };
    ViewLayers grid, land_and_grid, objects_off;
    grid.grid = true;
    land_and_grid.land = land_and_grid.grid = true;
    objects_off.objects = objects_off.markers = false;
    const Case cases[] = {{"grid", grid}, {"land view and grid", land_and_grid}, {"objects off", objects_off}};
    const LandColours colours(fixture_kinds(), kinds_palette());
    for (const Case& c : cases) {
        Fixture f;
        f.place(Objects{});
        clear_surface(f.screen->buffer(), 99);
        MapView view(f.map, *f.sprites, &f.tiles, *f.screen);
        view.set_land_colours(colours);
        view.set_layers(c.layers);
        view.draw_map_view();
        // A building next to the others and the land under it change; only
        // the cells it covers are drawn.
        PlacementTemplate t;
        t.type = 0;
        const CellIndex changed = Fixture::cell(object_column + 1, object_row);
        f.map.place_structure(changed, t);
        f.map.set_land_char_at(changed, 2);
        view.draw_map_cells(CellRect{cell_column(changed), cell_row(changed), 2, 2});
        const Surface partial = f.view_pixels();
        view.draw_map_view();
        EXPECT_EQ(first_difference(partial, f.view_pixels()), "") << c.name;
    }
}

}  // namespace
