#pragma once
// vorlex --logic SCENARIO: the mission logic as readable text.
#include <string>

namespace vorlex::shell {

// Appends the text of the scenario's triggers, teams, houses, [Basic] and
// briefing to out; errors go to err as "vorlex: FILE: words". Answers 0 or 1.
int run_logic_command(const std::string& path, std::string& out, std::string& err);

}  // namespace vorlex::shell
