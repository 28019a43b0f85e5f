#pragma once
// Scenarios under version control: --diff and --text compare and print a
// scenario by what the game reads; --merge joins two lines of work on one.
#include <string>

#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_meaning.h"
#include "editor/shell/shell_mode.h"

namespace vorlex::shell {

// vorlex --diff OLD NEW: the differences on out, one per line. 0 when the
// two mean the same, 1 when they differ, 2 on an error (words on err).
int run_diff_command(const ShellArguments& arguments, std::string& out, std::string& err);

// vorlex --text SCENARIO: the canonical text on out. 0, or 1 on an error.
int run_text_command(const ShellArguments& arguments, std::string& out, std::string& err);

// vorlex --merge BASE OURS THEIRS [-o OUT]: the merge written to OUT, or over
// OURS through the atomic writer. 0 clean, 1 conflicts (each on out, OURS
// untouched), 2 on an error (nothing written).
int run_merge_command(const ShellArguments& arguments, std::string& out, std::string& err);

// Reads a scenario file as found for the shell: false with "vorlex: FILE:
// words" on err.
bool read_scenario_text(const std::string& typed, std::string& text, std::string& err);
// And its meaning, read through map (reset first): the files of one run
// share one model.
bool read_scenario_meaning(const std::string& typed, scenario::ScenarioMeaning& meaning, scenario::ScenarioMap& map,
                           std::string& err);

}  // namespace vorlex::shell
