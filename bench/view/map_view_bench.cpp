// One frame of the map view: draw_map_view followed by present_map_view.
#include <benchmark/benchmark.h>

#include <memory>

#include "editor/ui/platform/platform_backends.h"
#include "editor/view/map_view.h"

using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

// A sprite of the demo's kind: an opaque body with a transparent margin and
// a few transparent holes, plus the spare last row and column.
Surface sprite(int cells_wide, int cells_high, uint8_t colour) {
    Surface s(24 * cells_wide + 1, 24 * cells_high + 1);
    fill_rect(s, Rect{2, 3, s.width() - 3, s.height() - 2}, colour);
    for (int y = 6; y < s.height() - 6; y += 7) fill_rect(s, Rect{6, y, 9, y + 2}, 0);
    return s;
}

// Small sprites (soldiers, the flag) are opaque inside a one-pixel margin.
Surface filled_sprite(int width, int height, uint8_t colour) {
    Surface s(width, height);
    fill_rect(s, Rect{1, 1, width - 2, height - 2}, colour);
    return s;
}

Surface tile(uint8_t colour) {
    Surface s(24, 24);
    clear_surface(s, colour);
    for (int i = 0; i < 24; ++i) s.set_pixel(i, (i * 7) % 24, static_cast<uint8_t>(colour + 1));
    return s;
}

// Roughly the number of templates a theater maps, numbered upwards; clear
// ground has the highest number and so the last entry, as in the game's
// numbering, water one of the first.
constexpr int template_entries = 216;
constexpr uint16_t clear_template = 255;
constexpr uint16_t water_template = 1;

// bare: terrain tiles only, the cost every frame has. busy: a base, its
// units and the land around it, at the demo's sprite sizes and about twice
// as full as the demo's fullest view. crowded: something of most kinds on a
// third to a half of the cells. everything: every kind on every cell, five
// soldiers each; more than any map holds.
enum class Load { bare, busy, crowded, everything };

struct Frame {
    std::unique_ptr<Screen> screen;
    ScenarioMap map;
    std::unique_ptr<SpriteSets> sprites = std::make_unique<SpriteSets>();
    TheaterTiles tiles{&sprites->fallback_tile_image};

    explicit Frame(Load load) {
        ConsoleFailure failure;
        screen = Screen::create(open_headless_platform({}, ""), failure);
        SpriteSets& s = *sprites;
        s.offmap_tile = tile(10);
        s.fallback_tile_image = tile(12);
        // Sizes as in the demo set: buildings of 1 x 1 to 3 x 3 cells, trees
        // of 1 x 2, ships of 2 x 1, small soldiers and flags.
        for (int t = 0; t < terrain_sprite_count; ++t) s.terrain_sprites[t] = sprite(1 + t % 2, 2, 40);
        for (int t = 0; t < structure_sprite_count; ++t) {
            static const int cells[4] = {2, 3, 1, 2};
            s.structure_sprites[t] = sprite(cells[t % 4], cells[t % 4], 50);
            s.base_sprites[t] = sprite(cells[t % 4], cells[t % 4], 60);
        }
        for (Surface& b : s.vehicle_sprites) b = sprite(1, 1, 70);
        for (Surface& b : s.infantry_sprites) b = filled_sprite(12, 16, 80);
        for (Surface& b : s.ship_sprites) b = sprite(2, 1, 90);
        for (Surface& b : s.smudge_sprites) b = sprite(1, 1, 100);
        for (Surface& b : s.overlay_sprites) b = sprite(1, 1, 110);
        s.waypoint_flag = filled_sprite(14, 19, 120);
        s.cell_trigger_marker = tile(130);
        s.selected_marker = tile(140);
        fill_rect(s.cell_trigger_marker, Rect{3, 3, 21, 21}, 0);
        fill_rect(s.selected_marker, Rect{2, 2, 22, 22}, 0);

        for (int t = 0; t < template_entries; ++t) {
            TemplateFile file;
            file.tile_count = 16;
            for (int i = 0; i < 16; ++i) {
                file.index_table.push_back(static_cast<uint8_t>(i));
                file.land_char_table.push_back(1);
                file.images.push_back(tile(static_cast<uint8_t>(150 + i)));
            }
            file.fallback_image = &s.fallback_tile_image;
            tiles.add(t == template_entries - 1 ? clear_template : static_cast<uint16_t>(t), std::move(file));
        }

        map.set_x("1");
        map.set_y("1");
        map.set_width("126");
        map.set_height("126");
        map.set_view_origin(41, 41);  // origin (40, 40), inside the bounds
        const CellIndex origin = map.view_origin();
        map.set_current_cell(origin + 5 * map_columns + 7);
        for (int r = 0; r < view_rows; ++r)
            for (int c = 0; c < view_columns; ++c) fill_cell(load, origin + r * map_columns + c, r, c);
    }

    void fill_cell(Load load, CellIndex cell, int r, int c) {
        const int n = r * view_columns + c;
        // Mostly clear ground and water, the rest spread over the mapping
        // list, its last entries included.
        const int kind = n % 20;
        const uint16_t number = kind < 12   ? clear_template
                                : kind < 17 ? water_template
                                            : static_cast<uint16_t>((n * 37) % (template_entries - 1));
        map.set_template_at(cell, number, static_cast<uint8_t>(c % 4 + 4 * (r % 4)));

        if (load == Load::bare) return;
        PlacementTemplate t;
        t.type = n % 5;
        t.trigger = 1;
        const bool all = load == Load::everything;
        const bool crowded = load == Load::crowded;
        const bool building_spot = r % 3 == 0 && c % 3 == 0 && (r / 3 + c / 3) % 2 == 0;
        if (all || (crowded ? n % 3 == 0 : n % 4 == 0)) map.set_overlay_at(cell, static_cast<uint8_t>(n % 25));
        if (all || (crowded ? n % 4 == 1 : n % 25 == 3)) map.place_smudge(cell, t);
        if (all || (crowded ? n % 8 == 3 : n % 50 == 7)) map.place_cell_trigger(cell, t);
        if (all || (crowded ? n % 8 == 5 : n % 60 == 11)) map.place_base(cell, t);
        if (all || (crowded ? r % 2 == 0 && c % 2 == 0 : building_spot)) map.place_structure(cell, t);
        if (all || (crowded ? n % 16 == 7 : n % 80 == 17)) map.set_waypoint(cell, n % 100);
        if (all || (crowded ? n % 2 == 1 : n % 12 == 5)) map.place_vehicle(cell, t);
        if (all || (crowded ? n % 12 == 9 : n % 80 == 41)) map.place_ship(cell, t);
        for (int sub = 0; sub < infantry_sub_positions; ++sub)
            if (all || (crowded ? n % 4 == 2 : n % 25 == 13 && sub < 3)) map.place_infantry(cell, sub, t);
        if (all || (crowded ? n % 4 == 3 : n % 12 == 10)) map.set_terrain(cell, n % terrain_sprite_count);
    }
};

// The view's settings a frame is drawn with: as it starts, with the grid,
// or as the land view (its colours found from a palette of grey steps).
enum class Shown { normal, grid, land };

void run(benchmark::State& state, Load load, Shown shown = Shown::normal) {
    Frame frame(load);
    MapView view(frame.map, *frame.sprites, &frame.tiles, *frame.screen);
    ViewLayers layers;
    layers.grid = shown == Shown::grid;
    layers.land = shown == Shown::land;
    if (shown == Shown::land) {
        Palette palette{};
        for (int i = 0; i < 256; ++i)
            palette[static_cast<size_t>(i)] =
                Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i)};
        LandKinds kinds;
        kinds.set(1, LandKind::clear);
        view.set_land_colours(LandColours(kinds, palette));
    }
    view.set_layers(layers);
    for (auto _ : state) {
        view.draw_map_view();
        view.present_map_view();
        benchmark::DoNotOptimize(frame.screen->display().row(0));
        benchmark::ClobberMemory();
    }
}

void BM_MapViewFrameBare(benchmark::State& state) { run(state, Load::bare); }
void BM_MapViewFrameBusy(benchmark::State& state) { run(state, Load::busy); }
void BM_MapViewFrameCrowded(benchmark::State& state) { run(state, Load::crowded); }
void BM_MapViewFrameEverything(benchmark::State& state) { run(state, Load::everything); }
void BM_MapViewFrameBareGrid(benchmark::State& state) { run(state, Load::bare, Shown::grid); }
void BM_MapViewFrameBusyGrid(benchmark::State& state) { run(state, Load::busy, Shown::grid); }
void BM_MapViewFrameEverythingGrid(benchmark::State& state) { run(state, Load::everything, Shown::grid); }
void BM_MapViewFrameBusyLand(benchmark::State& state) { run(state, Load::busy, Shown::land); }

BENCHMARK(BM_MapViewFrameBare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameBusy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameCrowded)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameEverything)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameBareGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameBusyGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameEverythingGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrameBusyLand)->Unit(benchmark::kMicrosecond);

}  // namespace
