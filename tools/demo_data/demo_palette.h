#pragma once
// The editor's palette as the demo data set defines it, and the names of the
// indices the placeholder art is painted with. The editor reads entries
// 0..254 of it from the off-map tile; the UI colours sit at the indices the
// screen layout draws with.
#include <array>
#include <cstdint>

namespace demo_data {

struct PaletteColour {
    uint8_t red = 0, green = 0, blue = 0;
};

using DemoPalette = std::array<PaletteColour, 256>;

// The whole 256-entry palette.
const DemoPalette& demo_palette();

// A ramp of shades of one material, darkest first.
struct Ramp {
    uint8_t first;
    uint8_t count;
    // Shade k (clamped to the ramp), 0 = darkest.
    uint8_t operator[](int k) const {
        if (k < 0) k = 0;
        if (k >= count) k = count - 1;
        return static_cast<uint8_t>(first + k);
    }
    uint8_t darkest() const { return first; }
    uint8_t lightest() const { return static_cast<uint8_t>(first + count - 1); }
};

namespace colour {
// Fixed by the screen layout.
constexpr uint8_t transparent = 0;  // also black text and the dark window frame
constexpr uint8_t black = 0;
constexpr uint8_t near_black = 1;
constexpr uint8_t dark_grey = 2;
constexpr uint8_t highlight = 3;    // highlighted list row
constexpr uint8_t background = 14;  // screen background
constexpr uint8_t white = 15;       // light frame and light text
constexpr uint8_t heading = 103;    // window headings
constexpr uint8_t value_box = 139;  // value box background

// Window texture shades.
constexpr uint8_t slate = 136;
constexpr uint8_t slate_dark = 137;
constexpr uint8_t slate_light = 138;

// Signal colours for markers and effects.
constexpr uint8_t signal_green = 236;
constexpr uint8_t signal_red = 237;
constexpr uint8_t signal_magenta = 238;
constexpr uint8_t signal_cyan = 239;
constexpr uint8_t signal_yellow = 240;
constexpr uint8_t signal_orange = 241;
constexpr uint8_t signal_blue = 242;
constexpr uint8_t brick = 252;
constexpr uint8_t brick_dark = 253;
constexpr uint8_t unused_magenta = 255;  // never set by the editor
}  // namespace colour

namespace ramp {
constexpr Ramp grey{4, 10};
constexpr Ramp grass{16, 8};
constexpr Ramp foliage{24, 8};
constexpr Ramp sand{32, 8};
constexpr Ramp rock{40, 8};
constexpr Ramp dirt{48, 8};
constexpr Ramp water{56, 8};
constexpr Ramp snow{64, 8};
constexpr Ramp ice{72, 8};
constexpr Ramp floor_tile{80, 8};
constexpr Ramp wall{88, 8};
constexpr Ramp asphalt{96, 7};
constexpr Ramp ore{104, 8};
constexpr Ramp gem{112, 8};
constexpr Ramp house_red{120, 8};
constexpr Ramp house_blue{128, 8};
constexpr Ramp house_gold{140, 8};
constexpr Ramp house_green{148, 8};
constexpr Ramp house_orange{156, 8};
constexpr Ramp house_teal{164, 8};
constexpr Ramp house_purple{172, 8};
constexpr Ramp house_tan{180, 8};
constexpr Ramp fire{188, 8};
constexpr Ramp soot{196, 8};
constexpr Ramp wood{204, 8};
constexpr Ramp steel{212, 8};
constexpr Ramp concrete{220, 8};
constexpr Ramp roof{228, 8};
constexpr Ramp crop{244, 8};
}  // namespace ramp

}  // namespace demo_data
