#include "editor/scenario/scenario_loader.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "editor/scenario/decimal_text.h"
#include "editor/scenario/type_tables.h"

// The object values are read as the game reads them: fields split at ",",
// not trimmed, names matched as prefixes with the last match winning. Unlike
// the game, fields are not copied into a fixed buffer (a long field is taken
// whole), a value with too few fields takes the missing ones as empty text,
// and entries that would land outside the grid are skipped.

namespace {

// Splits a value into exactly n fields; the last one is the rest of the value.
class Fields {
public:
    Fields(std::string_view value, int n) : rest_(value), left_(n) {}

    std::string_view next() {
        if (left_ <= 0) return {};
        if (--left_ == 0) return take_rest();
        const size_t comma = rest_.find(',');
        if (comma == std::string_view::npos) return take_rest();
        std::string_view field = rest_.substr(0, comma);
        rest_.remove_prefix(comma + 1);
        return field;
    }

private:
    std::string_view take_rest() {
        std::string_view field = rest_;
        rest_ = {};
        return field;
    }
    std::string_view rest_;
    int left_;
};

// A name field: the template keeps its value when nothing matches.
void set_name(int32_t& field, const NameTable& table, std::string_view text) {
    const int index = table.find_last_prefix(text);
    if (index >= 0) field = index;
}

enum class NoneTest { apply, skip };

void set_trigger(int32_t& field, const TriggerNames& names, std::string_view text, NoneTest none) {
    if (none == NoneTest::apply && ascii_istarts_with(text, "None")) {
        field = 0;
        return;
    }
    const int index = names.find_last_prefix(text);
    if (index >= 0) field = index;
}

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Calls f(key, value) for each key of the first section of that name, with
// the value that a lookup by key gives: a repeated key yields its first value
// each time. The first occurrences are indexed once, so a section with very
// many keys costs no quadratic time.
template <typename F>
void for_each_entry(const IniFile& ini, std::string_view section, F f) {
    const IniSection* s = ini.find_section(section);
    if (!s) return;
    std::unordered_map<std::string, size_t> first;
    for (size_t i = 0; i < s->keys.size(); ++i) {
        const size_t at = first.emplace(folded(s->keys[i]), i).first->second;
        f(std::string_view(s->keys[i]), std::string_view(s->values[at]));
    }
}

std::string_view value_or_empty(const IniFile& ini, std::string_view section, std::string_view key) {
    const std::string* v = ini.value(section, key);
    return v ? std::string_view(*v) : std::string_view();
}

void load_map_section(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    if (!ini.has_section("Map")) return;
    map.set_height(value_or_empty(ini, "Map", "Height"));
    map.set_width(value_or_empty(ini, "Map", "Width"));
    map.set_x(value_or_empty(ini, "Map", "X"));
    map.set_y(value_or_empty(ini, "Map", "Y"));
    if (const std::string* theater = ini.value("Map", "Theater")) state.theater = *theater;
}

void load_trigs(const IniFile& ini, ScenarioState& state) {
    if (const std::vector<std::string>* keys = ini.keys("Trigs"))
        state.trigger_names.assign(*keys);
    else
        state.trigger_names.assign({});
}

void load_waypoints(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    state.waypoints.fill(no_cell);
    for_each_entry(ini, "Waypoints", [&](std::string_view key, std::string_view value) {
        const int32_t number = decimal_value(key);
        const int32_t cell = decimal_value(value);
        if (number < 0 || number >= waypoint_count || !valid_cell(cell)) return;
        state.waypoints[static_cast<size_t>(number)] = cell;
        map.set_waypoint(cell, number);
    });
}

void load_terrain(const IniFile& ini, ScenarioMap& map) {
    for_each_entry(ini, "Terrain", [&](std::string_view key, std::string_view value) {
        const int32_t cell = decimal_value(key);
        if (valid_cell(cell)) map.set_terrain_by_name(cell, value);
    });
}

void load_structures(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, "Structures", [&](std::string_view, std::string_view value) {
        Fields f(value, 8);
        set_name(t.owner, TypeTables::houses, f.next());
        set_name(t.type, TypeTables::structures, f.next());
        t.health = decimal_value(f.next());
        t.cell = decimal_value(f.next());
        t.facing = decimal_value(f.next());
        set_trigger(t.trigger, state.trigger_names, f.next(), NoneTest::apply);
        t.unknown = decimal_value(f.next());
        t.repair = decimal_value(f.next());
        map.place_structure(t.cell, t);
    });
}

// Vehicles and ships share one line format.
void load_mobiles(const IniFile& ini, std::string_view section, const NameTable& types, ScenarioMap& map,
                  ScenarioState& state, void (ScenarioMap::*place)(CellIndex, const PlacementTemplate&)) {
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, section, [&](std::string_view, std::string_view value) {
        Fields f(value, 7);
        set_name(t.owner, TypeTables::houses, f.next());
        set_name(t.type, types, f.next());
        t.health = decimal_value(f.next());
        t.cell = decimal_value(f.next());
        t.facing = decimal_value(f.next());
        set_name(t.action, TypeTables::actions, f.next());
        set_trigger(t.trigger, state.trigger_names, f.next(), NoneTest::apply);
        (map.*place)(t.cell, t);
    });
}

void load_infantry(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, "Infantry", [&](std::string_view, std::string_view value) {
        Fields f(value, 8);
        set_name(t.owner, TypeTables::houses, f.next());
        set_name(t.type, TypeTables::infantry, f.next());
        t.health = decimal_value(f.next());
        t.cell = decimal_value(f.next());
        t.sub_position = decimal_value(f.next());
        set_name(t.action, TypeTables::actions, f.next());
        t.facing = decimal_value(f.next());
        set_trigger(t.trigger, state.trigger_names, f.next(), NoneTest::apply);
        map.place_infantry(t.cell, t.sub_position, t);
    });
}

void load_cell_triggers(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, "CellTriggers", [&](std::string_view key, std::string_view value) {
        // No "None" test here: entry 0, "None", is matched like any other name.
        set_trigger(t.trigger, state.trigger_names, value, NoneTest::skip);
        map.place_cell_trigger(decimal_value(key), t);
    });
}

void load_base(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    // Count only switches the section on; it does not limit the entries read.
    if (decimal_value(value_or_empty(ini, "Base", "Count")) == 0) return;
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, "Base", [&](std::string_view key, std::string_view value) {
        if (ascii_istarts_with(key, "Player") || ascii_istarts_with(key, "Count")) return;
        Fields f(value, 2);
        set_name(t.type, TypeTables::structures, f.next());
        t.cell = decimal_value(f.next());
        map.place_base(t.cell, t);
    });
}

void load_smudge(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    for_each_entry(ini, "Smudge", [&](std::string_view key, std::string_view value) {
        Fields f(value, 3);
        set_name(t.type, TypeTables::smudge, f.next());
        t.cell = decimal_value(f.next());
        t.depth = decimal_value(f.next());
        // The key chooses the cell; the value's cell goes into the record.
        map.place_smudge(decimal_value(key), t);
    });
}

}  // namespace

void load_scenario(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    state.theater.reset();
    load_map_section(ini, map, state);
    load_trigs(ini, state);
    load_waypoints(ini, map, state);
    load_terrain(ini, map);
    load_structures(ini, map, state);
    load_mobiles(ini, "Units", TypeTables::vehicles, map, state, &ScenarioMap::place_vehicle);
    load_mobiles(ini, "Ships", TypeTables::ships, map, state, &ScenarioMap::place_ship);
    load_infantry(ini, map, state);
    load_cell_triggers(ini, map, state);
    load_base(ini, map, state);
    load_smudge(ini, map, state);
}
