#include "editor/scenario/scenario_loader.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scenario/decimal_text.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

// The object values are read as the game reads them: fields split at ",",
// not trimmed, numbers converted as the game converts them. Unlike the game:
//  - a name field equal to a whole table entry takes that entry; only when
//    none is equal does the last entry the field begins with win;
//  - fields are not copied into a fixed buffer (a long field is taken whole);
//  - fields after those of the kind are kept as text for the save;
//  - entries are read one by one, each with its own value;
//  - an entry that the map cannot hold as it stands is kept as its text, so
//    that a save gives it back: a name that matches nothing, too few fields,
//    a cell, sub-position or waypoint number out of range, or a slot that an
//    earlier entry of the section already holds (the earlier one is what the
//    game shows, and a save writes held entries before kept ones, so a
//    reload holds the same one again).
// Every value is still parsed into the template as before, so what the
// template holds after loading does not depend on which entries were kept.

namespace {

// Splits a value into n fields; what follows the last of them (from its ","
// on) is extra: fields the game skips, which a save writes back.
class Fields {
public:
    Fields(std::string_view value, int n) : rest_(value), left_(n) {}

    std::string_view next() {
        if (left_ <= 0) {
            complete_ = false;
            return {};
        }
        --left_;
        // A byte loop: fields are a few bytes, shorter than a search call costs.
        size_t comma = 0;
        while (comma < rest_.size() && rest_[comma] != ',') ++comma;
        if (comma == rest_.size()) {
            if (left_ > 0) complete_ = false;
            std::string_view field = rest_;
            rest_ = {};
            return field;
        }
        std::string_view field = rest_.substr(0, comma);
        rest_.remove_prefix(left_ > 0 ? comma + 1 : comma);
        return field;
    }
    // False when the value had fewer fields than asked for.
    bool complete() const { return complete_; }
    // After the last field: the rest of the value, empty or starting with ",".
    std::string_view extra() const { return left_ == 0 ? rest_ : std::string_view(); }

private:
    std::string_view rest_;
    int left_;
    bool complete_ = true;
};

// The template's extra fields for the entry about to be placed.
void take_extra(PlacementTemplate& t, ScenarioMap& map, const Fields& f) {
    t.extra = f.extra().empty() ? no_extra_fields : map.add_extra_fields(std::string(f.extra()));
}

// The answers of one name field's lookups, by the field's exact bytes: a
// section names the same few houses, types and triggers line after line,
// and a lookup compares the field with every name of its table. The fields
// are views into the document, which outlives the load.
class LookupMemo {
public:
    template <typename Lookup>
    int find(std::string_view text, Lookup lookup) {
        Slot& s = slots_[slot_of(text)];
        if (!s.used || s.text != text) s = Slot{text, lookup(text), true};
        return s.index;
    }

private:
    struct Slot {
        std::string_view text;
        int index = -1;
        bool used = false;
    };
    static size_t slot_of(std::string_view text) {
        if (text.empty()) return 0;
        const size_t h =
            text.size() * 7 + static_cast<unsigned char>(text.front()) * 3 + static_cast<unsigned char>(text.back());
        return h % slot_count;
    }
    static constexpr size_t slot_count = 32;
    std::array<Slot, slot_count> slots_{};
};

// A name field; the template keeps its value when nothing matches. Answers
// whether a name matched.
bool set_name(int32_t& field, const NameTable& table, std::string_view text, LookupMemo& memo) {
    const int index = memo.find(text, [&](std::string_view t) { return table.lookup(t); });
    if (index >= 0) field = index;
    return index >= 0;
}

using NoneTest = TriggerNames::NonePrefix;

bool set_trigger(int32_t& field, const TriggerNames& names, std::string_view text, NoneTest none, LookupMemo& memo) {
    const int index = memo.find(text, [&](std::string_view t) { return names.lookup(t, none); });
    if (index >= 0) field = index;
    return index >= 0;
}

// Calls held(key, value) for each entry of the first section of that name,
// in file order, each with its own value; an entry that held() does not take
// is kept for the save.
template <typename F>
void for_each_entry(const IniFile& ini, std::string_view section, std::vector<KeptEntry>& kept, F held) {
    const IniSection* s = ini.find_section(section);
    if (!s) return;
    for (size_t i = 0; i < s->keys.size(); ++i)
        if (!held(std::string_view(s->keys[i]), std::string_view(s->values[i])))
            kept.push_back(KeptEntry{std::string(s->keys[i]), std::string(s->values[i])});
}

std::string_view value_or_empty(const IniFile& ini, std::string_view section, std::string_view key) {
    const std::string_view* v = ini.value(section, key);
    return v ? std::string_view(*v) : std::string_view();
}

void load_map_section(const IniFile& ini, ScenarioMap& map) {
    const std::string_view* name = ini.value("Basic", "Name");
    map.set_name(name ? std::optional<std::string>(std::string(*name)) : std::nullopt);
    map.set_theater(std::nullopt);
    if (!ini.has_section("Map")) return;
    map.set_height(value_or_empty(ini, "Map", "Height"));
    map.set_width(value_or_empty(ini, "Map", "Width"));
    map.set_x(value_or_empty(ini, "Map", "X"));
    map.set_y(value_or_empty(ini, "Map", "Y"));
    if (const std::string_view* theater = ini.value("Map", "Theater")) map.set_theater(std::string(*theater));
}

// The logic as the game reads it; the trigger names objects and cells
// carry are those of its triggers.
void load_logic(const IniFile& ini, ScenarioMap& map) {
    MissionLogic logic = map.take_spare_logic();
    read_logic(ini, logic);
    map.set_logic(std::move(logic));
}

void load_waypoints(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    for_each_entry(ini, "Waypoints", kept_of(state.kept, OwnedSection::waypoints),
                   [&](std::string_view key, std::string_view value) {
                       const int32_t number = decimal_value(key);
                       const int32_t cell = decimal_value(value);
                       if (number < 0 || number >= waypoint_count || !valid_cell(cell)) return false;
                       if (map.waypoint_cell(number) != no_cell) return false;
                       map.set_waypoint_cell(number, cell);
                       map.set_waypoint(cell, number);
                       return true;
                   });
}

void load_terrain(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    for_each_entry(ini, "Terrain", kept_of(state.kept, OwnedSection::terrain),
                   [&](std::string_view key, std::string_view value) {
                       const int32_t cell = decimal_value(key);
                       if (!valid_cell(cell) || map.terrain_at(cell) != -1) return false;
                       map.set_terrain_by_name(cell, value);
                       return map.terrain_at(cell) != -1;
                   });
}

void load_structures(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    LookupMemo owners, types, triggers;
    for_each_entry(ini, "Structures", kept_of(state.kept, OwnedSection::structures),
                   [&](std::string_view, std::string_view value) {
                       Fields f(value, 8);
                       const bool owner = set_name(t.owner, TypeTables::houses, f.next(), owners);
                       const bool type = set_name(t.type, TypeTables::structures, f.next(), types);
                       t.health = decimal_value(f.next());
                       t.cell = decimal_value(f.next());
                       t.facing = decimal_value(f.next());
                       const bool trigger =
                           set_trigger(t.trigger, map.trigger_names(), f.next(), NoneTest::is_none, triggers);
                       t.unknown = decimal_value(f.next());
                       t.repair = decimal_value(f.next());
                       if (!(owner && type && trigger && f.complete())) return false;
                       if (!valid_cell(t.cell) || map.structure_at(t.cell) != -1) return false;
                       take_extra(t, map, f);
                       map.place_structure(t.cell, t);
                       return true;
                   });
}

// Vehicles and ships share one line format.
void load_mobiles(const IniFile& ini, OwnedSection section, std::string_view name, const NameTable& types,
                  ScenarioMap& map, ScenarioState& state,
                  void (ScenarioMap::*place)(CellIndex, const PlacementTemplate&),
                  int32_t (ScenarioMap::*present)(CellIndex) const) {
    PlacementTemplate& t = state.placement;
    LookupMemo owners, type_names, actions, triggers;
    for_each_entry(ini, name, kept_of(state.kept, section), [&](std::string_view, std::string_view value) {
        Fields f(value, 7);
        const bool owner = set_name(t.owner, TypeTables::houses, f.next(), owners);
        const bool type = set_name(t.type, types, f.next(), type_names);
        t.health = decimal_value(f.next());
        t.cell = decimal_value(f.next());
        t.facing = decimal_value(f.next());
        const bool action = set_name(t.action, TypeTables::actions, f.next(), actions);
        const bool trigger = set_trigger(t.trigger, map.trigger_names(), f.next(), NoneTest::is_none, triggers);
        if (!(owner && type && action && trigger && f.complete())) return false;
        if (!valid_cell(t.cell) || (map.*present)(t.cell) != -1) return false;
        take_extra(t, map, f);
        (map.*place)(t.cell, t);
        return true;
    });
}

void load_infantry(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    LookupMemo owners, types, actions, triggers;
    for_each_entry(
        ini, "Infantry", kept_of(state.kept, OwnedSection::infantry), [&](std::string_view, std::string_view value) {
            Fields f(value, 8);
            const bool owner = set_name(t.owner, TypeTables::houses, f.next(), owners);
            const bool type = set_name(t.type, TypeTables::infantry, f.next(), types);
            t.health = decimal_value(f.next());
            t.cell = decimal_value(f.next());
            t.sub_position = decimal_value(f.next());
            const bool action = set_name(t.action, TypeTables::actions, f.next(), actions);
            t.facing = decimal_value(f.next());
            const bool trigger = set_trigger(t.trigger, map.trigger_names(), f.next(), NoneTest::is_none, triggers);
            if (!(owner && type && action && trigger && f.complete())) return false;
            if (!valid_cell(t.cell) || t.sub_position < 0 || t.sub_position >= infantry_sub_positions) return false;
            if (map.infantry_at(t.cell, t.sub_position) != -1) return false;
            take_extra(t, map, f);
            map.place_infantry(t.cell, t.sub_position, t);
            return true;
        });
}

void load_cell_triggers(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    LookupMemo triggers;
    for_each_entry(ini, "CellTriggers", kept_of(state.kept, OwnedSection::cell_triggers),
                   [&](std::string_view key, std::string_view value) {
                       // No "None" test here: entry 0, "None", is matched like any other name.
                       const bool trigger =
                           set_trigger(t.trigger, map.trigger_names(), value, NoneTest::is_a_name, triggers);
                       const CellIndex cell = decimal_value(key);
                       if (!trigger || !valid_cell(cell) || map.cell_trigger_at(cell) != -1) return false;
                       map.place_cell_trigger(cell, t);
                       return true;
                   });
}

void load_base(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    // Count only switches the section on; it does not limit the entries read.
    // With the section off its entries are not build-list entries: they are
    // kept under their own keys, like the keys that only begin with Player or
    // Count. The first Player and Count themselves are written anew.
    const bool on = decimal_value(value_or_empty(ini, "Base", "Count")) != 0;
    PlacementTemplate& t = state.placement;
    bool player_seen = false, count_seen = false;
    LookupMemo types;
    for_each_entry(ini, "Base", kept_of(state.kept, OwnedSection::base),
                   [&](std::string_view key, std::string_view value) {
                       if (ascii_iequal(key, "Player") && !player_seen) return player_seen = true;
                       if (ascii_iequal(key, "Count") && !count_seen) return count_seen = true;
                       if (!on || ascii_istarts_with(key, "Player") || ascii_istarts_with(key, "Count")) return false;
                       Fields f(value, 2);
                       const bool type = set_name(t.type, TypeTables::structures, f.next(), types);
                       t.cell = decimal_value(f.next());
                       if (type && f.complete() && valid_cell(t.cell) && map.base_at(t.cell) == -1) {
                           take_extra(t, map, f);
                           map.place_base(t.cell, t);
                       } else {
                           map.append_kept_base(std::string(value));  // keeps its place in the build order
                       }
                       return true;
                   });
}

void load_smudge(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    PlacementTemplate& t = state.placement;
    LookupMemo types;
    for_each_entry(ini, "Smudge", kept_of(state.kept, OwnedSection::smudge),
                   [&](std::string_view key, std::string_view value) {
                       Fields f(value, 3);
                       const bool type = set_name(t.type, TypeTables::smudge, f.next(), types);
                       t.cell = decimal_value(f.next());
                       t.depth = decimal_value(f.next());
                       // The key chooses the cell; the value's cell goes into the record.
                       const CellIndex cell = decimal_value(key);
                       if (!type || !f.complete() || !valid_cell(cell) || map.smudge_at(cell) != -1) return false;
                       take_extra(t, map, f);
                       map.place_smudge(cell, t);
                       return true;
                   });
}

}  // namespace

void load_scenario(const IniFile& ini, ScenarioMap& map, ScenarioState& state) {
    for (std::vector<KeptEntry>& kept : state.kept) kept.clear();
    load_map_section(ini, map);
    load_logic(ini, map);
    load_waypoints(ini, map, state);
    load_terrain(ini, map, state);
    load_structures(ini, map, state);
    load_mobiles(ini, OwnedSection::units, "Units", TypeTables::vehicles, map, state, &ScenarioMap::place_vehicle,
                 &ScenarioMap::vehicle_at);
    load_mobiles(ini, OwnedSection::ships, "Ships", TypeTables::ships, map, state, &ScenarioMap::place_ship,
                 &ScenarioMap::ship_at);
    load_infantry(ini, map, state);
    load_cell_triggers(ini, map, state);
    load_base(ini, map, state);
    load_smudge(ini, map, state);
    // Extra fields belong to the entries that had them, not to placements.
    state.placement.extra = no_extra_fields;
}

}  // namespace vorlex::scenario
