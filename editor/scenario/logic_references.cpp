/*
 * Turns an edit of the triggers, teams, houses, basic section or briefing into a LogicChange that
 * can be applied, undone and merged. Each edit checks its index and any name first, then changes
 * copies of the affected lists, so a refusal leaves nothing half done. Edits that add, delete or
 * move an entry build a Remap from old position to new one, and the renumber functions pass every
 * used, in-range index through it exactly once. trigger_index_after stores that mapping for
 * triggers, and renumbered_trigger reads it to translate numbers held outside the logic.
 * apply_logic_change writes one side of a change into the logic, and merge folds a later change
 * into an earlier one.
 */
#include "editor/scenario/logic_references.h"

#include <algorithm>
#include <functional>

#include "core/ascii.h"

namespace vorlex::scenario {

using namespace core;

// The limits in these texts are literals, separate from max_triggers, max_teams and
// max_logic_name, so a changed limit needs its message changed as well. The header's extern
// declarations give these constants external linkage; without them a const at namespace scope
// would be local to this file.
const char* const too_many_triggers = "At most 80 triggers";
const char* const too_many_teams = "At most 60 teams";
const char* const name_too_long = "A name has at most 23 characters";
const char* const name_empty = "A name needs at least one character";
const char* const name_bad_character = "A name may not hold , ; = [ ] or blanks at its ends";
const char* const name_taken = "That name is taken";
const char* const name_none = "\"None\" means no trigger";
const char* const no_such_entry = "No such entry";
const char* const name_in_settings = "The name is set with the map's settings";

namespace {

using Remap = std::function<int32_t(int32_t)>;

// Within one trigger, referrers and renumbered fields are listed in the order of this array.
constexpr TriggerField team_fields[] = {TriggerField::event1_team, TriggerField::event2_team,
                                        TriggerField::action1_team, TriggerField::action2_team};
// A team's own trigger index is not a TriggerField, so renumber_triggers and trigger_referrers
// handle it in a separate loop.
constexpr TriggerField trigger_fields[] = {TriggerField::action1_trigger, TriggerField::action2_trigger};

// The type field of the event or action that a team or trigger field belongs to.
TriggerField type_of(TriggerField f) {
    // The default stands for action2_team and action2_trigger. Any other field would also land
    // there, so callers pass only the six team and trigger fields.
    switch (f) {
        case TriggerField::event1_team: return TriggerField::event1_type;
        case TriggerField::event2_team: return TriggerField::event2_type;
        case TriggerField::action1_team:
        case TriggerField::action1_trigger: return TriggerField::action1_type;
        default: return TriggerField::action2_type;
    }
}

// False for -1 and for anything at or past count, so an index that points nowhere is left as
// written by the renumbering. With an empty list every index is invalid.
bool valid_index(int32_t v, size_t count) { return v >= 0 && static_cast<size_t>(v) < count; }

// Rewrites the used index fields of the triggers that point into a list of
// count entries (as it was before the edit) through remap, recording each
// field that changed.
template <typename Fields>
void renumber_fields(std::vector<Trigger>& triggers, const Fields& fields, size_t count, const Remap& remap,
                     std::vector<LogicReferrer>* renumbered) {
    // count has to be the size before the edit because the stored values still number the old
    // list. After deleting from five triggers, a stored 4 is a valid old index although only four
    // entries remain. The recorded positions, by contrast, are those of the vector passed in, so
    // callers must have that vector in its final order or correct the positions afterwards.
    for (size_t i = 0; i < triggers.size(); ++i) {
        for (TriggerField f : fields) {
            const int32_t v = triggers[i].get(f);
            // Unused fields keep their value even if it looks like an index, since the event or
            // action does not read it. The type fields are never rewritten here, so this test
            // gives the same answer before and after a set.
            if (!field_used(triggers[i], f) || !valid_index(v, count)) continue;
            const int32_t now = remap(v);
            // Fields that keep their value are not recorded, so renumbered lists real changes
            // only.
            if (now == v) continue;
            triggers[i].set(f, now);
            renumbered->push_back({LogicReferrer::Owner::trigger, static_cast<int>(i), f});
        }
    }
}

// Every used trigger index, the teams' included, through remap.
void renumber_triggers(std::vector<Trigger>& triggers, std::vector<Team>& teams, size_t count, const Remap& remap,
                       std::vector<LogicReferrer>* renumbered) {
    // Both loops must use the same count and remap, or triggers and teams would disagree about
    // which trigger a number means.
    renumber_fields(triggers, trigger_fields, count, remap, renumbered);
    for (size_t i = 0; i < teams.size(); ++i) {
        const int32_t v = teams[i].trigger;
        if (!valid_index(v, count)) continue;
        const int32_t now = remap(v);
        if (now == v) continue;
        teams[i].trigger = now;
        // The owner already says that a team is meant. persistence merely fills the field slot, as
        // it does in trigger_referrers.
        renumbered->push_back({LogicReferrer::Owner::team, static_cast<int>(i), TriggerField::persistence});
    }
}

// Every used team index through remap.
void renumber_teams(std::vector<Trigger>& triggers, size_t count, const Remap& remap,
                    std::vector<LogicReferrer>* renumbered) {
    // Only triggers are walked, as they hold the team indexes; a Team's trigger index is
    // unaffected by a change in the team list.
    renumber_fields(triggers, team_fields, count, remap, renumbered);
}

// Inserting at 1 turns 1 into 2 and 2 into 3, while 0 stays. With at equal to the old count, no
// valid index changes.
Remap insert_remap(int32_t at) {
    return [at](int32_t v) { return v >= at ? v + 1 : v; };
}

// Deleting 2 turns 2 into -1, 3 into 2 and 4 into 3, while 0 and 1 stay. The -1 fails valid_index,
// so later edits leave it alone.
Remap delete_remap(int32_t gone) {
    return [gone](int32_t v) { return v == gone ? -1 : v > gone ? v - 1 : v; };
}

// Entries between the two positions shift by one towards the gap. Moving 1 to 3 maps 1 to 3, 2 to
// 1 and 3 to 2; moving 3 to 1 maps 3 to 1, 1 to 2 and 2 to 3. Equal positions change nothing. This
// has to match what move_entry does to the list.
Remap move_remap(int32_t from, int32_t to) {
    return [from, to](int32_t v) {
        if (v == from) return to;
        if (from < to && v > from && v <= to) return v - 1;
        if (from > to && v >= to && v < from) return v + 1;
        return v;
    };
}

// Each old trigger position through remap, for the objects and cells that carry one.
std::vector<int> positions_after(size_t count, const Remap& remap) {
    // The table is indexed by old position and holds the new one, with -1 for a deleted trigger.
    // Deleting 2 of five gives 0, 1, -1, 2, 3.
    std::vector<int> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = remap(static_cast<int32_t>(i));
    return out;
}

// to is the final position, counted after the entry has been taken out. Moving 1 to 3 in A B C D
// leaves A C D, then inserts B at 3 for A C D B. Both positions must be valid in the list; then to
// is at most the end of the shortened list.
template <typename Entry>
void move_entry(std::vector<Entry>& list, int from, int to) {
    Entry e = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(e));
}

// Copies only the lists the edit may touch, into both before and after; the caller then alters the
// after side. Adding, deleting or moving asks for both lists, since an index in either may need
// renumbering.
LogicChange start(const MissionLogic& logic, bool triggers, bool teams) {
    LogicChange c;
    c.triggers_changed = triggers;
    c.teams_changed = teams;
    if (triggers) c.triggers_before = c.triggers_after = logic.triggers;
    if (teams) c.teams_before = c.teams_after = logic.teams;
    return c;
}

// The change stays empty, so the refusal text alone marks the failure: ok() tests nothing else.
LogicEditResult refused(const char* message) { return LogicEditResult{LogicChange{}, message}; }

// Tests shared by triggers and teams. The length is counted in bytes, not in displayed characters.
// Blanks inside a name are allowed, but control characters, including tabs, are refused anywhere.
// The cast to unsigned char matters where char is signed: without it, bytes from 0x80 up would be
// negative and fail the test for control characters.
std::string check_name(const std::string& name) {
    if (name.empty()) return name_empty;
    if (name.size() > static_cast<size_t>(max_logic_name)) return name_too_long;
    if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t')
        return name_bad_character;
    for (char c : name)
        if (c == ',' || c == ';' || c == '=' || c == '[' || c == ']' || static_cast<unsigned char>(c) < 0x20)
            return name_bad_character;
    return "";
}

}  // namespace

// The same field can be used or idle depending on the type beside it. A type that the tables do
// not know gives no info entry, and its fields then count as unused.
bool field_used(const Trigger& t, TriggerField f) {
    const int32_t type = t.get(type_of(f));
    if (f == TriggerField::event1_team || f == TriggerField::event2_team) {
        const EventInfo* e = LogicTables::event(type);
        return e && e->uses_team;
    }
    const ActionInfo* a = LogicTables::action(type);
    if (!a) return false;
    return (f == TriggerField::action1_team || f == TriggerField::action2_team) ? a->uses_team : a->uses_trigger;
}

// The index is compared without a range check, so passing -1 would list the teams whose trigger is
// -1. A trigger that refers to itself is included.
std::vector<LogicReferrer> trigger_referrers(const MissionLogic& logic, int trigger) {
    std::vector<LogicReferrer> out;
    for (size_t i = 0; i < logic.triggers.size(); ++i)
        for (TriggerField f : trigger_fields)
            if (field_used(logic.triggers[i], f) && logic.triggers[i].get(f) == trigger)
                out.push_back({LogicReferrer::Owner::trigger, static_cast<int>(i), f});
    for (size_t i = 0; i < logic.teams.size(); ++i)
        if (logic.teams[i].trigger == trigger)
            out.push_back({LogicReferrer::Owner::team, static_cast<int>(i), TriggerField::persistence});
    return out;
}

std::vector<LogicReferrer> team_referrers(const MissionLogic& logic, int team) {
    std::vector<LogicReferrer> out;
    for (size_t i = 0; i < logic.triggers.size(); ++i)
        for (TriggerField f : team_fields)
            if (field_used(logic.triggers[i], f) && logic.triggers[i].get(f) == team)
                out.push_back({LogicReferrer::Owner::trigger, static_cast<int>(i), f});
    return out;
}

// Names are compared without regard to case, so "Win1" clashes with "win1". except is the position
// of the entry being renamed, which lets it change only the case of its own name; the default -1
// matches no position and compares against every trigger.
std::string check_trigger_name(const MissionLogic& logic, const std::string& name, int except) {
    std::string problem = check_name(name);
    if (!problem.empty()) return problem;
    // Objects and cells write "None" for no trigger.
    if (ascii_iequal(name, "None")) return name_none;
    for (size_t i = 0; i < logic.triggers.size(); ++i)
        if (static_cast<int>(i) != except && ascii_iequal(logic.triggers[i].name, name)) return name_taken;
    return "";
}

// Clashes are looked for among teams only, so a team may share its name with a trigger. "None" is
// allowed here, too.
std::string check_team_name(const MissionLogic& logic, const std::string& name, int except) {
    std::string problem = check_name(name);
    if (!problem.empty()) return problem;
    for (size_t i = 0; i < logic.teams.size(); ++i)
        if (static_cast<int>(i) != except && ascii_iequal(logic.teams[i].name, name)) return name_taken;
    return "";
}

// at may equal count, which appends.
LogicEditResult add_trigger(const MissionLogic& logic, int at, Trigger trigger) {
    const size_t count = logic.triggers.size();
    if (at < 0 || static_cast<size_t>(at) > count) return refused(no_such_entry);
    if (count >= static_cast<size_t>(max_triggers)) return refused(too_many_triggers);
    const std::string problem = check_trigger_name(logic, trigger.name);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, true, true);
    // Runs before the insertion so that the new trigger's own fields are not shifted. The recorded
    // positions are therefore those of the old list, and the loop below moves them on: inserting
    // at 1 turns a record for trigger 2 into one for trigger 3.
    renumber_triggers(c.triggers_after, c.teams_after, count, insert_remap(at), &c.renumbered);
    // The new entry's own fields are as given: they already number the list after it.
    for (LogicReferrer& r : c.renumbered)
        if (r.owner == LogicReferrer::Owner::trigger && r.index >= at) ++r.index;
    c.triggers_after.insert(c.triggers_after.begin() + at, std::move(trigger));
    c.trigger_index_after = positions_after(count, insert_remap(at));
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult add_team(const MissionLogic& logic, int at, Team team) {
    const size_t count = logic.teams.size();
    if (at < 0 || static_cast<size_t>(at) > count) return refused(no_such_entry);
    if (count >= static_cast<size_t>(max_teams)) return refused(too_many_teams);
    const std::string problem = check_team_name(logic, team.name);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, true, true);
    // The trigger list keeps its length and order here, so the recorded positions need no
    // correction as they do in add_trigger.
    renumber_teams(c.triggers_after, count, insert_remap(at), &c.renumbered);
    c.teams_after.insert(c.teams_after.begin() + at, std::move(team));
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult delete_trigger(const MissionLogic& logic, int index) {
    const size_t count = logic.triggers.size();
    if (!valid_index(index, count)) return refused(no_such_entry);
    LogicChange c = start(logic, true, true);
    // Its own kept lines (comments above it) go with it.
    c.triggers_after.erase(c.triggers_after.begin() + index);
    // The entry is already erased, so the recorded positions number the shortened list and the
    // deleted trigger's own references are not recorded. count is still the old size, which keeps
    // a reference to the former last entry in range.
    renumber_triggers(c.triggers_after, c.teams_after, count, delete_remap(index), &c.renumbered);
    c.trigger_index_after = positions_after(count, delete_remap(index));
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult delete_team(const MissionLogic& logic, int index) {
    const size_t count = logic.teams.size();
    if (!valid_index(index, count)) return refused(no_such_entry);
    LogicChange c = start(logic, true, true);
    c.teams_after.erase(c.teams_after.begin() + index);
    renumber_teams(c.triggers_after, count, delete_remap(index), &c.renumbered);
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult move_trigger(const MissionLogic& logic, int from, int to) {
    const size_t count = logic.triggers.size();
    if (!valid_index(from, count) || !valid_index(to, count)) return refused(no_such_entry);
    LogicChange c = start(logic, true, true);
    // Moving first makes the recorded positions those of the final list.
    move_entry(c.triggers_after, from, to);
    renumber_triggers(c.triggers_after, c.teams_after, count, move_remap(from, to), &c.renumbered);
    // Without a real move the table stays empty, and renumbered_trigger then returns every number
    // as it is.
    if (from != to) c.trigger_index_after = positions_after(count, move_remap(from, to));
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult move_team(const MissionLogic& logic, int from, int to) {
    const size_t count = logic.teams.size();
    if (!valid_index(from, count) || !valid_index(to, count)) return refused(no_such_entry);
    LogicChange c = start(logic, true, true);
    move_entry(c.teams_after, from, to);
    renumber_teams(c.triggers_after, count, move_remap(from, to), &c.renumbered);
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult rename_trigger(const MissionLogic& logic, int index, const std::string& name) {
    if (!valid_index(index, logic.triggers.size())) return refused(no_such_entry);
    const std::string problem = check_trigger_name(logic, name, index);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, true, false);
    Trigger& t = c.triggers_after[static_cast<size_t>(index)];
    // The old name has to be taken before the next line overwrites it.
    c.trigger_rename = LogicRename{t.name, name};
    t.name = name;
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult rename_team(const MissionLogic& logic, int index, const std::string& name) {
    if (!valid_index(index, logic.teams.size())) return refused(no_such_entry);
    const std::string problem = check_team_name(logic, name, index);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, false, true);
    c.teams_after[static_cast<size_t>(index)].name = name;
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult set_trigger(const MissionLogic& logic, int index, Trigger trigger) {
    if (!valid_index(index, logic.triggers.size())) return refused(no_such_entry);
    const Trigger& old = logic.triggers[static_cast<size_t>(index)];
    LogicChange c = start(logic, true, false);
    // The name is checked only when it differs, so a trigger whose stored name would not pass can
    // still have its other fields edited. The index fields are taken as given, with no range
    // check.
    if (trigger.name != old.name) {
        const std::string problem = check_trigger_name(logic, trigger.name, index);
        if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
        c.trigger_rename = LogicRename{old.name, trigger.name};
    }
    c.triggers_after[static_cast<size_t>(index)] = std::move(trigger);
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult set_team(const MissionLogic& logic, int index, Team team) {
    if (!valid_index(index, logic.teams.size())) return refused(no_such_entry);
    if (team.name != logic.teams[static_cast<size_t>(index)].name) {
        const std::string problem = check_team_name(logic, team.name, index);
        if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    }
    LogicChange c = start(logic, false, true);
    c.teams_after[static_cast<size_t>(index)] = std::move(team);
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult set_house(const MissionLogic& logic, int house, KeyedSection section) {
    if (house < 0 || static_cast<size_t>(house) >= logic.houses.size()) return refused(no_such_entry);
    const KeyedSection& old = logic.houses[static_cast<size_t>(house)];
    LogicChange c;
    // An equal section gives an empty change without a refusal, so the edit counts as done but
    // alters nothing. The same holds for set_basic and set_briefing.
    if (!(section == old)) c.houses.push_back(HouseDelta{house, old, std::move(section)});
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult set_basic(const MissionLogic& logic, KeyedSection section) {
    // One owner for the name: a second one here could write a Name the
    // settings do not show.
    if (section.value("Name") != logic.basic.value("Name")) return refused(name_in_settings);
    LogicChange c;
    if (!(section == logic.basic)) {
        c.basic_changed = true;
        c.basic_before = logic.basic;
        c.basic_after = std::move(section);
    }
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult set_briefing(const MissionLogic& logic, std::string_view text) {
    // set_text works on a copy, and the comparison below then shows whether the briefing really
    // changed.
    Briefing after = logic.briefing;
    std::string message;
    if (!after.set_text(text, &message)) return LogicEditResult{LogicChange{}, message};
    LogicChange c;
    if (!(after == logic.briefing)) {
        c.briefing_changed = true;
        c.briefing_before = logic.briefing;
        c.briefing_after = std::move(after);
    }
    return LogicEditResult{std::move(c), ""};
}

// Both lists are marked changed without being compared. No trigger_index_after is filled, so
// numbers held by objects and cells are not translated by this change. Unlike set_basic, this
// takes over the Name of the other logic's basic section as well.
LogicChange replace_logic(const MissionLogic& logic, const MissionLogic& other) {
    LogicChange c;
    c.triggers_changed = c.teams_changed = true;
    c.triggers_before = logic.triggers;
    c.triggers_after = other.triggers;
    c.teams_before = logic.teams;
    c.teams_after = other.teams;
    // Houses are paired by position, so other must have at least as many as logic.
    for (size_t h = 0; h < logic.houses.size(); ++h)
        if (!(logic.houses[h] == other.houses[h]))
            c.houses.push_back(HouseDelta{static_cast<int>(h), logic.houses[h], other.houses[h]});
    c.basic_changed = !(logic.basic == other.basic);
    c.basic_before = logic.basic;
    c.basic_after = other.basic;
    c.briefing_changed = !(logic.briefing == other.briefing);
    c.briefing_before = logic.briefing;
    c.briefing_after = other.briefing;
    return c;
}

// Whole lists are assigned rather than edits replayed, so the logic should be in the state the
// change was made from, or for backward the state it led to. Later edits to the same list would be
// overwritten. The rename and the position table are not read here; they are for holders of
// triggers outside the logic.
void apply_logic_change(MissionLogic& logic, const LogicChange& change, ChangeDirection direction) {
    const bool forward = direction == ChangeDirection::forward;
    if (change.triggers_changed) logic.triggers = forward ? change.triggers_after : change.triggers_before;
    if (change.teams_changed) logic.teams = forward ? change.teams_after : change.teams_before;
    for (const HouseDelta& d : change.houses)
        if (d.house >= 0 && static_cast<size_t>(d.house) < logic.houses.size())
            logic.houses[static_cast<size_t>(d.house)] = forward ? d.after : d.before;
    if (change.basic_changed) logic.basic = forward ? change.basic_after : change.basic_before;
    if (change.briefing_changed) logic.briefing = forward ? change.briefing_after : change.briefing_before;
}

int32_t renumbered_trigger(const LogicChange& change, int32_t trigger, ChangeDirection direction, int32_t none_value) {
    const std::vector<int>& after = change.trigger_index_after;
    // Zero and negative numbers mean no trigger and pass through unchanged in both directions.
    if (after.empty() || trigger <= 0) return trigger;
    // Object numbers count "None" first: position k is number k + 1.
    if (direction == ChangeDirection::forward) {
        // After deleting position 2 of five, number 3 reads -1 and gives none_value, number 5
        // reads 3 and becomes 4, and number 6 lies outside the table and stays.
        if (static_cast<size_t>(trigger) > after.size()) return trigger;
        const int now = after[static_cast<size_t>(trigger - 1)];
        return now < 0 ? none_value : now + 1;
    }
    // Backward, the table is searched for the new position. In the same example number 4 looks for
    // 3, finds it at position 4 and becomes 5 again.
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i] == trigger - 1) return static_cast<int32_t>(i) + 1;
    // Only an added trigger has no position before; past the list stays.
    const size_t count_after = change.triggers_after.size();
    // After adding at 1 to three triggers the table is 0, 2, 3. Number 2 looks for position 1,
    // finds none and is within the four triggers after the edit, so it gives none_value; number 5
    // stays.
    return static_cast<size_t>(trigger) <= count_after ? none_value : trigger;
}

// other must be the change that follows this one. The earliest before and the latest after are
// kept, so undoing the merged change goes back past both.
void LogicChange::merge(const LogicChange& other) {
    if (other.triggers_changed) {
        // The flag is tested before it is set below; a before side already held is the older one
        // and must survive.
        if (!triggers_changed) triggers_before = other.triggers_before;
        triggers_after = other.triggers_after;
        triggers_changed = true;
    }
    if (other.teams_changed) {
        if (!teams_changed) teams_before = other.teams_before;
        teams_after = other.teams_after;
        teams_changed = true;
    }
    if (!other.trigger_index_after.empty()) {
        if (trigger_index_after.empty()) {
            trigger_index_after = other.trigger_index_after;
        } else {
            // Chains the two tables, old to middle and middle to new. Deleting 0 of three gives
            // -1, 0, 1; moving 0 to 1 in the remaining two gives 1, 0; together they give -1, 1,
            // 0. A deleted trigger stays at -1.
            for (int& i : trigger_index_after)
                if (i >= 0) i = static_cast<size_t>(i) < other.trigger_index_after.size()
                                    ? other.trigger_index_after[static_cast<size_t>(i)]
                                    : i;
        }
    }
    if (!other.renumbered.empty()) renumbered = other.renumbered;
    if (other.trigger_rename) trigger_rename = other.trigger_rename;
    for (const HouseDelta& d : other.houses) {
        // Keeps one delta for each house: a house changed twice keeps its first before and takes
        // the later after.
        auto same = std::find_if(houses.begin(), houses.end(), [&](const HouseDelta& e) { return e.house == d.house; });
        if (same == houses.end())
            houses.push_back(d);
        else
            same->after = d.after;
    }
    if (other.basic_changed) {
        if (!basic_changed) basic_before = other.basic_before;
        basic_after = other.basic_after;
        basic_changed = true;
    }
    if (other.briefing_changed) {
        if (!briefing_changed) briefing_before = other.briefing_before;
        briefing_after = other.briefing_after;
        briefing_changed = true;
    }
}

}  // namespace vorlex::scenario
