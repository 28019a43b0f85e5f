#pragma once
// The picture and the checks of vorlex without a window: --render and
// --check, the functions their entries in the table of modes run.
#include <string>
#include <vector>

#include "editor/shell/shell_mode.h"

namespace vorlex::shell {

// vorlex --render OUT.png [--bounds] [--scale N] [layer options] SCENARIO:
// the whole map, or its playable rectangle, as an 8-bit indexed PNG; --grid,
// --land, --no-terrain-objects, --no-overlay, --no-objects and --no-markers
// choose what it shows as the view's keys do. Errors go to err as
// "vorlex: FILE: words", or the editor's message when no data folder holds
// vorlex.ini; answers 0 or 1. The arguments are those after "--render".
int run_render(const std::vector<std::string>& arguments, std::string& err);
int render_mode(const ShellArguments& arguments, std::string& out, std::string& err);

// vorlex --check SCENARIO...: one line per problem on out, read failures on
// err; answers 0 when no problem was found, 1 when one was, 2 when a file
// could not be read or no data folder holds vorlex.ini.
int run_check(const std::vector<std::string>& arguments, std::string& out, std::string& err);
int check_mode(const ShellArguments& arguments, std::string& out, std::string& err);

}  // namespace vorlex::shell
