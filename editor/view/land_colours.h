#pragma once
// The colour each land character is shown in by the land view, in the map
// view, the minimap and a picture of the map alike: its kind from
// [LandKinds] picks a fixed colour, found as the nearest entry of the
// display's palette. The one place where a land kind becomes a colour.
#include <array>
#include <cstdint>

#include "editor/scenario/land_kinds.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;

// The colour a kind stands for, before the palette is looked at; unknown
// (a character [LandKinds] does not name) is black.
Rgb land_kind_rgb(LandKind kind);

class LandColours {
public:
    // Every character in palette entry 0.
    LandColours() { colours_.fill(0); }
    // Each character in the entry of palette nearest to its kind's colour.
    LandColours(const LandKinds& kinds, const Palette& palette);

    uint8_t of(uint8_t land_char) const { return colours_[land_char]; }

private:
    std::array<uint8_t, 256> colours_;
};

}  // namespace vorlex::view
