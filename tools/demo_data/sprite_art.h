#pragma once
// The placeholder art of the editor's own bitmaps: every sprite set, the
// markers, the window texture, the scroll arrows and the off-map tile, under
// the file names the editor loads them by.
#include <string>
#include <vector>

#include "tools/demo_data/image8.h"

namespace demo_data {

struct BitmapFile {
    std::string path;  // relative to the data set folder, e.g. "bldgs/05.bmp"
    Image8 image;
};

// Footprint of a structure type in cells (the sprite is 24 * cells + 1 pixels).
struct Footprint {
    int width = 1, height = 1;
};
Footprint structure_footprint(int structure_type);

// Pixel size of a sprite for a footprint: one extra row and column, since the
// map view never draws a sprite's last row and column.
inline int sprite_extent(int cells) { return 24 * cells + 1; }

// Every bitmap of the sprite sets, in the order the editor loads them (the
// off-map tile included, listed once).
std::vector<BitmapFile> sprite_bitmaps();

// The tile drawn on cells outside the map bounds (24 x 24).
Image8 offmap_tile();

}  // namespace demo_data
