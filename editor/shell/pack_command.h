#pragma once
// `vorlex --pack SCENARIO`: encodes both packs of a scenario afresh from its
// layer files (after another tool changed them) and saves the scenario,
// without a window.
#include <string>

namespace vorlex::shell {

// Runs the command on the scenario named path; errors go to standard error
// as "vorlex: FILE: words". Answers the exit status: 0, or 1 on any error,
// and then the scenario is as it was.
int run_pack_command(const std::string& path);

}  // namespace vorlex::shell
