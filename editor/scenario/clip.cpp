/*
 * Copies a rectangle of a map into a clip, clears a rectangle, pastes a clip at another place, and
 * turns clips into text and back. Positions in a clip count from its top left corner, and its
 * records keep trigger numbers that index the clip's own name list until pasting translates them
 * by name. Clearing and pasting change the map through the caller's MapEdit. The text is scenario
 * text with extra sections for size and layers, so both directions pass the objects through a
 * little map, which is reset first.
 */
#include "editor/scenario/clip.h"

#include <algorithm>
#include <set>

#include "core/little_endian.h"
#include "decoder/base64.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/decimal_text.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"

namespace vorlex::scenario {

using namespace core;
using namespace vorlex::ini;

namespace {

constexpr uint16_t clear_ground_template = 255;

// Inside a clip's own little map, a cell (dx, dy) sits at dy * 128 + dx, so
// the object lines are ordinary scenario lines.
CellIndex relative_cell(int dx, int dy) { return cell_at(dx, dy); }

// A waypoint alone does not count, so a cell with nothing else is left out of the clip.
bool has_object(const CellContents& c) {
    for (const InfantryRecord& i : c.infantry)
        if (i.type != -1) return true;
    return c.terrain.type != -1 || c.smudge.type != -1 || c.structure.type != -1 || c.vehicle.type != -1 ||
           c.ship.type != -1 || c.cell_trigger.trigger != -1 || c.base.type != -1;
}

// Every trigger field of the records, for renumbering.
template <typename F>
void for_each_trigger(CellContents& c, F f) {
    // f gets the field by reference and may rewrite it; absent records are passed over, so their
    // fields keep their defaults.
    if (c.structure.type != -1) f(c.structure.trigger);
    if (c.vehicle.type != -1) f(c.vehicle.trigger);
    if (c.ship.type != -1) f(c.ship.trigger);
    for (InfantryRecord& i : c.infantry)
        if (i.type != -1) f(i.trigger);
    if (c.cell_trigger.trigger != -1) f(c.cell_trigger.trigger);
}

}  // namespace

// Takes two opposite corners in any order, both included: columns 7 and 3 give column 3 and width
// 5.
CellRect CellRect::between(CellIndex a, CellIndex b) {
    const int c0 = std::min(cell_column(a), cell_column(b)), c1 = std::max(cell_column(a), cell_column(b));
    const int r0 = std::min(cell_row(a), cell_row(b)), r1 = std::max(cell_row(a), cell_row(b));
    return CellRect{c0, r0, c1 - c0 + 1, r1 - r0 + 1};
}

bool CellRect::contains(CellIndex cell) const {
    // Needed first: -1 would split into column -1 and row 0, which a rectangle reaching past the
    // left edge would hold.
    if (!valid_cell(cell)) return false;
    const int c = cell_column(cell), r = cell_row(cell);
    return c >= column && c < column + width && r >= row && r < row + height;
}

Clip copy_region(const ScenarioMap& map, const TriggerNames& triggers, CellRect rect) {
    Clip clip;
    // Cuts the rectangle to the map, with c1 and r1 one past the end: column -2 with width 5
    // leaves columns 0 to 2, and the clip's left column is then map column 0.
    const int c0 = std::max(rect.column, 0), r0 = std::max(rect.row, 0);
    const int c1 = std::min(rect.column + rect.width, map_columns), r1 = std::min(rect.row + rect.height, map_rows);
    if (c1 <= c0 || r1 <= r0) return clip;
    clip.width = c1 - c0;
    clip.height = r1 - r0;
    clip.trigger_names = triggers.names();
    for (int dy = 0; dy < clip.height; ++dy) {
        for (int dx = 0; dx < clip.width; ++dx) {
            const CellIndex cell = cell_at(c0 + dx, r0 + dy);
            // Every cell gives a layer entry, row by row, so (dx, dy) is found at dy * width + dx;
            // paste_clip relies on this order. Objects are listed only where there are some.
            clip.layers.push_back(layer_cell(map, cell));
            CellContents c = map.contents(cell);
            // Waypoints stay with the map: the copy drops them here and paste_clip writes none.
            c.waypoint = -1;
            if (has_object(c)) clip.cells.push_back(Clip::Cell{dx, dy, c});
        }
    }
    for (const BaseListEntry& e : map.base_list()) {
        // Skips list entries that have no cell or whose cell no longer shows a base type.
        if (e.cell == no_cell || map.base_at(e.cell) == -1) continue;
        const int dx = cell_column(e.cell) - c0, dy = cell_row(e.cell) - r0;
        // The map's list order is kept, so pasting appends the bases in the same sequence.
        if (dx >= 0 && dx < clip.width && dy >= 0 && dy < clip.height) clip.base_order.emplace_back(dx, dy);
    }
    return clip;
}

void clear_region(MapEdit& edit, CellRect rect, const LandCharSource& land) {
    for (int row = std::max(rect.row, 0); row < std::min(rect.row + rect.height, map_rows); ++row) {
        for (int column = std::max(rect.column, 0); column < std::min(rect.column + rect.width, map_columns);
             ++column) {
            const CellIndex cell = cell_at(column, row);
            CellContents& c = edit.contents(cell);
            // The reset below empties the whole record, so the waypoint is carried across it.
            const int32_t waypoint = c.waypoint;
            c = CellContents{};
            c.waypoint = waypoint;
            LayerCell& l = edit.layers(cell);
            // Each cell the clear tile of its place, as the game draws cleared ground.
            l.template_number = clear_ground_template;
            l.icon = core::clear_ground_tile(column, row);
            l.overlay = no_overlay;
            // Comes last, once the template, icon and overlay of the cell are set.
            derive_land_char(l, land);
        }
    }
}

PasteResult paste_clip(MapEdit& edit, const Clip& clip, CellIndex top_left, const TriggerNames& target,
                       const LandCharSource& land, const TheaterTemplates& theater) {
    PasteResult result;
    if (!valid_cell(top_left) || clip.empty()) return result;
    const int c0 = cell_column(top_left), r0 = cell_row(top_left);
    auto target_of = [&](int dx, int dy) {
        const int c = c0 + dx, r = r0 + dy;
        // dx and dy are not negative, so only the right and bottom edges need a test. From column
        // 126, dx 3 gives 129 and is dropped; without the test it would land in column 1 of the
        // next row.
        return c < map_columns && r < map_rows ? cell_at(c, r) : no_cell;
    };
    for (int dy = 0; dy < clip.height; ++dy) {
        for (int dx = 0; dx < clip.width; ++dx) {
            const CellIndex cell = target_of(dx, dy);
            if (cell == no_cell) continue;
            const LayerCell& from = clip.layers[static_cast<size_t>(dy * clip.width + dx)];
            LayerCell& l = edit.layers(cell);
            l.overlay = from.overlay;
            // A template the theater lacks would show as unknown tiles and
            // reach the game as such: the cell keeps the ground it has.
            const uint16_t t = from.template_number;
            // No template, clear ground and 0 are taken without asking the theater.
            if (t != no_template && t != clear_ground_template && t != 0 && !theater.maps(t)) {
                // Counts cells, not distinct templates.
                ++result.kept_terrain;
                continue;
            }
            l.template_number = t;
            l.icon = from.icon;
            derive_land_char(l, land);
        }
    }
    // Trigger numbers of the clip to those of the target, by name.
    std::set<std::string> missing;
    auto translate = [&](int32_t& trigger) {
        // A negative number stays as it is, while 0 or a number past the list becomes 0: with 5
        // names, -1 stays -1 and 12 gives 0.
        if (trigger <= 0 || static_cast<size_t>(trigger) >= clip.trigger_names.size()) {
            trigger = trigger < 0 ? trigger : 0;
            return;
        }
        const std::string& name = clip.trigger_names[static_cast<size_t>(trigger)];
        const int found = target.find_exact(name);
        // A set, so a name used by ten objects counts as one missing trigger; those objects get
        // trigger 0.
        if (found < 0) missing.insert(name);
        trigger = found < 0 ? 0 : found;
    };
    for (const Clip::Cell& from : clip.cells) {
        const CellIndex cell = target_of(from.dx, from.dy);
        if (cell == no_cell) continue;
        // A copy, because translation rewrites the trigger fields and the clip must keep its own
        // numbers for the next paste.
        CellContents s = from.contents;
        for_each_trigger(s, translate);
        CellContents& t = edit.contents(cell);
        // Only the kinds the clip has here overwrite the target; the others already on the cell
        // stay.
        if (s.terrain.type != -1) t.terrain = s.terrain;
        if (s.smudge.type != -1) {
            t.smudge = s.smudge;
            t.smudge.cell = cell;  // the smudge's own cell is where it now lies
        }
        if (s.structure.type != -1) t.structure = s.structure;
        if (s.vehicle.type != -1) t.vehicle = s.vehicle;
        if (s.ship.type != -1) t.ship = s.ship;
        // Merged by sub-position: a clip with a soldier at 0 leaves the target's soldier at 2 in
        // place.
        for (int sub = 0; sub < infantry_sub_positions; ++sub)
            if (s.infantry[sub].type != -1) t.infantry[sub] = s.infantry[sub];
        if (s.cell_trigger.trigger != -1) t.cell_trigger = s.cell_trigger;
        if (s.base.type != -1) t.base = s.base;
    }
    // After the records, so the base types are set before their cells join the order.
    for (const auto& [dx, dy] : clip.base_order) {
        const CellIndex cell = target_of(dx, dy);
        if (cell != no_cell) edit.append_base_order(cell);
    }
    result.missing_triggers = static_cast<int>(missing.size());
    return result;
}

namespace {

// Packs one layer as base64: 0 is the template, 1 the icon, any other number the overlay.
std::string layer_bytes(const Clip& clip, int which) {
    std::vector<uint8_t> bytes;
    for (const LayerCell& l : clip.layers) {
        if (which == 0) {
            // Two bytes a cell, low byte first on any machine, as le16 in parse_clip expects. A 2
            // by 2 clip gives 8 bytes here and 4 for each other layer.
            uint8_t two[2];
            put_le16(two, l.template_number);
            bytes.insert(bytes.end(), two, two + 2);
        } else {
            bytes.push_back(which == 1 ? l.icon : l.overlay);
        }
    }
    return decoder::base64_encode(bytes.data(), bytes.size());
}

}  // namespace

std::string clip_text(const Clip& clip) {
    // The other overload resets the map it is lent, so a caller that passes its own loses what was
    // in it.
    ScenarioMap little;
    return clip_text(clip, little);
}

std::string clip_text(const Clip& clip, ScenarioMap& little) {
    // The objects are written by the scenario writer from a little map of
    // the clip's own, so they read back with the scenario loader.
    little.reset();
    ScenarioState state;
    // The name at position 0 is not written. The test keeps an empty list from being stepped past
    // its end.
    std::vector<std::string> trigs(clip.trigger_names.begin() + (clip.trigger_names.empty() ? 0 : 1),
                                   clip.trigger_names.end());
    std::string head =
        "[Clip]\nWidth=" + std::to_string(clip.width) + "\nHeight=" + std::to_string(clip.height) + "\n[Trigs]\n";
    // Each name has a value: the game's reading, which the loader follows,
    // passes over a section whose entries are all empty.
    for (const std::string& name : trigs) head += name + "=1\n";
    // Base64 may end in "=", which stays in the value because the entry parser splits at the first
    // "=". The key names must match those parse_clip asks for.
    head += "[ClipLayers]\nTemplate=" + layer_bytes(clip, 0) + "\nTile=" + layer_bytes(clip, 1) +
            "\nOverlay=" + layer_bytes(clip, 2) + "\n";
    const IniFile doc = IniFile::parse(head);
    // The records' trigger numbers index the clip's names, which the little
    // map's triggers give.
    little.set_logic(read_logic(doc));
    MapEdit edit(little);
    for (const Clip::Cell& c : clip.cells) edit.contents(relative_cell(c.dx, c.dy)) = c.contents;
    for (const auto& [dx, dy] : clip.base_order) edit.append_base_order(relative_cell(dx, dy));
    // The objects and the base order must be in the little map before the writer is given it.
    little.apply(edit.change(), ChangeDirection::forward);
    return ScenarioWriter(doc, IniFile(), little, state, 0).text();
}

namespace {

// Clips written before their trigger names had values list them as "name=";
// read so, the names get a value.
std::string with_trigger_values(std::string_view text) {
    std::string out;
    bool in_trigs = false;
    size_t pos = 0;
    while (pos < text.size()) {
        // A last line without a line end is taken too; it gets one in the output.
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // The CR has to go before the test for a final "=", or a CR LF file would not match. The
        // output has LF ends throughout.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] == '[') in_trigs = line.rfind("[Trigs]", 0) == 0;
        out.append(line.data(), line.size());
        // In [Trigs] alone, "name=" becomes "name=1"; a line that has a value is copied unchanged.
        if (in_trigs && !line.empty() && line.back() == '=') out += '1';
        out += '\n';
        pos = end + 1;
    }
    return out;
}

}  // namespace

bool parse_clip(std::string_view text, Clip& out, std::string& error) {
    ScenarioMap little;
    return parse_clip(text, out, error, little);
}

bool parse_clip(std::string_view text, Clip& out, std::string& error, ScenarioMap& little) {
    IniFile doc = IniFile::parse(text);
    // find_section passes over a section without values and find_any_section does not, so both
    // tests together pick out a [Trigs] whose values are all empty. Any other text is parsed once.
    if (!doc.find_section("Trigs") && doc.find_any_section("Trigs")) doc = IniFile::parse(with_trigger_values(text));
    const std::string_view* w = doc.value("Clip", "Width");
    const std::string_view* h = doc.value("Clip", "Height");
    if (!w || !h) {
        error = "not a clip";
        return false;
    }
    // Built in a local and moved to out at the end, so a failed parse leaves the caller's clip as
    // it was.
    Clip clip;
    clip.width = decimal_value(*w);
    clip.height = decimal_value(*h);
    // Checked before the sizes are multiplied: it bounds the count at 128 * 128 = 16384 cells and
    // keeps each relative cell inside the little map.
    if (clip.width < 1 || clip.width > map_columns || clip.height < 1 || clip.height > map_rows) {
        error = "the clip's size is damaged";
        return false;
    }
    const size_t cells = static_cast<size_t>(clip.width) * static_cast<size_t>(clip.height);
    auto layer = [&](const char* key, size_t size, std::vector<uint8_t>& bytes) {
        const std::string_view* v = doc.value("ClipLayers", key);
        if (!v) return false;
        bytes = decoder::base64_decode(*v);
        // The length must match exactly, as the loop below indexes by cell without further tests.
        // A 3 by 2 clip needs 12 template bytes, 6 tile bytes and 6 overlay bytes.
        return bytes.size() == size;
    };
    std::vector<uint8_t> templates, tiles, overlays;
    if (!layer("Template", 2 * cells, templates) || !layer("Tile", cells, tiles) ||
        !layer("Overlay", cells, overlays)) {
        error = "the clip's layers are damaged";
        return false;
    }
    for (size_t i = 0; i < cells; ++i) {
        // Only the three stored fields are filled; paste_clip reads no others and derives the land
        // character on the target map.
        LayerCell l;
        l.template_number = le16(&templates[2 * i]);
        l.icon = tiles[i];
        l.overlay = overlays[i];
        clip.layers.push_back(l);
    }
    little.reset();
    ScenarioState state;
    load_scenario(doc, little, state);
    // Taken from the same load as the records, so their trigger numbers index this list.
    clip.trigger_names = little.trigger_names().names();
    for (int dy = 0; dy < clip.height; ++dy) {
        for (int dx = 0; dx < clip.width; ++dx) {
            const CellContents& c = little.contents(relative_cell(dx, dy));
            if (has_object(c)) clip.cells.push_back(Clip::Cell{dx, dy, c});
        }
    }
    for (const BaseListEntry& e : little.base_list()) {
        if (e.cell == no_cell) continue;
        // The clip starts at the little map's corner, so column and row are already dx and dy, and
        // only the far edges are tested.
        const int dx = cell_column(e.cell), dy = cell_row(e.cell);
        if (dx < clip.width && dy < clip.height) clip.base_order.emplace_back(dx, dy);
    }
    // Only what lies inside the clip counts: an object beyond it is dropped.
    out = std::move(clip);
    return true;
}

}  // namespace vorlex::scenario
