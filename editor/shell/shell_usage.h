#pragma once
// The words about the modes without a window, all made from their table:
// the usage that --help prints and the man page's synopsis and options.
#include <string>

#include "editor/shell/shell_mode.h"

namespace vorlex::shell {

// What --help prints (and an unknown option is followed by): the editor's
// own line, every mode with its options, and where the data is read from.
std::string usage_text();

// "--render OUT.png [--bounds] [--scale N] [LAYERS] SCENARIO": a mode as
// usage lines show it, options of a group under the group's name.
std::string mode_synopsis(const ShellMode& mode);

// The man page's lines, in roff: the synopsis of every mode (each option on
// its own), and the options section (each mode, its details and its options).
std::string man_page_synopsis();
std::string man_page_options();

// The lines of the man page that the two parts above stand for.
constexpr const char* man_synopsis_marker = ".\\\" SHELL-SYNOPSIS";
constexpr const char* man_options_marker = ".\\\" SHELL-OPTIONS";

// The page with each marker line replaced by its part; false, with the
// marker missing in err, when the page lacks one.
bool fill_man_page(const std::string& page, std::string& out, std::string& err);

}  // namespace vorlex::shell
