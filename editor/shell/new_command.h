#pragma once
// `vorlex --new FILE [--theater NAME] [--size W[xH]] [--name TEXT]`: writes a
// new scenario of clear ground with its two layer files, without a window,
// so that `vorlex FILE` can open it.
#include <string>

#include "editor/shell/shell_mode.h"

namespace vorlex::shell {

// Runs the command on the arguments after "--new"; errors go to err as
// "vorlex: FILE: words" or "vorlex: --OPTION: words". Answers the exit
// status: 0, or 1 on any error, and then no file is written.
int run_new_command(const ShellArguments& arguments, std::string& err);

}  // namespace vorlex::shell
