/*
 * Turns land kinds into palette indices once per kind, then spreads them over all 256 land
 * characters, so that a lookup while drawing is a single array read.
 */
#include "editor/view/land_colours.h"

#include "editor/graphics/built_in_tile.h"

namespace vorlex::view {

Rgb land_kind_rgb(LandKind kind) {
    switch (kind) {
        case LandKind::clear: return Rgb{80, 150, 50};
        case LandKind::road: return Rgb{150, 110, 60};
        case LandKind::water: return Rgb{30, 60, 190};
        case LandKind::rock: return Rgb{110, 110, 110};
        case LandKind::wall: return Rgb{210, 210, 210};
        case LandKind::ore: return Rgb{230, 190, 20};
        case LandKind::beach: return Rgb{235, 215, 150};
        case LandKind::rough: return Rgb{95, 80, 35};
        case LandKind::river: return Rgb{90, 160, 240};
        case LandKind::unknown: break;
    }
    return Rgb{0, 0, 0};
}

LandColours::LandColours(const LandKinds& kinds, const Palette& palette) {
    // Ten kinds: each is looked up in the palette once.
    constexpr int kind_count = static_cast<int>(LandKind::river) + 1;
    // Kind numbers index this array unchecked, so river has to stay the highest enumerator.
    std::array<uint8_t, kind_count> by_kind{};
    for (int k = 0; k < kind_count; ++k)
        by_kind[static_cast<size_t>(k)] = graphics::nearest_colour(palette, land_kind_rgb(static_cast<LandKind>(k)));
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int c = 0; c < 256; ++c)
        colours_[static_cast<size_t>(c)] = by_kind[static_cast<size_t>(kinds.of(static_cast<uint8_t>(c)))];
}

}  // namespace vorlex::view
