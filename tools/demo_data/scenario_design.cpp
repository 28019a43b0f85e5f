/*
 * Builds small hand-written scenarios as ordered INI sections plus map layers, and turns them into
 * the text of a scenario file. A Builder first collects raw facts: wet vertices, road cells,
 * rooms, template stamps, overlay and object entries. Only finish() derives the template and icon
 * of the playable cells from them, fixes the order of the sections and hands the design over, so
 * it has to be the last call on a Builder. scenario_text() then writes the sections and appends
 * the two layers as encoded packs. The layouts rest on fixed numbers and a seeded hash, so they
 * come out the same on each run.
 */
#include "tools/demo_data/scenario_design.h"

#include <cmath>
#include <cstdio>

#include "decoder/pack_encoder.h"

namespace demo_data {

using namespace decoder;

// The layer is planar, not cell by cell: first the template numbers of the whole map, low byte
// before high byte, then one icon byte per cell. Template 0x0103 becomes the bytes 03 01 whatever
// the byte order of the host.
std::vector<uint8_t> MapLayers::map_layer() const {
    std::vector<uint8_t> out;
    out.reserve(3 * map_cell_count);
    for (uint16_t t : templates) {
        out.push_back(static_cast<uint8_t>(t & 0xFF));
        out.push_back(static_cast<uint8_t>(t >> 8));
    }
    out.insert(out.end(), icons.begin(), icons.end());
    return out;
}

// Compares names exactly and returns the first match, or nullptr if there is none. The pointer
// leads into sections, so it must not be kept across a change to that vector.
const IniSectionText* ScenarioDesign::section(const std::string& name) const {
    for (const IniSectionText& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {

// Mixes a position and a seed into scattered bits. Unsigned arithmetic wraps by definition, so the
// large products are well defined and the ragged edges made in field() are repeatable.
uint32_t hash3(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

std::string str(int v) { return std::to_string(v); }

// A terrain object on a cell.
struct At {
    int x, y;
    const char* type;
};

// Collects a scenario: the landscape in cell terms and the object entries.
class Builder {
public:
    Builder(std::string file, Theater theater, int x, int y, int w, int h) {
        d_.file_name = std::move(file);
        d_.theater = theater;
        d_.x = x;
        d_.y = y;
        d_.width = w;
        d_.height = h;
    }

    // The right and bottom limits are exclusive: with x = 24 and a width of 72 the playable
    // columns are 24 to 95.
    bool in_bounds(int x, int y) const { return x >= d_.x && x < d_.x + d_.width && y >= d_.y && y < d_.y + d_.height; }

    // --- outdoor landscape --------------------------------------------------
    // Water lies on map vertices: vertex (x, y) is the top-left corner of cell (x, y).
    void set_water_vertex(int x, int y, bool wet) {
        // A row of map_side cells has map_side + 1 vertices, hence the inclusive upper limits and
        // the stride of map_side + 1. Vertices off the map are ignored.
        if (x >= 0 && y >= 0 && x <= map_side && y <= map_side) water_[y * (map_side + 1) + x] = wet;
    }
    bool water_vertex(int x, int y) const {
        if (x < 0 || y < 0 || x > map_side || y > map_side) return false;
        return water_[y * (map_side + 1) + x];
    }
    // Collects the wet corners of a cell as bits: 0 is dry land, 15 open water and everything
    // between a shore. Neighbouring cells read the same two vertices along their common edge, so
    // their shorelines meet without any matching step.
    int shore_mask(int x, int y) const {
        return (water_vertex(x, y) ? shore_nw : 0) | (water_vertex(x + 1, y) ? shore_ne : 0) |
               (water_vertex(x + 1, y + 1) ? shore_se : 0) | (water_vertex(x, y + 1) ? shore_sw : 0);
    }
    bool open_water(int x, int y) const { return shore_mask(x, y) == 15; }
    void road(int x0, int y0, int x1, int y1) {
        // Flags a whole rectangle, both ends included and in either order; the callers keep it one
        // cell wide. There is no bounds check here, so the cells must lie on the map. The tile and
        // its links are chosen later, in compose_layers().
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) road_[cell_at(x, y)] = 1;
    }
    // A multi-cell template placed with its top-left at (x, y).
    void place(uint16_t number, int w, int h, int x, int y, int skip_tile = -1) {
        // Only remembers the stamp; compose_layers() applies it over the finished landscape. The
        // default skip_tile of -1 equals no tile index, so the full block is drawn.
        placed_.push_back({number, w, h, x, y, skip_tile});
    }

    // --- interior ------------------------------------------------------------
    enum Room : uint8_t { dark = 0, floor = 1, wall = 2 };
    // Writes the border as wall and the inside as floor, replacing what was there. Adjoining rooms
    // can therefore share a wall by overlapping in one row or column, but doors must be cut after
    // the rooms, or a later room closes them again.
    void room(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                room_[cell_at(x, y)] = (x == x0 || x == x1 || y == y0 || y == y1) ? wall : floor;
    }
    void set_room(int x, int y, Room r) { room_[cell_at(x, y)] = r; }
    void door(int x, int y) { room_[cell_at(x, y)] = floor; }

    // --- overlay -------------------------------------------------------------
    void overlay(int x, int y, int value) { d_.layers.overlay[cell_at(x, y)] = static_cast<uint8_t>(value); }
    // Fills the rectangle between the two corners, so it serves for areas as well as lines. A
    // later overlay on the same cell replaces the earlier one.
    void overlay_line(int x0, int y0, int x1, int y1, int value) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) overlay(x, y, value);
    }
    // An ore (or gem) field, densest in the middle.
    void field(int cx, int cy, int rx, int ry, int first_value, int seed) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                // Scales the offset so that r is 0 in the centre and grows outwards as an ellipse.
                // The extra 0.5 places the limit half a cell beyond the radius, which keeps the
                // outermost cells on the axes clearly inside.
                const double u = double(x - cx) / (rx + 0.5), v = double(y - cy) / (ry + 0.5);
                const double r = u * u + v * v;
                // Beyond r = 0.6 roughly a third of the cells are dropped by the hash, which frays
                // the rim; the seed decides which ones.
                if (r > 1.0 || (r > 0.6 && hash3(x, y, seed) % 3 == 0)) continue;
                // Uses four consecutive overlay values from first_value on, the highest in the
                // middle. With rx = 3 and first_value 5, the cells 0, 1, 2 and 3 columns from the
                // centre have r of 0, 0.08, 0.33 and 0.73 and get 8, 8, 7 and 5, the last only if
                // the hash spares it.
                overlay(x, y, first_value + (r < 0.2 ? 3 : r < 0.45 ? 2 : r < 0.7 ? 1 : 0));
            }
    }

    // --- objects -------------------------------------------------------------
    void structure(const char* house, const char* type, int x, int y, int facing = 0, const char* trigger = "None",
                   int health = 256) {
        // The key is a running number from 0 in call order. A POWR of Greece at (8, 5) with
        // trigger t10 as the first structure gives 0=Greece,POWR,256,648,0,t10,1,0, where 648 is
        // the cell number 5 * 128 + 8.
        add("STRUCTURES", str(n_structures_++),
            std::string(house) + "," + type + "," + str(health) + "," + str(cell_at(x, y)) + "," + str(facing) + "," +
                trigger + ",1,0");
    }
    void unit(const char* house, const char* type, int x, int y, int facing = 0, const char* action = "Guard",
              const char* trigger = "None", int health = 256) {
        // Here the facing comes before the action, unlike in the infantry entries: the first unit,
        // a 3TNK at (12, 8) facing 64, reads 0=USSR,3TNK,256,1036,64,Hunt,None.
        add("UNITS", str(n_units_++),
            std::string(house) + "," + type + "," + str(health) + "," + str(cell_at(x, y)) + "," + str(facing) + "," +
                action + "," + trigger);
    }
    void infantry(const char* house, const char* type, int x, int y, int sub, const char* action = "Guard",
                  int facing = 0, const char* trigger = "None", int health = 256) {
        // The sub-position follows the cell, and the action stands before the facing. The
        // parameters follow the same order, so a unit() call can't be turned into an infantry()
        // call by changing the name alone.
        add("INFANTRY", str(n_infantry_++),
            std::string(house) + "," + type + "," + str(health) + "," + str(cell_at(x, y)) + "," + str(sub) + "," +
                action + "," + str(facing) + "," + trigger);
    }
    void ship(const char* house, const char* type, int x, int y, int facing = 64, const char* action = "Guard",
              const char* trigger = "None") {
        // Ships have the same field order as units, but their health is fixed at 256. Nothing here
        // checks that the cell is water; the caller must pick one that the vertices make wet.
        add("SHIPS", str(n_ships_++),
            std::string(house) + "," + type + ",256," + str(cell_at(x, y)) + "," + str(facing) + "," + action + "," +
                trigger);
    }
    // Base entries have three-digit keys from 000 and are kept out of sections_, because finish()
    // must put Player and the final Count in front of them.
    void base(const char* type, int x, int y) {
        char key[16];
        std::snprintf(key, sizeof key, "%03d", n_base_++);
        base_entries_.push_back({key, std::string(type) + "," + str(cell_at(x, y))});
    }
    void base_player(const char* house) { base_player_ = house; }
    // The cell number is the key and the trigger name the value, so a cell should get one trigger
    // at most; a second call would add a second entry with the same key.
    void cell_trigger(int x, int y, const char* trigger) { add("CellTriggers", str(cell_at(x, y)), trigger); }
    void waypoint(int number, int x, int y) { add("Waypoints", str(number), str(cell_at(x, y))); }
    void terrain(int x, int y, const char* type) { add("TERRAIN", str(cell_at(x, y)), type); }
    void smudge(int x, int y, const char* type, int depth = 0) {
        // The cell number appears twice, as the key and again inside the value: a CR1 at (8, 14)
        // becomes 1800=CR1,1800,0.
        add("SMUDGE", str(cell_at(x, y)), std::string(type) + "," + str(cell_at(x, y)) + "," + str(depth));
    }
    void trig(const char* name, const char* value) { add("Trigs", name, value); }
    // Sections the editor only copies.
    void copied(const char* section, const char* key, const std::string& value) { add(section, key, value); }

    // Composes the landscape, then arranges the sections in a fixed order, whatever order the
    // calls came in. Sections added through copied() are written only if their name is in one of
    // the two lists; one left out of both is dropped silently.
    ScenarioDesign finish(const std::vector<std::string>& copied_first, const std::vector<std::string>& copied_last) {
        compose_layers();
        std::vector<IniSectionText> out;
        auto take = [&](const std::string& name) {
            for (IniSectionText& s : sections_)
                if (s.name == name) {
                    // Moves the entries out of sections_ instead of copying them, so each name
                    // should be taken once, and the Builder is spent afterwards.
                    out.push_back(std::move(s));
                    return;
                }
            out.push_back({name, {}});  // an owned section present but empty
        };
        for (const std::string& name : copied_first) take(name);
        IniSectionText map{"Map",
                           {{"Theater", theater_text()},
                            {"X", str(d_.x)},
                            {"Y", str(d_.y)},
                            {"Width", str(d_.width)},
                            {"Height", str(d_.height)}}};
        // Map goes second, right behind the first copied section, which is Basic in the scenarios
        // below. If nothing was copied first, it opens the file instead.
        out.insert(out.begin() + (out.empty() ? 0 : 1), std::move(map));
        for (const char* name : {"Waypoints", "Trigs", "CellTriggers", "STRUCTURES", "UNITS", "INFANTRY", "SHIPS"})
            take(name);
        // Count is taken from the same counter that numbers the keys, so it always agrees with the
        // number of entries that follow.
        IniSectionText b{"Base", {{"Player", base_player_}, {"Count", str(n_base_)}}};
        b.entries.insert(b.entries.end(), base_entries_.begin(), base_entries_.end());
        out.push_back(std::move(b));
        for (const char* name : {"TERRAIN", "SMUDGE"}) take(name);
        for (const std::string& name : copied_last) take(name);
        d_.sections = std::move(out);
        // d_ is a member, not a local variable, so a plain return would copy the layers; the
        // explicit move hands them over.
        return std::move(d_);
    }

private:
    struct Placed {
        uint16_t number;
        int w, h, x, y, skip_tile;
    };

    std::string theater_text() const {
        return d_.theater == Theater::temperate ? "TEMPERATE" : d_.theater == Theater::snow ? "SNOW" : "INTERIOR";
    }

    // Appends to the section of that name or starts it with this entry. Entries keep their call
    // order, and equal keys are not merged.
    void add(const std::string& section, const std::string& key, const std::string& value) {
        for (IniSectionText& s : sections_)
            if (s.name == section) {
                s.entries.push_back({key, value});
                return;
            }
        sections_.push_back({section, {{key, value}}});
    }

    void set_cell(int x, int y, uint16_t number, int icon) {
        // Cells outside the playable rectangle are skipped, so a stamp that hangs over the border
        // is clipped and the layers keep their initial values out there.
        if (!in_bounds(x, y)) return;
        d_.layers.templates[cell_at(x, y)] = number;
        d_.layers.icons[cell_at(x, y)] = static_cast<uint8_t>(icon);
    }

    // Chooses a template and icon for each playable cell, then lays the stamps on top. An interior
    // map looks only at room_, an outdoor one only at the water and the roads, where water wins: a
    // road cell with even one wet corner becomes shore or water.
    void compose_layers() {
        const bool indoor = d_.theater == Theater::interior;
        for (int y = d_.y; y < d_.y + d_.height; ++y)
            for (int x = d_.x; x < d_.x + d_.width; ++x) {
                if (indoor) {
                    const uint8_t r = room_[cell_at(x, y)];
                    if (r == floor) {
                        // Repeats a 4 x 4 pattern of icons tied to map coordinates, so
                        // neighbouring cells fit together across rooms. Cell (6, 9) gets 2 + 1 * 4
                        // = 6.
                        set_cell(x, y, tmpl::floor, (x % 4) + (y % 4) * 4);
                    } else if (r == wall) {
                        // The bounds test comes first, so a neighbour outside the playable area is
                        // not looked up and a wall at the border has no link outwards.
                        auto is_wall = [&](int cx, int cy) {
                            return in_bounds(cx, cy) && room_[cell_at(cx, cy)] == wall;
                        };
                        const int mask = (is_wall(x, y - 1) ? link_n : 0) | (is_wall(x + 1, y) ? link_e : 0) |
                                         (is_wall(x, y + 1) ? link_s : 0) | (is_wall(x - 1, y) ? link_w : 0);
                        // The set of linked sides is itself the icon number, so the wall
                        // template's tiles have to be ordered by this mask. Roads and shores work
                        // the same way.
                        set_cell(x, y, tmpl::wall, mask);
                    } else {
                        set_cell(x, y, tmpl::dark, 0);
                    }
                    continue;
                }
                const int mask = shore_mask(x, y);
                if (mask == 0) {
                    if (road_[cell_at(x, y)]) {
                        // A neighbour that is flagged as road but touched by water doesn't count,
                        // because it is drawn as shore; the road then ends cleanly instead of
                        // pointing at a tile that isn't there.
                        auto is_road = [&](int cx, int cy) {
                            return in_bounds(cx, cy) && road_[cell_at(cx, cy)] && shore_mask(cx, cy) == 0;
                        };
                        const int links = (is_road(x, y - 1) ? link_n : 0) | (is_road(x + 1, y) ? link_e : 0) |
                                          (is_road(x, y + 1) ? link_s : 0) | (is_road(x - 1, y) ? link_w : 0);
                        set_cell(x, y, tmpl::road, links);
                    } else {
                        set_cell(x, y, tmpl::clear, (x % 4) + (y % 4) * 4);
                    }
                } else if (mask == 15) {
                    // Open water repeats every two cells in each direction: cell (5, 6) gets 1 + 0
                    // * 2 = 1.
                    set_cell(x, y, tmpl::water, (x % 2) + (y % 2) * 2);
                } else {
                    set_cell(x, y, tmpl::shore, mask);
                }
            }
        // Stamps come last so that they replace ground, road and water alike, and where two
        // overlap the later one wins. Tiles count row by row: tile 4 of a 3 x 2 block at (52, 51)
        // lands on (53, 52). A skipped tile leaves the landscape below in place.
        for (const Placed& p : placed_)
            for (int i = 0; i < p.w * p.h; ++i)
                if (i != p.skip_tile) set_cell(p.x + i % p.w, p.y + i / p.w, p.number, i);
    }

    ScenarioDesign d_;
    // One entry per vertex, not per cell, so cell_at() must not be used to index it; row y starts
    // at y * (map_side + 1).
    std::vector<uint8_t> water_ = std::vector<uint8_t>((map_side + 1) * (map_side + 1), 0);
    std::vector<uint8_t> road_ = std::vector<uint8_t>(map_cell_count, 0);
    // Starts as dark, so the space around the rooms of an interior needs no call of its own.
    std::vector<uint8_t> room_ = std::vector<uint8_t>(map_cell_count, dark);
    std::vector<Placed> placed_;
    std::vector<IniSectionText> sections_;
    std::vector<IniEntryText> base_entries_;
    std::string base_player_ = "Neutral";
    // Each object section has its own numbering from 0, which the whole scenario shares, whatever
    // the house.
    int n_structures_ = 0, n_units_ = 0, n_infantry_ = 0, n_ships_ = 0, n_base_ = 0;
};

// Goes through copied(), so Basic has to be named in the lists given to finish(), as all the
// scenarios here do.
void basic_section(Builder& b, const char* name, const char* player) {
    b.copied("Basic", "Name", name);
    b.copied("Basic", "Player", player);
    b.copied("Basic", "Intro", "<none>");
    b.copied("Basic", "Brief", "<none>");
    b.copied("Basic", "Win", "<none>");
    b.copied("Basic", "Lose", "<none>");
    b.copied("Basic", "Action", "<none>");
    b.copied("Basic", "Theme", "No theme");
    b.copied("Basic", "CarryOverMoney", "0");
    b.copied("Basic", "Percent", "0");
}

// The section is named after the house itself. A scenario that calls this must also list the house
// for finish(), or its credits and alliances are lost.
void house_section(Builder& b, const char* house, const char* allies, int credits, const char* edge) {
    b.copied(house, "Credits", str(credits));
    b.copied(house, "Edge", edge);
    b.copied(house, "Allies", allies);
    b.copied(house, "MaxBuilding", "150");
    b.copied(house, "MaxUnit", "150");
    b.copied(house, "TechLevel", "10");
}

// ---------------------------------------------------------------------------
// The temperate demo: a coast with a bay on the west, the Greek base above
// the bay, an ore field, a village in the north-east and a Soviet base in the
// south-east. Waypoint 98 puts the first view on the Greek base.

ScenarioDesign temperate_demo() {
    Builder b("scg01ea.ini", Theater::temperate, 24, 28, 72, 64);
    // The coast: a wavy line with a bay around row 50, and a lake in the east.
    for (int vy = 0; vy <= map_side; ++vy)
        for (int vx = 0; vx <= map_side; ++vx) {
            // The westernmost dry column for a row: a sine wave of 2.5 cells around 32, plus a
            // bell-shaped bulge of 12 centred on row 50. There the value is 32 + 2.3 + 12 = 46.3,
            // so vertices 0 to 46 are wet; ten rows away the bulge has shrunk to about 0.2.
            const double coast = 32 + 2.5 * std::sin(vy * 0.4) + 12.0 * std::exp(-std::pow((vy - 50) / 5.0, 2));
            // The lake is an ellipse around vertex (82, 45) with radii of 6.5 and 4. It cuts the
            // coast road on row 43: cells 75 to 88 have a wet corner, so the road stops at 74 and
            // resumes at 89.
            const double lx = (vx - 82) / 6.5, ly = (vy - 45) / 4.0;
            b.set_water_vertex(vx, vy, vx < coast || lx * lx + ly * ly < 1.0);
        }
    // Roads: the coast road, the north-south road and the way to the village.
    b.road(40, 43, 93, 43);
    b.road(60, 30, 60, 89);
    b.road(60, 34, 78, 34);
    b.road(78, 30, 78, 34);
    b.road(60, 80, 76, 80);
    // Rock: a ridge with its gap tile on the map (shown as the fallback), more
    // ridges and boulders, and stony ground.
    b.place(tmpl::cliff, 3, 2, 52, 51);
    // Leaves the gap tile out, so this ridge shows clear ground there, while the one before it
    // stamps all six tiles.
    b.place(tmpl::cliff, 3, 2, 66, 56, cliff_absent_tile);
    b.place(tmpl::ridge, 2, 3, 70, 60);
    b.place(tmpl::ridge, 2, 3, 88, 52);
    // Only the first element is spelled as a pair; it gives the compiler the element type, and the
    // remaining braces convert to it.
    for (auto [x, y] : {std::pair{57, 37}, {64, 48}, {49, 54}, {73, 70}, {85, 62}, {40, 33}})
        b.place(tmpl::boulder, 1, 1, x, y);
    for (auto [x, y] : {std::pair{62, 45}, {64, 52}, {56, 55}, {68, 66}, {84, 70}, {46, 31}})
        b.place(tmpl::rough, 2, 2, x, y);

    // Overlay: ore and gems, walls round the bases, fences in the village.
    b.field(52, 47, 3, 2, 5, 1);
    // Gems start at 9, ore at 5, so with four steps each they use 9 to 12 and 5 to 8 without
    // meeting. With a radius of 1 the centre becomes 12, the four sides 11 and the corners 9 or
    // nothing.
    b.field(57, 53, 1, 1, 9, 2);
    b.field(70, 50, 2, 2, 5, 3);
    // Value 0 is an overlay in its own right, so writing 0 doesn't clear a cell.
    b.overlay_line(42, 35, 42, 41, 0);  // sandbags on the base's west side
    b.overlay_line(43, 35, 44, 35, 0);
    b.overlay_line(74, 66, 86, 66, 2);  // concrete walls of the Soviet base
    b.overlay_line(74, 67, 74, 72, 2);
    b.overlay_line(70, 30, 76, 30, 20);  // village fence
    b.overlay_line(80, 37, 84, 37, 4);
    b.overlay_line(64, 74, 67, 74, 3);  // barbed wire
    b.overlay_line(68, 30, 69, 30, 1);
    b.overlay(58, 41, 18);  // crates
    b.overlay(59, 46, 19);
    b.overlay(47, 49, 21);
    b.overlay_line(86, 31, 88, 32, 13);  // fields and haystacks
    b.overlay(89, 31, 14);
    b.overlay(90, 32, 16);
    b.overlay(55, 42, 17);
    b.overlay(65, 40, 22);
    b.overlay(62, 62, 23);
    b.overlay(66, 64, 24);

    basic_section(b, "Demo Coast", "Greece");
    // The names are the link between triggers and the objects or cells that use them. The Builder
    // doesn't check them, so a renamed trigger must be changed at each place that passes its name.
    b.trig("ambush", "0,2,0,0,13,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0");
    b.trig("reinf", "0,1,0,0,1,-1,0,0,-1,0,7,1,-1,0,0,-1,-1,0");
    b.trig("village", "1,10,0,0,2,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0");
    b.trig("win", "0,1,0,0,11,-1,0,0,-1,0,1,-1,-1,0,0,-1,-1,0");
    b.trig("lose", "0,1,0,0,10,-1,0,0,-1,0,2,-1,-1,0,0,-1,-1,0");

    b.waypoint(0, 48, 44);
    b.waypoint(1, 60, 70);
    b.waypoint(2, 80, 76);
    b.waypoint(3, 75, 33);
    b.waypoint(7, 36, 50);
    b.waypoint(25, 60, 88);
    b.waypoint(98, 36, 36);

    // The Greek base, all in the first view.
    b.structure("Greece", "FACT", 45, 36);
    b.structure("Greece", "POWR", 49, 36);
    b.structure("Greece", "POWR", 51, 36);
    b.structure("Greece", "TENT", 53, 36, 0, "None", 200);
    b.structure("Greece", "WEAP", 45, 40);
    b.structure("Greece", "PROC", 49, 39);
    b.structure("Greece", "SILO", 52, 39);
    b.structure("Greece", "DOME", 53, 40);
    b.structure("Greece", "HPAD", 56, 35);
    b.structure("Greece", "PBOX", 43, 44);
    b.structure("Greece", "GUN", 44, 46, 64);
    b.structure("Greece", "SYRD", 37, 46);
    b.base_player("Greece");
    b.base("POWR", 41, 37);
    b.base("AGUN", 56, 38);
    b.base("FIX", 55, 44);

    b.unit("Greece", "HARV", 52, 46, 96, "Harvest");
    b.unit("Greece", "2TNK", 47, 42, 64);
    b.unit("Greece", "2TNK", 49, 44, 64);
    b.unit("Greece", "1TNK", 56, 42, 32, "Area Guard");
    b.unit("Greece", "JEEP", 60, 47, 128, "Hunt");
    b.unit("Greece", "ARTY", 41, 39, 192);
    b.unit("Greece", "APC", 53, 44, 64, "Guard", "reinf");
    b.unit("Greece", "MCV", 58, 39);

    // A squad on one cell in every sub-position, and a few more around.
    b.infantry("Greece", "E1", 48, 45, 0);
    // Same cell, different sub-position: the five calls use 0 to 4 once each, so no two soldiers
    // claim the same spot.
    b.infantry("Greece", "E1", 48, 45, 1);
    b.infantry("Greece", "E3", 48, 45, 2);
    b.infantry("Greece", "E1", 48, 45, 3, "Area Guard", 64);
    b.infantry("Greece", "MEDI", 48, 45, 4);
    b.infantry("Greece", "E2", 55, 37, 1);
    b.infantry("Greece", "E6", 55, 37, 4);
    b.infantry("Greece", "DOG", 44, 42, 0, "Guard", 96);
    b.infantry("Greece", "SPY", 57, 44, 3, "Sleep");
    b.infantry("Greece", "E1", 41, 42, 2, "Ambush", 64, "ambush");

    // Ships in the bay.
    b.ship("Greece", "DD", 38, 50, 64);
    // This ship sits right at the shore. The coast on row 48 is at about 43.08, so vertex 43 is
    // just wet and cell (42, 48) is open water; a slightly smaller bay would put it on a shore
    // tile.
    b.ship("Greece", "PT", 42, 48, 64, "Area Guard");
    b.ship("Greece", "LST", 33, 52, 64, "Guard", "reinf");
    b.ship("USSR", "SS", 35, 54, 192, "Hunt");
    b.ship("Greece", "CA", 28, 46, 64);
    b.ship("USSR", "SS", 27, 58, 192, "Hunt");

    b.cell_trigger(60, 50, "reinf");
    b.cell_trigger(60, 51, "reinf");
    b.cell_trigger(61, 50, "reinf");
    b.cell_trigger(46, 44, "ambush");
    b.cell_trigger(75, 33, "village");

    // Trees: a wood west of the base and along the coast, single trees about.
    for (auto [x, y, t] : std::initializer_list<At>{
             {37, 38, "TC01"}, {40, 33, "T02"}, {38, 41, "T05"}, {40, 55, "T06"}, {50, 55, "TC02"}, {39, 57, "T10"},
             {44, 31, "TC03"}, {57, 48, "T01"}, {58, 54, "T03"}, {54, 33, "T08"}, {50, 33, "T07"},  {63, 38, "T10"},
             {66, 44, "TC02"}, {62, 56, "T12"}, {46, 52, "T11"}, {72, 40, "T06"}, {79, 58, "TC04"}, {90, 70, "TC05"},
             {85, 40, "T13"},  {69, 78, "T14"}, {48, 56, "T15"}, {64, 84, "T16"}, {88, 86, "T17"},  {54, 57, "MINE"}})
        b.terrain(x, y, t);

    b.smudge(55, 48, "CR1");
    b.smudge(51, 44, "SC1");
    b.smudge(57, 46, "CR3");
    b.smudge(43, 38, "SC4");
    b.smudge(62, 60, "CR6", 1);
    b.smudge(70, 69, "SC6");

    // The village.
    const char* village[] = {"V01", "V02", "V05", "V08", "V09", "V11", "V14", "V16", "V19", "V20"};
    const int vx[] = {70, 73, 80, 83, 85, 70, 73, 76, 86, 88};
    const int vy[] = {31, 31, 31, 31, 34, 35, 35, 36, 35, 32};
    // The three arrays run in parallel, so a new house needs an entry in each and a higher loop
    // limit. Only the first house carries the trigger. The Greek base has used keys 0 to 11, so
    // the village gets 12 to 21.
    for (int i = 0; i < 10; ++i) b.structure("Neutral", village[i], vx[i], vy[i], 0, i == 0 ? "village" : "None");
    b.infantry("Neutral", "C1", 77, 33, 0, "Guard");
    b.infantry("Neutral", "C2", 77, 33, 3, "Guard");
    b.infantry("Neutral", "C7", 82, 35, 2, "Guard");
    b.infantry("Neutral", "EINSTEIN", 75, 33, 0, "Sleep");
    b.unit("Neutral", "TRUK", 79, 32, 64, "Sleep");

    // The Soviet base.
    b.structure("USSR", "FACT", 78, 70);
    b.structure("USSR", "POWR", 82, 70);
    b.structure("USSR", "APWR", 84, 73);
    b.structure("USSR", "BARR", 78, 74);
    b.structure("USSR", "WEAP", 81, 77);
    b.structure("USSR", "KENN", 76, 73);
    b.structure("USSR", "TSLA", 75, 67, 0, "lose");
    b.structure("USSR", "SAM", 86, 68);
    b.structure("USSR", "FTUR", 72, 74);
    b.structure("USSR", "IRON", 88, 76);
    b.structure("USSR", "SPEN", 25, 60);
    b.unit("USSR", "3TNK", 72, 77, 0, "Hunt");
    b.unit("USSR", "4TNK", 76, 79, 32);
    b.unit("USSR", "V2RL", 84, 80, 0);
    b.unit("USSR", "MNLY", 66, 70, 224, "Area Guard");
    b.unit("USSR", "ANT1", 70, 62, 0, "Hunt");
    b.infantry("USSR", "E1", 77, 76, 1);
    b.infantry("USSR", "E1", 77, 76, 2);
    b.infantry("USSR", "E2", 77, 76, 0);
    b.infantry("USSR", "E4", 72, 71, 4, "Area Guard");
    b.infantry("USSR", "DOG", 75, 77, 0, "Hunt");

    b.copied("TeamTypes", "raid1", "2,0,7,0,1,-1,-1,2,3TNK:2,E1:4,3,3:0,8:1,0:2");
    b.copied("TeamTypes", "escort", "1,0,7,0,1,-1,-1,1,2TNK:1,1,3:7");
    b.copied("Briefing", "1", "Hold the coast. The Soviet base lies south-east of the bay.");
    house_section(b, "Greece", "Greece,England", 5000, "North");
    house_section(b, "USSR", "USSR", 8000, "South");
    house_section(b, "Neutral", "Neutral", 0, "North");
    // Every section filled through copied() or house_section() above is named here, which also
    // sets the order in the file.
    return b.finish({"Basic"}, {"TeamTypes", "Briefing", "Greece", "USSR", "Neutral"});
}

// ---------------------------------------------------------------------------
// The snow demo: a frozen lake with ice floes between two bases in the woods.

ScenarioDesign snow_demo() {
    Builder b("scs01ea.ini", Theater::snow, 8, 8, 56, 48);
    for (int vy = 0; vy <= map_side; ++vy)
        for (int vx = 0; vx <= map_side; ++vx) {
            const double u = (vx - 34) / 9.0, v = (vy - 30) / 6.5;
            // Shifts the limit of the ellipse by at most 0.22 either way for an uneven shore. Even
            // at its widest the water stays within columns 25 to 43 and rows 23 to 37, clear of
            // the roads on rows 20 and 44 and on column 48.
            const double wobble = 0.12 * std::sin(vx * 0.9) + 0.1 * std::cos(vy * 1.1);
            b.set_water_vertex(vx, vy, u * u + v * v < 1.0 + wobble);
        }
    b.road(12, 20, 60, 20);
    b.road(48, 12, 48, 52);
    b.road(14, 44, 48, 44);
    b.place(tmpl::cliff, 3, 2, 20, 30, cliff_absent_tile);
    b.place(tmpl::cliff, 3, 2, 52, 38);
    b.place(tmpl::ridge, 2, 3, 14, 34);
    for (auto [x, y] : {std::pair{22, 16}, {40, 40}, {56, 28}, {30, 50}}) b.place(tmpl::boulder, 1, 1, x, y);
    for (auto [x, y] : {std::pair{26, 22}, {44, 36}, {54, 46}}) b.place(tmpl::rough, 2, 2, x, y);
    b.field(24, 40, 2, 2, 5, 4);
    b.field(57, 24, 1, 1, 9, 5);
    b.overlay_line(10, 17, 16, 17, 0);
    b.overlay_line(52, 48, 60, 48, 2);
    b.overlay(40, 22, 18);

    basic_section(b, "Demo Frozen Lake", "USSR");
    b.trig("thaw", "0,2,0,0,13,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0");
    // Standing between two triggers does no harm: it goes to its own section, and finish() decides
    // where that is written.
    b.copied("TeamTypes", "sled", "2,0,7,0,1,1,-1,1,3TNK:2,1,3:0");
    b.trig("win", "0,2,0,0,11,-1,0,0,-1,0,1,-1,-1,0,0,-1,-1,0");
    b.waypoint(0, 20, 20);
    b.waypoint(1, 50, 44);
    b.waypoint(98, 12, 11);

    b.structure("USSR", "FACT", 12, 12);
    b.structure("USSR", "POWR", 16, 12);
    b.structure("USSR", "BARR", 18, 12);
    b.structure("USSR", "WEAP", 12, 16);
    b.structure("USSR", "TSLA", 21, 14);
    b.structure("USSR", "SPEN", 28, 26);
    b.base_player("USSR");
    b.base("SILO", 16, 16);
    b.base("PROC", 18, 22);
    b.unit("USSR", "3TNK", 17, 19, 64);
    b.unit("USSR", "HARV", 24, 39, 0, "Harvest");
    b.infantry("USSR", "E1", 20, 18, 0);
    b.infantry("USSR", "E1", 20, 18, 2);
    b.infantry("USSR", "E2", 20, 18, 4);
    b.infantry("USSR", "DOG", 15, 21, 1, "Hunt");
    b.ship("USSR", "SS", 32, 29, 64);
    b.ship("Greece", "PT", 38, 32, 192, "Hunt");

    b.structure("Greece", "FACT", 54, 42);
    b.structure("Greece", "POWR", 58, 42);
    b.structure("Greece", "AGUN", 52, 40);
    b.structure("Greece", "PBOX", 50, 46);
    b.unit("Greece", "2TNK", 50, 42, 192);
    b.unit("Greece", "MGG", 56, 46, 0);
    b.infantry("Greece", "E3", 52, 45, 1);
    b.infantry("Greece", "E3", 52, 45, 3);
    b.infantry("Greece", "GNRL", 55, 47, 0, "Sleep");
    // Both cells lie on the road along row 20, north of the lake.
    b.cell_trigger(34, 20, "thaw");
    b.cell_trigger(35, 20, "thaw");

    for (auto [x, y, t] : std::initializer_list<At>{{30, 28, "ICE01"},
                                                    {37, 26, "ICE02"},
                                                    {40, 31, "ICE03"},
                                                    {28, 32, "ICE04"},
                                                    {35, 34, "ICE05"},
                                                    {24, 12, "TC02"},
                                                    {28, 14, "T03"},
                                                    {10, 26, "T07"},
                                                    {14, 28, "TC05"},
                                                    {40, 14, "T14"},
                                                    {44, 24, "T15"},
                                                    {58, 14, "TC01"},
                                                    {60, 32, "T16"},
                                                    {10, 48, "T17"},
                                                    {36, 46, "TC04"}})
        b.terrain(x, y, t);
    b.smudge(22, 22, "CR2");
    b.smudge(46, 30, "SC3");
    b.copied("Briefing", "1", "Cross the lake before it thaws.");
    house_section(b, "USSR", "USSR", 6000, "North");
    house_section(b, "Greece", "Greece", 4000, "South");
    return b.finish({"Basic"}, {"TeamTypes", "Briefing", "USSR", "Greece"});
}

// ---------------------------------------------------------------------------
// The interior demo: rooms joined by doors, a grate corridor, a rug, machines.

ScenarioDesign interior_demo() {
    Builder b("sci01ea.ini", Theater::interior, 4, 4, 48, 40);
    b.room(6, 6, 20, 16);
    b.room(20, 6, 34, 16);
    b.room(6, 16, 20, 30);
    b.room(26, 22, 46, 38);
    b.room(34, 6, 46, 16);
    // Columns 20 and 34 and row 16 are walls shared by two rooms, so opening one cell there joins
    // both sides. The doors come after all the rooms for that reason.
    b.door(20, 10);
    b.door(20, 11);
    b.door(12, 16);
    b.door(13, 16);
    b.door(34, 12);
    // A corridor from the lower room to the large hall.
    for (int x = 20; x <= 26; ++x) {
        // The corridor runs from the shared column 20 to the hall's wall at 26, both included.
        // Rows 26 and 27 become floor and so break through those two walls, while rows 25 and 28
        // close the sides.
        b.set_room(x, 25, Builder::wall);
        b.set_room(x, 28, Builder::wall);
        b.set_room(x, 26, Builder::floor);
        b.set_room(x, 27, Builder::floor);
    }
    b.place(tmpl::grate, 2, 2, 21, 26);
    b.place(tmpl::grate, 2, 2, 23, 26);
    b.place(tmpl::carpet, 2, 2, 26, 10);
    b.place(tmpl::carpet, 2, 2, 28, 10);
    b.place(tmpl::machine, 2, 2, 40, 8);
    // The skipped tile shows the floor of the hall that was composed beneath it.
    b.place(tmpl::machine, 2, 2, 36, 30, machine_absent_tile);
    b.overlay(9, 8, 19);
    b.overlay(10, 8, 19);
    b.overlay(30, 34, 18);
    b.overlay_line(28, 24, 32, 24, 1);

    basic_section(b, "Demo Laboratory", "Greece");
    b.trig("alarm", "0,2,0,0,1,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0");
    b.copied("TeamTypes", "guards", "2,0,7,0,1,1,-1,1,E1:3,1,3:0");
    b.trig("escape", "0,1,0,0,11,-1,0,0,-1,0,1,-1,-1,0,0,-1,-1,0");
    b.waypoint(0, 12, 12);
    b.waypoint(1, 40, 34);
    b.waypoint(98, 8, 8);

    b.structure("USSR", "BARL", 16, 8);
    b.structure("USSR", "BRL3", 17, 9);
    b.structure("USSR", "BRL3", 30, 32);
    b.structure("USSR", "MINV", 23, 27, 0, "alarm");
    b.structure("Neutral", "BARL", 44, 36);
    b.base_player("USSR");
    b.base("BRL3", 16, 10);
    b.base("BARL", 31, 32);
    b.infantry("Greece", "SPY", 10, 10, 0);
    b.infantry("Greece", "THF", 10, 10, 4, "Sticky");
    b.infantry("Greece", "E7", 11, 12, 0, "Guard", 64);
    b.infantry("Neutral", "EINSTEIN", 42, 12, 0, "Sleep", 0, "escape");
    b.infantry("Neutral", "DELPHI", 12, 24, 2, "Sleep");
    b.infantry("USSR", "E1", 24, 12, 1);
    b.infantry("USSR", "E1", 24, 12, 3);
    b.infantry("USSR", "DOG", 30, 14, 0, "Hunt");
    b.infantry("USSR", "E4", 40, 26, 0);
    b.infantry("USSR", "CHAN", 44, 30, 0, "Sleep");
    // These are the two door cells cut at (20, 10) and (20, 11); if the door moves, the triggers
    // have to move with it.
    b.cell_trigger(20, 10, "alarm");
    b.cell_trigger(20, 11, "alarm");
    for (auto [x, y, t] : std::initializer_list<At>{{8, 14, "BOXES01"},
                                                    {9, 14, "BOXES02"},
                                                    {18, 14, "BOXES03"},
                                                    {32, 8, "BOXES04"},
                                                    {8, 28, "BOXES05"},
                                                    {9, 28, "BOXES06"},
                                                    {28, 36, "BOXES07"},
                                                    {44, 24, "BOXES08"},
                                                    {36, 14, "BOXES09"}})
        b.terrain(x, y, t);
    b.smudge(14, 22, "SC2");
    b.smudge(38, 36, "CR4");
    b.copied("Briefing", "1", "Get the scientist out of the laboratory.");
    house_section(b, "Greece", "Greece", 0, "North");
    house_section(b, "USSR", "USSR", 0, "North");
    return b.finish({"Basic"}, {"TeamTypes", "Briefing", "Greece", "USSR"});
}

}  // namespace

// Builds the designs afresh on each call, in the fixed order temperate, snow, interior.
std::vector<ScenarioDesign> demo_scenarios() {
    std::vector<ScenarioDesign> out;
    out.push_back(temperate_demo());
    out.push_back(snow_demo());
    out.push_back(interior_demo());
    return out;
}

// A map that fits one view (23 x 22 cells): land on the east, a strip of
// water on the west, one object of each kind.
ScenarioDesign fixture_scenario() {
    // The playable cells are columns 1 to 22 and rows 1 to 20, so objects and stamps of the
    // fixture have to stay inside these.
    Builder b("fixture.ini", Theater::temperate, 1, 1, 22, 20);
    // Vertices 0 to 4 are wet, so columns 1 to 3 are open water, column 4 is shore with its two
    // western corners wet, and land starts at column 5.
    for (int vy = 0; vy <= map_side; ++vy)
        for (int vx = 0; vx <= map_side; ++vx) b.set_water_vertex(vx, vy, vx <= 4);
    b.road(8, 10, 20, 10);
    b.place(tmpl::cliff, 3, 2, 14, 14);  // with its absent tile: cell (14, 15) shows the fallback
    b.field(17, 5, 1, 1, 5, 6);
    b.overlay_line(8, 3, 11, 3, 2);
    basic_section(b, "Fixture", "Greece");
    // Two triggers whose names are prefixes of each other.
    b.trig("t1", "0,1,0,0,1,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0");
    b.trig("t10", "0,1,0,0,1,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0");
    b.copied("TeamTypes", "squad", "1,0,7,0,1,0,-1,1,E1:2,1,3:0");
    b.waypoint(0, 10, 10);
    b.waypoint(98, 2, 2);
    b.structure("Greece", "POWR", 8, 5, 0, "t10");                                                 // 2 x 2 at cell 648
    b.unit("USSR", "3TNK", 12, 8, 64, "Hunt");                                                     // cell 1036
    // Fills all five sub-positions of one cell. The last soldier has a different type, so its
    // entry reads 4=Greece,C10,256,1546,4,Guard,0,None.
    for (int sub = 0; sub < 5; ++sub) b.infantry("Greece", sub == 4 ? "C10" : "E1", 10, 12, sub);  // cell 1546
    b.ship("Greece", "DD", 2, 12, 64);  // cell 1538, on water
    b.base_player("USSR");
    b.base("SILO", 16, 8);         // cell 1040
    b.cell_trigger(12, 10, "t1");  // cell 1292
    b.terrain(18, 13, "T01");      // cell 1682
    b.smudge(8, 14, "CR1");        // cell 1800
    // Sections without entries, here none of the object ones, would still be written with just
    // their heading.
    return b.finish({"Basic"}, {"TeamTypes"});
}

// Ends each line with CR LF and each section with an empty line. Keys and values are written as
// they are, without escaping, so a line break inside one would split the entry.
std::string scenario_text(const ScenarioDesign& design) {
    std::string out;
    auto line = [&](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    for (const IniSectionText& s : design.sections) {
        line("[" + s.name + "]");
        for (const IniEntryText& e : s.entries) line(e.key + "=" + e.value);
        line("");
    }
    line("[MapPack]");
    // The packs come after all other sections. Their content is the layers as finish() left them,
    // so the template numbers and icons travel together in MapPack and the overlay alone in
    // OverlayPack.
    for (const std::string& l : encode_pack_lines(PackKind::map, design.layers.map_layer())) line(l);
    line("");
    line("[OverlayPack]");
    for (const std::string& l : encode_pack_lines(PackKind::overlay, design.layers.overlay_layer())) line(l);
    line("");
    return out;
}

}  // namespace demo_data
