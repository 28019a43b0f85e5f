#pragma once
// The problems of a scenario's mission logic that the game would trip over
// or silently read otherwise than written: indexes that point nowhere,
// trigger names that match no trigger, globals and waypoints out of reach,
// too many entries or too long names, lines the game cuts, and a [Digest]
// it refuses. Pure: it takes the logic and the file's text, never a screen.
#include <string>
#include <string_view>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_text.h"
#include "editor/scenario/trigger_names.h"

namespace vorlex::scenario {

struct LogicProblem {
    CellIndex cell = no_cell;  // the cell it is about, or no_cell
    std::string what;          // a short line naming the entry: "trigger win1: ..."
};

// An object or cell that carries a trigger by name.
struct TriggerCarrier {
    std::string where;  // the entry: "[UNITS] 12", "[CellTriggers] 4711"
    std::string name;   // the trigger field as written
    CellIndex cell = no_cell;
    // Objects take a name beginning with "None" as no trigger; cells do not.
    TriggerNames::NonePrefix none = TriggerNames::NonePrefix::is_none;
};

// Every trigger field of [STRUCTURES], [UNITS], [SHIPS], [INFANTRY] and
// [CellTriggers], in that order and in file order, fields split at "," as
// the loader splits them. An object whose field begins with "None" carries
// none and is left out; a line too short for the field is left out too (the
// loader keeps it as text and says why).
std::vector<TriggerCarrier> trigger_carriers(const ini::IniFile& doc);

// Every problem found, in this order: the counts, each trigger, each team,
// the carriers, the lines of text the game cuts, the digest. Only the
// events and actions the game evaluates and the fields their kinds use are
// checked: a stored but unused index is no problem. text is the whole file.
std::vector<LogicProblem> check_logic(const MissionLogic& logic, const std::vector<TriggerCarrier>& carriers,
                                      const WaypointCells& waypoints, std::string_view text);
// The same with text already read as doc.
std::vector<LogicProblem> check_logic(const MissionLogic& logic, const std::vector<TriggerCarrier>& carriers,
                                      const WaypointCells& waypoints, std::string_view text,
                                      const ini::IniFile& doc);

}  // namespace vorlex::scenario
