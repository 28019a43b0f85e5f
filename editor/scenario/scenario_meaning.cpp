#include "editor/scenario/scenario_meaning.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/ascii.h"
#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "editor/scenario/decimal_text.h"
#include "editor/scenario/logic_references.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

using namespace core;
using namespace vorlex::ini;

namespace {

// How a key's value reads to the game, so that "064" and "64", or "yes"
// and "Y", are one value.
enum class ValueForm { text, number, boolean, name };

std::string canonical(std::string_view value, ValueForm form) {
    switch (form) {
        case ValueForm::text: break;
        case ValueForm::number: return std::to_string(game_int_value(value));
        case ValueForm::boolean: {
            const char c = value.empty() ? '\0' : ascii_upper(value[0]);
            if (c == 'Y' || c == 'T' || c == '1') return "yes";
            if (c == 'N' || c == 'F' || c == '0') return "no";
            break;
        }
        case ValueForm::name: return ascii_uppercase(value);
    }
    return std::string(value);
}

ValueForm map_key_form(std::string_view key) {
    if (key == "X" || key == "Y" || key == "Width" || key == "Height") return ValueForm::number;
    if (key == "Theater") return ValueForm::name;
    return ValueForm::text;
}

ValueForm basic_key_form(std::string_view key) {
    for (int i = 0; i < basic_key_count; ++i) {
        if (key != basic_keys[i].key) continue;
        switch (basic_keys[i].form) {
            case BasicKeyForm::number: return ValueForm::number;
            case BasicKeyForm::boolean: return ValueForm::boolean;
            case BasicKeyForm::movie:
            case BasicKeyForm::house:
            case BasicKeyForm::theme: return ValueForm::name;
            case BasicKeyForm::text:
            case BasicKeyForm::fixed: return ValueForm::text;
        }
    }
    return ValueForm::text;
}

ValueForm house_key_form(std::string_view key) {
    for (int i = 0; i < house_key_count; ++i) {
        if (key != house_keys[i].key) continue;
        switch (house_keys[i].form) {
            case HouseKeyForm::number: return ValueForm::number;
            case HouseKeyForm::boolean: return ValueForm::boolean;
            case HouseKeyForm::edge:
            case HouseKeyForm::allies: return ValueForm::name;
            case HouseKeyForm::fixed: return ValueForm::text;
        }
    }
    return ValueForm::text;
}

// Where s stands among doc's sections; -1 for none.
int index_of(const IniFile& doc, const IniSection* s) {
    if (!s) return -1;
    return static_cast<int>(s - doc.sections().data());
}

std::vector<std::string> raw_of(const IniSection* s) {
    std::vector<std::string> raw;
    if (!s) return raw;
    raw.emplace_back(s->header);
    raw.insert(raw.end(), s->lines.begin(), s->lines.end());
    return raw;
}

// A section found by key: each key's first entry, as the game looks it up.
MeaningGroup keyed_group(std::string name, std::string section, const IniSection* s,
                         ValueForm (*form)(std::string_view)) {
    MeaningGroup g;
    g.name = std::move(name);
    g.section = std::move(section);
    g.kind = MeaningKind::keyed;
    g.present = s != nullptr;
    g.raw = raw_of(s);
    if (!s) return g;
    std::set<std::string> seen;
    g.entries.reserve(s->lines.size());
    for (const std::string_view line : s->lines) {
        std::string key, value;
        if (!game_entry_of_line(line, &key, &value) || !seen.insert(key).second) continue;
        g.entries.push_back(MeaningEntry{key, canonical(value, form(key)), key, value, {}});
    }
    std::sort(g.entries.begin(), g.entries.end(),
              [](const MeaningEntry& a, const MeaningEntry& b) { return a.id < b.id; });
    return g;
}

// The entries of a section as the writer writes it: "key=value" lines after the header.
std::vector<std::pair<std::string, std::string>> written_entries(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (header) {
            header = false;
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        out.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return out;
}

bool cell_number(std::string_view text, int* cell) {
    if (text.empty() || text.size() > 6) return false;
    int v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    if (v >= meaning_cells) return false;
    *cell = v;
    return true;
}

template <typename Field>
std::string joined(const std::vector<Field>& fields, const std::vector<size_t>& leave_out) {
    std::string out;
    bool first = true;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (std::find(leave_out.begin(), leave_out.end(), i) != leave_out.end()) continue;
        if (!first) out += ',';
        out += fields[i];
        first = false;
    }
    return out;
}

// How an object section's entries are found: the cell in field cell_field
// of the value (-1: the key is the cell), a soldier's sub-position in
// sub_field; the other fields are the value.
struct PlacedForm {
    OwnedSection section;
    const char* name;
    const char* file_section;
    int cell_field;
    int sub_field;
    std::vector<std::string> fields;  // without the cell and sub-position
};

const std::vector<PlacedForm>& placed_forms() {
    static const std::vector<PlacedForm> forms = {
        {OwnedSection::terrain, "TERRAIN", "TERRAIN", -1, -1, {"type"}},
        {OwnedSection::units, "UNITS", "UNITS", 3, -1, {"house", "type", "strength", "facing", "mission", "trigger"}},
        {OwnedSection::ships, "SHIPS", "SHIPS", 3, -1, {"house", "type", "strength", "facing", "mission", "trigger"}},
        {OwnedSection::infantry,
         "INFANTRY",
         "INFANTRY",
         3,
         4,
         {"house", "type", "strength", "mission", "facing", "trigger"}},
        {OwnedSection::structures,
         "STRUCTURES",
         "STRUCTURES",
         3,
         -1,
         {"house", "type", "strength", "facing", "trigger", "sellable", "rebuild"}},
        {OwnedSection::smudge, "SMUDGE", "SMUDGE", 1, -1, {"type", "data"}},
        {OwnedSection::cell_triggers, "[CellTriggers]", "CellTriggers", -1, -1, {"trigger"}},
    };
    return forms;
}

MeaningGroup placed_group(const PlacedForm& form, const std::string& written, bool present) {
    MeaningGroup g;
    g.name = form.name;
    g.section = form.file_section;
    g.kind = MeaningKind::placed;
    g.fields = form.fields;
    g.present = present;
    std::map<std::string, int> uses;
    const auto entries = written_entries(written);
    g.entries.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        // Views into value: the fields are only joined again.
        const std::vector<std::string_view> fields = split_fields(value);
        std::string id;
        int cell = 0;
        std::vector<size_t> leave_out;
        if (form.cell_field < 0) {
            id = cell_number(key, &cell) ? cell_place(cell) : "key " + key;
        } else if (static_cast<size_t>(form.cell_field) < fields.size() &&
                   cell_number(fields[static_cast<size_t>(form.cell_field)], &cell)) {
            id = cell_place(cell);
            leave_out.push_back(static_cast<size_t>(form.cell_field));
            if (form.sub_field >= 0 && static_cast<size_t>(form.sub_field) < fields.size()) {
                (id += '.') += fields[static_cast<size_t>(form.sub_field)];
                leave_out.push_back(static_cast<size_t>(form.sub_field));
            }
        } else {
            id = "entry " + value;
        }
        // A second entry on the same place (the game makes both) keeps its own id.
        if (const int n = ++uses[id]; n > 1) id += " #" + std::to_string(n);
        g.entries.push_back(MeaningEntry{id, joined(fields, leave_out), key, value, {}});
    }
    std::stable_sort(g.entries.begin(), g.entries.end(),
                     [](const MeaningEntry& a, const MeaningEntry& b) { return a.id < b.id; });
    return g;
}

// [Waypoints]: each number's cell.
MeaningGroup waypoint_group(const std::string& written, bool present) {
    MeaningGroup g;
    g.name = "[Waypoints]";
    g.section = "Waypoints";
    g.kind = MeaningKind::keyed;
    g.present = present;
    std::set<std::string> seen;
    for (const auto& [key, value] : written_entries(written)) {
        if (!seen.insert(key).second) continue;
        int cell = 0;
        g.entries.push_back(MeaningEntry{key, cell_number(value, &cell) ? cell_place(cell) : value, key, value, {}});
    }
    std::sort(g.entries.begin(), g.entries.end(),
              [](const MeaningEntry& a, const MeaningEntry& b) { return a.id < b.id; });
    return g;
}

// [Base]: the player, then the build list in its order.
MeaningGroup base_group(const std::string& written, const IniFile& doc, bool present) {
    MeaningGroup g;
    g.name = "[Base]";
    g.section = "Base";
    g.kind = MeaningKind::listed;
    g.fields = {"type", "cell"};
    g.present = present;
    int position = 0;
    for (const auto& [key, value] : written_entries(written)) {
        if (key == "Count") continue;
        if (key == "Player") {
            // "Player=" without a value is no entry to the game; the writer writes one for a file without [Base].
            if (doc.value("Base", "Player") && value.find_first_not_of(" \t") != std::string::npos)
                g.entries.push_back(MeaningEntry{"Player", ascii_uppercase(value), key, value, {}});
            continue;
        }
        std::vector<std::string> fields = meaning_fields(value);
        int cell = 0;
        if (fields.size() >= 2 && cell_number(fields[1], &cell)) fields[1] = cell_place(cell);
        g.entries.push_back(MeaningEntry{std::to_string(position++), joined(fields, {}), key, value, {}});
    }
    return g;
}

// [Trigs] and [TeamTypes]: a field that refers to a trigger or team by
// position is compared by that one's name, so a list renumbered with its
// references means the same. The game makes an entry of every line, a
// repeated name too, so a name's second entry is "NAME (2)", its third
// "NAME (3)": each keeps an id of its own, by its place among its namesakes.
template <typename Entry>
std::vector<std::string> list_ids(const std::vector<Entry>& entries) {
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    std::set<std::string> taken;
    for (const Entry& e : entries) {
        std::string id = e.name;
        for (int n = 2; !taken.insert(id).second; ++n) id = e.name + " (" + std::to_string(n) + ")";
        ids.push_back(std::move(id));
    }
    return ids;
}

struct References {
    std::vector<std::string> trigger_ids, team_ids;
    // For each trigger (or team) of the list, the fields that refer, by owner.
    std::map<std::pair<int, int>, std::string> trigger_fields;  // (trigger, field) -> "trigger:ID"/"team:ID"
    std::map<int, std::string> team_trigger;                    // team -> "trigger:ID"
};

References references_of(const MissionLogic& logic) {
    References r;
    r.trigger_ids = list_ids(logic.triggers);
    r.team_ids = list_ids(logic.teams);
    auto note = [&r](const std::vector<LogicReferrer>& referrers, const std::string& target) {
        for (const LogicReferrer& f : referrers) {
            if (f.owner == LogicReferrer::Owner::trigger)
                r.trigger_fields[{f.index, static_cast<int>(f.field)}] = target;
            else
                r.team_trigger[f.index] = target;
        }
    };
    for (int t = 0; t < static_cast<int>(logic.triggers.size()); ++t)
        note(trigger_referrers(logic, t), "trigger:" + r.trigger_ids[static_cast<size_t>(t)]);
    for (int t = 0; t < static_cast<int>(logic.teams.size()); ++t)
        note(team_referrers(logic, t), "team:" + r.team_ids[static_cast<size_t>(t)]);
    return r;
}

// The list a trigger's field indexes, or nullptr for a field that is no index.
const char* list_indexed(TriggerField f) {
    switch (f) {
        case TriggerField::event1_team:
        case TriggerField::event2_team:
        case TriggerField::action1_team:
        case TriggerField::action2_team: return "[TeamTypes]";
        case TriggerField::action1_trigger:
        case TriggerField::action2_trigger: return "[Trigs]";
        default: return nullptr;
    }
}

MeaningGroup trigger_group(const MissionLogic& logic, const References& refs) {
    MeaningGroup g;
    g.name = "[Trigs]";
    g.section = "Trigs";
    g.kind = MeaningKind::listed;
    g.present = logic.trigs_section.present;
    for (int f = 0; f < trigger_field_count; ++f) g.fields.push_back(trigger_field_name(static_cast<TriggerField>(f)));
    for (int t = 0; t < static_cast<int>(logic.triggers.size()); ++t) {
        const Trigger& trigger = logic.triggers[static_cast<size_t>(t)];
        MeaningEntry e{refs.trigger_ids[static_cast<size_t>(t)], "", trigger.name, trigger.value(), {}};
        for (int f = 0; f < trigger_field_count; ++f) {
            if (f) e.value += ',';
            const auto ref = refs.trigger_fields.find({t, f});
            if (ref != refs.trigger_fields.end()) {
                e.value += ref->second;
                continue;
            }
            const int32_t v = trigger.fields[static_cast<size_t>(f)];
            e.value += std::to_string(v);
            // An index the trigger reads that names no entry (-1 and the
            // like never can): a list that grows could make it name one.
            const TriggerField field = static_cast<TriggerField>(f);
            if (const char* list = list_indexed(field); list && v >= 0 && field_used(trigger, field))
                e.dangling.push_back(DanglingIndex{static_cast<size_t>(f), list});
        }
        g.entries.push_back(std::move(e));
    }
    return g;
}

MeaningGroup team_group(const MissionLogic& logic, const References& refs) {
    MeaningGroup g;
    g.name = "[TeamTypes]";
    g.section = "TeamTypes";
    g.kind = MeaningKind::listed;
    g.present = logic.teams_section.present;
    g.fields = {"house", "flags", "priority", "init_num", "max_allowed", "origin", "trigger", "members", "missions"};
    constexpr size_t trigger_field = 6;
    for (int t = 0; t < static_cast<int>(logic.teams.size()); ++t) {
        const Team& team = logic.teams[static_cast<size_t>(t)];
        std::string value;
        for (int32_t v : {team.house, team.flags, team.priority, team.init_num, team.max_allowed, team.origin})
            value += std::to_string(v) + ",";
        std::vector<DanglingIndex> dangling;
        const auto ref = refs.team_trigger.find(t);
        if (ref != refs.team_trigger.end()) {
            value += ref->second;
        } else {
            value += std::to_string(team.trigger);
            if (team.trigger >= 0) dangling.push_back(DanglingIndex{trigger_field, "[Trigs]"});
        }
        value += ",";
        for (size_t i = 0; i < team.members.size(); ++i)
            value += (i ? " " : "") + ascii_uppercase(team.members[i].type_name) + ":" +
                     std::to_string(team.members[i].quantity);
        value += ",";
        for (size_t i = 0; i < team.missions.size(); ++i)
            value += (i ? " " : "") + std::to_string(team.missions[i].mission) + ":" +
                     std::to_string(team.missions[i].argument);
        g.entries.push_back(
            MeaningEntry{refs.team_ids[static_cast<size_t>(t)], value, team.name, team.value(), std::move(dangling)});
    }
    return g;
}

MeaningGroup briefing_group(const MissionLogic& logic, const IniSection* s) {
    MeaningGroup g;
    g.name = "[Briefing]";
    g.section = "Briefing";
    g.kind = MeaningKind::keyed;
    g.present = logic.briefing.present();
    g.raw = raw_of(s);
    if (g.present) g.entries.push_back(MeaningEntry{"text", logic.briefing.text(), "", "", {}});
    return g;
}

MeaningGroup layer_group(MeaningKind kind) {
    MeaningGroup g;
    g.name = kind == MeaningKind::terrain ? "terrain" : "overlay";
    g.section = kind == MeaningKind::terrain ? "MapPack" : "OverlayPack";
    g.kind = kind;
    g.present = true;
    return g;
}

// The first n templates of a map pack's bytes, little-endian each. A loop
// over every cell: fuzz builds leave it uninstrumented (see fuzz/).
void templates_of_bytes(const uint8_t* bytes, size_t n, uint16_t* out) {
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

bool holds_game_entry(const IniSection& s) {
    std::string_view key, value;
    for (const std::string_view line : s.lines)
        if (game_entry_of_line(line, &key, &value)) return true;
    return false;
}

bool read_layers(std::string_view text, ScenarioMeaning& out, std::string* error) {
    using namespace decoder;
    for (const PackKind kind : {PackKind::map, PackKind::overlay}) {
        const PackResult pack = read_pack(text, kind);
        if (pack.error == DecodeError::header_not_found) continue;  // the game reads no layer: all default
        if (pack.error != DecodeError::none) {
            *error = std::string(pack_header(kind)) + ": " + decode_error_words(pack.error);
            return false;
        }
        const LayerData layer = expand_pack(pack.bytes, kind);
        if (layer.error != DecodeError::none) {
            *error = std::string(pack_header(kind)) + " chunk " + std::to_string(layer.chunk_number) + ": " +
                     decode_error_words(layer.error);
            return false;
        }
        const std::vector<uint8_t>& b = layer.bytes;
        if (kind == PackKind::overlay) {
            std::copy_n(b.begin(), std::min(out.overlays.size(), b.size()), out.overlays.begin());
        } else {
            templates_of_bytes(b.data(), std::min(out.templates.size(), b.size() / 2), out.templates.data());
            const size_t tiles_at = 2 * out.templates.size();
            if (b.size() > tiles_at)
                std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(tiles_at), std::min(out.tiles.size(), b.size() - tiles_at),
                            out.tiles.begin());
        }
    }
    return true;
}

}  // namespace

const MeaningEntry* MeaningGroup::entry(const std::string& id) const {
    // Keyed and placed entries stand by id: found by halving, the first of
    // equal ids as a walk from the front finds it.
    if (kind == MeaningKind::keyed || kind == MeaningKind::placed) {
        const auto at = std::lower_bound(entries.begin(), entries.end(), id,
                                         [](const MeaningEntry& e, const std::string& key) { return e.id < key; });
        return at != entries.end() && at->id == id ? &*at : nullptr;
    }
    for (const MeaningEntry& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

const MeaningGroup* ScenarioMeaning::group(std::string_view name) const {
    for (const MeaningGroup& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

std::string cell_place(int cell) {
    return "(" + std::to_string(cell % 128) + "," + std::to_string(cell / 128) + ")";
}

std::vector<std::string> meaning_fields(std::string_view value) {
    std::vector<std::string> out;
    for (std::string_view f : split_fields(value)) out.emplace_back(f);
    return out;
}

bool read_meaning(std::string_view text, ScenarioMeaning& out, std::string* error) {
    const auto map = std::make_unique<ScenarioMap>();
    return read_meaning(text, out, error, *map);
}

namespace {

// No template on every cell, made once: a new meaning copies it, which
// costs a block copy instead of a fill cell by cell.
const std::vector<uint16_t>& no_templates() {
    static const std::vector<uint16_t> none(meaning_cells, 0xFFFF);
    return none;
}

// The layers without packs, each filled at once.
void clear_layers(ScenarioMeaning& m) {
    m.templates.resize(meaning_cells);
    m.tiles.resize(meaning_cells);
    m.overlays.resize(meaning_cells);
    std::memset(m.templates.data(), 0xFF, m.templates.size() * sizeof(uint16_t));
    std::memset(m.tiles.data(), 0, m.tiles.size());
    std::memset(m.overlays.data(), 0xFF, m.overlays.size());
}

}  // namespace

ScenarioMeaning::ScenarioMeaning() : templates(no_templates()), tiles(meaning_cells, 0), overlays(meaning_cells, 0xFF) {}

std::vector<uint8_t> terrain_bytes(const ScenarioMeaning& m) {
    // A loop over every cell: fuzz builds leave it uninstrumented (see fuzz/).
    const size_t cells = m.templates.size();
    std::vector<uint8_t> bytes(3 * cells);
    uint8_t* out = bytes.data();
    const uint16_t* templates = m.templates.data();
    for (size_t i = 0; i < cells; ++i) {
        out[2 * i] = static_cast<uint8_t>(templates[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>(templates[i] >> 8);
    }
    std::memcpy(out + 2 * cells, m.tiles.data(), std::min(m.tiles.size(), cells));
    return bytes;
}

bool read_meaning(std::string_view text, ScenarioMeaning& out, std::string* error, ScenarioMap& map) {
    // Cleared in place: the layers keep their memory.
    out.groups.clear();
    clear_layers(out);
    if (!read_layers(text, out, error)) return false;
    const IniFile doc = IniFile::parse(text);
    // The model reads the objects and the logic as the editor does; its
    // writer gives each object section's entries in one form.
    map.reset();
    auto state = std::make_unique<ScenarioState>();
    load_scenario(doc, map, *state);
    const IniFile no_config;
    const ScenarioWriter writer(doc, no_config, map, *state, -1);
    auto written = [&writer](OwnedSection s) {
        std::string text;
        writer.write_section(s, text);
        return text;
    };

    // The section the loader read for each object kind, looked up once.
    std::array<const IniSection*, owned_section_count> owned_read{};
    for (int s = 0; s < owned_section_count; ++s)
        owned_read[static_cast<size_t>(s)] = ScenarioWriter::owned_section_read(doc, static_cast<OwnedSection>(s));
    auto owned = [&owned_read](OwnedSection s) { return owned_read[static_cast<size_t>(s)]; };

    // The sections read as something other than their lines.
    std::set<const IniSection*> read(owned_read.begin(), owned_read.end());
    std::vector<std::string> logic_names = {"Basic", "TeamTypes", "Trigs", "Map", "Briefing"};
    for (int h = 0; h < TypeTables::houses.count; ++h) logic_names.push_back(TypeTables::houses.name(h));
    for (const std::string& name : logic_names) read.insert(logic_section_read(doc, name));
    const IniSection* packs[] = {ScenarioWriter::pack_section_read(doc, "MapPack"),
                                 ScenarioWriter::pack_section_read(doc, "OverlayPack")};
    read.insert(packs, packs + 2);

    // Sections the editor copies, rule overrides among them: by name, which
    // is the order the game does not care about; a repeated name numbered.
    std::vector<MeaningGroup> copied;
    // Names as the game compares them, without regard to case: [WAYPOINTS]
    // beside the [Waypoints] read is a second section of that name.
    // A section without an entry the game keeps is not stored by the game:
    // it neither makes a name twice nor counts among the copies of a name.
    // (A merge may write a section beside such a one of its name.)
    std::set<std::string> read_names;
    // A read section's exact name, with or without entries: a copy of that
    // name must not go by the name of the read section's group.
    std::set<std::string_view> read_exact;
    // The packs are left out, here and among the copies counted: their
    // groups go by the layers' names, and a file without packs means what
    // one with default layers does, which every save and merge writes.
    for (const IniSection* s : read)
        if (s && s != packs[0] && s != packs[1]) {
            read_exact.insert(s->name);
            if (holds_game_entry(*s)) read_names.insert(ascii_uppercase(s->name));
        }
    std::map<std::string, int> uses;
    for (const IniSection& s : doc.sections()) {
        if (&s == packs[0] || &s == packs[1] || !holds_game_entry(s)) continue;
        const std::string upper = ascii_uppercase(s.name);
        const int n = ++uses[upper];
        if (read.count(&s) || ascii_iequal(s.name, "Digest")) continue;
        MeaningGroup g;
        g.name = "[" + std::string(s.name) + "]";
        // A second section of a name: the game reads one of the two.
        if (n > 1 || read_names.count(upper) || read_exact.count(s.name)) g.name += " (" + std::to_string(n) + ")";
        g.section = s.name;
        g.kind = MeaningKind::lines;
        g.present = true;
        g.raw = raw_of(&s);
        g.section_index = index_of(doc, &s);
        for (const std::string_view line : s.lines) {
            std::string key, value;
            if (game_entry_of_line(line, &key, &value))
                g.entries.push_back(MeaningEntry{"", key + "=" + value, key, value, {}});
        }
        copied.push_back(std::move(g));
    }
    std::stable_sort(copied.begin(), copied.end(),
                     [](const MeaningGroup& a, const MeaningGroup& b) { return a.section < b.section; });

    const MissionLogic& logic = map.logic();
    const References refs = references_of(logic);
    auto present = [&owned](OwnedSection s) { return owned(s) != nullptr; };
    auto placed = [&](OwnedSection s) {
        for (const PlacedForm& f : placed_forms())
            if (f.section == s) return placed_group(f, written(s), present(s));
        return MeaningGroup{};
    };

    // Each group's place in the document, for writing a merge into it.
    auto at = [&doc](MeaningGroup group, const IniSection* s) {
        group.section_index = index_of(doc, s);
        return group;
    };
    std::vector<MeaningGroup>& g = out.groups;
    g = std::move(copied);
    // The groups below, a house's each at most: one allocation for all.
    g.reserve(g.size() + 16 + static_cast<size_t>(TypeTables::houses.count));
    const IniSection* basic = logic_section_read(doc, "Basic");
    g.push_back(at(keyed_group("[Basic]", "Basic", basic, &basic_key_form), basic));
    for (int h = 0; h < TypeTables::houses.count; ++h) {
        const std::string name = TypeTables::houses.name(h);
        if (const IniSection* s = logic_section_read(doc, name))
            g.push_back(at(keyed_group("[" + name + "]", name, s, &house_key_form), s));
    }
    g.push_back(at(team_group(logic, refs), logic_section_read(doc, "TeamTypes")));
    g.push_back(at(trigger_group(logic, refs), logic_section_read(doc, "Trigs")));
    const IniSection* map_section = logic_section_read(doc, "Map");
    g.push_back(at(keyed_group("[Map]", "Map", map_section, &map_key_form), map_section));
    g.push_back(at(waypoint_group(written(OwnedSection::waypoints), present(OwnedSection::waypoints)),
                   owned(OwnedSection::waypoints)));
    g.push_back(at(placed(OwnedSection::cell_triggers), owned(OwnedSection::cell_triggers)));
    g.push_back(at(layer_group(MeaningKind::terrain), ScenarioWriter::pack_section_read(doc, "MapPack")));
    for (const OwnedSection s : {OwnedSection::terrain, OwnedSection::units, OwnedSection::ships,
                                 OwnedSection::infantry, OwnedSection::structures})
        g.push_back(at(placed(s), owned(s)));
    g.push_back(at(base_group(written(OwnedSection::base), doc, present(OwnedSection::base)), owned(OwnedSection::base)));
    g.push_back(at(layer_group(MeaningKind::overlay), ScenarioWriter::pack_section_read(doc, "OverlayPack")));
    g.push_back(at(placed(OwnedSection::smudge), owned(OwnedSection::smudge)));
    const IniSection* briefing = logic_section_read(doc, "Briefing");
    g.push_back(at(briefing_group(logic, briefing), briefing));
    return true;
}

}  // namespace vorlex::scenario
