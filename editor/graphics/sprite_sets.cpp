#include "editor/graphics/sprite_sets.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "core/ascii.h"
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
constexpr const char* theater_palette_folder = "./palettes/";

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// A theater name that is safe as one path component: letters, digits, '_'
// and '-', so that "../x" from a scenario file reaches nothing outside.
bool plain_name(const std::string& theater) {
    if (theater.empty()) return false;
    for (const char c : theater)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// The theater's own palette file; "" when the name cannot have one.
std::string theater_palette_path(const std::string& theater) {
    return plain_name(theater) ? theater_palette_folder + core::ascii_uppercase(theater) + ".bmp" : std::string();
}


ConsoleFailure missing_or_invalid_file(BmpError error, const std::string& name) {
    return ConsoleFailure({std::string("Graphics error: ") + bmp_error_text(error) + "\n",
                           "Failed loading bitmap " + name + "\n", no_support_line});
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
    for (int i = 0; i < count; ++i) steps.push_back({numbered_sprite_path(folder, i), first + i});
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
        steps.push_back({numbered_sprite_path(folder, type), sprites + type, names[i], width, height});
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

std::string terrain_sprite_path(int terrain_type) {
    // The "t" files are numbered by position, not by the number in the type
    // name (T05 is file 04); the box and ice files count from 00.
    if (terrain_type >= 0 && terrain_type <= 14) return numbered_sprite_path("./terrain/t/", terrain_type + 1);
    if (terrain_type >= 15 && terrain_type <= 19) return numbered_sprite_path("./terrain/tc/", terrain_type - 14);
    if (terrain_type == 20) return "./terrain/0.bmp";
    if (terrain_type >= 21 && terrain_type <= 29) return numbered_sprite_path("./terrain/boxes/", terrain_type - 21);
    if (terrain_type >= 30 && terrain_type <= 34) return numbered_sprite_path("./terrain/ice/", terrain_type - 30);
    return std::string();
}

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

std::string numbered_sprite_path(const std::string& folder, int number) {
    char name[32];
    std::snprintf(name, sizeof name, "%02i.bmp", number);
    return folder + name;
}

std::string theater_art_folder(const std::string& theater) {
    if (!plain_name(theater)) return std::string();
    std::string folder;
    for (const char c : theater) folder += core::ascii_lower(c);
    return folder + "/";
}

bool has_theater_art(const std::string& data_folder, const std::string& theater) {
    if (!plain_name(theater)) return false;
    return exists(core::data_path(data_folder, theater_palette_path(theater))) ||
           exists(core::data_path(data_folder, theater_art_folder(theater)));
}

bool same_theater_art(const std::string& data_folder, const std::string& a, const std::string& b) {
    if (core::ascii_uppercase(a) == core::ascii_uppercase(b)) return true;
    return !has_theater_art(data_folder, a) && !has_theater_art(data_folder, b);
}

namespace {

// The palette source of theater into sets.offmap_bitmap.
ConsoleFailure load_palette_source(const std::string& theater, SpriteSets& sets, const std::string& data_folder) {
    std::string path = core::data_path(data_folder, offmap_path);
    if (const std::string own = theater_palette_path(theater); !own.empty()) {
        const std::string own_path = core::data_path(data_folder, own);
        if (exists(own_path)) path = own_path;
    }
    if (const BmpError error = bmp_load_file(path, sets.offmap_bitmap); error != BmpError::none) {
        sets.offmap_bitmap = Surface();
        return missing_or_invalid_file(error, path);
    }
    return ConsoleFailure{};
}

// Every bitmap after the palette, each carrying the palette of screen.
ConsoleFailure load_bitmaps(const Surface& screen, const TheaterChoice& theater, SpriteSets& sets,
                            const std::string& data_folder) {
    const std::string variants = theater_art_folder(theater.name);
    for (const LoadStep& step : load_steps(sets)) {
        std::string path = core::data_path(data_folder, step.path);
        if (!variants.empty()) {
            std::string rest = step.path;
            if (rest.rfind("./", 0) == 0) rest.erase(0, 2);
            const std::string variant = core::data_path(data_folder, variants + rest);
            if (exists(variant)) path = variant;
        }
        BmpInfo info;
        if (step.built_in_name && bmp_query_file(path, info) == BmpError::not_found) {
            *step.target = built_in_type_sprite(screen, step.built_in_name, step.built_in_width, step.built_in_height);
            continue;
        }
        if (ConsoleFailure failure = load_bitmap(screen, path, *step.target); failure.failed()) return failure;
    }
    sets.theater = theater.name;
    sets.anchors = theater.anchors;

    if (!theater.known) {
        sets.fallback_tile_image = built_in_unknown_tile(screen);
        return ConsoleFailure{};
    }
    return load_bitmap(screen, core::data_path(data_folder, theater.unknown_tile_file), sets.fallback_tile_image);
}

}  // namespace

void apply_sprite_palette(const SpriteSets& sets, Surface& display, Surface& offscreen) {
    const Rgb* editor_palette = sets.offmap_bitmap.palette().data();
    for (Surface* target : {&display, &offscreen}) {
        target->set_palette(editor_palette, editor_palette_entries, 0);
        target->realize_palette(editor_palette_entries, 0);
    }
}

ConsoleFailure load_sprite_sets(Surface& display, Surface& offscreen, const TheaterChoice& theater, SpriteSets& sets,
                                const std::string& data_folder) {
    if (ConsoleFailure failure = load_palette_source(theater.name, sets, data_folder); failure.failed()) return failure;
    apply_sprite_palette(sets, display, offscreen);
    return load_bitmaps(display, theater, sets, data_folder);
}

ConsoleFailure load_sprite_sets_ahead(const Surface& display, const TheaterChoice& theater, SpriteSets& sets,
                                      const std::string& data_folder) {
    if (ConsoleFailure failure = load_palette_source(theater.name, sets, data_folder); failure.failed()) return failure;
    // A stand-in display with the palette the sets will be drawn in.
    Surface screen(1, 1);
    Palette palette{};
    display.get_palette(palette.data(), static_cast<int>(palette.size()), 0);
    screen.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
    Surface offscreen(1, 1);
    apply_sprite_palette(sets, screen, offscreen);
    return load_bitmaps(screen, theater, sets, data_folder);
}

}  // namespace vorlex::graphics
