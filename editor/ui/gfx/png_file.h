#pragma once
// Writing a surface as a PNG file, its palette applied.
#include <string>

#include "editor/ui/gfx/surface.h"

namespace vorlex::ui {

// Writes s as an 8-bit palette PNG with all 256 entries of its palette, so
// the file shows the colours and keeps the indices. Written beside path
// under a temporary name and renamed over it when complete. False with a
// reason on failure.
bool write_png_file(const Surface& s, const std::string& path, std::string& error);

}  // namespace vorlex::ui
