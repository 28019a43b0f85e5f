#pragma once
// What an edit of the mission logic changed: the trigger and team lists, a
// house's keys, [Basic] and [Briefing], each before and after. A MapChange
// carries one, so logic edits take the same route as every other edit.
#include <optional>
#include <string>
#include <vector>

#include "editor/scenario/mission_logic.h"

namespace vorlex::scenario {

// A field that holds a trigger or team index: a trigger's event or action
// field, or a team's trigger field. Only fields that the event or action
// kind uses count: a stored but unused index refers to nothing.
struct LogicReferrer {
    enum class Owner { trigger, team } owner;
    int index;           // of the trigger or team that holds the field
    TriggerField field;  // for a trigger; a team's only one is its trigger
    bool operator==(const LogicReferrer& o) const {
        return owner == o.owner && index == o.index && (owner == Owner::team || field == o.field);
    }
};

struct LogicRename {
    std::string old_name, new_name;
};

// One house section before and after (houses in the order of TypeTables::houses).
struct HouseDelta {
    int house;
    KeyedSection before, after;
};

struct LogicChange {
    bool triggers_changed = false;
    std::vector<Trigger> triggers_before, triggers_after;
    bool teams_changed = false;
    std::vector<Team> teams_before, teams_after;
    // The referrers whose index the edit rewrote (numbered as after it).
    std::vector<LogicReferrer> renumbered;
    // A renamed trigger: objects and cells that carry the old name take the new.
    std::optional<LogicRename> trigger_rename;
    // For each trigger before the edit, its position after it or -1 when
    // deleted; empty when no trigger changed its position. Objects and cells
    // carry triggers by position, so their numbers follow this.
    std::vector<int> trigger_index_after;
    std::vector<HouseDelta> houses;
    bool basic_changed = false;
    KeyedSection basic_before, basic_after;
    bool briefing_changed = false;
    Briefing briefing_before, briefing_after;

    bool empty() const {
        return !triggers_changed && !teams_changed && houses.empty() && !basic_changed && !briefing_changed;
    }
    // Appends other after this one, as one change: for a part in both, the
    // before of this and the after of other.
    void merge(const LogicChange& other);
};

}  // namespace vorlex::scenario
