#pragma once
// The template tiles of one theater: for a template number and a tile number,
// the image the map view draws and the land character of the cell. Clear
// ground is decided here alone, so that the view, the picture, the minimap,
// the land characters and the checks cannot tell it apart differently.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/console_failure.h"
#include "core/layer_format.h"
#include "editor/graphics/template_file.h"
#include "editor/ini/ini_file.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

using namespace core;
using namespace vorlex::ini;
using namespace vorlex::ui;

// A mapping key as a template number: leading white space, an optional sign,
// an optional "0x" or "0X", then hexadecimal digits of either case up to the
// first other character, reduced to the low 16 bits. No digits gives 0.
uint16_t parse_template_key(std::string_view key);

// The game draws template numbers 0xFFFF (no template) and 0x00FF (what
// deleting in Tiles mode writes) as its first template, each cell taking the
// tile its place gives; so does the editor, where no entry maps them itself.
constexpr uint16_t clear_ground_template = 0;
constexpr bool is_clear_ground(uint16_t template_number) {
    return template_number == 0xFFFF || template_number == 0x00FF;
}
using core::clear_ground_tile;

// A template number and a tile number, as a cell holds or shows them.
struct TileRef {
    uint16_t template_number = 0;
    uint8_t tile_number = 0;
};

class TheaterTiles {
public:
    // Empty tiles: every lookup answers the fallback image or land character 0.
    explicit TheaterTiles(const Surface* fallback_image = nullptr) : fallback_image_(fallback_image) {}

    // Adds an entry after the others; lookups take the first entry of a number.
    void add(uint16_t template_number, TemplateFile file);

    // True when there are no entries (the mapping section was missing or empty).
    bool empty() const { return template_numbers_.empty(); }
    int entry_count() const { return static_cast<int>(template_numbers_.size()); }
    const std::vector<uint16_t>& template_numbers() const { return template_numbers_; }
    // Whether an entry maps the number.
    bool maps(uint16_t template_number) const { return find(template_number) != nullptr; }
    const std::vector<TemplateFile>& templates() const { return templates_; }
    const Surface& fallback_image() const;

    // The image for tile n of template t (t taken as 16 bits, n as a byte):
    // the fallback image when the template is unknown, n is not below its
    // tile count, or the template lacks tile n.
    const Surface& tile_image(int template_number, int tile_number) const;
    // What a cell at (column, row) shows for tile n of template t: clear
    // ground that no entry maps is template 0 with the place's tile,
    // anything else itself.
    // Inline: the view asks it for every cell of every redraw.
    TileRef shown_tile(int template_number, int tile_number, int column, int row) const {
        const uint16_t t = static_cast<uint16_t>(template_number);
        if (is_clear_ground(t) && !(t == 0xFFFF ? maps_no_template_ : maps_cleared_))
            return {clear_ground_template, clear_ground_tile(column, row)};
        return {t, static_cast<uint8_t>(tile_number)};
    }
    // tile_image of the tile a cell at (column, row) shows.
    const Surface& cell_image(int template_number, int tile_number, int column, int row) const;
    // The land character of tile n of template t, also of a tile the template
    // lacks; 0 when the template is unknown or n is not below its tile count.
    // Clear ground that no entry maps has template 0's tile 0's: this is asked
    // without a place, and clear ground's tiles share one character.
    uint8_t land_char(int template_number, int tile_number) const;

private:
    // The first entry of that number, or nullptr.
    const TemplateFile* find(int template_number) const;

    std::vector<uint16_t> template_numbers_;
    std::vector<TemplateFile> templates_;
    // The place in templates_ of the first entry of each number (-1: none),
    // so that a lookup for every cell of a map is no search.
    std::vector<int32_t> slot_of_;
    const Surface* fallback_image_ = nullptr;  // shared, not owned
    // Whether an entry maps 0xFFFF or 0x00FF itself, kept by add() so that
    // drawing a cell asks no search.
    bool maps_no_template_ = false, maps_cleared_ = false;
};

// Builds the tiles from the mapping section of config_ini: each key, in stored
// order, is a template number in hexadecimal, and the value of that key (the
// first entry with an equal key) is the template file to load. A missing or
// empty section gives empty tiles. A relative file name is taken in
// data_folder ("": the current directory). Stops at the first file that
// cannot be loaded and answers its failure lines.
ConsoleFailure build_theater_tiles(const IniFile& config_ini, const Surface& screen, std::string_view section,
                                   const Surface* fallback_image, TheaterTiles& out,
                                   const std::string& data_folder = std::string());

}  // namespace vorlex::graphics
