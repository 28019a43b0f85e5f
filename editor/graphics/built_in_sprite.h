#pragma once
// The sprite drawn for an object type whose bitmap the data folder lacks
// (folders made before the type was known): made in code, so that such a
// folder still starts the editor and the object still shows on the map.
#include <string_view>

#include "editor/ui/gfx/surface.h"

namespace vorlex::graphics {

using namespace vorlex::ui;

// A width x height sprite: a magenta box with a black rim over all but the
// last row and column (which the map view never draws and stay see-through,
// index 0), the name in white capitals of 3 x 5 pixels, centred, broken
// into as many lines as the box needs; letters that do not fit are left
// out. Colours are the nearest of the screen's entries 1..254; the sprite
// carries the screen's palette as every loaded bitmap does. Sizes below
// 3 x 3 give a sprite of that size with nothing drawn.
Surface built_in_type_sprite(const Surface& screen, std::string_view name, int width, int height);

}  // namespace vorlex::graphics
