/*
 * Renders a mission's triggers, teams, house keys, basic settings and briefing as readable
 * paragraphs. logic_text() walks the logic in that order, lets a helper fill one string per item
 * and joins the strings at the end. The helpers look up each event, action or team mission in
 * LogicTables and pass its data value with the row's kind to logic_data_text(), where every kind
 * gets its wording. Numbers that point outside their table are written out rather than dropped, so
 * damaged missions can still be read and compared. Nothing here changes the logic it is given.
 */
#include "editor/scenario/logic_text.h"

#include <string_view>
#include <vector>

#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

namespace {

using D = LogicData;

// "#N (none)" after a word: a number its table does not hold.
std::string nowhere(const char* what, int32_t n) { return std::string(what) + " #" + std::to_string(n) + " (none)"; }

// Relies on name() giving null for a number the table does not hold; the word in what is used only
// then, so a known value appears as its bare name.
std::string named(const NameTable& table, const char* what, int32_t n) {
    const char* name = table.name(n);
    return name ? std::string(name) : nowhere(what, n);
}

std::string house_text(int32_t stored) {
    // -1 is how files say "no house"; its low byte would read as 255.
    if (stored == -1) return "no house";
    // Any other value is cut to its low byte first, so -255 is looked up as house 1. Only an exact
    // -1 means no house; a stored 255 is looked up as number 255.
    return named(TypeTables::houses, "house", shown_data(stored, D::house));
}

// A trigger's or team's own house: "house Greece", or "no house".
std::string owner_text(int32_t stored) {
    if (stored == -1) return "no house";
    const char* name = TypeTables::houses.name(shown_data(stored, D::house));
    // The fallback already begins with the word "house", so it goes out without the prefix.
    return name ? std::string("house ") + name : house_text(stored);
}

std::string team_ref(const MissionLogic& logic, int32_t index) {
    if (index == -1) return "no team";
    // The range is tested on the signed value before the cast, as a negative index would turn into
    // a huge size_t. With 5 teams, index 5 gives "team #5 (none)".
    if (index < 0 || index >= static_cast<int32_t>(logic.teams.size())) return nowhere("team", index);
    return "team " + logic.teams[static_cast<size_t>(index)].name;
}

// Uses the same word "trig" that opens a trigger's own paragraph, so a search for "trig" and the
// name finds both the trigger and the places that refer to it.
std::string trigger_ref(const MissionLogic& logic, int32_t index) {
    if (index == -1) return "no trigger";
    if (index < 0 || index >= static_cast<int32_t>(logic.triggers.size())) return nowhere("trig", index);
    return "trig " + logic.triggers[static_cast<size_t>(index)].name;
}

// Gives nullptr for a value without a word, so the caller has to test it; add_trigger() then
// prints the number.
const char* persistence_word(int32_t p) {
    switch (p) {
        case 0: return "volatile";
        case 1: return "semi-persistent";
        case 2: return "persistent";
        default: return nullptr;
    }
}

// Words joined by blanks, empty ones left out.
std::string joined(std::initializer_list<std::string> words) {
    std::string out;
    for (const std::string& w : words) {
        if (w.empty()) continue;
        if (!out.empty()) out += ' ';
        out += w;
    }
    return out;
}

// which is 1 for the first event; any other value selects the second. The two have separate type,
// team and data fields in the trigger.
std::string event_text(const MissionLogic& logic, const Trigger& t, int which, const WaypointCells& waypoints) {
    const TriggerField type = which == 1 ? TriggerField::event1_type : TriggerField::event2_type;
    const TriggerField team = which == 1 ? TriggerField::event1_team : TriggerField::event2_team;
    const TriggerField data = which == 1 ? TriggerField::event1_data : TriggerField::event2_data;
    const EventInfo* e = LogicTables::event(t.get(type));
    // Without a row there is no telling which of the other fields count, so only the number is
    // given.
    if (!e) return nowhere("event", t.get(type));
    // Fields the event does not use come out empty and joined() skips them. Credits with data 50
    // reads "Credits exceed (x100)... 50"; event 23 gets its team's name instead of a data value.
    return joined({e->name, e->uses_team ? team_ref(logic, t.get(team)) : std::string(),
                   logic_data_text(t.get(data), e->data, waypoints)});
}

std::string action_text(const MissionLogic& logic, const Trigger& t, int which, const WaypointCells& waypoints) {
    const TriggerField type = which == 1 ? TriggerField::action1_type : TriggerField::action2_type;
    const TriggerField team = which == 1 ? TriggerField::action1_team : TriggerField::action2_team;
    const TriggerField trigger = which == 1 ? TriggerField::action1_trigger : TriggerField::action2_trigger;
    const TriggerField data = which == 1 ? TriggerField::action1_data : TriggerField::action2_data;
    const ActionInfo* a = LogicTables::action(t.get(type));
    if (!a) return nowhere("action", t.get(type));
    // Fixed order: name, team, trigger, data. The unused ones stay empty, so a leftover number in
    // a field the action ignores does not show up in the text.
    return joined({a->name, a->uses_team ? team_ref(logic, t.get(team)) : std::string(),
                   a->uses_trigger ? trigger_ref(logic, t.get(trigger)) : std::string(),
                   logic_data_text(t.get(data), a->data, waypoints)});
}

void add_trigger(std::string& out, const MissionLogic& logic, const Trigger& t, const WaypointCells& waypoints) {
    const int32_t p = t.get(TriggerField::persistence);
    const char* persistence = persistence_word(p);
    out += "trig " + t.name + " (" + (persistence ? persistence : "persistence " + std::to_string(p)) + ", " +
           owner_text(t.get(TriggerField::house)) + "): ";
    // Both events and actions are worded up front, and the switch below picks those that apply.
    // With event control 0 the second event is left out even if its fields hold something.
    const std::string e1 = event_text(logic, t, 1, waypoints), e2 = event_text(logic, t, 2, waypoints);
    const std::string a1 = action_text(logic, t, 1, waypoints), a2 = action_text(logic, t, 2, waypoints);
    const int32_t event_control = t.get(TriggerField::event_control);
    // The second action is added only if it runs. The linked form, case 3, does not use this
    // string, as it pairs each event with its own action.
    const std::string actions = uses_action2(t) ? a1 + " and " + a2 : a1;
    switch (event_control) {
        case 0: out += "when " + e1 + " then " + actions; break;
        case 1: out += "when " + e1 + " and " + e2 + " then " + actions; break;
        case 2: out += "when " + e1 + " or " + e2 + " then " + actions; break;
        // Linked: each event runs its own action.
        case 3: out += "when " + e1 + " then " + a1 + "; when " + e2 + " then " + a2; break;
        // For an unknown control value both events are shown with the number between them, so
        // nothing is claimed about how they combine.
        default:
            out += "when " + e1 + " (event control " + std::to_string(event_control) + ") " + e2 + " then " + actions;
    }
    out += "\n";
    if (t.tokens < trigger_field_count)
        out += "  only " + std::to_string(t.tokens) + " of 18 fields: the game reads past the value's end\n";
}

// Indexed by bit number: "round-about" is bit 0 (value 1) and "reinforcable" bit 4 (value 16). The
// loop in add_team() runs over exactly these five.
const char* const team_flag_words[] = {"round-about", "suicide", "autocreate", "prebuilt", "reinforcable"};

void add_team(std::string& out, const MissionLogic& logic, const Team& t, const WaypointCells& waypoints) {
    out += "team " + t.name + " (" + owner_text(t.house) + ")\n";
    std::string flags = "  flags " + std::to_string(t.flags);
    // The colon comes before the first word and commas after that: flags 6 has bits 1 and 2 set
    // and gives "flags 6: suicide, autocreate", while 0 gives just "flags 0". Higher bits have no
    // word and show only in the number.
    const char* separator = ": ";
    for (int bit = 0; bit < 5; ++bit) {
        if (!(t.flags & (1 << bit))) continue;
        flags += separator;
        flags += team_flag_words[bit];
        separator = ", ";
    }
    out += flags + "\n";
    out += "  priority " + std::to_string(t.priority) + ", init " + std::to_string(t.init_num) + ", max " +
           std::to_string(t.max_allowed) + "\n";
    // -1 is caught here because logic_data_text() would report it as a waypoint outside the table.
    out +=
        "  origin " + (t.origin == -1 ? std::string("none") : logic_data_text(t.origin, D::waypoint, waypoints)) + "\n";
    out += "  trigger " + trigger_ref(logic, t.trigger) + "\n";
    for (const TeamMember& m : t.members) out += "  member " + m.type_name + " x " + std::to_string(m.quantity) + "\n";
    for (size_t i = 0; i < t.missions.size(); ++i) {
        const TeamMission& m = t.missions[i];
        const TeamMissionInfo* info = LogicTables::team_mission(m.mission);
        // An unknown mission has no argument kind, so its argument follows as a bare number:
        // mission 20 with argument 7 gives "mission #20 (none) 7".
        const std::string what = info ? joined({info->name, logic_data_text(m.argument, info->argument, waypoints)})
                                      : nowhere("mission", m.mission) + " " + std::to_string(m.argument);
        // The index printed is 0-based, to match the "line N" that a jump mission shows as its
        // target.
        out += "  mission " + std::to_string(i) + ": " + what + "\n";
    }
    if (t.short_value) out += "  the value ends early: the game reads past its end\n";
}

// A section of keys: those the game reads in its order, then the others as
// they stand, behind the mark.
template <typename Info>
void add_keys(std::string& out, const std::string& title, const KeyedSection& s, const Info* keys, int count,
              const char* other_mark) {
    out += title + "\n";
    // The entries read once; each key's value is its first entry's.
    std::vector<std::pair<std::string, std::string>> entries;
    std::string k, v;
    for (const std::string& line : s.lines())
        if (game_entry_of_line(line, &k, &v)) entries.emplace_back(k, v);
    // Follows the order of the keys table, not of the file, so two missions that merely list these
    // keys in different orders give the same text.
    for (int i = 0; i < count; ++i)
        for (const auto& [key, value] : entries)
            if (key == keys[i].key) {
                out += "  " + std::string(keys[i].key) + "=" + value + "\n";
                // Stops at the first match, so a repeated key shows once. The later entries are
                // not listed below either, since that pass skips every key found in the table.
                break;
            }
    for (const auto& [key, value] : entries) {
        bool read = false;
        for (int i = 0; i < count && !read; ++i) read = key == keys[i].key;
        if (!read) out += "  " + std::string(other_mark) + " " + key + "=" + value + "\n";
    }
}

}  // namespace

bool uses_event2(const Trigger& t) { return t.get(TriggerField::event_control) != 0; }

// Event control 3 ties each event to its own action, so the second action counts there even when
// action control is 0.
bool uses_action2(const Trigger& t) {
    return t.get(TriggerField::action_control) != 0 || t.get(TriggerField::event_control) == 3;
}

// Each kind with a name table falls back to "#N (none)"; kinds without one get a word and the
// number.
std::string logic_data_text(int32_t stored, LogicData kind, const WaypointCells& waypoints) {
    const int32_t v = shown_data(stored, kind);
    const std::string n = std::to_string(v);
    switch (kind) {
        case D::none: return "";
        // Takes the stored value, not v: after masking, -1 would be 255 and could no longer be
        // told from a real number.
        case D::house: return house_text(stored);
        case D::number: return n;
        case D::time: return n;  // the names say "(1/10th min)"
        case D::structure: return named(TypeTables::structures, "structure", v);
        case D::unit: return named(LogicTables::member_units, "unit", v);
        case D::infantry: return named(LogicTables::member_infantry, "infantry", v);
        case D::aircraft: return named(LogicTables::member_aircraft, "aircraft", v);
        case D::global: return "global " + n;
        case D::waypoint:
            // waypoint_count itself is one past the last index of waypoints, so it has to be
            // handled, and the range checked, before the array is read below.
            if (v == waypoint_count) return "waypoint " + n;  // the special one, held as text
            if (v < 0 || v > waypoint_count) return nowhere("waypoint", v);
            return "waypoint " + n + (waypoints[static_cast<size_t>(v)] == no_cell ? " (not set)" : "");
        case D::movie: return "movie " + n;
        case D::text: return "text " + n;
        case D::sound: return "sound " + n;
        case D::theme: return "theme " + n;
        case D::speech: return "speech " + n;
        // Judged by the low byte alone: a stored 256 is "off" and -1 is "on".
        case D::boolean: return v ? "on" : "off";
        case D::special_weapon: return named(LogicTables::special_weapons, "special weapon", v);
        case D::quarry: return named(LogicTables::quarries, "quarry", v);
        case D::formation: return named(LogicTables::formations, "formation", v);
        case D::cell: return "cell " + n;
        case D::mission_line: return "line " + n;
        case D::target: return "target " + n;
        case D::unit_mission: return named(TypeTables::actions, "unit mission", v);
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind lacks a case.
    return n;
}

std::string logic_text(const MissionLogic& logic, const WaypointCells& waypoints) {
    std::vector<std::string> paragraphs;
    for (const Trigger& t : logic.triggers) {
        std::string p;
        add_trigger(p, logic, t, waypoints);
        paragraphs.push_back(std::move(p));
    }
    for (const Team& t : logic.teams) {
        std::string p;
        add_team(p, logic, t, waypoints);
        paragraphs.push_back(std::move(p));
    }
    for (const KeyedSection& h : logic.houses) {
        // A section that is absent gives no paragraph at all, while one that is present but empty
        // still shows its title.
        if (!h.present()) continue;
        std::string p;
        // The game reads no other house key.
        add_keys(p, "house " + h.name(), h, house_keys, house_key_count, "not read:");
        paragraphs.push_back(std::move(p));
    }
    if (logic.basic.present()) {
        std::string p;
        // Other tools read some of the other [Basic] keys.
        add_keys(p, "basic", logic.basic, basic_keys, basic_key_count, "other:");
        paragraphs.push_back(std::move(p));
    }
    if (logic.briefing.present()) {
        // One line per "@" line break, each behind a bar so that blanks show.
        std::string p = "briefing\n";
        const std::string text = logic.briefing.text();
        size_t start = 0;
        for (;;) {
            const size_t at = text.find('@', start);
            // substr() takes a length, not an end position, hence at - start; without a further
            // "@" the rest is taken. "a@b" gives "|a" and "|b", and an "@" at the very end adds an
            // empty "|" line.
            p += "  |" + text.substr(start, at == std::string::npos ? std::string::npos : at - start) + "\n";
            if (at == std::string::npos) break;
            start = at + 1;
        }
        paragraphs.push_back(std::move(p));
    }
    // Keeps the result from being empty when there is nothing to tell.
    if (paragraphs.empty()) return "no mission logic\n";
    std::string out;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        // Every paragraph already ends its last line, so one more break before the next makes the
        // blank line between them.
        if (i) out += "\n";
        out += paragraphs[i];
    }
    return out;
}

}  // namespace vorlex::scenario
