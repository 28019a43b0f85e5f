#pragma once
// The editor's bitmaps: the palette source, the sprites of every object kind
// indexed by type number, the markers and window pictures, and the image
// drawn for templates without a tile file. Loaded once at start-up.
#include <array>
#include <string>

#include "core/console_failure.h"
#include "editor/graphics/theater_choice.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

using namespace core;
using namespace vorlex::ui;

constexpr int terrain_sprite_count = 35;
// The file of terrain type 0..terrain_sprite_count - 1 in the data folder
// ("./terrain/t/01.bmp"), in the editor's order of terrain types.
std::string terrain_sprite_path(int terrain_type);
// The file of type number of a folder of numbered sprites: at least two
// digits, zero-padded ("./units/" and 3: "./units/03.bmp").
std::string numbered_sprite_path(const std::string& folder, int number);
constexpr int structure_sprite_count = 87;
constexpr int vehicle_sprite_count = 22;
constexpr int infantry_sprite_count = 26;
constexpr int ship_sprite_count = 7;
// The types below these numbers must have their files; those from them on
// (the game's second expansion) may lack them, as data folders made before
// they were known do, and are then drawn with a built-in sprite.
constexpr int required_vehicle_sprites = 17;
constexpr int required_infantry_sprites = 24;
constexpr int required_ship_sprites = 5;
// The built-in sprites' sizes, with the spare last row and column of every
// sprite: a vehicle's or ship's covers one cell, a soldier's his place in it.
constexpr int built_in_mobile_size = 25;
constexpr int built_in_infantry_width = 12, built_in_infantry_height = 16;
constexpr int base_sprite_count = 87;
constexpr int smudge_sprite_count = 12;
constexpr int overlay_sprite_count = 25;

// Palette entries the editor takes from its palette source; entry 255 keeps
// whatever the display had.
constexpr int editor_palette_entries = 255;

// Every surface carries the display's palette and keeps the pixel indices of
// its file. Kept in one place for the whole run: TheaterTiles points at
// fallback_tile_image, so a loaded SpriteSets must not move.
struct SpriteSets {
    // The palette source with its own palette: the theater's
    // "./palettes/<THEATER>.bmp" when there is one, else "./maptiles/offmap.bmp".
    Surface offmap_bitmap;
    // The theater whose art was loaded, in capitals ("" for none).
    std::string theater;
    SpriteAnchors anchors;  // where the moving objects' sprites sit
    std::array<Surface, terrain_sprite_count> terrain_sprites;
    std::array<Surface, structure_sprite_count> structure_sprites;
    std::array<Surface, vehicle_sprite_count> vehicle_sprites;
    std::array<Surface, infantry_sprite_count> infantry_sprites;
    std::array<Surface, ship_sprite_count> ship_sprites;
    std::array<Surface, base_sprite_count> base_sprites;  // by structure type
    std::array<Surface, smudge_sprite_count> smudge_sprites;
    std::array<Surface, overlay_sprite_count> overlay_sprites;  // by overlay layer value
    Surface waypoint_flag;
    Surface selected_marker;
    Surface cell_trigger_marker;
    Surface offmap_tile;  // drawn on cells outside the map bounds
    Surface window_texture;
    Surface arrow_up;
    Surface arrow_down;
    // From [UnknownTiles] of the configuration; for a theater it does not
    // know, the built-in unknown tile.
    Surface fallback_tile_image;
};

// Loads one BMP file into out: out gets the file's width and height and its
// pixel indices unchanged, then the palette of screen (a file with another
// palette is not remapped). On failure out is left empty and the answer holds
// the lines of the failure: the file missing or invalid, no memory for the
// surface, or pixels that cannot be loaded.
ConsoleFailure load_bitmap(const Surface& screen, const std::string& name, Surface& out);

// A data folder may hold art of its own for a theater: a palette as
// "palettes/<THEATER>.bmp" and variants of any bitmap under a folder of the
// theater's name in small letters, with the common layout ("snow/overlay/03.bmp").
// Each is taken when present, the common file otherwise.

// The folder of theater's variants, "snow/" for "SNOW"; "" for no name or
// one that is not a plain folder name (it would reach outside the data folder).
std::string theater_art_folder(const std::string& theater);

// Whether data_folder holds a palette or a variants folder for theater.
bool has_theater_art(const std::string& data_folder, const std::string& theater);

// Whether the sprites of theaters a and b are the same files: the same
// theater, or neither has art of its own.
bool same_theater_art(const std::string& data_folder, const std::string& a, const std::string& b);

// Sets the editor's palette on display and offscreen from the palette source
// of theater.name, then loads every bitmap into sets (each from the theater's
// variants when there), records the theater in sets, in the fixed order that decides which
// missing file is reported, and last the fallback tile image: the file that
// [UnknownTiles] names for a known theater, else the built-in unknown tile.
// A missing file of a type past the required ones is no failure: that type
// gets built_in_type_sprite with its name (an invalid file still fails).
// Paths are relative to data_folder ("": the current directory). Stops at
// the first failure; what was loaded before it stays in sets.
ConsoleFailure load_sprite_sets(Surface& display, Surface& offscreen, const TheaterChoice& theater, SpriteSets& sets,
                                const std::string& data_folder = std::string());

// As load_sprite_sets, but leaves the display alone: the bitmaps carry the
// palette of theater (the display's entry 255 kept), to be put on the display
// by apply_sprite_palette when the sets go into use.
ConsoleFailure load_sprite_sets_ahead(const Surface& display, const TheaterChoice& theater, SpriteSets& sets,
                                      const std::string& data_folder = std::string());

// Sets the editor's palette of sets on display and offscreen.
void apply_sprite_palette(const SpriteSets& sets, Surface& display, Surface& offscreen);

}  // namespace vorlex::graphics
