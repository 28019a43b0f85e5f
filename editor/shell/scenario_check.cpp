#include "editor/shell/scenario_check.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/ascii.h"
#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "editor/scenario/decimal_text.h"
#include "editor/scenario/logic_check.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/theater_terrain.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::shell {

using namespace core;
using namespace decoder;

namespace {

// The loader's rules for name fields.
bool names_something(const NameTable& table, std::string_view field) { return table.lookup(field) >= 0; }

using NoneTest = TriggerNames::NonePrefix;
bool names_trigger(const TriggerNames& names, std::string_view field, NoneTest none) {
    return names.lookup(field, none) >= 0;
}

// Where the fields of an object line stand; -1 for a field the line lacks.
struct LineLayout {
    OwnedSection section;
    const char* name;
    int fields;
    const NameTable* types;
    int house, type, cell, sub_position, action, trigger;
};
const LineLayout line_layouts[] = {
    {OwnedSection::structures, "Structures", 8, &TypeTables::structures, 0, 1, 3, -1, -1, 5},
    {OwnedSection::units, "Units", 7, &TypeTables::vehicles, 0, 1, 3, -1, 5, 6},
    {OwnedSection::ships, "Ships", 7, &TypeTables::ships, 0, 1, 3, -1, 5, 6},
    {OwnedSection::infantry, "Infantry", 8, &TypeTables::infantry, 0, 1, 3, 4, 5, 7},
};

std::string quoted(std::string_view field) { return "\"" + std::string(field) + "\""; }

// Why the loader kept an object line: the first rule it breaks, in the
// loader's order; the cell when the line names a valid one.
std::string why_kept_line(const LineLayout& l, const std::vector<std::string_view>& f, const TriggerNames& triggers,
                          CellIndex& cell) {
    cell = no_cell;
    if (static_cast<int>(f.size()) >= l.cell + 1) {
        const int32_t c = decimal_value(f[static_cast<size_t>(l.cell)]);
        if (valid_cell(c)) cell = c;
    }
    if (static_cast<int>(f.size()) < l.fields) return "too few fields";
    if (!names_something(TypeTables::houses, f[static_cast<size_t>(l.house)]))
        return "unknown house " + quoted(f[static_cast<size_t>(l.house)]);
    if (!names_something(*l.types, f[static_cast<size_t>(l.type)]))
        return "unknown type " + quoted(f[static_cast<size_t>(l.type)]);
    if (l.action >= 0 && !names_something(TypeTables::actions, f[static_cast<size_t>(l.action)]))
        return "unknown action " + quoted(f[static_cast<size_t>(l.action)]);
    if (!names_trigger(triggers, f[static_cast<size_t>(l.trigger)], NoneTest::is_none))
        return "trigger " + quoted(f[static_cast<size_t>(l.trigger)]) + " is not in [Trigs]";
    if (cell == no_cell) return "cell out of range";
    if (l.sub_position >= 0) {
        const int32_t sub = decimal_value(f[static_cast<size_t>(l.sub_position)]);
        if (sub < 0 || sub >= infantry_sub_positions) return "sub-position out of range";
    }
    return "the place is taken by an earlier entry";
}

// Why the loader kept an entry of a section keyed by cell or number.
std::string why_kept_keyed(OwnedSection section, const KeptEntry& e, const TriggerNames& triggers, CellIndex& cell) {
    cell = no_cell;
    switch (section) {
        case OwnedSection::waypoints: {
            const int32_t number = decimal_value(e.key), c = decimal_value(e.value);
            if (valid_cell(c)) cell = c;
            if (number < 0 || number >= waypoint_count) return "waypoint number out of range";
            if (cell == no_cell) return "cell out of range";
            return "the waypoint is set by an earlier entry";
        }
        case OwnedSection::terrain:
        case OwnedSection::cell_triggers:
        case OwnedSection::smudge: {
            const int32_t c = decimal_value(e.key);
            if (valid_cell(c)) cell = c;
            if (section == OwnedSection::terrain && TypeTables::terrain.find_exact(e.value) < 0)
                return "unknown terrain " + quoted(e.value);
            if (section == OwnedSection::cell_triggers &&
                !names_trigger(triggers, e.value, NoneTest::is_a_name))
                return "trigger " + quoted(e.value) + " is not in [Trigs]";
            if (section == OwnedSection::smudge) {
                const std::vector<std::string_view> f = split_fields(e.value);
                if (f.size() < 3) return "too few fields";
                if (!names_something(TypeTables::smudge, f[0])) return "unknown type " + quoted(f[0]);
            }
            if (cell == no_cell) return "cell out of range";
            return "the place is taken by an earlier entry";
        }
        default: return "";
    }
}

const char* section_name(OwnedSection s) {
    switch (s) {
        case OwnedSection::structures: return "Structures";
        case OwnedSection::units: return "Units";
        case OwnedSection::infantry: return "Infantry";
        case OwnedSection::ships: return "Ships";
        case OwnedSection::base: return "Base";
        case OwnedSection::cell_triggers: return "CellTriggers";
        case OwnedSection::waypoints: return "Waypoints";
        case OwnedSection::terrain: return "Terrain";
        case OwnedSection::smudge: return "Smudge";
    }
    return "";
}

void check_kept(const OfflineScenario& s, std::vector<CheckProblem>& out) {
    for (int i = 0; i < owned_section_count; ++i) {
        const OwnedSection section = static_cast<OwnedSection>(i);
        // [Base] keeps its own keys (Player2, Count, a switched-off list) as
        // they are meant; its unheld build-list entries come below.
        if (section == OwnedSection::base) continue;
        for (const KeptEntry& e : kept_of(s.scenario.kept, section)) {
            CellIndex cell = no_cell;
            std::string why;
            bool is_line = false;
            for (const LineLayout& l : line_layouts) {
                if (l.section != section) continue;
                why = why_kept_line(l, split_fields(e.value), s.map.trigger_names(), cell);
                is_line = true;
            }
            if (!is_line) why = why_kept_keyed(section, e, s.map.trigger_names(), cell);
            std::string what = "[";
            what += section_name(section);
            what += "] ";
            what += e.key;
            what += '=';
            what += e.value;
            what += ": ";
            what += why;
            what += ", kept as text";
            out.push_back({cell, std::move(what)});
        }
    }
    int position = 0;
    for (const BaseListEntry& e : s.map.base_list()) {
        ++position;
        if (e.cell != no_cell) continue;
        const std::vector<std::string_view> f = split_fields(e.kept_value);
        CellIndex cell = no_cell;
        if (f.size() >= 2 && valid_cell(decimal_value(f[1]))) cell = decimal_value(f[1]);
        std::string why = "the place is taken by an earlier entry";
        if (f.size() < 2)
            why = "too few fields";
        else if (!names_something(TypeTables::structures, f[0]))
            why = "unknown type " + quoted(f[0]);
        else if (cell == no_cell)
            why = "cell out of range";
        out.push_back(
            {cell, "[Base] entry " + std::to_string(position) + " " + e.kept_value + ": " + why + ", kept as text"});
    }
}

// A layer file lies beside its scenario: its own name says which it is.
std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The layers as the packs decode them, cell by cell against what the layer
// files gave the map.
void check_packs(const OfflineScenario& s, std::vector<CheckProblem>& out) {
    // Layers read from the packs themselves decoded and are the packs'.
    if (s.layers_from_packs) return;
    struct Pack {
        PackKind kind;
        const char* section;
        const std::string& file;
    };
    const Pack packs[] = {{PackKind::map, "[MapPack]", s.map_file},
                          {PackKind::overlay, "[OverlayPack]", s.overlay_file}};
    for (const Pack& p : packs) {
        const PackResult pack = read_pack(s.text, p.kind);
        if (pack.error == DecodeError::header_not_found) {
            out.push_back({no_cell, std::string(p.section) + " is missing"});
            continue;
        }
        if (pack.error != DecodeError::none) {
            out.push_back({no_cell, std::string(p.section) + " does not decode: " + decode_error_words(pack.error)});
            continue;
        }
        const LayerData layer = expand_pack(pack.bytes, p.kind);
        if (layer.error != DecodeError::none) {
            out.push_back({no_cell, std::string(p.section) + " does not decode: chunk " +
                                        std::to_string(layer.chunk_number) + ": " + decode_error_words(layer.error)});
            continue;
        }
        // The layers read in bulk, a block of cells compared at once: the
        // layer files mostly are what the packs hold.
        const uint8_t* b = layer.bytes.data();
        CellIndex first = no_cell;
        int differing = 0;
        const auto differs_at = [&](CellIndex cell) {
            if (first == no_cell) first = cell;
            ++differing;
        };
        constexpr CellIndex block = 256;
        static_assert(map_cells % block == 0);
        if (p.kind == PackKind::map) {
            const uint16_t* templates = s.map.template_layer();
            const uint8_t* icons = s.map.icon_layer();
            const uint8_t* pack_icons = b + 2 * size_t{map_cells};
            for (CellIndex from = 0; from < map_cells; from += block) {
                const size_t f = static_cast<size_t>(from);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
                // The pack's byte order is the host's.
                if (std::memcmp(templates + f, b + 2 * f, 2 * size_t{block}) == 0 &&
                    std::memcmp(icons + f, pack_icons + f, size_t{block}) == 0)
                    continue;
#endif
                for (CellIndex cell = from; cell < from + block; ++cell) {
                    const size_t c = static_cast<size_t>(cell);
                    const uint16_t template_number = static_cast<uint16_t>(b[2 * c] | b[2 * c + 1] << 8);
                    if (templates[c] != template_number || icons[c] != pack_icons[c]) differs_at(cell);
                }
            }
        } else {
            const uint8_t* overlays = s.map.overlay_layer();
            for (CellIndex from = 0; from < map_cells; from += block) {
                const size_t f = static_cast<size_t>(from);
                if (std::memcmp(overlays + f, b + f, size_t{block}) == 0) continue;
                for (CellIndex cell = from; cell < from + block; ++cell)
                    if (overlays[static_cast<size_t>(cell)] != b[static_cast<size_t>(cell)]) differs_at(cell);
            }
        }
        if (differing > 0)
            out.push_back({first, base_name(p.file) + " differs from " + p.section + " here (" +
                                      std::to_string(differing) +
                                      (differing == 1 ? " cell differs)" : " cells differ)")});
    }
}

// The templates met on one map: per template number, whether the theater
// maps it, its first cell and how many cells use it. A map meets a few
// hundred of the 65536 numbers, over thousands of cells when the
// configuration lacks its theater's templates: the slot table is kept from
// one map to the next and cleared only where it was written.
struct TemplateTally {
    struct Met {
        uint16_t template_number;
        bool unnamed;
        CellIndex first;
        int count;
    };
    // 0: not met; else 1 + the place in met. A map meets at most map_cells numbers.
    std::vector<uint16_t> slot = std::vector<uint16_t>(size_t{0xFFFF} + 1, 0);
    std::vector<Met> met;  // in the order first met
    void clear() {
        for (const Met& m : met) slot[m.template_number] = 0;
        met.clear();
    }
};
static_assert(map_cells < 0xFFFF, "a slot holds the place of any template a map meets");

// Where the run of cells equal to cells[from] ends, before stop. Clear
// ground lies in long runs: eight cells are compared at once.
int run_end(const uint16_t* cells, int from, int stop) {
    const uint16_t t = cells[from];
    int end = from + 1;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(t));
    for (; end + 8 <= stop; end += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + end));
        const unsigned same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
        if (same != 0xFFFFu) return end + __builtin_ctz(~same) / 2;
    }
#endif
    while (end < stop && cells[end] == t) ++end;
    return end;
}

void check_templates(const OfflineScenario& s, std::vector<CheckProblem>& out) {
    // Once for the whole map: without the theater's tiles no template is known.
    if (!s.theater.known || !s.tiles) {
        out.push_back({no_cell, unknown_theater_message(s.theater)});
        return;
    }
    const std::string& section = s.theater.mapping_section;
    const TheaterTiles& tiles = *s.tiles;
    thread_local TemplateTally tally;
    tally.clear();
    // The playable rectangle's rows and columns on the grid, row by row, so
    // that each template is first met at its lowest cell.
    const ScenarioMap& m = s.map;
    const ScenarioMap::GridRect b = m.bounds_on_grid();
    const uint16_t* templates = m.template_layer();
    // The tables held in locals: the loop then reads no thread-local state.
    uint16_t* const slots = tally.slot.data();
    std::vector<TemplateTally::Met>& met = tally.met;
    for (int row = b.top; row < b.bottom; ++row) {
        const uint16_t* row_templates = templates + cell_at(0, row);
        // Neighbouring cells mostly share a template: a run is counted at once.
        for (int column = b.left; column < b.right;) {
            const uint16_t t = row_templates[column];
            const int end = run_end(row_templates, column, b.right);
            uint16_t slot = slots[t];
            if (slot == 0) {
                // Clear ground is always shown as clear ground, so it is never unnamed.
                met.push_back({t, !is_clear_ground(t) && !tiles.maps(t), cell_at(column, row), 0});
                slot = slots[t] = static_cast<uint16_t>(met.size());
            }
            met[slot - 1u].count += end - column;
            column = end;
        }
    }
    // Each unnamed template once, at its first cell, with how many cells use
    // it; met in cell order, so sorted by cell already.
    for (const TemplateTally::Met& t : tally.met) {
        if (!t.unnamed) continue;
        // The number in upper-case hexadecimal, without leading zeros.
        char hex[8];
        char* const hex_end = std::to_chars(hex, hex + sizeof hex, t.template_number, 16).ptr;
        std::transform(hex, hex_end, hex, ascii_upper);
        std::string what;
        what.reserve(48 + section.size());  // the whole line, so that it is made once
        what += "template ";
        what.append(hex, hex_end);
        what += " is not in [";
        what += section;
        what += "] (";
        append_decimal(what, t.count);
        what += t.count == 1 ? " cell)" : " cells)";
        out.push_back({t.first, std::move(what)});
    }
}

// Each terrain object whose art the theater lacks, at its cell: the game
// cannot draw it there.
void check_theater_terrain(const OfflineScenario& s, std::vector<CheckProblem>& out) {
    s.map.occupied(CellKind::terrain).for_each([&](CellIndex cell) {
        const int32_t type = s.map.contents(cell).terrain.type;
        if (type < 0 || type >= TypeTables::terrain.count) return;
        const char* name = TypeTables::terrain.name(type);
        if (!theater_has_terrain(s.theater.name, name))
            out.push_back({cell, std::string("terrain ") + name + " is not in theater " + s.theater.name});
    });
}

bool is_water(LandKind kind) { return kind == LandKind::water; }

void check_objects(const OfflineScenario& s, const LandKinds& kinds, std::vector<CheckProblem>& out) {
    const ScenarioMap& map = s.map;
    // Waypoints by cell, so that they are reported with the cell's objects.
    std::vector<std::pair<CellIndex, int>> waypoints;
    CellSet visited;
    for (int n = 0; n < waypoint_count; ++n)
        if (const CellIndex cell = map.waypoint_cell(n); valid_cell(cell)) {
            waypoints.emplace_back(cell, n);
            visited.set(cell, true);
        }
    std::stable_sort(waypoints.begin(), waypoints.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Only the cells that hold something: the checks find nothing elsewhere.
    for (const CellKind kind : {CellKind::structure, CellKind::base, CellKind::vehicle, CellKind::ship,
                                CellKind::infantry, CellKind::terrain, CellKind::smudge, CellKind::cell_trigger})
        visited |= map.occupied(kind);

    visited.for_each([&](CellIndex cell) {
        const bool outside = !map.in_bounds(cell);
        const LandKind land = kinds.of(map.land_char_at(cell));
        const CellContents& c = map.contents(cell);
        auto report = [&](const std::string& what) { out.push_back({cell, what}); };
        auto object = [&](const char* kind, const NameTable& table, int32_t type) {
            if (type == -1) return;
            const bool on_land =
                table.names == TypeTables::ships.names && land != LandKind::unknown && !is_water(land);
            const bool on_water =
                (table.names == TypeTables::vehicles.names || table.names == TypeTables::infantry.names) &&
                is_water(land);
            // Most objects stand where they should: their name is made only for a line.
            if (!outside && !on_land && !on_water) return;
            const std::string name = std::string(kind) + " " + table.name_or_empty(type);
            if (outside) report(name + " outside the map bounds");
            if (on_land) report(name + " on land (" + land_kind_name(land) + ")");
            if (on_water) report(name + " on water");
        };
        // Inside the bounds only a ship on land and a vehicle or infantry on
        // water are wrong: the other records of the cell are not read.
        if (!outside) {
            if (is_water(land)) {
                object("vehicle", TypeTables::vehicles, c.vehicle.type);
                for (int sub = 0; sub < infantry_sub_positions; ++sub)
                    object("infantry", TypeTables::infantry, c.infantry[sub].type);
            } else if (land != LandKind::unknown) {
                object("ship", TypeTables::ships, c.ship.type);
            }
            return;
        }
        object("structure", TypeTables::structures, c.structure.type);
        object("base entry", TypeTables::structures, c.base.type);
        object("vehicle", TypeTables::vehicles, c.vehicle.type);
        object("ship", TypeTables::ships, c.ship.type);
        for (int sub = 0; sub < infantry_sub_positions; ++sub)
            object("infantry", TypeTables::infantry, c.infantry[sub].type);
        object("terrain", TypeTables::terrain, c.terrain.type);
        object("smudge", TypeTables::smudge, c.smudge.type);
        if (c.cell_trigger.trigger != -1 && outside) {
            const std::string* name = s.map.trigger_names().name(c.cell_trigger.trigger);
            report("cell trigger " + (name ? *name : std::string()) + " outside the map bounds");
        }
        if (outside)
            for (auto w = std::lower_bound(waypoints.begin(), waypoints.end(), std::pair{cell, -1});
                 w != waypoints.end() && w->first == cell; ++w)
                report("waypoint " + std::to_string(w->second) + " outside the map bounds");
    });
}

}  // namespace

std::vector<CheckProblem> check_scenario(const OfflineScenario& s, const LandKinds& kinds) {
    std::vector<CheckProblem> problems;
    check_packs(s, problems);
    check_templates(s, problems);
    check_theater_terrain(s, problems);
    check_kept(s, problems);
    check_objects(s, kinds, problems);
    // The logic last: its lines name entries, not cells, and the digest the
    // whole file. An object or cell whose trigger [Trigs] lacks is kept as
    // text and said so above, so the carriers are not checked twice.
    for (const LogicProblem& p : check_logic(s.map.logic(), {}, s.map.waypoints(), s.text, s.scenario_ini))
        problems.push_back({p.cell, p.what});
    return problems;
}

void append_problem_line(std::string& out, const std::string& file, const CheckProblem& p) {
    // Written straight into the output: a run checks hundreds of maps, each
    // line of which would otherwise take a temporary per part.
    out += file;
    if (!valid_cell(p.cell)) {
        out += ": ";
        out += p.what;
        return;
    }
    out += ": cell ";
    append_decimal(out, p.cell);
    out += " (x ";
    append_decimal(out, cell_column(p.cell));
    out += ", y ";
    append_decimal(out, cell_row(p.cell));
    out += "): ";
    out += p.what;
}

std::string problem_line(const std::string& file, const CheckProblem& p) {
    std::string line;
    append_problem_line(line, file, p);
    return line;
}

}  // namespace vorlex::shell
