#pragma once
// The modes of vorlex that run without a window: --help (-h), --version,
// --render, --check and --pack, and the answer to an unknown option.
#include <optional>
#include <string>
#include <vector>

namespace vorlex::app {

// Runs the mode that argv[1] names and answers its exit status; no answer
// when argv[1] is no option and the editor is to start on it. An unknown
// option (any other argument that begins with "-") prints
// "vorlex: unknown option OPT" and the usage on standard error: status 1.
std::optional<int> run_command_line_mode(int argc, char** argv);

// vorlex --render OUT.png [--bounds] [--scale N] [layer options] SCENARIO:
// the whole map, or its playable rectangle, as an 8-bit indexed PNG; --grid,
// --land, --no-terrain-objects, --no-overlay, --no-objects and --no-markers
// choose what it shows as the view's keys do. Errors go to err as
// "vorlex: FILE: words", or the editor's message when no data folder holds
// vorlex.ini; answers 0 or 1.
int run_render(const std::vector<std::string>& arguments, std::string& err);

// vorlex --check SCENARIO...: one line per problem on out, read failures on
// err; answers 0 when no problem was found, 1 when one was, 2 when a file
// could not be read or no data folder holds vorlex.ini.
int run_check(const std::vector<std::string>& scenarios, std::string& out, std::string& err);

}  // namespace vorlex::app
