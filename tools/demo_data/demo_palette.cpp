#include "tools/demo_data/demo_palette.h"

namespace demo_data {

namespace {

void put_ramp(DemoPalette& p, Ramp r, PaletteColour dark, PaletteColour light) {
    for (int k = 0; k < r.count; ++k) {
        const int den = r.count > 1 ? r.count - 1 : 1;
        auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * k / den); };
        p[r.first + k] = {mix(dark.red, light.red), mix(dark.green, light.green), mix(dark.blue, light.blue)};
    }
}

DemoPalette build() {
    DemoPalette p{};
    p[colour::black] = {0, 0, 0};
    p[colour::near_black] = {20, 20, 24};
    p[colour::dark_grey] = {44, 44, 52};
    // Bright yellow reads on the window texture and stands apart from white rows.
    p[colour::highlight] = {255, 232, 72};
    put_ramp(p, ramp::grey, {64, 64, 68}, {232, 232, 228});
    // A light warm grey: black button text and navy status text both read on it.
    p[colour::background] = {176, 172, 160};
    p[colour::white] = {252, 252, 252};

    put_ramp(p, ramp::grass, {30, 62, 20}, {124, 170, 66});
    put_ramp(p, ramp::foliage, {10, 36, 12}, {76, 136, 52});
    put_ramp(p, ramp::sand, {150, 120, 70}, {240, 224, 164});
    put_ramp(p, ramp::rock, {48, 42, 38}, {176, 166, 150});
    put_ramp(p, ramp::dirt, {62, 42, 24}, {176, 136, 84});
    put_ramp(p, ramp::water, {8, 26, 72}, {84, 156, 214});
    put_ramp(p, ramp::snow, {150, 160, 182}, {250, 252, 255});
    put_ramp(p, ramp::ice, {60, 112, 152}, {204, 242, 255});
    put_ramp(p, ramp::floor_tile, {70, 64, 56}, {194, 184, 164});
    put_ramp(p, ramp::wall, {30, 34, 46}, {134, 144, 164});
    put_ramp(p, ramp::asphalt, {38, 38, 42}, {124, 122, 116});
    // Light cyan: a heading colour that reads on the mid slate texture.
    p[colour::heading] = {150, 232, 255};
    put_ramp(p, ramp::ore, {92, 62, 10}, {255, 222, 84});
    put_ramp(p, ramp::gem, {42, 10, 72}, {204, 146, 255});
    put_ramp(p, ramp::house_red, {72, 0, 0}, {255, 112, 92});
    put_ramp(p, ramp::house_blue, {10, 22, 82}, {124, 174, 255});
    // The window texture: a mid slate on which both black labels and white
    // list rows keep a contrast of about 4.5 to 1.
    p[colour::slate] = {105, 118, 134};
    p[colour::slate_dark] = {97, 110, 126};
    p[colour::slate_light] = {113, 126, 142};
    // Dark navy: white value text on it, and it reads as text on the background.
    p[colour::value_box] = {28, 40, 88};
    put_ramp(p, ramp::house_gold, {82, 66, 0}, {255, 232, 96});
    put_ramp(p, ramp::house_green, {0, 52, 22}, {116, 222, 126});
    put_ramp(p, ramp::house_orange, {92, 38, 0}, {255, 172, 84});
    put_ramp(p, ramp::house_teal, {0, 52, 62}, {96, 212, 222});
    put_ramp(p, ramp::house_purple, {42, 10, 62}, {194, 124, 242});
    put_ramp(p, ramp::house_tan, {74, 56, 36}, {222, 196, 150});
    put_ramp(p, ramp::fire, {124, 12, 0}, {255, 242, 124});
    put_ramp(p, ramp::soot, {16, 14, 12}, {94, 84, 74});
    put_ramp(p, ramp::wood, {52, 32, 12}, {184, 134, 72});
    put_ramp(p, ramp::steel, {40, 48, 58}, {194, 204, 214});
    put_ramp(p, ramp::concrete, {72, 72, 68}, {214, 210, 200});
    put_ramp(p, ramp::roof, {62, 52, 46}, {164, 144, 124});
    p[colour::signal_green] = {64, 255, 96};
    p[colour::signal_red] = {255, 52, 52};
    p[colour::signal_magenta] = {255, 64, 222};
    p[colour::signal_cyan] = {64, 232, 255};
    p[colour::signal_yellow] = {255, 255, 64};
    p[colour::signal_orange] = {255, 142, 0};
    p[colour::signal_blue] = {64, 124, 255};
    p[243] = {255, 255, 255};
    put_ramp(p, ramp::crop, {102, 82, 22}, {232, 202, 92});
    p[colour::brick] = {190, 74, 50};
    p[colour::brick_dark] = {124, 42, 30};
    p[254] = {255, 200, 200};
    p[colour::unused_magenta] = {255, 0, 255};
    return p;
}

}  // namespace

const DemoPalette& demo_palette() {
    static const DemoPalette palette = build();
    return palette;
}

}  // namespace demo_data
