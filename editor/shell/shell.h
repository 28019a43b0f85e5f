#pragma once
// vorlex's modes without a window (--render, --check, --pack, --new, --help,
// --version): what the program's start-up hands its arguments to first.
#include <optional>

namespace vorlex::shell {

// Runs the mode that argv[1] names and answers its exit status; no answer
// when argv[1] is no option and the editor is to start on it. An unknown
// mode or option (an argument that begins with "-") prints
// "vorlex: unknown option OPT" and the usage on standard error: status 1.
std::optional<int> run_shell(int argc, char** argv);

}  // namespace vorlex::shell
