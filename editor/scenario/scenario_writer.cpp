#include "editor/scenario/scenario_writer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "editor/scenario/decimal_text.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/scenario_digest.h"
#include "editor/scenario/type_tables.h"
#include "filecase/file_case.h"

namespace vorlex::scenario {

using namespace filecase;

namespace {

struct OwnedSectionInfo {
    OwnedSection section;
    const char* recognised;  // compared with the start of a scenario section's name
};

const OwnedSectionInfo owned_sections[owned_section_count] = {
    {OwnedSection::structures, "Structures"},
    {OwnedSection::units, "Units"},
    {OwnedSection::infantry, "Infantry"},
    {OwnedSection::ships, "Ships"},
    {OwnedSection::base, "Base"},
    {OwnedSection::cell_triggers, "CellTriggers"},
    {OwnedSection::waypoints, "Waypoints"},
    {OwnedSection::terrain, "Terrain"},
    {OwnedSection::smudge, "Smudge"},
};

const char eol[] = "\r\n";

void put(std::string& out, std::string_view s) { out.append(s.data(), s.size()); }
void put(std::string& out, int32_t n) { append_decimal(out, n); }

// Appends the fields separated by ",", then the loaded entry's extra fields
// (empty or from their "," on), and ends the line.
template <typename... Rest>
void put_fields_and_extra(std::string& out, std::string_view extra, const Rest&... rest) {
    bool first = true;
    auto one = [&](const auto& field) {
        if (!first) out += ',';
        first = false;
        put(out, field);
    };
    (one(rest), ...);
    put(out, extra);
    out += eol;
}

template <typename... Rest>
void put_fields(std::string& out, const Rest&... rest) {
    put_fields_and_extra(out, std::string_view(), rest...);
}

// The extra fields of a loaded entry, written back after the ones the record holds.
std::string_view extra_of(const ScenarioMap& map, int32_t extra) {
    const std::string* text = map.extra_fields(extra);
    return text ? std::string_view(*text) : std::string_view();
}

void header(std::string& out, const char* name) {
    out += '[';
    out += name;
    out += ']';
    out += eol;
}

void put_entry(std::string& out, std::string_view key, std::string_view value) {
    put(out, key);
    out += '=';
    put(out, value);
    out += eol;
}

// Kept entries under their own keys, as loaded.
void put_kept(std::string& out, const std::vector<KeptEntry>& kept) {
    for (const KeptEntry& e : kept) put_entry(out, e.key, e.value);
}

// Kept entries of an ordinal-keyed section, numbered on from ordinal.
void put_kept_numbered(std::string& out, const std::vector<KeptEntry>& kept, int32_t ordinal) {
    for (const KeptEntry& e : kept) put_entry(out, std::to_string(ordinal++), e.value);
}

// The names of the sections the mission logic writes, as the game looks them up.
std::vector<std::string> logic_section_names() {
    std::vector<std::string> out = {"TeamTypes", "Trigs", "Basic", "Briefing"};
    for (int h = 0; h < TypeTables::houses.count; ++h) out.push_back(TypeTables::houses.name(h));
    return out;
}

// A key of [Map] or [Basic] whose value the map's settings give.
struct SettingKey {
    const char* section;
    const char* key;
    std::string value;
};

// The keys whose value the user changed: those whose loaded value reads
// differently from the map's. An unchanged one keeps its line as written,
// so " 01" stays " 01"; a key the user cannot remove is never removed.
std::vector<SettingKey> changed_settings(const IniFile& ini, const MapSettings& m) {
    std::vector<SettingKey> out;
    const bool has_map = ini.has_section("Map");
    auto number = [&](const char* key, int32_t now) {
        const std::string_view* v = ini.value("Map", key);
        // Without a [Map] the loader left the rectangle at 0.
        const int32_t loaded = has_map && v ? decimal_value(*v) : 0;
        if (loaded != now) out.push_back({"Map", key, std::to_string(now)});
    };
    number("X", m.x);
    number("Y", m.y);
    number("Width", m.width);
    number("Height", m.height);
    auto text = [&](const char* section, const char* key, const std::optional<std::string>& now) {
        const std::string_view* v = ini.value(section, key);
        if (now && (!v || *v != *now)) out.push_back({section, key, *now});
    };
    text("Map", "Theater", m.theater);
    text("Basic", "Name", m.name);
    return out;
}

// The lines of a copied section with the changed keys of its name set:
// every entry of each key gets the new value after its key as written (of
// a key written twice the game reads either one); keys it lacks are added
// at its end.
template <typename Lines>
std::vector<std::string> with_settings(const Lines& lines, std::string_view section,
                                       const std::vector<SettingKey>& changed) {
    std::vector<std::string> out(lines.begin(), lines.end());
    for (const SettingKey& k : changed) {
        if (!ascii_iequal(section, k.section)) continue;
        bool found = false;
        for (std::string& line : out) {
            std::string key, value;
            if (!IniFile::entry_of_line(line, &key, &value) || !ascii_iequal(key, k.key)) continue;
            line = line.substr(0, line.find('=')) + "=" + k.value;
            found = true;
        }
        if (!found) out.push_back(std::string(k.key) + "=" + k.value);
    }
    return out;
}

}  // namespace

ScenarioWriter::ScenarioWriter(const IniFile& scenario_ini, const IniFile& config_ini, const ScenarioMap& map,
                               const ScenarioState& state, int house_index)
    : scenario_ini_(scenario_ini), config_ini_(config_ini), map_(map), state_(state), house_index_(house_index) {}

bool ScenarioWriter::owned_section_of(std::string_view name, OwnedSection* section) {
    for (const OwnedSectionInfo& info : owned_sections) {
        if (ascii_iequal(name, info.recognised)) {
            *section = info.section;
            return true;
        }
    }
    return false;
}

const IniSection* ScenarioWriter::owned_section_read(const IniFile& doc, OwnedSection section) {
    const char* name = owned_sections[static_cast<int>(section)].recognised;
    const IniSection* at = doc.find_section(name);
    return at ? at : doc.find_any_section(name);
}

std::string ScenarioWriter::text() const {
    // Last: the game refuses a scenario whose digest does not match the
    // text, so the digest is made from the text as written.
    return with_recomputed_digest(text_before_digest());
}

std::string ScenarioWriter::text_before_digest() const {
    std::string out;

    // Banner: each value of the configuration's [IniEditMessage] as a comment
    // line, taken from its own entries, then one empty line.
    std::vector<std::string> banner_lines;
    if (const IniSection* banner = config_ini_.find_section("IniEditMessage")) {
        for (const std::string_view value : banner->values) {
            banner_lines.push_back(';' + std::string(value));
            put(out, banner_lines.back());
            out += eol;
        }
        if (!banner->values.empty()) out += eol;
    }
    // The scenario's own comments (author, credits) follow; a line that a
    // banner wrote is not repeated, so the banner never doubles across saves.
    for (const std::string_view comment : scenario_ini_.leading_comments()) {
        if (std::find(banner_lines.begin(), banner_lines.end(), comment) != banner_lines.end()) continue;
        put(out, comment);
        out += eol;
    }

    // The section each owned kind is regenerated in: the one the loader read
    // (the first of that name that holds entries), else the first of that
    // name; every other section of an owned name is copied as it stood.
    const IniSection* regenerated[owned_section_count] = {};
    for (const OwnedSectionInfo& info : owned_sections)
        regenerated[static_cast<int>(info.section)] = owned_section_read(scenario_ini_, info.section);
    bool written[owned_section_count] = {};
    std::vector<bool> pack_written(packs_.size(), false);
    const std::vector<SettingKey> changed = changed_settings(scenario_ini_, map_.settings());
    // The logic's sections, each written in the place of the one it was read
    // from; one that is no longer present (a briefing cleared) is left out.
    const std::vector<LogicSectionLines> logic = logic_section_lines(map_.logic());
    std::vector<bool> logic_written(logic.size(), false);
    const IniSection* settings_basic = scenario_ini_.find_section("Basic");
    std::vector<std::pair<const IniSection*, std::string>> logic_sources;
    for (std::string& name : logic_section_names())
        if (const IniSection* read = logic_section_read(scenario_ini_, name))
            logic_sources.emplace_back(read, std::move(name));
    // [Basic] Name belongs to the map's settings, which set it over the logic's lines.
    auto logic_lines = [&](const LogicSectionLines& l, bool with_name) {
        return with_name ? with_settings(l.lines, l.name, changed) : l.lines;
    };
    auto put_lines = [&](std::string_view header, const auto& lines) {
        put(out, header);
        out += eol;
        for (const std::string_view line : lines) {
            put(out, line);
            out += eol;
        }
        out += eol;
    };
    auto write_pack = [&](size_t k) {
        out += '[';
        put(out, packs_[k].section);
        out += ']';
        out += eol;
        for (const std::string& line : packs_[k].lines) {
            put(out, line);
            out += eol;
        }
        out += eol;
        pack_written[k] = true;
    };
    for (const IniSection& s : scenario_ini_.sections()) {
        OwnedSection owned;
        if (owned_section_of(s.name, &owned) && regenerated[static_cast<int>(owned)] == &s) {
            write_section(owned, out);
            written[static_cast<int>(owned)] = true;
            continue;
        }
        const auto pack =
            std::find_if(packs_.begin(), packs_.end(), [&](const PackLines& p) { return p.section == s.name; });
        if (pack != packs_.end() && &s == pack_section_read(scenario_ini_, s.name)) {
            write_pack(static_cast<size_t>(pack - packs_.begin()));
            continue;
        }
        const auto source = std::find_if(logic_sources.begin(), logic_sources.end(),
                                         [&](const auto& e) { return e.first == &s; });
        if (source != logic_sources.end()) {
            const auto l = std::find_if(logic.begin(), logic.end(),
                                        [&](const LogicSectionLines& e) { return e.name == source->second; });
            if (l != logic.end()) {
                put_lines(l->header, logic_lines(*l, &s == settings_basic));
                logic_written[static_cast<size_t>(l - logic.begin())] = true;
            }
            continue;
        }
        // Copied as it stood, line by line: comments, blank lines and lines
        // without "=" are the author's, and the decoder reads a pack
        // section's lines whether they are entries or not. The [Map] and
        // [Basic] the loader read get the settings the user changed.
        const bool settings_section = &s == scenario_ini_.find_section("Map") || &s == settings_basic;
        if (settings_section)
            put_lines(s.header, with_settings(s.lines, s.name, changed));
        else
            put_lines(s.header, s.lines);
    }
    // Logic sections the file lacked; a new [Basic] takes the settings' Name too.
    bool basic_appended = false;
    for (size_t k = 0; k < logic.size(); ++k) {
        if (logic_written[k]) continue;
        const bool basic = logic[k].name == "Basic" && !settings_basic;
        put_lines(logic[k].header, logic_lines(logic[k], basic));
        basic_appended |= basic;
    }
    for (const char* section : {"Basic", "Map"}) {
        if (scenario_ini_.find_section(section)) continue;
        if (section == std::string_view("Basic") && basic_appended) continue;
        const std::vector<std::string> lines = with_settings(std::vector<std::string>{}, section, changed);
        if (!lines.empty()) put_lines(std::string("[") + section + "]", lines);
    }
    for (const OwnedSectionInfo& info : owned_sections)
        if (!written[static_cast<int>(info.section)]) write_section(info.section, out);
    for (size_t k = 0; k < packs_.size(); ++k)
        if (!pack_written[k]) write_pack(k);
    return out;
}

const IniSection* ScenarioWriter::pack_section_read(const IniFile& doc, std::string_view name) {
    // The decoder takes the header by its exact name and passes over a
    // section without entries.
    const IniSection* first = nullptr;
    for (const IniSection& s : doc.sections()) {
        if (s.name != name) continue;
        if (s.holds_entries()) return &s;
        if (!first) first = &s;
    }
    return first;
}

void ScenarioWriter::replace_pack(std::string section, std::vector<std::string> lines) {
    packs_.push_back(PackLines{std::move(section), std::move(lines)});
}

void ScenarioWriter::write_section(OwnedSection section, std::string& out) const {
    switch (section) {
        case OwnedSection::structures: write_structures(out); break;
        case OwnedSection::units: write_units(out); break;
        case OwnedSection::infantry: write_infantry(out); break;
        case OwnedSection::ships: write_ships(out); break;
        case OwnedSection::base: write_base(out); break;
        case OwnedSection::cell_triggers: write_cell_triggers(out); break;
        case OwnedSection::waypoints: write_waypoints(out); break;
        case OwnedSection::terrain: write_terrain(out); break;
        case OwnedSection::smudge: write_smudge(out); break;
    }
}

namespace {

// A number that names nothing (out of its table) is written as empty text,
// which reads back as "no match".
std::string_view trigger_name(const TriggerNames& names, int32_t index) {
    const std::string* n = names.name(index);
    return n ? std::string_view(*n) : std::string_view();
}

}  // namespace

void ScenarioWriter::write_structures(std::string& out) const {
    header(out, "STRUCTURES");
    int32_t ordinal = 0;
    map_.occupied(CellKind::structure).for_each([&](CellIndex cell) {
        const StructureRecord& r = map_.contents(cell).structure;
        put(out, ordinal++);
        out += '=';
        put_fields_and_extra(out, extra_of(map_, r.extra), TypeTables::houses.name_or_empty(r.owner),
                             TypeTables::structures.name_or_empty(r.type), r.health, cell, r.facing,
                             trigger_name(map_.trigger_names(), r.trigger), r.unknown, r.repair);
    });
    put_kept_numbered(out, kept_of(state_.kept, OwnedSection::structures), ordinal);
    out += eol;
}

namespace {

void write_mobile_line(std::string& out, int32_t ordinal, const MobileRecord& r, const NameTable& types, CellIndex cell,
                       const TriggerNames& triggers, std::string_view extra) {
    put(out, ordinal);
    out += '=';
    put_fields_and_extra(out, extra, TypeTables::houses.name_or_empty(r.owner), types.name_or_empty(r.type), r.health,
                         cell, r.facing, TypeTables::actions.name_or_empty(r.action), trigger_name(triggers, r.trigger));
}

}  // namespace

void ScenarioWriter::write_units(std::string& out) const {
    header(out, "UNITS");
    int32_t ordinal = 0;
    map_.occupied(CellKind::vehicle).for_each([&](CellIndex cell) {
        write_mobile_line(out, ordinal++, map_.contents(cell).vehicle, TypeTables::vehicles, cell,
                          map_.trigger_names(), extra_of(map_, map_.contents(cell).vehicle.extra));
    });
    put_kept_numbered(out, kept_of(state_.kept, OwnedSection::units), ordinal);
    out += eol;
}

void ScenarioWriter::write_ships(std::string& out) const {
    header(out, "SHIPS");
    int32_t ordinal = 0;
    map_.occupied(CellKind::ship).for_each([&](CellIndex cell) {
        write_mobile_line(out, ordinal++, map_.contents(cell).ship, TypeTables::ships, cell, map_.trigger_names(),
                          extra_of(map_, map_.contents(cell).ship.extra));
    });
    put_kept_numbered(out, kept_of(state_.kept, OwnedSection::ships), ordinal);
    out += eol;
}

void ScenarioWriter::write_infantry(std::string& out) const {
    header(out, "INFANTRY");
    int32_t ordinal = 0;
    map_.occupied(CellKind::infantry).for_each([&](CellIndex cell) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            if (map_.infantry_at(cell, sub) == -1) continue;
            const InfantryRecord& r = map_.contents(cell).infantry[sub];
            put(out, ordinal++);
            out += '=';
            // The slot is written as the sub-position, so infantry keeps its slot across a reload.
            put_fields_and_extra(out, extra_of(map_, r.extra), TypeTables::houses.name_or_empty(r.owner),
                                 TypeTables::infantry.name_or_empty(r.type), r.health, cell, sub,
                                 TypeTables::actions.name_or_empty(r.action), r.facing,
                                 trigger_name(map_.trigger_names(), r.trigger));
        }
    });
    put_kept_numbered(out, kept_of(state_.kept, OwnedSection::infantry), ordinal);
    out += eol;
}

void ScenarioWriter::write_base(std::string& out) const {
    header(out, "Base");
    out += "Player=";
    if (const std::string_view* player = scenario_ini_.value("Base", "Player"))
        put(out, *player);
    else
        put(out, TypeTables::houses.name_or_empty(house_index_));
    out += eol;

    // The build list in its order; a base record that the list lacks (one set
    // without place_base) is still written, after it, in cell order.
    struct Line {
        CellIndex cell;           // held: written from its record
        const std::string* kept;  // otherwise the loaded text
    };
    std::vector<Line> lines;
    std::vector<bool> listed(map_cells, false);
    for (const BaseListEntry& e : map_.base_list()) {
        if (e.cell == no_cell) {
            lines.push_back(Line{no_cell, &e.kept_value});
        } else if (map_.base_at(e.cell) != -1 && !listed[static_cast<size_t>(e.cell)]) {
            listed[static_cast<size_t>(e.cell)] = true;
            lines.push_back(Line{e.cell, nullptr});
        }
    }
    map_.occupied(CellKind::base).for_each([&](CellIndex cell) {
        if (!listed[static_cast<size_t>(cell)]) lines.push_back(Line{cell, nullptr});
    });

    out += "Count=";
    put(out, static_cast<int32_t>(lines.size()));
    out += eol;
    for (size_t ordinal = 0; ordinal < lines.size(); ++ordinal) {
        char key[24];
        std::snprintf(key, sizeof key, "%03zu", ordinal);
        const Line& line = lines[ordinal];
        if (line.kept) {
            put_entry(out, key, *line.kept);
        } else {
            put(out, key);
            out += '=';
            put_fields_and_extra(out, extra_of(map_, map_.contents(line.cell).base.extra),
                                 TypeTables::structures.name_or_empty(map_.base_at(line.cell)), line.cell);
        }
    }
    put_kept(out, kept_of(state_.kept, OwnedSection::base));
    out += eol;
}

void ScenarioWriter::write_cell_triggers(std::string& out) const {
    header(out, "CellTriggers");
    map_.occupied(CellKind::cell_trigger).for_each([&](CellIndex cell) {
        put(out, cell);
        out += '=';
        put_fields(out, trigger_name(map_.trigger_names(), map_.cell_trigger_at(cell)));
    });
    put_kept(out, kept_of(state_.kept, OwnedSection::cell_triggers));
    out += eol;
}

void ScenarioWriter::write_waypoints(std::string& out) const {
    header(out, "Waypoints");
    for (int number = 0; number < waypoint_count; ++number) {
        const CellIndex cell = map_.waypoint_cell(number);
        if (cell == no_cell) continue;
        put(out, number);
        out += '=';
        put_fields(out, cell);
    }
    put_kept(out, kept_of(state_.kept, OwnedSection::waypoints));
    out += eol;
}

void ScenarioWriter::write_terrain(std::string& out) const {
    header(out, "TERRAIN");
    map_.occupied(CellKind::terrain).for_each([&](CellIndex cell) {
        put(out, cell);
        out += '=';
        put_fields(out, TypeTables::terrain.name_or_empty(map_.terrain_at(cell)));
    });
    put_kept(out, kept_of(state_.kept, OwnedSection::terrain));
    out += eol;
}

void ScenarioWriter::write_smudge(std::string& out) const {
    header(out, "SMUDGE");
    map_.occupied(CellKind::smudge).for_each([&](CellIndex cell) {
        const int32_t type = map_.smudge_at(cell);
        put(out, cell);
        out += '=';
        // The second number is the entry's own cell again (the key), which is
        // what the game reads there.
        const SmudgeRecord& r = map_.contents(cell).smudge;
        put_fields_and_extra(out, extra_of(map_, r.extra), TypeTables::smudge.name_or_empty(type), cell, r.depth);
    });
    put_kept(out, kept_of(state_.kept, OwnedSection::smudge));
    out += eol;
}

SaveResult write_scenario(const std::string& path, const IniFile& scenario_ini, const IniFile& config_ini,
                          const ScenarioMap& map, const ScenarioState& state, int house_index) {
    // The file may have been found under another letter case: replace that one
    // rather than add a second file beside it.
    return write_file_atomically(output_file_nocase(path),
                                 ScenarioWriter(scenario_ini, config_ini, map, state, house_index).text());
}

}  // namespace vorlex::scenario
