#include "editor/scenario/logic_references.h"

#include <functional>

#include "core/ascii.h"

namespace vorlex::scenario {

using namespace core;

const char* const too_many_triggers = "At most 80 triggers";
const char* const too_many_teams = "At most 60 teams";
const char* const name_too_long = "A name has at most 23 characters";
const char* const name_empty = "A name needs at least one character";
const char* const name_bad_character = "A name may not hold , ; = [ ] or blanks at its ends";
const char* const name_taken = "That name is taken";
const char* const name_none = "\"None\" means no trigger";
const char* const no_such_entry = "No such entry";

namespace {

using Remap = std::function<int32_t(int32_t)>;

constexpr TriggerField team_fields[] = {TriggerField::event1_team, TriggerField::event2_team,
                                        TriggerField::action1_team, TriggerField::action2_team};
constexpr TriggerField trigger_fields[] = {TriggerField::action1_trigger, TriggerField::action2_trigger};

// The type field of the event or action that a team or trigger field belongs to.
TriggerField type_of(TriggerField f) {
    switch (f) {
        case TriggerField::event1_team: return TriggerField::event1_type;
        case TriggerField::event2_team: return TriggerField::event2_type;
        case TriggerField::action1_team:
        case TriggerField::action1_trigger: return TriggerField::action1_type;
        default: return TriggerField::action2_type;
    }
}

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

bool valid_index(int32_t v, size_t count) { return v >= 0 && static_cast<size_t>(v) < count; }

// Rewrites every used index into a list of count entries (as it was before
// the edit) through remap, recording each field that changed.
void renumber_triggers(std::vector<Trigger>& triggers, std::vector<Team>& teams, size_t count, const Remap& remap,
                       std::vector<LogicReferrer>* renumbered) {
    for (size_t i = 0; i < triggers.size(); ++i) {
        for (TriggerField f : trigger_fields) {
            const int32_t v = triggers[i].get(f);
            if (!field_used(triggers[i], f) || !valid_index(v, count)) continue;
            const int32_t now = remap(v);
            if (now == v) continue;
            triggers[i].set(f, now);
            renumbered->push_back({LogicReferrer::Owner::trigger, static_cast<int>(i), f});
        }
    }
    for (size_t i = 0; i < teams.size(); ++i) {
        const int32_t v = teams[i].trigger;
        if (!valid_index(v, count)) continue;
        const int32_t now = remap(v);
        if (now == v) continue;
        teams[i].trigger = now;
        renumbered->push_back({LogicReferrer::Owner::team, static_cast<int>(i), TriggerField::persistence});
    }
}

void renumber_teams(std::vector<Trigger>& triggers, size_t count, const Remap& remap,
                    std::vector<LogicReferrer>* renumbered) {
    for (size_t i = 0; i < triggers.size(); ++i) {
        for (TriggerField f : team_fields) {
            const int32_t v = triggers[i].get(f);
            if (!field_used(triggers[i], f) || !valid_index(v, count)) continue;
            const int32_t now = remap(v);
            if (now == v) continue;
            triggers[i].set(f, now);
            renumbered->push_back({LogicReferrer::Owner::trigger, static_cast<int>(i), f});
        }
    }
}

Remap insert_remap(int32_t at) {
    return [at](int32_t v) { return v >= at ? v + 1 : v; };
}

Remap delete_remap(int32_t gone) {
    return [gone](int32_t v) { return v == gone ? -1 : v > gone ? v - 1 : v; };
}

Remap move_remap(int32_t from, int32_t to) {
    return [from, to](int32_t v) {
        if (v == from) return to;
        if (from < to && v > from && v <= to) return v - 1;
        if (from > to && v >= to && v < from) return v + 1;
        return v;
    };
}

template <typename Entry>
void move_entry(std::vector<Entry>& list, int from, int to) {
    Entry e = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(e));
}

LogicChange start(const MissionLogic& logic, bool triggers, bool teams) {
    LogicChange c;
    c.triggers_changed = triggers;
    c.teams_changed = teams;
    if (triggers) c.triggers_before = c.triggers_after = logic.triggers;
    if (teams) c.teams_before = c.teams_after = logic.teams;
    return c;
}

LogicEditResult refused(const char* message) { return LogicEditResult{LogicChange{}, message}; }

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

std::string check_trigger_name(const MissionLogic& logic, const std::string& name, int except) {
    std::string problem = check_name(name);
    if (!problem.empty()) return problem;
    // Objects and cells write "None" for no trigger.
    if (ascii_iequal(name, "None")) return name_none;
    for (size_t i = 0; i < logic.triggers.size(); ++i)
        if (static_cast<int>(i) != except && ascii_iequal(logic.triggers[i].name, name)) return name_taken;
    return "";
}

std::string check_team_name(const MissionLogic& logic, const std::string& name, int except) {
    std::string problem = check_name(name);
    if (!problem.empty()) return problem;
    for (size_t i = 0; i < logic.teams.size(); ++i)
        if (static_cast<int>(i) != except && ascii_iequal(logic.teams[i].name, name)) return name_taken;
    return "";
}

LogicEditResult add_trigger(const MissionLogic& logic, int at, Trigger trigger) {
    const size_t count = logic.triggers.size();
    if (at < 0 || static_cast<size_t>(at) > count) return refused(no_such_entry);
    if (count >= static_cast<size_t>(max_triggers)) return refused(too_many_triggers);
    const std::string problem = check_trigger_name(logic, trigger.name);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, true, true);
    renumber_triggers(c.triggers_after, c.teams_after, count, insert_remap(at), &c.renumbered);
    // The new entry's own fields are as given: they already number the list after it.
    for (LogicReferrer& r : c.renumbered)
        if (r.owner == LogicReferrer::Owner::trigger && r.index >= at) ++r.index;
    c.triggers_after.insert(c.triggers_after.begin() + at, std::move(trigger));
    return LogicEditResult{std::move(c), ""};
}

LogicEditResult add_team(const MissionLogic& logic, int at, Team team) {
    const size_t count = logic.teams.size();
    if (at < 0 || static_cast<size_t>(at) > count) return refused(no_such_entry);
    if (count >= static_cast<size_t>(max_teams)) return refused(too_many_teams);
    const std::string problem = check_team_name(logic, team.name);
    if (!problem.empty()) return LogicEditResult{LogicChange{}, problem};
    LogicChange c = start(logic, true, true);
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
    renumber_triggers(c.triggers_after, c.teams_after, count, delete_remap(index), &c.renumbered);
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
    move_entry(c.triggers_after, from, to);
    renumber_triggers(c.triggers_after, c.teams_after, count, move_remap(from, to), &c.renumbered);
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

void apply_logic_change(MissionLogic& logic, const LogicChange& change, ChangeDirection direction) {
    const bool forward = direction == ChangeDirection::forward;
    if (change.triggers_changed) logic.triggers = forward ? change.triggers_after : change.triggers_before;
    if (change.teams_changed) logic.teams = forward ? change.teams_after : change.teams_before;
}

}  // namespace vorlex::scenario
