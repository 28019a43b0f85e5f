#pragma once
// Edits of [Trigs] and [TeamTypes] that keep every reference whole. Triggers
// and teams refer to each other by position, so adding, deleting or moving
// one renumbers every index that points past it. Each edit is pure: it takes
// the logic as it stands and answers the change (the lists before and after,
// what was renumbered) or a refusal with its message, and apply_logic_change
// writes a change forwards or backwards.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scenario/logic_change.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/mission_logic.h"

namespace vorlex::scenario {

// An edit's answer: the change, or an empty change and the refusal.
struct LogicEditResult {
    LogicChange change;
    std::string refusal;  // empty when done
    bool ok() const { return refusal.empty(); }
};

// Refusals, word for word as the message line shows them.
extern const char* const too_many_triggers;   // "At most 80 triggers"
extern const char* const too_many_teams;      // "At most 60 teams"
extern const char* const name_too_long;       // "A name has at most 23 characters"
extern const char* const name_empty;          // "A name needs at least one character"
extern const char* const name_bad_character;  // "A name may not hold , ; = [ ] or blanks at its ends"
extern const char* const name_taken;          // "That name is taken"
extern const char* const name_none;           // "\"None\" means no trigger"
extern const char* const no_such_entry;       // "No such entry"

// The fields that refer to trigger or team index, in order: triggers first.
std::vector<LogicReferrer> trigger_referrers(const MissionLogic& logic, int trigger);
std::vector<LogicReferrer> team_referrers(const MissionLogic& logic, int team);
// Whether a trigger's team or trigger field is one its event or action reads.
bool field_used(const Trigger& t, TriggerField f);

// A name fit for a new trigger or team: the refusal, or "" when it is fit.
// Trigger names are also refused when "None" or another trigger's name.
std::string check_trigger_name(const MissionLogic& logic, const std::string& name, int except = -1);
std::string check_team_name(const MissionLogic& logic, const std::string& name, int except = -1);

// Inserts at position at (0..count), renumbering what pointed at or past it.
LogicEditResult add_trigger(const MissionLogic& logic, int at, Trigger trigger);
LogicEditResult add_team(const MissionLogic& logic, int at, Team team);
// Deletes one; its referrers become -1, later indexes move down by one.
LogicEditResult delete_trigger(const MissionLogic& logic, int index);
LogicEditResult delete_team(const MissionLogic& logic, int index);
// Moves one from position from to position to, renumbering every reference.
LogicEditResult move_trigger(const MissionLogic& logic, int from, int to);
LogicEditResult move_team(const MissionLogic& logic, int from, int to);
// Renames one; no index changes. A trigger's change carries the two names.
LogicEditResult rename_trigger(const MissionLogic& logic, int index, const std::string& name);
LogicEditResult rename_team(const MissionLogic& logic, int index, const std::string& name);
// Replaces one trigger's or team's fields (a property edit).
LogicEditResult set_trigger(const MissionLogic& logic, int index, Trigger trigger);
LogicEditResult set_team(const MissionLogic& logic, int index, Team team);

// Replaces one house's section (a key set or erased on a copy of it).
LogicEditResult set_house(const MissionLogic& logic, int house, KeyedSection section);
// Replaces [Basic]. Its Name belongs to the map's settings (MapSettings,
// set through MapEdit::settings), so a section whose Name reads otherwise
// than the logic's is refused.
LogicEditResult set_basic(const MissionLogic& logic, KeyedSection section);
// Sets the briefing text as the game writes it (Briefing::set_text); the
// refusal is set_text's.
LogicEditResult set_briefing(const MissionLogic& logic, std::string_view text);
// The whole logic made equal to other's, as one change.
LogicChange replace_logic(const MissionLogic& logic, const MissionLogic& other);

extern const char* const name_in_settings;  // "The name is set with the map's settings"

// Writes what a change holds: its after forwards, its before backwards.
void apply_logic_change(MissionLogic& logic, const LogicChange& change, ChangeDirection direction);

// An object's or cell's trigger number (0 = None, k = the k-th trigger) as
// the change renumbers it in direction: a trigger deleted gives none_value
// (0 for objects, -1 for cells); a number outside the list stays.
int32_t renumbered_trigger(const LogicChange& change, int32_t trigger, ChangeDirection direction, int32_t none_value);

}  // namespace vorlex::scenario
