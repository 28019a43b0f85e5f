/*
 * Draws the demo's sprites in code as palette-indexed images and returns them as bitmap files with
 * their paths. sprite_bitmaps is the driver: it walks the type tables, sizes an image from the
 * type's footprint, hands it to the matching draw function and stores the result under a numbered
 * name. The draw functions pick shape and colour by type number or type name, then paint back to
 * front, so shadows come first and labels last. Scattered detail comes from a fixed hash instead
 * of a random generator, so repeated runs give the same pictures. structure_footprint shares its
 * table with the structure art, which keeps picture size and occupied cells in step.
 */
#include "tools/demo_data/sprite_art.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "editor/scenario/type_tables.h"
#include "tools/demo_data/demo_palette.h"

namespace demo_data {

using namespace vorlex::scenario;

namespace {

using colour::near_black;
using colour::white;

uint32_t hash3(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    // The shifts fold high bits down into the low ones. Callers take small remainders such as %
    // 16, and without the folding those would depend on the low bits of the inputs alone and show
    // up as a regular pattern.
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Builds the folder/number path. The number is padded to at least two digits, so 7 in "bldgs"
// gives "bldgs/07.bmp", while a number of 100 or more simply grows to three digits.
std::string numbered(const char* folder, int n) {
    char buf[64];
    // snprintf cuts off at the buffer size and still ends the string, so folder names have to stay
    // short enough for the whole path to fit in 63 characters.
    std::snprintf(buf, sizeof buf, "%s/%02d.bmp", folder, n);
    return buf;
}

// Text centred on x, top at y, light on a dark ring so it reads on any colour.
void label_centred(Image8& img, int cx, int y, const std::string& text) {
    // There is no check here that the text fits. Structures and ships ask label_fits first;
    // vehicles call this directly and count on their names being short.
    draw_tiny_text_outlined(img, cx - tiny_text_width(text) / 2, y, text, white, near_black);
}

// The 2 reserves one pixel for the dark ring on either side of the text, so a 24-pixel cell takes
// text up to 22 pixels wide.
bool label_fits(int width, const std::string& text) { return tiny_text_width(text) + 2 <= width; }

// A soft drop shadow under a box, drawn first.
void shadow_box(Image8& img, int l, int t, int r, int b) { img.fill_rect(l + 2, t + 2, r + 2, b + 2, ramp::soot[1]); }

// A box with a light top-left edge and a dark bottom-right edge.
void bevel_box(Image8& img, int l, int t, int r, int b, Ramp m, int base) {
    // The right and bottom bounds are one past the last pixel, which is why the edges below are
    // drawn at r - 1 and b - 1. The ramp must have shades from base - 2 to base + 2; the calls
    // here pass 3 to 6 and so reach shades 1 to 8.
    img.fill_rect(l, t, r, b, m[base]);
    img.line(l, t, r - 1, t, m[base + 2]);
    img.line(l, t, l, b - 1, m[base + 2]);
    // The dark edges come after the light ones and take the two corners they share, top right and
    // bottom left.
    img.line(r - 1, t, r - 1, b - 1, m[base - 2]);
    img.line(l, b - 1, r - 1, b - 1, m[base - 2]);
}

// ---------------------------------------------------------------------------
// Structures

enum class Look {
    // This look and the next three share one body in draw_structure_solid and differ just in what
    // is added on the roof or front.
    block,
    power,
    factory,
    tech,
    dome,
    pad,
    airfield,
    yard,
    silo,
    turret,
    tower,
    wall,
    mine,
    house,
    barrel,
    hive,
    larva
};

// Ties the cells a structure covers to the way it is drawn, so a change of footprint resizes the
// solid picture, the base picture and the answer of structure_footprint together.
struct StructureArt {
    Footprint cells;
    Look look;
    Ramp accent;
};

// Looks a structure up by its table name rather than by number, so reordering the type table does
// not mix up the pictures. The type must be a valid index, since its name is used at once. A name
// matched by no test ends at the last return and is drawn as a larva on one cell.
StructureArt structure_art(int type) {
    const char* n = TypeTables::structures.name(type);
    const std::string s = n;
    auto is = [&](const char* x) { return s == x; };
    // Civilian buildings: a spread of sizes so a village looks varied.
    if (s[0] == 'V' && s.size() == 3 && s[1] >= '0' && s[1] <= '9') {
        // One footprint for each of the names V01 to V37. A further village building needs an
        // entry here as well, because the number in the name indexes the table directly.
        static const Footprint village[37] = {
            {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2},
            {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {2, 2},
            {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 1}, {2, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}};
        // Turns the two digits into a zero-based index. V08 gives 0 * 10 + 8 - 1 = 7, which is a 1
        // by 1 house, and 7 % 3 = 1 picks the red roof.
        const int k = (s[1] - '0') * 10 + (s[2] - '0') - 1;
        const Ramp roofs[3] = {ramp::wood, ramp::house_red, ramp::rock};
        return {village[k], Look::house, roofs[k % 3]};
    }
    if (is("ATEK")) return {{2, 2}, Look::tech, ramp::house_blue};
    if (is("IRON")) return {{2, 2}, Look::tech, ramp::house_red};
    if (is("WEAP") || is("WEAF")) return {{3, 2}, Look::factory, ramp::house_blue};
    if (is("PDOX")) return {{2, 2}, Look::tech, ramp::house_teal};
    if (is("PBOX")) return {{1, 1}, Look::turret, ramp::concrete};
    if (is("HBOX")) return {{1, 1}, Look::turret, ramp::foliage};
    if (is("DOME") || is("DOMF")) return {{2, 2}, Look::dome, ramp::house_teal};
    if (is("GAP")) return {{1, 2}, Look::tower, ramp::house_purple};
    if (is("GUN")) return {{1, 1}, Look::turret, ramp::steel};
    if (is("AGUN")) return {{1, 1}, Look::turret, ramp::house_blue};
    if (is("FTUR")) return {{1, 1}, Look::turret, ramp::fire};
    if (is("FACT") || is("FACF")) return {{3, 3}, Look::factory, ramp::house_gold};
    if (is("PROC")) return {{3, 3}, Look::factory, ramp::ore};
    if (is("SILO")) return {{1, 1}, Look::silo, ramp::ore};
    if (is("HPAD")) return {{2, 2}, Look::pad, ramp::house_gold};
    if (is("SAM")) return {{2, 1}, Look::turret, ramp::house_red};
    if (is("AFLD")) return {{3, 2}, Look::airfield, ramp::house_red};
    if (is("POWR")) return {{2, 2}, Look::power, ramp::house_gold};
    if (is("APWR")) return {{3, 3}, Look::power, ramp::house_orange};
    if (is("STEK")) return {{3, 2}, Look::tech, ramp::house_red};
    if (is("HOSP")) return {{2, 2}, Look::block, ramp::house_red};
    if (is("BARR")) return {{2, 2}, Look::block, ramp::house_red};
    if (is("TENT")) return {{2, 2}, Look::block, ramp::house_green};
    if (is("KENN")) return {{1, 1}, Look::block, ramp::wood};
    if (is("FIX")) return {{3, 3}, Look::pad, ramp::house_teal};
    if (is("BIO")) return {{2, 2}, Look::block, ramp::house_green};
    if (is("MISS")) return {{3, 2}, Look::tech, ramp::house_orange};
    if (is("SYRD") || is("SYRF")) return {{3, 3}, Look::yard, ramp::house_blue};
    if (is("SPEN") || is("SPEF")) return {{3, 3}, Look::yard, ramp::house_red};
    if (is("MSLO")) return {{2, 1}, Look::silo, ramp::house_red};
    if (is("FCOM")) return {{2, 2}, Look::block, ramp::house_purple};
    if (is("TSLA")) return {{1, 2}, Look::tower, ramp::gem};
    // The six wall names share one entry; draw_structure_solid looks at the name again to pick the
    // wall pattern.
    if (is("SBAG") || is("CYCL") || is("BRIK") || is("BARB") || is("WOOD") || is("FENC"))
        return {{1, 1}, Look::wall, ramp::sand};
    if (is("MINV") || is("MINP")) return {{1, 1}, Look::mine, is("MINV") ? ramp::house_red : ramp::house_orange};
    if (is("BARL")) return {{1, 1}, Look::barrel, ramp::house_red};
    if (is("BRL3")) return {{1, 1}, Look::barrel, ramp::house_gold};
    if (is("QUEE")) return {{2, 2}, Look::hive, ramp::dirt};
    return {{1, 1}, Look::larva, ramp::house_tan};  // LAR1, LAR2
}

// The walls that the structure table lists are drawn like their overlay twins.
void draw_wall_cell(Image8& img, int kind);
// Declared ahead because draw_wall_cell, defined first, calls it.
void draw_wall_pattern(Image8& img, int kind);

// Paints the body shared by several looks and reports through the last two parameters where the
// front wall starts and ends, which the caller uses to place door, roof details and name. On a 48
// by 48 structure the roof line falls on row 2 + 43 * 11 / 20 = 25, the wall starts at 28 and ends
// at 45.
void draw_block_body(Image8& img, int W, int H, Ramp accent, Ramp walls, Ramp roofs, int& wall_top, int& body_bottom) {
    // The right and bottom margins are wider than the left and top ones because the shadow reaches
    // two pixels further that way and has to stay inside the cells.
    const int l = 1, t = 2, r = W - 3, b = H - 3;
    shadow_box(img, l, t, r, b);
    // The roof takes 55 percent of the height. Multiplying before dividing matters in whole
    // numbers: 11 / 20 on its own would be 0.
    const int roof_line = t + (b - t) * 11 / 20;
    bevel_box(img, l, t, r, roof_line, roofs, 4);
    img.line(l, roof_line, r - 1, roof_line, near_black);
    bevel_box(img, l, roof_line + 1, r, b, walls, 3);
    // Accent band under the roof line: the building's colour at a glance.
    img.line(l + 1, roof_line + 1, r - 2, roof_line + 1, accent[5]);
    img.line(l + 1, roof_line + 2, r - 2, roof_line + 2, accent[3]);
    // Windows along the front.
    for (int x = l + 4; x + 3 < r - 3; x += 7) img.fill_rect(x, roof_line + 5, x + 3, roof_line + 7, ramp::water[1]);
    // The two rows just under the roof line hold the accent band, so the free wall begins on the
    // third.
    wall_top = roof_line + 3;
    body_bottom = b;
}

// Draws a built structure. Each look paints its own shape and leaves the rows of its front in
// wall_top and body_bottom; the shared code after the switch then centres the type name between
// them. Walls return early and never reach the label.
void draw_structure_solid(Image8& img, int type) {
    const StructureArt art = structure_art(type);
    const int W = art.cells.width * 24, H = art.cells.height * 24;
    const std::string name = TypeTables::structures.name(type);
    // Starting values so the variables are defined; each look that goes on to the label replaces
    // them with its own rows.
    int wall_top = H / 2, body_bottom = H - 3;
    switch (art.look) {
        case Look::block:
        case Look::power:
        case Look::factory:
        case Look::tech: {
            draw_block_body(img, W, H, art.accent, ramp::concrete, ramp::roof, wall_top, body_bottom);
            // The middle of the roof, counted from the body's top row 2. With wall_top at 28 this
            // is row 15.
            const int roof_mid = (2 + wall_top) / 2;
            if (art.look == Look::power) {
                // One chimney per cell of width, 20 pixels apart. On a 48-pixel building they are
                // centred on 8 and 28, and the last ends left of the lightning mark that starts at
                // W - 14 = 34.
                for (int k = 0; k < art.cells.width; ++k) {
                    const int cx = 8 + k * 20;
                    img.fill_ellipse(cx - 4, 4, cx + 5, 13, ramp::steel[2]);
                    img.fill_ellipse(cx - 2, 6, cx + 3, 11, near_black);
                }
                // A lightning mark on the roof.
                const int bx = W - 14;
                // Points are flat x, y pairs and fill_polygon is given the number of points, so
                // these 14 numbers go with a count of 7.
                const int bolt[] = {bx + 4, 4, bx, 10, bx + 3, 10, bx + 1, 15, bx + 7, 8, bx + 4, 8, bx + 6, 4};
                img.fill_polygon(bolt, 7, art.accent[6]);
            } else if (art.look == Look::factory) {
                // A wide vehicle door.
                const int dl = W / 2 - 8, dr = W / 2 + 8;
                img.fill_rect(dl, wall_top + 2, dr, body_bottom - 1, ramp::steel[1]);
                for (int y = wall_top + 3; y < body_bottom - 1; y += 2) img.line(dl, y, dr - 1, y, ramp::steel[3]);
                for (int x = 6; x < W - 8; x += 9) img.fill_rect(x, 5, x + 4, 8, ramp::roof[2]);
            } else if (art.look == Look::tech) {
                // The radius follows the smaller of width and roof height so the disc stays on the
                // roof. For 48 by 48 it is min(48, 28) / 4 = 7, which around row 15 keeps the dark
                // rim within the roof's rows 2 to 25.
                const int cx = W / 2, r = std::min(W, wall_top) / 4;
                img.fill_ellipse(cx - r - 1, roof_mid - r - 1, cx + r + 1, roof_mid + r + 1, near_black);
                img.fill_ellipse(cx - r, roof_mid - r, cx + r, roof_mid + r, art.accent[5]);
                img.fill_ellipse(cx - r / 2, roof_mid - r / 2, cx + r / 2, roof_mid + r / 2, art.accent[7]);
            } else if (name == "HOSP") {
                // HOSP shares the plain block body and is told apart by name; it gets a cross
                // centred on the roof in place of a door.
                const int cx = W / 2;
                img.fill_rect(cx - 6, roof_mid - 2, cx + 6, roof_mid + 2, colour::signal_red);
                img.fill_rect(cx - 2, roof_mid - 6, cx + 2, roof_mid + 6, colour::signal_red);
            } else {
                // A door.
                img.fill_rect(W / 2 - 3, body_bottom - 7, W / 2 + 3, body_bottom - 1, ramp::wood[2]);
            }
            break;
        }
        case Look::house: {
            const int l = 1, t = 2, r = W - 3, b = H - 3;
            shadow_box(img, l, t, r, b);
            // Roof and wall split the height evenly. A one-cell house has its eave on row 2 + 19 /
            // 2 = 11, a two-cell one on row 2 + 43 / 2 = 23.
            const int eave = t + (b - t) / 2;
            // A pitched roof: light slope above, dark slope below the ridge.
            bevel_box(img, l, t, r, eave, art.accent, 4);
            img.line(l + 1, (t + eave) / 2, r - 2, (t + eave) / 2, art.accent[2]);
            bevel_box(img, l, eave, r, b, ramp::house_tan, 5);
            for (int x = l + 3; x + 3 < r - 2; x += 6) img.fill_rect(x, eave + 3, x + 3, eave + 6, ramp::water[2]);
            wall_top = eave + 1;
            body_bottom = b;
            break;
        }
        case Look::dome: {
            shadow_box(img, 1, 2, W - 3, H - 3);
            bevel_box(img, 1, H / 2, W - 3, H - 3, ramp::concrete, 3);
            // The dome goes over the square base drawn before it, so the base's upper edge
            // disappears behind the curve. The smaller, lighter ellipse at the upper left is the
            // highlight.
            img.fill_ellipse(3, 2, W - 5, H - 6, ramp::concrete[5]);
            img.fill_ellipse(6, 4, W / 2, H / 2 - 2, ramp::concrete[7]);
            img.line(W / 2, 4, W - 8, 10, art.accent[6]);
            img.fill_ellipse(W - 12, 6, W - 5, 13, art.accent[4]);
            wall_top = H / 2;
            body_bottom = H - 3;
            break;
        }
        case Look::pad: {
            bevel_box(img, 1, 1, W - 2, H - 2, ramp::concrete, 3);
            img.outline_rect(4, 4, W - 5, H - 5, art.accent[6]);
            const int cx = W / 2, cy = H / 2;
            img.fill_ellipse(cx - 10, cy - 10, cx + 10, cy + 10, ramp::asphalt[2]);
            // A disc two pixels smaller, in the slab's own shade, leaves just a ring of the
            // asphalt one.
            img.fill_ellipse(cx - 8, cy - 8, cx + 8, cy + 8, ramp::concrete[3]);
            // Both pads share the slab and ring. HPAD gets a letter H made of three bars, and FIX,
            // the other type with this look, gets a plus sign in its accent colour.
            if (name == "HPAD") {
                img.fill_rect(cx - 5, cy - 6, cx - 3, cy + 6, white);
                img.fill_rect(cx + 3, cy - 6, cx + 5, cy + 6, white);
                img.fill_rect(cx - 5, cy - 1, cx + 5, cy + 1, white);
            } else {
                img.fill_rect(cx - 6, cy - 1, cx + 6, cy + 2, art.accent[6]);
                img.fill_rect(cx - 1, cy - 6, cx + 2, cy + 6, art.accent[6]);
            }
            wall_top = H - 9;
            body_bottom = H - 2;
            break;
        }
        case Look::airfield: {
            bevel_box(img, 1, 1, W - 2, H - 2, ramp::asphalt, 3);
            // Runway dashes of four pixels with four-pixel gaps along the middle row. The hut
            // drawn next ends at row 16, above the dashes of this two-cell-high field.
            for (int x = 4; x < W - 6; x += 8) img.fill_rect(x, H / 2 - 1, x + 4, H / 2 + 1, white);
            bevel_box(img, 3, 3, 20, 16, ramp::roof, 4);
            img.fill_rect(4, 13, 19, 15, art.accent[4]);
            wall_top = H - 9;
            body_bottom = H - 2;
            break;
        }
        case Look::yard: {
            // A dock: a frame of walkways around water, with a crane.
            img.fill_rect(1, 1, W - 2, H - 2, ramp::water[3]);
            bevel_box(img, 1, 1, W - 2, 7, ramp::steel, 4);
            // Walkways run along the top, the bottom and the left; the right side stays open to
            // the water.
            bevel_box(img, 1, H - 8, W - 2, H - 2, ramp::steel, 4);
            bevel_box(img, 1, 1, 7, H - 2, ramp::steel, 4);
            img.fill_rect(9, 12, W - 10, H - 14, ramp::steel[2]);
            // The crane comes after the walkways because its boom starts on the upper one and
            // reaches out over the basin.
            img.line(W - 12, 4, W - 26, 20, art.accent[6]);
            img.line(W - 11, 4, W - 25, 20, art.accent[4]);
            img.fill_rect(W - 16, 2, W - 8, 8, art.accent[5]);
            wall_top = H - 10;
            body_bottom = H - 2;
            break;
        }
        case Look::silo: {
            for (int k = 0; k < art.cells.width; ++k) {
                // One tank per cell, 24 pixels apart, so the two-cell MSLO has tanks starting at
                // columns 2 and 26.
                const int l = 2 + k * 24;
                shadow_box(img, l, 6, l + 19, 20);
                bevel_box(img, l, 8, l + 19, 20, ramp::steel, 4);
                // The lid spans rows 3 to 13, so its widest part lies on row 8, the top edge of
                // the box below. Drawn second, it hides that edge and the box reads as a cylinder.
                img.fill_ellipse(l, 3, l + 19, 13, ramp::steel[6]);
                img.fill_ellipse(l + 4, 5, l + 15, 11, art.accent[5]);
            }
            wall_top = 14;
            body_bottom = 20;
            break;
        }
        case Look::turret: {
            // One turret per cell, so the two-cell SAM gets them at columns 12 and 36. The rows
            // are fixed numbers, which suits these looks because they are all one cell high.
            for (int k = 0; k < art.cells.width; ++k) {
                const int cx = 12 + k * 24;
                img.fill_ellipse(cx - 9, 3, cx + 10, 21, ramp::soot[1]);
                img.fill_ellipse(cx - 10, 2, cx + 9, 20, ramp::concrete[3]);
                img.fill_ellipse(cx - 6, 4, cx + 5, 14, art.accent[4]);
                img.fill_ellipse(cx - 4, 5, cx + 1, 10, art.accent[6]);
                img.line(cx, 8, cx + 9, 2, near_black);
                img.line(cx, 9, cx + 9, 3, ramp::steel[3]);
            }
            wall_top = 15;
            body_bottom = 21;
            break;
        }
        case Look::tower: {
            const int cx = W / 2;
            shadow_box(img, cx - 5, 6, cx + 5, H - 4);
            bevel_box(img, cx - 5, 6, cx + 5, H - 4, ramp::steel, 3);
            img.fill_ellipse(cx - 9, 1, cx + 9, 16, art.accent[3]);
            img.fill_ellipse(cx - 6, 3, cx + 6, 13, art.accent[6]);
            img.fill_ellipse(cx - 3, 6, cx + 3, 10, white);
            bevel_box(img, 2, H - 10, W - 3, H - 3, ramp::concrete, 3);
            wall_top = H - 9;
            body_bottom = H - 3;
            break;
        }
        case Look::wall: {
            // These numbers are the overlay values of the same walls, which lets draw_wall_cell
            // serve both sprite sets. FENC is the remaining name and gets 20, which
            // draw_wall_pattern handles in its default case.
            const int kind = name == "SBAG"   ? 0
                             : name == "CYCL" ? 1
                             : name == "BRIK" ? 2
                             : name == "BARB" ? 3
                             : name == "WOOD" ? 4
                                              : 20;
            draw_wall_cell(img, kind);
            return;  // walls carry no name: they join up into lines
        }
        case Look::mine: {
            img.fill_ellipse(5, 6, 19, 19, ramp::soot[1]);
            img.fill_ellipse(6, 5, 18, 17, ramp::steel[3]);
            img.fill_ellipse(9, 8, 15, 14, art.accent[5]);
            // Eight studs on a circle of radius 8, 45 degrees apart. Rounding keeps the ring
            // round: 8 * cos(45 degrees) is 5.66 and becomes 6, where a bare cast would cut it to
            // 5.
            for (int k = 0; k < 8; ++k) {
                const double a = k * 3.14159265 / 4;
                img.set(12 + static_cast<int>(std::lround(8 * std::cos(a))),
                        11 + static_cast<int>(std::lround(8 * std::sin(a))), art.accent[7]);
            }
            wall_top = 17;
            body_bottom = 23;
            break;
        }
        case Look::barrel: {
            const int count = name == "BRL3" ? 3 : 1;
            for (int k = 0; k < count; ++k) {
                // Three barrels stand at columns 2, 9 and 16, the middle one four rows higher, and
                // just fit the 24-pixel cell as 16 + 8 = 24. A single barrel is wider, 12 pixels,
                // and centred at column 6.
                const int l = count == 1 ? 6 : 2 + k * 7, t = count == 1 ? 4 : (k == 1 ? 3 : 7);
                const int w = count == 1 ? 12 : 8;
                img.fill_rect(l, t + 2, l + w, t + 13, art.accent[3]);
                img.fill_ellipse(l, t, l + w, t + 5, art.accent[6]);
                img.line(l, t + 7, l + w - 1, t + 7, art.accent[1]);
                img.line(l + 1, t + 3, l + 1, t + 12, art.accent[5]);
            }
            wall_top = 18;
            body_bottom = 23;
            break;
        }
        case Look::hive: {
            img.fill_ellipse(3, 5, W - 3, H - 3, ramp::soot[1]);
            img.fill_ellipse(2, 3, W - 4, H - 5, ramp::dirt[3]);
            img.fill_ellipse(8, 6, W - 12, H - 16, ramp::dirt[5]);
            // Four burrow mouths, 8 pixels apart, alternate between rows 18 and 24 so they do not
            // sit in a line.
            for (int k = 0; k < 4; ++k)
                img.fill_ellipse(10 + k * 8, 18 + (k % 2) * 6, 15 + k * 8, 22 + (k % 2) * 6, near_black);
            wall_top = H - 14;
            body_bottom = H - 5;
            break;
        }
        case Look::larva: {
            const int n = name == "LAR2" ? 2 : 1;
            for (int k = 0; k < n; ++k) {
                // One larva lies at row 8; two are stacked at rows 4 and 13.
                const int y = n == 1 ? 8 : 4 + k * 9;
                img.fill_ellipse(4, y, 20, y + 8, ramp::house_tan[3]);
                for (int x = 6; x < 19; x += 3) img.line(x, y + 1, x, y + 6, ramp::house_tan[1]);
                img.fill_ellipse(16, y + 1, 21, y + 7, ramp::house_red[3]);
            }
            wall_top = 17;
            body_bottom = 23;
            break;
        }
    }
    // The type name on the front wall where it fits, else over the lower part.
    if (label_fits(W, name)) {
        // Centres the glyphs between the wall rows. Where the front is shorter than the glyphs the
        // difference turns negative and the text starts above wall_top, so the next two checks
        // matter.
        int y = wall_top + (body_bottom - wall_top - tiny_glyph_height) / 2;
        // Leaves room for the dark ring, one row below the text here and one row above it in the
        // next check, so that the outline is not cut off at the picture's edge.
        if (y + tiny_glyph_height + 1 > H - 1) y = H - 2 - tiny_glyph_height;
        if (y < 1) y = 1;
        label_centred(img, W / 2, y, name);
    }
}

// Base entries: the building's outline and a diagonal hatch, so they read as
// planned, not built.
void draw_structure_base(Image8& img, int type) {
    // Uses the same footprint as the solid picture, so a planned building covers the same cells as
    // the finished one.
    const StructureArt art = structure_art(type);
    const int W = art.cells.width * 24, H = art.cells.height * 24;
    const uint8_t edge = colour::signal_cyan, hatch = ramp::ice[4];
    img.outline_rect(1, 1, W - 1, H - 1, edge);
    img.outline_rect(2, 2, W - 2, H - 2, ramp::ice[2]);
    // Pixels whose x + y is a multiple of 5 form slanted lines, for example (3, 7), (4, 6) and (5,
    // 5). Starting at 3 keeps them inside the double outline, and the gaps stay unpainted.
    for (int y = 3; y < H - 2; ++y)
        for (int x = 3; x < W - 2; ++x)
            if ((x + y) % 5 == 0) img.set(x, y, hatch);
    const std::string name = TypeTables::structures.name(type);
    if (label_fits(W, name)) label_centred(img, W / 2, H / 2 - 2, name);
}

// ---------------------------------------------------------------------------
// Walls, ore, crates: the overlay sprites. Walls fill the whole visible cell
// so that neighbours join into one line.

void draw_wall_cell(Image8& out, int kind) {
    // Drawn into a cell of its own, so nothing spills into the sprite's
    // last row and column.
    Image8 img(24, 24);
    // The patterns start left of column 0 and run past column 23 on purpose, so they rely on the
    // scratch image dropping whatever falls outside it.
    draw_wall_pattern(img, kind);
    out.draw_over(img, 0, 0);
}

// Paints one wall cell by kind: 0 to 4 and, through the default case, 20. Rails and courses run
// from column 0 to 23 so they meet the next cell's, and repeats such as 4, 8 and 12 divide 24 so
// bags, mesh and block joints carry on across the border.
void draw_wall_pattern(Image8& img, int kind) {
    switch (kind) {
        case 0:  // sandbags
            for (int row = 0; row < 4; ++row) {
                // Odd rows shift by half a bag, like brickwork: row 0 has bags at -4, 4, 12 and
                // 20, row 1 at 0, 8 and 16. Rows are 5 apart but bags are 6 high, so each row
                // overlaps the one above.
                const int y = 2 + row * 5, shift = (row % 2) * 4;
                for (int x = -4 + shift; x < 24; x += 8) {
                    img.fill_ellipse(x, y, x + 9, y + 6, ramp::sand[2]);
                    img.fill_ellipse(x + 1, y, x + 8, y + 4, ramp::sand[5]);
                }
            }
            break;
        case 1:  // chain-link fence
            // The strands lean 14 columns over their height, so ones that enter from the left must
            // start outside the cell. The strand from k = -12, for instance, ends at column 2.
            for (int k = -24; k < 24; k += 4) {
                img.line(k, 20, k + 14, 6, ramp::steel[5]);
                img.line(k + 10, 6, k + 24, 20, ramp::steel[4]);
            }
            img.line(0, 6, 23, 6, ramp::steel[6]);
            img.line(0, 20, 23, 20, ramp::steel[2]);
            for (int x : {1, 12}) img.fill_rect(x, 4, x + 2, 22, ramp::steel[1]);
            break;
        case 2:  // concrete blocks
            bevel_box(img, 0, 2, 24, 22, ramp::concrete, 4);
            for (int y = 7; y < 22; y += 5) img.line(0, y, 23, y, ramp::concrete[2]);
            // Upright joints move by 6 on every other course: columns 0 and 12 on the first, 6 and
            // 18 on the second.
            for (int y = 2, row = 0; y < 22; y += 5, ++row)
                for (int x = (row % 2) * 6; x < 24; x += 12) img.line(x, y, x, y + 4, ramp::concrete[2]);
            break;
        case 3:  // barbed wire coils
            for (int k = 0; k < 3; ++k) {
                const int cx = 4 + k * 8;
                // A ring of 24 points, 15 degrees apart, alternating between steel shades 3 and 6
                // for a twisted look. The rings are 8 columns apart with radius 5, so neighbouring
                // coils overlap.
                for (int a = 0; a < 24; ++a) {
                    const double t = a * 3.14159265 / 12;
                    img.set(cx + static_cast<int>(std::lround(5 * std::cos(t))),
                            12 + static_cast<int>(std::lround(6 * std::sin(t))), ramp::steel[3 + (a % 2) * 3]);
                }
            }
            img.line(0, 12, 23, 12, ramp::steel[2]);
            break;
        case 4:  // wooden palisade
            for (int x = 0; x < 24; x += 4) {
                img.fill_rect(x, 3, x + 3, 22, ramp::wood[4]);
                img.line(x, 3, x, 21, ramp::wood[6]);
                img.set(x + 1, 2, ramp::wood[5]);
            }
            img.line(0, 8, 23, 8, ramp::wood[1]);
            img.line(0, 17, 23, 17, ramp::wood[1]);
            break;
        default:  // picket fence
            for (int x = 1; x < 24; x += 5) img.fill_rect(x, 6, x + 2, 20, ramp::wood[6]);
            img.fill_rect(0, 9, 24, 11, ramp::wood[4]);
            img.fill_rect(0, 15, 24, 17, ramp::wood[4]);
            break;
    }
}

// Picks the picture by overlay number. The tests form a ladder in which each upper bound relies on
// the earlier tests having taken the smaller numbers, so their order matters. Anything above 23
// ends as a wreck.
void draw_overlay(Image8& img, int value) {
    if (value <= 4) {
        draw_wall_cell(img, value);
    } else if (value <= 8) {  // ore, thicker with each step
        // Ore runs from 4 nuggets at value 5 to 16 at value 8. The value also goes into the hash,
        // so the steps scatter differently instead of merely adding to each other.
        const int count = (value - 4) * 4;
        for (int k = 0; k < count; ++k) {
            const int x = 2 + static_cast<int>(hash3(k, value, 1) % 19),
                      y = 2 + static_cast<int>(hash3(k, value, 2) % 19);
            img.fill_ellipse(x - 2, y - 2, x + 3, y + 2, ramp::ore[2]);
            img.fill_ellipse(x - 1, y - 2, x + 2, y + 1, ramp::ore[6]);
        }
    } else if (value <= 12) {  // gems
        // Gems run from 3 crystals at value 9 to 12 at value 12. Centres stay within 3 to 19, so a
        // diamond reaching 3 pixels each way stays between 0 and 22.
        const int count = (value - 8) * 3;
        for (int k = 0; k < count; ++k) {
            const int x = 3 + static_cast<int>(hash3(k, value, 3) % 17),
                      y = 3 + static_cast<int>(hash3(k, value, 4) % 17);
            const int d[] = {x, y - 3, x + 3, y, x, y + 3, x - 3, y};
            img.fill_polygon(d, 4, ramp::gem[4]);
            img.set(x - 1, y - 1, ramp::gem[7]);
            img.set(x, y - 2, ramp::gem[7]);
        }
    } else if (value <= 16) {  // crop fields and haystacks
        // Odd values are fields: 13 uses crop shade 3 and 15 shade 5. The even values 14 and 16
        // are haystacks.
        if (value % 2) {
            for (int y = 1; y < 24; y += 4) img.fill_rect(0, y, 24, y + 2, ramp::crop[3 + (value - 13)]);
        } else {
            img.fill_ellipse(3, 5, 21, 21, ramp::crop[2]);
            img.fill_ellipse(5, 5, 19, 17, ramp::crop[5]);
        }
    } else if (value == 17) {  // a flag stand
        img.fill_ellipse(4, 14, 20, 22, ramp::concrete[3]);
        img.line(12, 3, 12, 18, ramp::steel[6]);
        img.fill_rect(13, 3, 20, 8, colour::signal_yellow);
    } else if (value == 18 || value == 19 || value == 21) {  // crates
        const Ramp m = value == 18 ? ramp::wood : value == 19 ? ramp::steel : ramp::house_blue;
        bevel_box(img, 5, 5, 19, 19, m, 4);
        img.line(5, 5, 18, 18, m[2]);
        img.line(18, 5, 5, 18, m[2]);
        // A strip of water across the crate's lowest rows makes it look afloat; it has to be drawn
        // after the crate, which ends at row 19.
        if (value == 21) img.fill_rect(2, 17, 22, 21, ramp::water[5]);
    } else if (value == 20) {
        // The picket fence is numbered apart from the other walls, so the first test does not
        // catch it.
        draw_wall_cell(img, 20);
    } else if (value == 22) {  // rubble
        for (int k = 0; k < 9; ++k) {
            const int x = 2 + static_cast<int>(hash3(k, 22, 5) % 18), y = 2 + static_cast<int>(hash3(k, 22, 6) % 18);
            bevel_box(img, x, y, x + 4, y + 3, ramp::rock, 4);
        }
    } else if (value == 23) {  // oil stain
        img.fill_ellipse(3, 6, 21, 19, ramp::soot[0]);
        img.fill_ellipse(7, 8, 14, 13, ramp::gem[1]);
    } else {  // a wreck
        bevel_box(img, 4, 8, 20, 17, ramp::soot, 3);
        img.line(8, 8, 16, 3, ramp::soot[4]);
        img.fill_ellipse(12, 4, 18, 9, ramp::fire[5]);
    }
}

// ---------------------------------------------------------------------------
// Vehicles: hulls seen from above, nose to the right.

enum class Hull { tank, heavy, box, jeep, artillery, dish, missile, ant, coil };

struct VehicleArt {
    Hull hull;
    Ramp paint;
};

// The table is in the order of the vehicle type table and is indexed without a check, so the type
// must lie between 0 and 21. A new vehicle type needs a row here.
VehicleArt vehicle_art(int type) {
    // From 17 on the second expansion's: the chrono, tesla and shock-wave
    // tanks, the demolition truck and the stealth tank.
    static const VehicleArt art[22] = {
        {Hull::heavy, ramp::house_red},   {Hull::tank, ramp::house_orange}, {Hull::tank, ramp::house_blue},
        {Hull::tank, ramp::house_teal},   {Hull::box, ramp::house_green},   {Hull::box, ramp::house_tan},
        {Hull::jeep, ramp::house_gold},   {Hull::box, ramp::ore},           {Hull::artillery, ramp::house_purple},
        {Hull::dish, ramp::steel},        {Hull::dish, ramp::house_purple}, {Hull::box, ramp::concrete},
        {Hull::missile, ramp::house_red}, {Hull::box, ramp::wood},          {Hull::ant, ramp::dirt},
        {Hull::ant, ramp::house_red},     {Hull::ant, ramp::fire},          {Hull::missile, ramp::house_teal},
        {Hull::coil, ramp::house_blue},   {Hull::heavy, ramp::steel},       {Hull::box, ramp::fire},
        {Hull::tank, ramp::grey}};
    return art[type];
}

// Paints the shadow, then tracks or wheels, the hull, the part that marks the kind of vehicle, and
// the name last. Ants have no hull and are finished in a branch of their own.
void draw_vehicle(Image8& img, int type) {
    const VehicleArt art = vehicle_art(type);
    const std::string name = TypeTables::vehicles.name(type);
    const Ramp p = art.paint;
    if (art.hull == Hull::ant) {
        for (int k = 0; k < 3; ++k) {
            const int x = 4 + k * 6;
            img.line(x + 2, 7, x, 3, near_black);
            img.line(x + 2, 17, x, 21, near_black);
        }
        img.fill_ellipse(1, 8, 10, 17, p[3]);
        img.fill_ellipse(9, 9, 15, 16, p[4]);
        img.fill_ellipse(14, 8, 21, 16, p[5]);
        img.line(20, 10, 23, 8, near_black);
        img.line(20, 14, 23, 16, near_black);
        label_centred(img, 12, 18, name);
        return;
    }
    const bool tracked = art.hull == Hull::tank || art.hull == Hull::heavy || art.hull == Hull::artillery ||
                         art.hull == Hull::dish || art.hull == Hull::missile || art.hull == Hull::coil;
    // A jeep is narrower than the rest, rows 6 to 18 instead of 4 to 21. What follows is placed
    // relative to these two rows, including the name at bottom - 4.
    const int top = art.hull == Hull::jeep ? 6 : 4, bottom = art.hull == Hull::jeep ? 18 : 21;
    img.fill_rect(3, top + 1, 23, bottom + 1, ramp::soot[1]);
    if (tracked) {
        bevel_box(img, 1, top, 22, top + 4, ramp::soot, 3);
        bevel_box(img, 1, bottom - 4, 22, bottom, ramp::soot, 3);
        for (int x = 2; x < 22; x += 3) {
            img.set(x, top + 2, ramp::soot[6]);
            img.set(x, bottom - 2, ramp::soot[6]);
        }
        // The hull covers the inner row of both tracks, so no gap shows between them.
        bevel_box(img, 3, top + 3, 21, bottom - 3, p, 4);
    } else {
        bevel_box(img, 2, top, 22, bottom, p, 4);
        // Wheels stick out one pixel beyond the hull on both sides, which tells wheeled vehicles
        // from tracked ones.
        for (int x : {4, 17}) {
            img.fill_rect(x, top - 1, x + 4, top + 1, near_black);
            img.fill_rect(x, bottom - 1, x + 4, bottom + 1, near_black);
        }
    }
    switch (art.hull) {
        case Hull::tank:
        case Hull::heavy: {
            const int r = art.hull == Hull::heavy ? 5 : 4;
            // The turret is centred on row 10, a little above the hull's middle, leaving the lower
            // track free for the name that starts at row 17.
            img.fill_ellipse(10 - r, 10 - r, 10 + r + 1, 10 + r + 1, p[2]);
            img.fill_ellipse(10 - r + 1, 10 - r + 1, 10 + r, 10 + r, p[6]);
            if (art.hull == Hull::heavy) {
                img.fill_rect(14, 8, 24, 9, near_black);
                img.fill_rect(14, 11, 24, 12, near_black);
            } else {
                img.fill_rect(14, 9, 23, 11, near_black);
            }
            break;
        }
        case Hull::artillery:
            img.fill_rect(6, 7, 13, 13, p[6]);
            img.fill_rect(12, 9, 24, 11, near_black);
            break;
        case Hull::dish:
            img.fill_ellipse(5, 5, 17, 15, ramp::steel[6]);
            img.fill_ellipse(8, 7, 14, 13, p[3]);
            img.line(11, 10, 19, 6, near_black);
            break;
        case Hull::missile:
            img.fill_rect(5, 8, 19, 12, white);
            img.fill_rect(19, 9, 22, 11, colour::signal_red);
            img.fill_rect(5, 7, 7, 13, ramp::steel[3]);
            break;
        case Hull::jeep:
            img.fill_rect(13, 8, 18, 16, ramp::water[3]);
            img.line(8, 12, 18, 12, near_black);
            break;
        case Hull::box:
            img.fill_rect(15, top + 2, 21, bottom - 2, ramp::water[3]);
            img.line(14, top + 2, 14, bottom - 3, p[1]);
            break;
        case Hull::coil:  // a coil on a short mast, a spark above it
            img.fill_ellipse(6, 5, 16, 15, p[2]);
            img.fill_ellipse(8, 7, 14, 13, ramp::steel[6]);
            img.fill_ellipse(9, 8, 13, 12, p[6]);
            img.line(11, 10, 19, 6, colour::signal_yellow);
            img.line(19, 6, 17, 10, colour::signal_yellow);
            img.line(17, 10, 23, 8, colour::signal_yellow);
            break;
        // Ants have already returned above; the case is listed so the switch covers all of Hull.
        case Hull::ant: break;
    }
    // The name along the lower track, clear of the turret.
    label_centred(img, 12, bottom - 4, name);
}

// ---------------------------------------------------------------------------
// Infantry: small figures, kept inside 11 x 15 visible pixels.

struct FigureArt {
    // Palette indices, not ramps: a figure is so small that one shade per part is enough.
    uint8_t uniform, trim, head;
    int gear;  // 0 rifle, 1 grenade, 2 rocket tube, 3 flamer, 4 tool, 5 none, 6 dog, 7 shock gun
};

// The case numbers are positions in the infantry type table, so reordering that table means
// renumbering them. Types 11 to 20 have no case of their own and share the civilian rule.
FigureArt figure_art(int type) {
    const uint8_t skin = ramp::sand[6];
    switch (type) {
        case 0: return {ramp::grass[2], ramp::grass[5], skin, 0};                // E1
        case 1: return {ramp::grass[3], ramp::ore[5], skin, 1};                  // E2
        case 2: return {ramp::grass[1], ramp::steel[5], skin, 2};                // E3
        case 3: return {ramp::house_orange[2], ramp::fire[6], skin, 3};          // E4
        case 4: return {ramp::house_gold[3], ramp::house_gold[7], skin, 4};      // E6
        case 5: return {ramp::soot[1], colour::signal_red, skin, 0};             // E7
        case 6: return {ramp::grey[2], ramp::grey[7], skin, 5};                  // SPY
        case 7: return {ramp::house_purple[1], ramp::house_purple[5], skin, 5};  // THF
        case 8: return {ramp::grey[9], colour::signal_red, skin, 5};             // MEDI
        case 9: return {ramp::house_tan[3], ramp::house_gold[7], skin, 5};       // GNRL
        // For the dog the three colours serve other parts: the coat, the tail and the legs.
        case 10: return {ramp::dirt[4], ramp::dirt[6], ramp::dirt[2], 6};        // DOG
        case 21: return {ramp::grey[9], ramp::grey[6], ramp::grey[9], 5};        // EINSTEIN
        case 22: return {ramp::house_blue[2], ramp::grey[9], skin, 5};           // DELPHI
        case 23: return {ramp::soot[2], ramp::house_red[5], skin, 5};            // CHAN
        case 24: return {ramp::house_red[2], ramp::house_blue[6], skin, 7};      // SHOK
        case 25: return {ramp::house_blue[3], ramp::ore[6], skin, 4};            // MECH
        default: {                                                               // civilians
            const Ramp shirts[5] = {ramp::house_teal, ramp::house_red, ramp::house_blue, ramp::house_green,
                                    ramp::house_tan};
            const Ramp s = shirts[(type - 11) % 5];
            // Five shirt colours in two shades tell the ten civilians apart. Type 11 gets teal
            // shade 4, type 16 teal shade 3 and type 20 tan shade 3. Types past 25 also land here
            // and get darker with every five, 26 being teal shade 1, so new infantry is better
            // given its own case.
            return {s[4 - (type - 11) / 5], ramp::dirt[3 + (type % 3)], skin, 5};
        }
    }
}

void draw_infantry(Image8& img, int type) {
    const FigureArt f = figure_art(type);
    if (f.gear == 6) {  // a dog, side on
        img.fill_rect(2, 7, 9, 10, f.uniform);
        img.fill_rect(7, 5, 10, 8, f.uniform);
        img.set(10, 6, near_black);
        img.line(2, 7, 1, 5, f.trim);
        for (int x : {2, 4, 6, 8}) img.line(x, 10, x, 12, f.head);
        return;
    }
    img.fill_ellipse(3, 0, 8, 5, near_black);
    // Painted over a slightly larger dark ellipse, which remains as a rim around the head.
    img.fill_ellipse(4, 1, 7, 4, f.head);
    img.fill_rect(3, 5, 8, 10, f.uniform);
    img.fill_rect(2, 6, 3, 9, f.uniform);
    img.fill_rect(8, 6, 9, 9, f.uniform);
    img.line(3, 5, 7, 5, f.trim);
    img.fill_rect(3, 10, 5, 14, ramp::soot[2]);
    img.fill_rect(6, 10, 8, 14, ramp::soot[2]);
    // Gear is added after the body because some of it covers the figure; the band of gear 4, for
    // example, lies over the top of the head.
    switch (f.gear) {
        case 0: img.line(8, 9, 10, 4, near_black); break;
        case 1: img.fill_ellipse(8, 7, 11, 10, f.trim); break;
        case 2: img.fill_rect(1, 3, 3, 9, f.trim); break;
        case 3:
            img.line(8, 8, 10, 6, f.trim);
            img.set(10, 5, colour::signal_yellow);
            break;
        case 4: img.fill_rect(3, 0, 8, 2, f.trim); break;
        case 7:  // a backpack coil and a gun that sparks
            img.fill_rect(1, 5, 3, 10, f.trim);
            img.line(8, 8, 10, 6, ramp::steel[5]);
            img.set(10, 5, colour::signal_cyan);
            img.set(9, 4, colour::signal_cyan);
            break;
        default:
            if (type == 8) {  // a red cross on the white coat
                img.line(5, 6, 5, 9, f.trim);
                img.line(4, 7, 6, 7, f.trim);
            }
            break;
    }
}

// ---------------------------------------------------------------------------
// Ships: hulls seen from above, bow to the right.

// Cells a ship's picture is long.
int ship_cells(int type) {
    // Lengths in cells, in ship table order. draw_ship and sprite_bitmaps both ask this function,
    // so the drawing and the image it goes into agree. The type must lie between 0 and 6.
    static const int cells[7] = {2, 2, 3, 2, 1, 2, 3};
    return cells[type];
}

void draw_ship(Image8& img, int type) {
    const std::string name = TypeTables::ships.name(type);
    const int W = ship_cells(type) * 24;
    const bool submarine = type == 0 || type == 5;  // SS and the missile sub MSUB
    const Ramp hull = type == 0   ? ramp::soot
                      : type == 5 ? ramp::house_purple
                      : type == 3 ? ramp::house_tan
                                  : ramp::steel;
    // Submarines are slimmer, but both pairs have their middle on row 12, since 25 / 2 rounds
    // down, so wake, guns and name line up in the same way.
    const int top = submarine ? 8 : 5, bottom = submarine ? 17 : 20, mid = (top + bottom) / 2;
    // The wake behind the stern.
    img.fill_rect(0, mid - 2, 3, mid + 2, ramp::water[7]);
    const int outline[] = {2, top, W - 9, top, W - 2, mid, W - 9, bottom, 2, bottom};
    img.fill_polygon(outline, 5, near_black);
    // The same five-point shape drawn slightly smaller leaves the black one showing as an outline.
    const int body[] = {3, top + 1, W - 10, top + 1, W - 4, mid, W - 10, bottom - 1, 3, bottom - 1};
    img.fill_polygon(body, 5, hull[4]);
    img.line(3, top + 1, W - 10, top + 1, hull[6]);
    if (submarine) {  // the sail of a submarine; the missile sub's hatches behind it
        // On a two-cell boat the sail starts at column 20, and the hatch loop that follows stops
        // before column 18, giving hatches at 6, 9, 12 and 15.
        img.fill_rect(W / 2 - 4, mid - 2, W / 2 + 3, mid + 2, hull[6]);
        if (type == 5)
            for (int x = 6; x < W / 2 - 6; x += 3) img.fill_rect(x, mid - 1, x + 2, mid + 1, colour::signal_red);
    } else if (type == 6) {  // a carrier: a flat deck, its island to one side
        img.fill_rect(6, top + 2, W - 12, bottom - 2, ramp::asphalt[2]);
        img.line(8, mid, W - 14, mid, white);
        img.fill_rect(W / 2 - 3, top + 1, W / 2 + 3, top + 4, hull[6]);
    } else if (type == 3) {  // landing craft: an open well deck and a ramp
        img.fill_rect(8, top + 3, W - 14, bottom - 3, hull[2]);
        img.fill_rect(W - 10, top + 4, W - 7, bottom - 4, hull[6]);
    } else {
        img.fill_rect(W / 2 - 6, top + 3, W / 2 + 4, bottom - 3, hull[6]);
        img.fill_ellipse(W - 18, mid - 3, W - 11, mid + 4, hull[2]);
        img.line(W - 14, mid, W - 6, mid, near_black);
        // The three-cell type 2 has room for a second gun at the stern, pointing backwards.
        if (type == 2) {
            img.fill_ellipse(6, mid - 3, 13, mid + 4, hull[2]);
            img.line(6, mid, 1, mid, near_black);
        }
    }
    // Eight pixels are set aside because the hull narrows towards the bow, and the text is centred
    // two pixels to the left for the same reason. A name that does not fit is left out.
    if (label_fits(W - 8, name)) label_centred(img, W / 2 - 2, mid - 2, name);
}

// ---------------------------------------------------------------------------
// Terrain objects: trees and clumps, the mine, boxes and ice floes.

void draw_canopy(Image8& img, int cx, int cy, int r, Ramp leaves, bool conifer, int seed) {
    // Trunk and shadow first, the crown over them.
    img.fill_ellipse(cx - r + 2, cy - r / 2 + 3, cx + r + 3, cy + r + 3, ramp::soot[1]);
    img.fill_rect(cx - 1, cy, cx + 2, cy + r + 2, ramp::wood[2]);
    // A conifer is two stacked triangles, the lighter one smaller and inside the darker, and skips
    // the speckles below.
    if (conifer) {
        const int tri[] = {cx, cy - r - 2, cx + r, cy + r - 1, cx - r, cy + r - 1};
        img.fill_polygon(tri, 3, leaves[2]);
        const int tri2[] = {cx, cy - r, cx + r / 2, cy + r / 3, cx - r / 2, cy + r / 3};
        img.fill_polygon(tri2, 3, leaves[5]);
        return;
    }
    img.fill_ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1, leaves[2]);
    img.fill_ellipse(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1, leaves[4]);
    img.fill_ellipse(cx - r / 2 - 1, cy - r + 2, cx + 1, cy - 1, leaves[6]);
    for (int k = 0; k < r * 2; ++k) {
        // Remainders of 2 * r - 1 spread the speckles from cx - r + 1 to cx + r - 1, with a
        // separate hash seed for the rows. The radius must be at least 1 to keep the divisor
        // positive.
        const int x = cx - r + 1 + static_cast<int>(hash3(k, seed, 7) % (2 * r - 1));
        const int y = cy - r + 1 + static_cast<int>(hash3(k, seed, 8) % (2 * r - 1));
        // Recolours just the middle leaf shade. That keeps speckles off the dark rim, the
        // highlight and whatever lies outside the round crown but inside its square.
        if (img.at(x, y) == leaves[4]) img.set(x, y, leaves[3]);
    }
}

void draw_terrain_object(Image8& img, int type) {
    // Leaves out the sprite's last row and column, so a one-cell object is laid out on 24 by 24
    // pixels.
    const int W = img.width() - 1, H = img.height() - 1;
    if (type < 15) {  // single trees
        const bool conifer = type == 2 || type == 6 || type == 13;
        const Ramp leaves = (type == 7 || type == 11) ? ramp::crop : type == 9 ? ramp::grass : ramp::foliage;
        // The crown follows the smaller side; on 24 pixels the radius is 24 / 2 - 2 = 10.
        const int r = std::min(W, H) / 2 - 2;
        draw_canopy(img, W / 2 - 1, H - r - 5, r, leaves, conifer, type);
        // A tree taller than it is wide gets a second, smaller crown in its upper cell. Type 3, at
        // 1 by 2, is the one this applies to; the changed seed gives it different speckles.
        if (H > W) draw_canopy(img, W / 2 - 1, r + 1, r - 2, leaves, conifer, type + 40);
    } else if (type < 20) {  // clumps of trees
        // Gives 3, 4, 5, 3 and 4 trees for types 15 to 19.
        const int count = 3 + (type - 15) % 3;
        for (int k = 0; k < count; ++k) {
            const int r = 7 + static_cast<int>(hash3(k, type, 9) % 4);
            // The subtraction keeps the crown off the edges: with W = 48 and r = 10 the remainder
            // is taken by 25, so cx lies between 11 and 35. The max guards the modulo, since zero
            // would divide by zero and a negative number would turn into a huge unsigned one.
            const int cx = r + 1 + static_cast<int>(hash3(k, type, 10) % std::max(1, W - 2 * r - 3));
            const int cy = r + 1 + static_cast<int>(hash3(k, type, 11) % std::max(1, H - 2 * r - 5));
            draw_canopy(img, cx, cy, r, type == 18 ? ramp::crop : ramp::foliage, type == 19, type * 10 + k);
        }
    } else if (type == 20) {  // the ore mine
        img.fill_ellipse(2, 6, 22, 22, ramp::soot[1]);
        img.fill_ellipse(1, 4, 21, 20, ramp::rock[3]);
        img.fill_ellipse(4, 6, 14, 13, ramp::rock[5]);
        img.fill_ellipse(8, 10, 15, 17, near_black);
        for (int k = 0; k < 7; ++k)
            img.set(3 + static_cast<int>(hash3(k, 20, 12) % 17), 5 + static_cast<int>(hash3(k, 20, 13) % 13),
                    ramp::ore[7]);
    } else if (type < 30) {  // boxes
        const int k = type - 21;
        const Ramp m = k < 4 ? ramp::wood : k < 7 ? ramp::steel : ramp::house_tan;
        // The count runs through 1 to 4 and starts again: type 21 is a single wooden box, 24 has
        // four, and 25 is a single steel one. A lone box is larger, 14 pixels against 10, and
        // centred.
        const int count = 1 + k % 4;
        static const int pos[4][2] = {{7, 8}, {1, 1}, {11, 3}, {4, 12}};
        for (int i = 0; i < count; ++i) {
            const int x = count == 1 ? 5 : pos[i][0], y = count == 1 ? 5 : pos[i][1];
            const int s = count == 1 ? 14 : 10;
            img.fill_rect(x + 2, y + 2, x + s + 2, y + s + 2, ramp::soot[1]);
            bevel_box(img, x, y, x + s, y + s, m, 4);
            img.outline_rect(x + 2, y + 2, x + s - 2, y + s - 2, m[2]);
        }
    } else {  // ice floes
        const int n = 7;
        int xy[2 * n];
        const double cx = W / 2.0, cy = H / 2.0;
        // Seven corners are taken in order of angle, so the outline does not cross itself. The
        // hash pulls each to between 0.62 and 0.91 of the half size, which gives an uneven edge
        // that stays within the sprite.
        for (int i = 0; i < n; ++i) {
            const double a = i * 2 * 3.14159265 / n;
            const double rr = 0.62 + (hash3(i, type, 14) % 30) / 100.0;
            xy[2 * i] = static_cast<int>(cx + std::cos(a) * rr * (W / 2.0 - 1));
            xy[2 * i + 1] = static_cast<int>(cy + std::sin(a) * rr * (H / 2.0 - 1));
        }
        img.fill_polygon(xy, n, ramp::ice[3]);
        // Moves the whole shape one pixel up and left. The lighter copy drawn next leaves a darker
        // rim at the lower right, which gives the floe some thickness.
        for (int i = 0; i < n; ++i) xy[2 * i] -= 1, xy[2 * i + 1] -= 1;
        img.fill_polygon(xy, n, ramp::ice[6]);
        img.line(static_cast<int>(cx) - 3, static_cast<int>(cy) - 2, static_cast<int>(cx) + 4, static_cast<int>(cy) + 1,
                 ramp::ice[4]);
    }
}

// The limits 15, 20 and 30 divide the terrain table into trees, clumps, single-cell objects and
// floes. draw_terrain_object and terrain_path use the same limits, so all three must change
// together. The last table ends at type 34.
Footprint terrain_footprint(int type) {
    static const Footprint trees[15] = {{1, 1}, {1, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 2}, {1, 1}, {2, 2},
                                        {2, 2}, {2, 2}, {2, 2}, {1, 1}, {2, 2}, {1, 1}, {2, 2}};
    static const Footprint clumps[5] = {{3, 2}, {3, 2}, {2, 2}, {3, 2}, {2, 2}};
    static const Footprint floes[5] = {{2, 2}, {2, 2}, {1, 1}, {1, 1}, {2, 1}};
    if (type < 15) return trees[type];
    if (type < 20) return clumps[type - 15];
    if (type < 30) return {1, 1};
    return floes[type - 30];
}

// File numbers restart in each group. Trees and clumps count from 1, so type 0 is
// "terrain/t/01.bmp" and type 15 "terrain/tc/01.bmp"; boxes and ice count from 0, so type 21 is
// "terrain/boxes/00.bmp".
std::string terrain_path(int type) {
    if (type < 15) return numbered("terrain/t", type + 1);
    if (type < 20) return numbered("terrain/tc", type - 14);
    if (type == 20) return "terrain/0.bmp";
    if (type < 30) return numbered("terrain/boxes", type - 21);
    return numbered("terrain/ice", type - 30);
}

// ---------------------------------------------------------------------------
// Smudge: craters and scorch marks.

void draw_smudge(Image8& img, int type) {
    // The first six types are craters whose radius grows from 4 to 9, drawn as a dirt rim with two
    // darker discs inside.
    if (type < 6) {
        const int r = 4 + type;
        const int cx = 12, cy = 12;
        img.fill_ellipse(cx - r - 1, cy - r, cx + r + 2, cy + r + 1, ramp::dirt[4]);
        img.fill_ellipse(cx - r, cy - r + 1, cx + r, cy + r, ramp::soot[1]);
        img.fill_ellipse(cx - r / 2, cy - r / 2 + 1, cx + r / 2, cy + r / 2, ramp::soot[0]);
        return;
    }
    const int k = type - 6;
    // Scorch marks are overlapping blots, two more with each type: 6 for type 6, 8 for type 7.
    // Cycling through three soot shades keeps the patch from looking flat.
    for (int i = 0; i < 6 + k * 2; ++i) {
        const int x = 3 + static_cast<int>(hash3(i, type, 15) % 14), y = 3 + static_cast<int>(hash3(i, type, 16) % 14);
        const int r = 3 + static_cast<int>(hash3(i, type, 17) % 3);
        img.fill_ellipse(x - r, y - r, x + r, y + r, ramp::soot[(i % 3)]);
    }
}

// ---------------------------------------------------------------------------
// Markers and the widget pictures.

Image8 waypoint_flag() {
    Image8 img(14, 19);
    img.fill_rect(1, 1, 3, 18, ramp::steel[6]);
    img.line(3, 1, 3, 17, near_black);
    const int cloth[] = {3, 1, 13, 4, 3, 8};
    img.fill_polygon(cloth, 3, colour::signal_red);
    img.line(3, 1, 12, 4, ramp::house_red[7]);
    // The foot is drawn last so that it covers the lower end of the pole.
    img.fill_ellipse(0, 15, 5, 18, ramp::steel[3]);
    return img;
}

Image8 selected_marker() {
    Image8 img(24, 24);
    // Corner brackets in a dark and a light line, readable on any ground.
    auto bracket = [&](int x, int y, int dx, int dy) {
        // dx and dy point from the corner into the cell, so one loop serves all four corners. The
        // yellow arms lie on the border and the dark ones one pixel further in: the first corner
        // has yellow at (0, 0) to (6, 0) and dark at (1, 1) to (7, 1).
        for (int k = 0; k < 7; ++k) {
            img.set(x + dx * k, y, colour::signal_yellow);
            img.set(x, y + dy * k, colour::signal_yellow);
            img.set(x + dx * k + dx, y + dy, near_black);
            img.set(x + dx, y + dy * k + dy, near_black);
        }
    };
    bracket(0, 0, 1, 1);
    bracket(23, 0, -1, 1);
    bracket(0, 23, 1, -1);
    bracket(23, 23, -1, -1);
    img.outline_rect(0, 0, 24, 24, colour::signal_yellow);
    return img;
}

Image8 cell_trigger_marker() {
    Image8 img(24, 24);
    // A lightning badge in the bottom-right corner, clear of the waypoint flag.
    img.fill_ellipse(12, 12, 24, 24, near_black);
    // One pixel smaller all round than the black disc, which stays visible as a rim.
    img.fill_ellipse(13, 13, 23, 23, colour::signal_magenta);
    const int bolt[] = {19, 14, 15, 19, 18, 19, 16, 23, 21, 17, 18, 17, 20, 14};
    img.fill_polygon(bolt, 7, white);
    img.outline_rect(0, 0, 24, 24, colour::signal_magenta);
    return img;
}

Image8 window_texture() {
    Image8 img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Values 0 to 15 are split 3, 10 and 3, so three pixels in sixteen are expected to
            // come out dark, three light and the rest plain slate.
            const uint32_t h = hash3(x, y, 77) % 16;
            img.set(x, y, h < 3 ? colour::slate_dark : h > 12 ? colour::slate_light : colour::slate);
        }
    return img;
}

Image8 arrow(bool up) {
    Image8 img(16, 16);
    bevel_box(img, 0, 0, 16, 16, ramp::grey, 6);
    img.line(0, 0, 15, 0, white);
    img.line(0, 0, 0, 15, white);
    for (int row = 0; row < 6; ++row) {
        // Row 0 is the tip. It sits at row 4 for the up arrow, which widens downwards, and at row
        // 11 for the down arrow, which widens upwards.
        const int y = up ? 4 + row : 11 - row;
        // Row 0 runs from 8 back to 7 and row 1 from 7 to 8, so the tip is two pixels wide twice;
        // from there it grows by two, up to ten pixels on row 5.
        img.line(8 - row, y, 7 + row, y, near_black);
    }
    return img;
}

}  // namespace

// Gives code outside the same cells that size the sprites, so objects are laid out to match their
// pictures.
Footprint structure_footprint(int structure_type) { return structure_art(structure_type).cells; }

Image8 offmap_tile() {
    Image8 img(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            img.set(x, y, (x + y) % 6 == 0 ? ramp::grey[1] : (x + y) % 6 == 1 ? colour::dark_grey : near_black);
    return img;
}

// Collects the pictures group by group and returns them by value. The loops run to the counts in
// TypeTables, so the fixed tables above have to cover those counts: 35 terrain objects, 22
// vehicles and 7 ships.
std::vector<BitmapFile> sprite_bitmaps() {
    std::vector<BitmapFile> out;
    for (int t = 0; t < TypeTables::terrain.count; ++t) {
        const Footprint f = terrain_footprint(t);
        // The image is sized from the same footprint the drawing assumes; the drawing code works
        // to fixed offsets and would be cut off in a smaller one.
        Image8 img(sprite_extent(f.width), sprite_extent(f.height));
        draw_terrain_object(img, t);
        out.push_back({terrain_path(t), std::move(img)});
    }
    out.push_back({"misc/flag.bmp", waypoint_flag()});
    for (int t = 0; t < TypeTables::structures.count; ++t) {
        const Footprint f = structure_footprint(t);
        Image8 img(sprite_extent(f.width), sprite_extent(f.height));
        draw_structure_solid(img, t);
        out.push_back({numbered("bldgs", t), std::move(img)});
    }
    for (int t = 0; t < TypeTables::vehicles.count; ++t) {
        Image8 img(sprite_extent(1), sprite_extent(1));
        draw_vehicle(img, t);
        out.push_back({numbered("units", t), std::move(img)});
    }
    for (int t = 0; t < TypeTables::infantry.count; ++t) {
        // One row and one column more than the 11 by 15 pixels the figures keep to.
        Image8 img(12, 16);
        draw_infantry(img, t);
        out.push_back({numbered("infantry", t), std::move(img)});
    }
    out.push_back({"misc/selected.bmp", selected_marker()});
    out.push_back({"misc/celltrig.bmp", cell_trigger_marker()});
    out.push_back({"maptiles/offmap.bmp", offmap_tile()});
    for (int t = 0; t < TypeTables::ships.count; ++t) {
        Image8 img(sprite_extent(ship_cells(t)), sprite_extent(1));
        draw_ship(img, t);
        out.push_back({numbered("ships", t), std::move(img)});
    }
    // A second pass over the structures writes the planned versions under the same numbers as in
    // "bldgs", so number n in both folders is the same type.
    for (int t = 0; t < TypeTables::structures.count; ++t) {
        const Footprint f = structure_footprint(t);
        Image8 img(sprite_extent(f.width), sprite_extent(f.height));
        draw_structure_base(img, t);
        out.push_back({numbered("base", t), std::move(img)});
    }
    out.push_back({"misc/window.bmp", window_texture()});
    out.push_back({"misc/up.bmp", arrow(true)});
    out.push_back({"misc/down.bmp", arrow(false)});
    for (int t = 0; t < TypeTables::smudge.count; ++t) {
        Image8 img(sprite_extent(1), sprite_extent(1));
        draw_smudge(img, t);
        out.push_back({numbered("smudge", t), std::move(img)});
    }
    for (int v = 0; v < TypeTables::overlays.count; ++v) {
        Image8 img(sprite_extent(1), sprite_extent(1));
        draw_overlay(img, v);
        // The file number is the overlay value itself, which is also what draw_overlay chooses the
        // picture by.
        out.push_back({numbered("overlay", v), std::move(img)});
    }
    return out;
}

}  // namespace demo_data
