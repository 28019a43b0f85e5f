/*
 * Gathers a list of readable problems in a scenario's triggers, teams, trigger carriers, raw lines
 * and digest. The parsed logic is checked for indices and numbers that point outside what exists,
 * while the lines are examined as text, because what the game cuts off no longer shows in parsed
 * values. Every check appends to one shared list and none stops the others, so the list follows
 * the order of the checks. Carriers are collected from the document by a separate function and
 * handed in by the caller.
 */
#include "editor/scenario/logic_check.h"

#include <cstring>
#include <optional>

#include "editor/scenario/decimal_text.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/scenario_digest.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

namespace {

using D = LogicData;

// Both ends are included. The message in data() spells the range out as 0-29, so the two must
// change together.
constexpr int first_global = 0, last_global = 29;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Compared as a whole to tell whether two ways of reading one line give the same key and value.
struct Entry {
    std::string key, value;
    bool operator==(const Entry& o) const { return key == o.key && value == o.value; }
    bool operator!=(const Entry& o) const { return !(*this == o); }
};

// A line read as the game reads it, with the cut at 127 bytes and the cut
// at ";" each switched on or off, so that what each cut loses can be told.
enum class Cut { none, at_line_bytes };
enum class Comments { cut, kept };
// The length cut comes before the trimming, so leading blanks use up part of the 127 bytes.
// "3=ab;cd" gives the value "ab" with comments cut and "ab;cd" with them kept. "3=;x" gives no
// entry when cut, because an empty key or value counts as none.
std::optional<Entry> entry_of(std::string_view line, Cut cut, Comments comments) {
    if (cut == Cut::at_line_bytes && line.size() > game_line_bytes) line = line.substr(0, game_line_bytes);
    line = trim(line);
    if (comments == Comments::cut) line = line.substr(0, line.find(';'));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view k = trim(line.substr(0, equals)), v = trim(line.substr(equals + 1));
    if (k.empty() || v.empty()) return std::nullopt;
    return Entry{std::string(k), std::string(v)};
}

// Who a problem is about and the slot it is in, put into words only when
// there is a problem: most entries have none.
struct Label {
    const char* kind;       // "trigger", "team"
    // A view into the trigger or team being checked, which must outlive the label.
    std::string_view name;  // the entry's name
    const char* slot = "";  // "event", "action", "mission", or a whole slot text
    int number = -1;        // the slot's number, when it has one
    const char* slot_name = nullptr;
    const char* suffix = "";

    std::string who() const { return std::string(kind) + " " + std::string(name); }
    // Number and slot name get a blank before them, the suffix does not and brings its own. Slot
    // "mission" with number 2 and the suffix " names" gives "mission 2 names", followed by the
    // slot name before the suffix when there is one.
    std::string slot_text() const {
        std::string out = slot;
        if (number >= 0) out += " " + std::to_string(number);
        if (slot_name) (out += ' ') += slot_name;
        return out + suffix;
    }
    Label with_suffix(const char* s) const {
        Label l = *this;
        l.suffix = s;
        return l;
    }
};

// Holds references only, so the logic, the waypoints and the list must outlive it. The check of
// each trigger or team builds a label for it, copies that for each slot and passes the copy to the
// small index and data checks, which report under it.
class Checker {
public:
    Checker(const MissionLogic& logic, const WaypointCells& waypoints, std::vector<LogicProblem>& out)
        : logic_(logic), waypoints_(waypoints), out_(out) {}

    void report(const std::string& what, CellIndex cell = no_cell) { out_.push_back({cell, what}); }
    void report(const Label& l, const std::string& what) { report(l.who() + ": " + l.slot_text() + what); }

    // The message states the limit as a literal 23, so it has to follow any change of
    // max_logic_name.
    void name(const Label& l) {
        if (l.name.size() > static_cast<size_t>(max_logic_name))
            report(l.who() + ": the name has " + std::to_string(l.name.size()) + " characters, the game keeps 23");
    }

    // -1 stands for no team and is a problem only where the slot needs one. Any other index must
    // lie inside the list: with 5 teams, 0 to 4 pass, while 5 and -2 are reported.
    void team_index(const Label& l, int32_t index, bool needed) {
        if (index == -1) {
            if (needed) report(l, " has no team");
            return;
        }
        if (index < 0 || index >= static_cast<int32_t>(logic_.teams.size()))
            report(l, " names team #" + std::to_string(index) + ", which [TeamTypes] lacks");
    }

    // Follows the rule for teams, but against the trigger list; a team's own trigger is the case
    // that may be left at -1.
    void trigger_index(const Label& l, int32_t index, bool needed) {
        if (index == -1) {
            if (needed) report(l, " has no trigger");
            return;
        }
        if (index < 0 || index >= static_cast<int32_t>(logic_.triggers.size()))
            report(l, " names trigger #" + std::to_string(index) + ", which [Trigs] lacks");
    }

    // The data of a kind that can point outside what the game holds.
    void data(const Label& l, int32_t stored, LogicData kind) {
        // The checks and the messages use the number that shown_data gives for the kind, not the
        // raw stored one. Kinds other than global and waypoint are not checked here.
        const int32_t v = shown_data(stored, kind);
        if (kind == D::global && (v < first_global || v > last_global))
            report(l, " names global " + std::to_string(v) + ", outside 0-29");
        if (kind == D::waypoint) waypoint(l.with_suffix(" names"), v);
    }

    // There is no value for "none" here: -1 is reported as out of range, so a caller whose field
    // may be unset must test that first, as team() does for the origin. The range test has to come
    // before the table is indexed.
    void waypoint(const Label& l, int32_t v) {
        // Waypoint 100, the special one, is kept as text and not in the table.
        if (v == waypoint_count) return;
        if (v < 0 || v > waypoint_count)
            report(l, " waypoint " + std::to_string(v) + ", outside 0-100");
        else if (waypoints_[static_cast<size_t>(v)] == no_cell)
            report(l, " waypoint " + std::to_string(v) + ", which is not set");
    }

    // The second event and action are checked only when the trigger uses them, since numbers left
    // in unused fields refer to nothing. Too few fields is reported, but the remaining checks
    // still run.
    void trigger(const Trigger& t) {
        const Label who{"trigger", t.name};
        name(who);
        if (t.tokens < trigger_field_count)
            report(who.who() + ": the value has " + std::to_string(t.tokens) +
                   " of 18 fields, the game reads past its end");
        event(who, t, 1);
        if (uses_event2(t)) event(who, t, 2);
        action(who, t, 1);
        if (uses_action2(t)) action(who, t, 2);
    }

    void event(const Label& who, const Trigger& t, int which) {
        const int32_t type = t.get(which == 1 ? TriggerField::event1_type : TriggerField::event2_type);
        Label slot = who;
        slot.slot = "event";
        slot.number = which;
        const EventInfo* e = LogicTables::event(type);
        if (!e) {
            // Without table information there is no telling which fields the type uses, so nothing
            // more of this event is checked.
            report(slot, " is type " + std::to_string(type) + ", which the game does not know");
            return;
        }
        slot.slot_name = e->name;
        if (e->uses_team)
            team_index(slot, t.get(which == 1 ? TriggerField::event1_team : TriggerField::event2_team), true);
        data(slot, t.get(which == 1 ? TriggerField::event1_data : TriggerField::event2_data), e->data);
    }

    // Works like event(), with one more reference: an action may name a trigger as well as a team.
    // Each is checked only when the action's type uses it, and is then required.
    void action(const Label& who, const Trigger& t, int which) {
        const bool first = which == 1;
        const int32_t type = t.get(first ? TriggerField::action1_type : TriggerField::action2_type);
        Label slot = who;
        slot.slot = "action";
        slot.number = which;
        const ActionInfo* a = LogicTables::action(type);
        if (!a) {
            report(slot, " is type " + std::to_string(type) + ", which the game does not know");
            return;
        }
        slot.slot_name = a->name;
        if (a->uses_team) team_index(slot, t.get(first ? TriggerField::action1_team : TriggerField::action2_team), true);
        if (a->uses_trigger)
            trigger_index(slot, t.get(first ? TriggerField::action1_trigger : TriggerField::action2_trigger), true);
        data(slot, t.get(first ? TriggerField::action1_data : TriggerField::action2_data), a->data);
    }

    void team(const Team& t) {
        const Label who{"team", t.name};
        name(who);
        if (t.short_value) report(who.who() + ": the value ends before its counts do, the game reads past its end");
        if (t.origin != -1) {
            Label origin = who;
            // The whole phrase is the slot and the number stays at -1, so the problem reads like
            // "origin is waypoint 120, outside 0-100".
            origin.slot = "origin is";
            waypoint(origin, t.origin);
        }
        Label own = who;
        own.slot = "its trigger";
        // A team may go without a trigger, so only an index outside the list is reported.
        trigger_index(own, t.trigger, false);
        for (size_t i = 0; i < t.missions.size(); ++i) {
            const TeamMission& m = t.missions[i];
            Label slot = who;
            slot.slot = "mission";
            // Missions are numbered from 0 in the messages, while events and actions are numbered
            // from 1.
            slot.number = static_cast<int>(i);
            const TeamMissionInfo* info = LogicTables::team_mission(m.mission);
            if (!info) {
                report(slot, " is type " + std::to_string(m.mission) + ", which the game does not know");
                // An unknown mission leaves only its own argument unchecked; the missions after it
                // are still examined.
                continue;
            }
            slot.slot_name = info->name;
            data(slot, m.argument, info->argument);
        }
    }

private:
    const MissionLogic& logic_;
    const WaypointCells& waypoints_;
    std::vector<LogicProblem>& out_;
};

// The sections whose values are text the user writes: a ";" there is lost.
bool is_logic_section(std::string_view name) {
    // Section names are compared exactly, capitals included.
    if (name == "Trigs" || name == "TeamTypes" || name == "Basic" || name == "Briefing") return true;
    for (int h = 0; h < TypeTables::houses.count; ++h)
        if (name == TypeTables::houses.name(h)) return true;
    return false;
}

// Whether a line of the section can be read otherwise than written: one
// longer than the game reads, or one with a ";".
bool may_be_cut(std::string_view line) {
    return line.size() > game_line_bytes || std::memchr(line.data(), ';', line.size()) != nullptr;
}

// Reads the line three ways and compares the results, so a cut is reported only when it changes
// something. A line of "3=ab;" and 200 more characters gives 3 and "ab" with or without the length
// cut, and is not reported as too long.
void check_line(const IniSection& s, size_t i, bool logic, std::vector<LogicProblem>& out) {
    const std::string_view line = s.lines[i];
    const std::optional<Entry> read = entry_of(line, Cut::at_line_bytes, Comments::cut);
    const std::optional<Entry> whole = entry_of(line, Cut::none, Comments::cut);
    // Still cut at 127 bytes, so a ";" beyond that point is not blamed for a loss that the length
    // already causes.
    const std::optional<Entry> uncommented = entry_of(line, Cut::at_line_bytes, Comments::kept);
    // Named by the key as written; a line that is no entry at all by its place.
    const std::optional<Entry>& named = whole ? whole : uncommented;
    const std::string where = "[" + std::string(s.name) + "] " + (named ? named->key : "line " + std::to_string(i + 1));
    if (line.size() > game_line_bytes && read != whole)
        out.push_back({no_cell, where + ": the line has " + std::to_string(line.size()) +
                                    " characters, the game reads the first 127"});
    // A ";" in the key is a comment line or a cut key: no value is lost to it.
    if (logic && uncommented && uncommented->key.find(';') == std::string::npos &&
        uncommented->value.find(';') != std::string::npos)
        out.push_back({no_cell, where + ": \";\" cuts the value, " +
                                    (read ? "the game reads \"" + read->value + "\""
                                          : std::string("the game drops the entry"))});
}

void check_lines(const IniFile& doc, std::vector<LogicProblem>& out) {
    for (const IniSection& s : doc.sections()) {
        if (s.lines.empty()) continue;
        // Nearly every section has no line to report: when its lines stand
        // in order in one text, as a parsed document's do, one search of
        // that text and a look at each length tell so.
        const char* const first = s.lines.front().data();
        const char* const last = s.lines.back().data() + s.lines.back().size();
        bool any = false;
        // A ";" found here proves nothing yet; it only sends the section to the loop below, which
        // tests each line. Lines that do not stand in order take that way too.
        if (first && last >= first && std::memchr(first, ';', static_cast<size_t>(last - first)) == nullptr) {
            for (const std::string_view line : s.lines) any = any || line.size() > game_line_bytes;
        } else {
            any = true;
        }
        if (!any) continue;
        // Worked out at the first suspicious line and kept for the rest of the section, as it
        // compares the name with every house.
        std::optional<bool> logic;
        for (size_t i = 0; i < s.lines.size(); ++i) {
            if (!may_be_cut(s.lines[i])) continue;
            if (!logic) logic = is_logic_section(s.name);
            check_line(s, i, *logic, out);
        }
    }
}

}  // namespace

// Returns each object and cell that names a trigger, in the order of the sections, with words for
// where it stands and its cell for showing the place.
std::vector<TriggerCarrier> trigger_carriers(const IniFile& doc) {
    struct ObjectSection {
        const char* name;
        size_t cell, trigger;
    };
    // Field positions count from 0. The cell comes before the trigger in every row, so one size
    // test on the trigger's position covers both: a UNITS entry needs at least 7 fields.
    static const ObjectSection sections[] = {
        {"STRUCTURES", 3, 5}, {"UNITS", 3, 6}, {"SHIPS", 3, 6}, {"INFANTRY", 3, 7}};
    std::vector<TriggerCarrier> out;
    for (const ObjectSection& o : sections) {
        const IniSection* s = doc.find_section(o.name);
        if (!s) continue;
        for (size_t i = 0; i < s->keys.size(); ++i) {
            const std::vector<std::string_view> f = split_fields(s->values[i]);
            if (f.size() <= o.trigger) continue;
            const std::string_view name = f[o.trigger];
            // Any name that begins with "None" counts as no trigger for an object. The cell
            // triggers below have no such test, and pass on that the prefix is part of a name
            // there.
            if (ascii_istarts_with(name, "None")) continue;
            const int32_t cell = decimal_value(f[o.cell]);
            // A cell number off the map does not drop the carrier: its trigger is still checked,
            // and only the place is left out.
            out.push_back({"[" + std::string(s->name) + "] " + std::string(s->keys[i]), std::string(name), valid_cell(cell) ? cell : no_cell,
                           TriggerNames::NonePrefix::is_none});
        }
    }
    if (const IniSection* s = doc.find_section("CellTriggers")) {
        // Here the key is the cell and the value the trigger's name, with no fields to split.
        for (size_t i = 0; i < s->keys.size(); ++i) {
            const int32_t cell = decimal_value(s->keys[i]);
            out.push_back({"[" + std::string(s->name) + "] " + std::string(s->keys[i]), std::string(s->values[i]), valid_cell(cell) ? cell : no_cell,
                           TriggerNames::NonePrefix::is_a_name});
        }
    }
    return out;
}

std::vector<LogicProblem> check_logic(const MissionLogic& logic, const std::vector<TriggerCarrier>& carriers,
                                      const WaypointCells& waypoints, std::string_view text) {
    return check_logic(logic, carriers, waypoints, text, IniFile::parse(text));
}

// doc must be the parse of this same text: the line checks read doc and the digest check reads
// text, so a mismatch would mix problems of two files.
std::vector<LogicProblem> check_logic(const MissionLogic& logic, const std::vector<TriggerCarrier>& carriers,
                                      const WaypointCells& waypoints, std::string_view text, const IniFile& doc) {
    std::vector<LogicProblem> out;
    const int triggers = static_cast<int>(logic.triggers.size()), teams = static_cast<int>(logic.teams.size());
    // Too many entries is one more problem and not a stop; those beyond the limit are checked like
    // the others.
    if (triggers > max_triggers)
        out.push_back({no_cell, "[Trigs] holds " + std::to_string(triggers) + " triggers, the game keeps at most 80"});
    if (teams > max_teams)
        out.push_back({no_cell, "[TeamTypes] holds " + std::to_string(teams) + " teams, the game keeps at most 60"});
    Checker checker(logic, waypoints, out);
    for (const Trigger& t : logic.triggers) checker.trigger(t);
    for (const Team& t : logic.teams) checker.team(t);

    // The name table is built only when something carries a trigger. Each carrier brings its own
    // rule for the "None" prefix, so the lookup treats objects and cell triggers differently.
    if (!carriers.empty()) {
        std::vector<std::string> names;
        for (const Trigger& t : logic.triggers) names.push_back(t.name);
        TriggerNames trigger_names;
        trigger_names.assign(names);
        for (const TriggerCarrier& c : carriers)
            if (trigger_names.lookup(c.name, c.none) < 0)
                out.push_back({c.cell, c.where + " carries trigger \"" + c.name + "\", which [Trigs] lacks"});
    }

    check_lines(doc, out);

    const DigestCheck digest = check_digest(text);
    // No expected digest means there is nothing to compare, and no problem is reported. Otherwise
    // a missing stored digest and a differing one are told apart, and both messages give the
    // expected text.
    if (const std::optional<std::string>& expected = digest.expected) {
        const std::optional<std::string>& stored = digest.stored;
        if (!stored)
            out.push_back(
                {no_cell, "[Digest] has no key 1: the game refuses the file (it expects \"" + *expected + "\")"});
        else if (*stored != *expected)
            out.push_back(
                {no_cell, "[Digest] does not match the other sections: the game refuses the file (it expects \"" +
                              *expected + "\")"});
    }
    return out;
}

}  // namespace vorlex::scenario
