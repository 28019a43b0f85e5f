#pragma once
// The problems of a scenario that the editor shows nothing of: objects off
// the playable map, names that match nothing, ships on land and units on
// water, layer files that are not what the packs decode to, and templates
// the theater does not map.
#include <string>
#include <vector>

#include "editor/shell/offline_scenario.h"
#include "editor/scenario/land_kinds.h"

namespace vorlex::shell {

struct CheckProblem {
    CellIndex cell = no_cell;  // the cell it is about, or no_cell
    std::string what;
};

// Every problem found, in this order: the packs and layer files, the
// templates (or, for a theater vorlex.ini does not know, that one line), the
// entries the loader kept as text (by section), then the objects and
// waypoints by cell. s has been through load_offline_graphics; the land
// checks use kinds and pass over cells of unknown kind.
std::vector<CheckProblem> check_scenario(const OfflineScenario& s, const LandKinds& kinds);

// "FILE: cell N (x X, y Y): what", or "FILE: what" without a cell.
std::string problem_line(const std::string& file, const CheckProblem& problem);
// The same line put at the end of out, without its line end.
void append_problem_line(std::string& out, const std::string& file, const CheckProblem& problem);

}  // namespace vorlex::shell
