#include "editor/graphics/sprite_sets.h"

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "core/data_path.h"
#include "editor/graphics/built_in_sprite.h"
#include "editor/graphics/built_in_tile.h"
#include "editor/ui/gfx/bmp_file.h"

namespace vorlex::graphics {

using namespace vorlex::ui;

namespace {

// Surfaces are plain memory, so "no memory" is told by size: the editor's
// bitmaps are sprites and tiles, and one beyond 2048 x 2048 pixels is refused
// as one that would not fit rather than risk an allocation that fails.
constexpr long long max_bitmap_pixels = 2048LL * 2048;

constexpr const char* offmap_path = "./maptiles/offmap.bmp";

// "%02i": at least two digits, zero-padded.
std::string numbered(const char* folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%02i.bmp", number);
    return std::string(folder) + name;
}

ConsoleFailure missing_or_invalid_file(BmpError error, const std::string& name) {
    return ConsoleFailure({std::string("Graphics error: ") + bmp_error_text(error) + "\n",
                           "Failed loading bitmap " + name + "\n", no_support_line});
}

// The file of terrain type 0..34.
std::string terrain_sprite_path(int terrain_type) {
    // The "t" files are numbered by position, not by the number in the type
    // name (T05 is file 04); the box and ice files count from 00.
    if (terrain_type >= 0 && terrain_type <= 14) return numbered("./terrain/t/", terrain_type + 1);
    if (terrain_type >= 15 && terrain_type <= 19) return numbered("./terrain/tc/", terrain_type - 14);
    if (terrain_type == 20) return "./terrain/0.bmp";
    if (terrain_type >= 21 && terrain_type <= 29) return numbered("./terrain/boxes/", terrain_type - 21);
    if (terrain_type >= 30 && terrain_type <= 34) return numbered("./terrain/ice/", terrain_type - 30);
    return std::string();
}

struct LoadStep {
    std::string path;
    Surface* target;
    // For a file that may be missing: the name the built-in sprite shows
    // instead, and its size; nullptr for a file that must be there.
    const char* built_in_name = nullptr;
    int built_in_width = 0, built_in_height = 0;
};

// Files 00 .. count - 1 of a folder into consecutive members.
void add_numbered(std::vector<LoadStep>& steps, const char* folder, Surface* first, int count) {
    for (int i = 0; i < count; ++i) steps.push_back({numbered(folder, i), first + i});
}

// The names of the types past the required ones, as the scenario files
// spell them, in type order.
constexpr const char* late_vehicle_names[] = {"CTNK", "TTNK", "QTNK", "DTRK", "STNK"};
constexpr const char* late_infantry_names[] = {"SHOK", "MECH"};
constexpr const char* late_ship_names[] = {"MSUB", "CARR"};
static_assert(std::size(late_vehicle_names) == vehicle_sprite_count - required_vehicle_sprites);
static_assert(std::size(late_infantry_names) == infantry_sprite_count - required_infantry_sprites);
static_assert(std::size(late_ship_names) == ship_sprite_count - required_ship_sprites);

// A folder's files from first on, each of which may be missing.
template <size_t N>
void add_optional(std::vector<LoadStep>& steps, const char* folder, Surface* sprites, int first,
                  const char* const (&names)[N], int width, int height) {
    for (size_t i = 0; i < N; ++i) {
        const int type = first + static_cast<int>(i);
        steps.push_back({numbered(folder, type), sprites + type, names[i], width, height});
    }
}

// The bitmaps after the palette, in load order; the order decides which
// missing file is reported first.
std::vector<LoadStep> load_steps(SpriteSets& sets) {
    std::vector<LoadStep> steps;
    for (int type = 0; type < terrain_sprite_count; ++type)
        steps.push_back({terrain_sprite_path(type), &sets.terrain_sprites[type]});
    steps.push_back({"./misc/flag.bmp", &sets.waypoint_flag});
    add_numbered(steps, "./bldgs/", sets.structure_sprites.data(), structure_sprite_count);
    add_numbered(steps, "./units/", sets.vehicle_sprites.data(), required_vehicle_sprites);
    add_optional(steps, "./units/", sets.vehicle_sprites.data(), required_vehicle_sprites, late_vehicle_names,
                 built_in_mobile_size, built_in_mobile_size);
    add_numbered(steps, "./infantry/", sets.infantry_sprites.data(), required_infantry_sprites);
    add_optional(steps, "./infantry/", sets.infantry_sprites.data(), required_infantry_sprites, late_infantry_names,
                 built_in_infantry_width, built_in_infantry_height);
    steps.push_back({"./misc/selected.bmp", &sets.selected_marker});
    steps.push_back({"./misc/celltrig.bmp", &sets.cell_trigger_marker});
    steps.push_back({offmap_path, &sets.offmap_tile});
    add_numbered(steps, "./ships/", sets.ship_sprites.data(), required_ship_sprites);
    add_optional(steps, "./ships/", sets.ship_sprites.data(), required_ship_sprites, late_ship_names,
                 built_in_mobile_size, built_in_mobile_size);
    add_numbered(steps, "./base/", sets.base_sprites.data(), base_sprite_count);
    steps.push_back({"./misc/window.bmp", &sets.window_texture});
    steps.push_back({"./misc/up.bmp", &sets.arrow_up});
    steps.push_back({"./misc/down.bmp", &sets.arrow_down});
    add_numbered(steps, "./smudge/", sets.smudge_sprites.data(), smudge_sprite_count);
    add_numbered(steps, "./overlay/", sets.overlay_sprites.data(), overlay_sprite_count);
    return steps;
}

}  // namespace

ConsoleFailure load_bitmap(const Surface& screen, const std::string& name, Surface& out) {
    out = Surface();
    BmpInfo info;
    if (const BmpError error = bmp_query_file(name, info); error != BmpError::none)
        return missing_or_invalid_file(error, name);
    if (info.width <= 0 || info.height <= 0) return missing_or_invalid_file(BmpError::invalid, name);
    if (static_cast<long long>(info.width) * info.height > max_bitmap_pixels)
        return ConsoleFailure({"Not enough memory to load bitmap!\n", no_support_line});

    // The surface has the size the header promised; the pixels are then copied
    // in at (0, 0), so a file that changed in between cannot resize it.
    Surface surface(info.width, info.height);
    Surface file_pixels;
    if (const BmpError error = bmp_load_file(name, file_pixels); error != BmpError::none)
        return ConsoleFailure({std::string("\nGraphics error: ") + bmp_error_text(error) + "\n", no_support_line});
    blit(file_pixels, Rect{0, 0, file_pixels.width(), file_pixels.height()}, surface, 0, 0);

    // All files are drawn with the editor's palette: indices stay, colours follow the screen.
    Palette palette{};
    screen.get_palette(palette.data(), static_cast<int>(palette.size()), 0);
    surface.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
    surface.realize_palette(static_cast<int>(palette.size()), 0);
    out = std::move(surface);
    return ConsoleFailure{};
}

ConsoleFailure load_sprite_sets(Surface& display, Surface& offscreen, const TheaterChoice& theater, SpriteSets& sets,
                                const std::string& data_folder) {
    const std::string offmap = core::data_path(data_folder, offmap_path);
    if (const BmpError error = bmp_load_file(offmap, sets.offmap_bitmap); error != BmpError::none) {
        sets.offmap_bitmap = Surface();
        return missing_or_invalid_file(error, offmap);
    }
    const Rgb* editor_palette = sets.offmap_bitmap.palette().data();
    for (Surface* target : {&display, &offscreen}) {
        target->set_palette(editor_palette, editor_palette_entries, 0);
        target->realize_palette(editor_palette_entries, 0);
    }

    for (const LoadStep& step : load_steps(sets)) {
        const std::string path = core::data_path(data_folder, step.path);
        BmpInfo info;
        if (step.built_in_name && bmp_query_file(path, info) == BmpError::not_found) {
            *step.target = built_in_type_sprite(display, step.built_in_name, step.built_in_width, step.built_in_height);
            continue;
        }
        if (ConsoleFailure failure = load_bitmap(display, path, *step.target); failure.failed()) return failure;
    }

    if (!theater.known) {
        sets.fallback_tile_image = built_in_unknown_tile(display);
        return ConsoleFailure{};
    }
    return load_bitmap(display, core::data_path(data_folder, theater.unknown_tile_file), sets.fallback_tile_image);
}

}  // namespace vorlex::graphics
