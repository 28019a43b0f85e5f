#pragma once
// Two scenarios compared by what the game reads, and one scenario as a
// canonical text: for reviews, and for version control, whose line-by-line
// view of a scenario is otherwise two blobs of Base64.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/scenario/scenario_meaning.h"

namespace vorlex::scenario {

struct MeaningDiff {
    // One line per difference, grouped in the order the game reads the
    // sections: "[Map] Width: 64 -> 96", "terrain: 3 cells in (1,2)-(3,2)",
    // "STRUCTURES ~ (32,16) POWR: strength 256 -> 128", "[Trigs] + win1: ...".
    std::vector<std::string> lines;
    // The cells whose layers or objects differ, ascending; and those of them
    // that held an object the new scenario lacks (one removed or moved away).
    std::vector<int> changed_cells;
    std::vector<int> removed_cells;
    bool same() const { return lines.empty(); }
};

MeaningDiff diff_meanings(const ScenarioMeaning& old_meaning, const ScenarioMeaning& new_meaning);

// The objects of a placed group that a lacks where b has them but b has
// at another place with the same value: they moved.
struct MeaningMoves {
    std::map<std::string, std::string> to;  // a's id -> b's id
    std::set<std::string> arrived;          // b's ids reached by a move
};
MeaningMoves placed_moves(const MeaningGroup* a, const MeaningGroup* b);

// The difference lines of one group only (old or new may lack it: nullptr).
std::vector<std::string> diff_group(const MeaningGroup* old_group, const MeaningGroup* new_group);

// The lines of the cells of a layer, as diff_meanings words them: "terrain:
// 37 cells in (10,12)-(20,14), (40,40)", each rectangle of one cell with its
// values before and after. cells ascending.
std::string layer_cells_line(const char* layer, const std::vector<int>& cells, const ScenarioMeaning& before,
                             const ScenarioMeaning& after);
// One cell's value in a layer as the diff and the text print it: "00FF.03"
// for terrain (template, tile), "0A" or "--" for overlay.
std::string layer_value(const char* layer, const ScenarioMeaning& m, int cell);

// The canonical text: the sections in the order the game reads them, each
// entry on its line in one form, the packs as one line per row of cells
// ("row 012: 0-63=FFFF.00.-- 64=0001.03.-- ..."). Two scenarios of the same
// meaning give the same text; one changed cell changes one line.
std::string meaning_text(const ScenarioMeaning& meaning);

}  // namespace vorlex::scenario
