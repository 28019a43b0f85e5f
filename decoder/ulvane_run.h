#pragma once
// One whole run of the ulvane command: from its command tail to the two
// layer files beside the scenario, or an error message.
#include <string>

namespace decoder {

// What a run ends with: the exit status and the message for standard error
// ("" when there is none).
struct UlvaneRun {
    int exit_status = 0;
    std::string message;
};

// The argument the command works on: the command tail with leading blanks
// skipped, cut at the first CR or NUL, a to z made capitals, and trimmed of
// spaces at both ends.
std::string ulvane_argument(const std::string& command_tail);

// What ulvane prints on standard output for a command tail that is exactly
// "--help" or "--version", then ending with status 0; "" for any other tail,
// which run_ulvane takes as always.
std::string ulvane_information(const std::string& command_tail, const std::string& guard_word);

// Runs the command on a command tail (the program's arguments joined by
// single spaces). Without the guard word at the start of the argument it does
// nothing and answers status 0 with no message. Otherwise it reads and
// expands both packs of the scenario named by the rest of the argument and
// writes them as base + ".MAP" and base + ".OVL", base being the path without
// its last four characters. A failure answers status 1 and a message
// "ulvane: <file>: <words>"; one in the scenario or its packs leaves both
// layer files untouched, since all is decoded before anything is written.
UlvaneRun run_ulvane(const std::string& command_tail, const std::string& guard_word);

}  // namespace decoder
