#pragma once
// The tile drawn for the terrain of a theater that vorlex.ini does not know:
// made in code, so that such a scenario opens with no file of its own.
#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

using namespace vorlex::ui;

// A 24 x 24 tile of magenta and black stripes behind a white question mark,
// each colour the nearest of the screen's palette entries 1..254, carrying
// the screen's palette as every loaded bitmap does.
Surface built_in_unknown_tile(const Surface& screen);

// The entry of palette closest to want, among entries 1..254.
uint8_t nearest_colour(const Palette& palette, Rgb want);

}  // namespace vorlex::graphics
