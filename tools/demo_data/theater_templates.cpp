/*
 * Paints the tile templates of three theaters pixel by pixel from hashes and wrapping noise, so
 * each run gives the same pictures, and packs a template into the bytes of a template file.
 * theater_designs chooses the colour ramps, then the outdoor and interior builders pair each
 * template with a function from pixel position to palette index, which make_tile runs over a tile.
 * Tile order carries meaning: shore, road and wall tiles are indexed by a bit mask, so an absent
 * tile keeps its slot and encode_template_file marks it as having no image.
 */
#include "tools/demo_data/theater_templates.h"

#include <cmath>
#include <functional>

#include "tools/demo_data/demo_palette.h"

namespace demo_data {

namespace {

constexpr int tile = 24;
constexpr double pi = 3.14159265358979;

// Unsigned arithmetic wraps by definition, so overflow here is part of the mixing. A new pattern
// needs its own seed, or its speckles fall on the same pixels as another's.
uint32_t hash3(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Both 0 and 1 can occur, so code that scales and truncates the result must allow for the top
// value.
double unit_hash(int x, int y, int seed) { return (hash3(x, y, seed) & 0xFFFF) / 65535.0; }

// Value noise whose lattice wraps every `period` pixels, so a block of tiles
// repeats without seams.
double value_noise(int x, int y, int cell, int period, int seed) {
    // cell must divide period, or the last lattice column is cut short and a seam shows. With
    // period 96 and cell 8, n is 12, and the right-hand neighbour of column 11 wraps to column 0.
    const int n = period / cell;
    const int gx = x / cell, gy = y / cell;
    const double fx = (x % cell + 0.5) / cell, fy = (y % cell + 0.5) / cell;
    auto at = [&](int i, int j) { return unit_hash(((i % n) + n) % n, ((j % n) + n) % n, seed); };
    // Smoothing the fractions flattens the slope at the lattice points, which would otherwise show
    // as creases.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = at(gx, gy) + (at(gx + 1, gy) - at(gx, gy)) * sx;
    const double bottom = at(gx, gy + 1) + (at(gx + 1, gy + 1) - at(gx, gy + 1)) * sx;
    return top + (bottom - top) * sy;
}

// The materials a theater paints its outdoor templates with.
struct Materials {
    Ramp ground, tuft, water, beach, road, rock;
    // Goes beyond a change of ramps: it also selects other shades, replaces the road's dashes with
    // ruts and lays snow on rock.
    bool snowy;
};

uint8_t ground_pixel(const Materials& m, int x, int y, int period) {
    const double v = 0.65 * value_noise(x, y, 8, period, 11) + 0.35 * value_noise(x, y, 3, period, 12);
    // The weights add up to 1, so shade runs from 2 to 5, and reaches 6 only if v is exactly 1; v
    // = 0.6 gives 2 + 2 = 4.
    int shade = 2 + static_cast<int>(v * 4.0);
    const uint32_t h = hash3(x % period, y % period, 13) % 97;
    if (h == 0) return m.tuft[m.snowy ? 2 : 6];
    if (h < 3) return m.tuft[m.snowy ? 4 : 3];
    return m.ground[shade];
}

uint8_t water_pixel(const Materials& m, int x, int y, int period) {
    // The wave repeats every 24 pixels across and 48 down, so it joins up in a block of 48 pixels
    // just as the noise does.
    const double wave = std::sin(2 * pi * (x / 24.0 + y / 48.0)) * 0.5 + 0.5;
    const double v = 0.55 * value_noise(x, y, 6, period, 21) + 0.45 * wave;
    if (hash3(x % period, y % period, 22) % 61 == 0) return m.water[6];
    return m.water[1 + static_cast<int>(v * 3.0)];
}

// Calls pixel with tile coordinates from 0 to 23 and leaves present at its default; a caller that
// wants a tile missing must change it afterwards.
TemplateTile make_tile(uint8_t land_char, const std::function<uint8_t(int, int)>& pixel) {
    TemplateTile t;
    t.land_char = land_char;
    t.image = Image8(tile, tile);
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) t.image.set(x, y, pixel(x, y));
    return t;
}

// A template drawn as one picture of width x height cells, cut into tiles.
TemplateDesign block_template(uint16_t number, std::string path, int w, int h, uint8_t land_char,
                              const std::function<uint8_t(int, int)>& pixel) {
    TemplateDesign d{number, std::move(path), w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        // Tiles run row by row: in a block 3 cells wide, i = 4 gives ox = 24 and oy = 24. Passing
        // picture coordinates lets noise, stones and ridges continue across tile borders.
        const int ox = (i % w) * tile, oy = (i / w) * tile;
        d.tiles.push_back(make_tile(land_char, [&](int x, int y) { return pixel(ox + x, oy + y); }));
    }
    return d;
}

TemplateDesign shore_template(const Materials& m, std::string path) {
    TemplateDesign d{tmpl::shore, std::move(path), 4, 4, {}};
    for (int mask = 0; mask < 16; ++mask) {
        const int corners = ((mask & shore_nw) ? 1 : 0) + ((mask & shore_ne) ? 1 : 0) + ((mask & shore_se) ? 1 : 0) +
                            ((mask & shore_sw) ? 1 : 0);
        const uint8_t lc = corners >= 3 ? land::water : corners == 0 ? land::clear : land::beach;
        TemplateTile t = make_tile(lc, [&](int x, int y) {
            const double u = (x + 0.5) / tile, v = (y + 0.5) / tile;
            const double nw = (mask & shore_nw) ? 1 : 0, ne = (mask & shore_ne) ? 1 : 0;
            const double se = (mask & shore_se) ? 1 : 0, sw = (mask & shore_sw) ? 1 : 0;
            // Blends the four corners, each 1 for water or 0 for land. Near an edge only that
            // edge's two corners count, so tiles that share them meet at the same coast line. With
            // only nw set, w is about 0.96 at pixel (0, 0) and about 0.25 in the middle.
            double w = nw * (1 - u) * (1 - v) + ne * u * (1 - v) + se * u * v + sw * (1 - u) * v;
            // A wobble that vanishes on the cell's edges keeps neighbours joined.
            w += 0.08 * std::sin(pi * u) * std::sin(pi * v) * std::sin(2 * pi * (u + 2 * v));
            // The bands go from water to land, so these tests must stay in falling order.
            if (w > 0.56) return w > 0.7 ? water_pixel(m, x, y, 48) : m.water[5];
            if (w > 0.53) return m.snowy ? m.beach[7] : m.water[7];
            // w lies between 0.40 and 0.53 here, which gives indices 3 to 6: w = 0.45 makes 0.11 *
            // 25 = 2.75, hence beach[5].
            if (w > 0.40) return m.beach[3 + static_cast<int>((0.56 - w) * 25) % 4];
            return ground_pixel(m, x, y, 96);
        });
        // The two diagonal cases have no tile of their own: the map shows them
        // with the fallback image.
        if (mask == (shore_nw | shore_se) || mask == (shore_ne | shore_sw)) {
            // The tile is still pushed, with its land character kept, so that later masks stay at
            // their own index.
            t.present = false;
            t.image = Image8();
        }
        d.tiles.push_back(std::move(t));
    }
    return d;
}

// Measures from 11.5, the point between the two middle pixels, so half = 7 covers pixels 5 to 18.
// With no links the centre square shrinks to a disc, an isolated patch of road.
bool on_road(int mask, int x, int y, int half) {
    const double cx = x - 11.5, cy = y - 11.5;
    if (std::fabs(cx) <= half && std::fabs(cy) <= half) return mask != 0 || cx * cx + cy * cy <= half * half;
    if ((mask & link_n) && std::fabs(cx) <= half && cy < 0) return true;
    if ((mask & link_s) && std::fabs(cx) <= half && cy > 0) return true;
    if ((mask & link_w) && std::fabs(cy) <= half && cx < 0) return true;
    if ((mask & link_e) && std::fabs(cy) <= half && cx > 0) return true;
    return false;
}

TemplateDesign road_template(const Materials& m, std::string path) {
    TemplateDesign d{tmpl::road, std::move(path), 4, 4, {}};
    for (int mask = 0; mask < 16; ++mask)
        d.tiles.push_back(make_tile(land::road, [&](int x, int y) -> uint8_t {
            if (!on_road(mask, x, y, 7)) return ground_pixel(m, x, y, 96);
            // Road at 7 but not at 6 is a border one pixel wide. Linked arms reach the tile's edge
            // in both tests, so no border crosses a join.
            if (!on_road(mask, x, y, 6)) return m.road[1];
            const bool vertical = (mask & (link_n | link_s)) != 0, horizontal = (mask & (link_e | link_w)) != 0;
            if (m.snowy) {  // two wheel ruts in packed snow
                if ((vertical && (x == 8 || x == 15)) || (horizontal && (y == 8 || y == 15))) return m.road[4];
                return m.road[6 + static_cast<int>(hash3(x, y, 31) % 2)];
            }
            // A dashed centre line along the straight runs.
            if (vertical && !horizontal && (x == 11 || x == 12) && (y / 4) % 2 == 0) return colour::signal_yellow;
            // The dashes repeat every 8 pixels, which divides 24, so they carry on into the next
            // tile. Bends and crossings fail both tests and get no line.
            if (horizontal && !vertical && (y == 11 || y == 12) && (x / 4) % 2 == 0) return colour::signal_yellow;
            return m.road[3 + static_cast<int>(hash3(x, y, 32) % 3 == 0)];
        }));
    return d;
}

// Returns 0 where there is neither stone nor shadow, so the caller can paint its own ground. The
// lowest k that hits wins, so earlier stones cover later ones. w and h must exceed 8, because w -
// 8 and h - 8 are divisors.
uint8_t stone_pixel(const Materials& m, int x, int y, int w, int h, int seed, int count) {
    for (int k = 0; k < count; ++k) {
        const int cx = 4 + static_cast<int>(hash3(k, seed, 41) % (w - 8));
        const int cy = 4 + static_cast<int>(hash3(k, seed, 42) % (h - 8));
        const int r = 2 + static_cast<int>(hash3(k, seed, 43) % 3);
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy <= r * r) return (dx + dy < 0) ? m.rock[6] : m.rock[3];
        if ((dx - 1) * (dx - 1) + (dy - 1) * (dy - 1) <= r * r) return m.rock[1];
    }
    return 0;
}

// A rock mass inside the shape given by inside(x, y) in [0, 1] (1 = core):
// lit top, a dark cliff face at its lower edge, cracks.
uint8_t cliff_pixel(const Materials& m, double core, int x, int y, double below) {
    if (core <= 0) return ground_pixel(m, x, y, 96);
    // below is the core value a few pixels further down; if that is already outside while this
    // pixel is inside, the pixel belongs to the lower rim.
    if (below <= 0) return m.rock[1];  // the face just above open ground
    const double v = value_noise(x, y, 4, 96, 52);
    // Snow lies in patches on the flatter top of the rock.
    if (m.snowy && core > 0.45 && v < 0.45) return m.ground[5 + static_cast<int>(hash3(x, y, 51) % 3)];
    if (v > 0.8) return m.rock[1];
    // v is at most 0.8 by now and core at most 1, so the index stays within 2 to 6; 0.5 for both
    // gives rock[4].
    return m.rock[2 + static_cast<int>(core * 3 + v * 2)];
}

std::vector<TemplateDesign> outdoor_templates(const Materials& m, const std::string& dir) {
    std::vector<TemplateDesign> out;
    out.push_back(block_template(tmpl::clear, dir + "/clear1.tem", 4, 4, land::clear,
                                 [&](int x, int y) { return ground_pixel(m, x, y, 96); }));
    out.push_back(block_template(tmpl::water, dir + "/water1.tem", 2, 2, land::water,
                                 [&](int x, int y) { return water_pixel(m, x, y, 48); }));
    out.push_back(shore_template(m, dir + "/shore1.tem"));
    out.push_back(road_template(m, dir + "/road1.tem"));
    out.push_back(block_template(tmpl::rough, dir + "/rough1.tem", 2, 2, land::rough, [&](int x, int y) {
        if (uint8_t s = stone_pixel(m, x, y, 48, 48, 7, 14)) return s;
        if (value_noise(x, y, 6, 48, 44) > 0.62) return m.snowy ? ramp::rock[4] : ramp::dirt[3];
        return ground_pixel(m, x, y, 96);
    }));
    // A ridge running from the top left to the bottom right: the bottom-left
    // cell holds no rock, so the template has no tile there.
    auto ridge_core = [](double x, double y, double x0, double y0, double x1, double y1, double width) {
        const double dx = x1 - x0, dy = y1 - y0;
        double t = ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy);
        // Clamping measures from the nearer end point beyond the segment, which rounds the ridge's
        // ends. For the cliff, (4, 12) lies 10 pixels from the end (14, 12), so its core is 1 - 10
        // / 13, about 0.23.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const double px = x0 + t * dx - x, py = y0 + t * dy - y;
        return 1.0 - std::sqrt(px * px + py * py) / width;
    };
    TemplateDesign cliff = block_template(tmpl::cliff, dir + "/cliff1.tem", 3, 2, land::rock, [&](int x, int y) {
        const double c = ridge_core(x, y, 14, 12, 60, 32, 13);
        return cliff_pixel(m, c, x, y, ridge_core(x, y + 3, 14, 12, 60, 32, 13));
    });
    // Overwriting the slot, not erasing it, keeps the numbers of the tiles after it.
    cliff.tiles[cliff_absent_tile] = TemplateTile{false, land::clear, Image8()};
    out.push_back(std::move(cliff));
    out.push_back(block_template(tmpl::ridge, dir + "/cliff2.tem", 2, 3, land::rock, [&](int x, int y) {
        const double c = ridge_core(x, y, 26, 10, 20, 60, 14);
        return cliff_pixel(m, c, x, y, ridge_core(x, y + 3, 26, 10, 20, 60, 14));
    }));
    out.push_back(block_template(tmpl::boulder, dir + "/boulder1.tem", 1, 1, land::rock, [&](int x, int y) {
        const double dx = (x - 11.5) / 9.5, dy = (y - 12.5) / 8.0;
        const double c = 1 - std::sqrt(dx * dx + dy * dy);
        const double dyb = (y + 2 - 12.5) / 8.0;
        return cliff_pixel(m, c, x, y, 1 - std::sqrt(dx * dx + dyb * dyb));
    }));
    return out;
}

std::vector<TemplateDesign> interior_templates(const std::string& dir) {
    std::vector<TemplateDesign> out;
    out.push_back(block_template(tmpl::floor, dir + "/floor1.tem", 4, 4, land::floor, [](int x, int y) -> uint8_t {
        if (x % 12 == 0 || y % 12 == 0) return ramp::floor_tile[1];
        if (x % 12 == 1 || y % 12 == 1) return ramp::floor_tile[5];
        const double v = value_noise(x, y, 4, 96, 61);
        // Every second floor panel gets 0.6 added, which moves part of its pixels up one shade: v
        // = 0.8 gives index 4 on one panel and 5 on the next.
        return ramp::floor_tile[3 + static_cast<int>(v * 2.0 + ((x / 12 + y / 12) % 2) * 0.6)];
    }));
    out.push_back(block_template(tmpl::grate, dir + "/grate1.tem", 2, 2, land::floor, [](int x, int y) -> uint8_t {
        if (x < 2 || y < 2 || x >= 46 || y >= 46) return ramp::steel[2];
        if (x % 4 == 0 || y % 4 == 0) return ramp::steel[4 + (x + y) % 2];
        return ramp::soot[0];
    }));
    TemplateDesign wall{tmpl::wall, dir + "/wall1.tem", 4, 4, {}};
    for (int mask = 0; mask < 16; ++mask)
        wall.tiles.push_back(make_tile(land::wall, [&](int x, int y) -> uint8_t {
            // The top of the wall, and a brick face where no wall continues south.
            const int face = (mask & link_s) ? 24 : 17;
            if (y >= face) {
                if (y == face) return ramp::wall[1];
                return ((y - face) % 3 == 0 || (x + ((y - face) / 3) * 4) % 8 == 0) ? ramp::wall[1] : ramp::wall[3];
            }
            if (!(mask & link_n) && y == 0) return ramp::wall[7];
            if (!(mask & link_w) && x == 0) return ramp::wall[7];
            if (!(mask & link_e) && x == 23) return ramp::wall[2];
            const double v = value_noise(x, y, 3, 24, 62);
            return ramp::wall[4 + static_cast<int>(v * 2.0)];
        }));
    out.push_back(std::move(wall));
    out.push_back(block_template(tmpl::dark, dir + "/dark1.tem", 1, 1, land::rock, [](int x, int y) -> uint8_t {
        return hash3(x, y, 63) % 9 == 0 ? colour::dark_grey : colour::near_black;
    }));
    out.push_back(block_template(tmpl::carpet, dir + "/carpet1.tem", 2, 2, land::floor, [](int x, int y) -> uint8_t {
        if (x < 2 || y < 2 || x >= 46 || y >= 46) return ramp::floor_tile[2];
        if (x < 5 || y < 5 || x >= 43 || y >= 43) return ramp::house_gold[5];
        // x - y can be negative, and % would then give a negative remainder that passes the < 2
        // test. Adding 48, a multiple of 8, prevents that without shifting the pattern.
        return ((x + y) % 8 < 2 || (x - y + 48) % 8 < 2) ? ramp::house_red[3] : ramp::house_red[2];
    }));
    TemplateDesign machine =
        block_template(tmpl::machine, dir + "/machine1.tem", 2, 2, land::rock, [](int x, int y) -> uint8_t {
            if (x >= 44 || y >= 44) return ramp::soot[1];
            if (x < 2 || y < 2) return ramp::steel[6];
            if (y > 8 && y < 14 && x % 6 < 3)
                return (x / 6) % 3 == 0   ? colour::signal_green
                       : (x / 6) % 3 == 1 ? colour::signal_red
                                          : colour::signal_yellow;
            if (x % 16 == 0) return ramp::steel[1];
            return ramp::steel[3 + (y / 6) % 2];
        });
    machine.tiles[machine_absent_tile] = TemplateTile{false, land::rock, Image8()};
    out.push_back(std::move(machine));
    return out;
}

// The image of tiles a template lacks: stripes in the theater's colours
// behind a question mark, unmistakable on the map.
Image8 fallback_image(Ramp ground) {
    Image8 img(tile, tile);
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x) img.set(x, y, ((x + y) / 4) % 2 ? ground[2] : colour::signal_magenta);
    // Drawn after the stripes, which would otherwise paint over it.
    draw_tiny_text_outlined(img, 11, 10, "?", colour::white, colour::near_black);
    return img;
}

}  // namespace

std::vector<TheaterDesign> theater_designs() {
    std::vector<TheaterDesign> out;
    const Materials temperate{ramp::grass, ramp::foliage, ramp::water, ramp::sand, ramp::asphalt, ramp::rock, false};
    // The rock ramp serves three roles here, tufts and road included, and ice stands in for the
    // beach.
    const Materials snow{ramp::snow, ramp::rock, ramp::water, ramp::ice, ramp::rock, ramp::rock, true};
    out.push_back({Theater::temperate, "TEMPERATE", "TemperateMappings", "maptiles/temperat.bmp",
                   fallback_image(ramp::grass), outdoor_templates(temperate, "templates/temperat")});
    out.push_back({Theater::snow, "SNOW", "SnowMappings", "maptiles/snow.bmp", fallback_image(ramp::snow),
                   outdoor_templates(snow, "templates/snow")});
    out.push_back({Theater::interior, "INTERIOR", "InteriorMappings", "maptiles/interior.bmp",
                   fallback_image(ramp::floor_tile), interior_templates("templates/interior"), tmpl::floor});
    return out;
}

// Lays out a 40 byte header, the images of present tiles, one index byte per tile and one land
// character per tile. For the shore template, with 14 of 16 tiles present, the index starts at 40
// + 14 * 576 = 8104 and the land characters at 8120. Present images must hold exactly 576 pixels,
// or these offsets no longer match.
std::vector<uint8_t> encode_template_file(const TemplateDesign& design) {
    constexpr size_t header_size = 40, image_size = tile * tile;
    const size_t n = design.tiles.size();
    std::vector<uint8_t> index(n, 255), land_chars(n, 0), images;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        land_chars[i] = design.tiles[i].land_char;
        if (!design.tiles[i].present) continue;
        // Images are numbered without gaps, while absent tiles keep the initial 255, so a present
        // tile must never be given that number.
        index[i] = static_cast<uint8_t>(k++);
        const auto& px = design.tiles[i].image.pixels();
        images.insert(images.end(), px.begin(), px.end());
    }
    std::vector<uint8_t> out(header_size, 0);
    // Writes the lowest byte first, whatever the host's byte order: 8104 is stored as A8 1F 00 00.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int b = 0; b < bytes; ++b) out[at + b] = static_cast<uint8_t>(v >> (8 * b));
    };
    const uint32_t index_offset = static_cast<uint32_t>(header_size + k * image_size);
    const uint32_t land_offset = static_cast<uint32_t>(index_offset + n);
    put(4, static_cast<uint32_t>(n), 2);
    put(32, land_offset, 4);
    put(36, index_offset, 4);
    out.insert(out.end(), images.begin(), images.end());
    out.insert(out.end(), index.begin(), index.end());
    out.insert(out.end(), land_chars.begin(), land_chars.end());
    return out;
}

}  // namespace demo_data
