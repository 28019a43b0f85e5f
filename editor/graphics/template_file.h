#pragma once
// One of the game's template files ("RA TMP" files): a set of 24 x 24 tile
// images with an index table and a land character table. Strict: a file
// shorter than its header, tables or images claim is refused.
//
// Layout (little-endian, offsets from the start of the file):
//   0   4  the tile's size in pixels (24 x 24); not read
//   4   2  N, the number of tiles
//   6   2  not used
//   8   2  the template's width in cells, 10: its height (0 in files
//          that do not say)
//   12 20  not read
//   32  4  offset of the land character table, N bytes
//   36  4  offset of the index table, N bytes
//   40 + 576 * k  image k: 24 rows of 24 palette indices, top row first
// Index entry i is the image number of tile i, or 255 when the template
// lacks tile i.
#include <cstdint>
#include <string>
#include <vector>

#include "core/console_failure.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

using namespace core;
using namespace vorlex::ui;

constexpr int tile_size = 24;
constexpr uint8_t absent_tile = 255;

// Why a template file was refused; every reason reads to the user as a file
// that cannot be opened.
enum class TemplateError {
    none,
    cannot_open,
    short_header,         // fewer than 40 bytes
    land_table_outside,   // the land character table runs past the end
    index_table_outside,  // the index table runs past the end
    image_outside,        // a tile names an image that runs past the end
};

struct TemplateFile {
    int tile_count = 0;                    // N, 0..65535
    int cells_wide = 0, cells_high = 0;    // the template's size in cells, 0 when unsaid
    std::vector<uint8_t> index_table;      // N entries
    std::vector<uint8_t> land_char_table;  // N entries
    // By image number; only the images some tile names are made, the others
    // stay empty. Tiles naming the same image share its surface.
    std::vector<Surface> images;
    const Surface* fallback_image = nullptr;  // shared, not owned
    std::string path;                         // as the mapping section named it; empty when not read from a file

    // The image of tile n (0 <= n < N): its own, or the fallback image when
    // the template lacks it.
    const Surface& tile_image(int n) const;
};

// Parses the bytes of a template file into out. Tile images carry the palette
// of screen. On failure out is left empty and the reason is answered.
TemplateError read_template_file(const std::vector<uint8_t>& bytes, const Surface& screen,
                                 const Surface* fallback_image, TemplateFile& out);

// Reads and parses the file at path. On failure answers the lines
// "Unable to open file PATH to read in RA TMP file" and the no-support line.
ConsoleFailure load_template_file(const std::string& path, const Surface& screen, const Surface* fallback_image,
                                  TemplateFile& out);

}  // namespace vorlex::graphics
