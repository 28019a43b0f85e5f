#pragma once
// The table of vorlex's modes without a window: each mode's name, operands,
// options and words, and the function that runs it. The argument parsing,
// --help and the man page all read it, so a mode is added by one entry and
// its function, and no option can be known to one of them and not the others.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlex::shell {

struct ShellOption {
    const char* name;         // as typed: "--scale"
    const char* argument;     // the value it takes ("N"), or nullptr for none
    const char* description;  // one line, for --help and the man page
    const char* group;        // the name usage lines show it under ("LAYERS"), or nullptr
};

// One argument after the mode's name, as the table reads it.
struct ShellArgument {
    const ShellOption* option = nullptr;  // null for an operand
    std::string text;                     // the option's name, or the operand
    std::optional<std::string> value;     // the option's value; none when the arguments end first
};
using ShellArguments = std::vector<ShellArgument>;

// Runs a mode on its parsed arguments: what it prints goes to out and err
// (or straight to the streams); answers the exit status.
using ShellModeFunction = int (*)(const ShellArguments& arguments, std::string& out, std::string& err);

struct ShellMode {
    const char* name;             // "--render"
    const char* alias;            // another name ("-h"), or nullptr
    const char* operands_before;  // the operands usage lines put before the options ("OUT.png"), or ""
    const char* operands_after;   // and after them ("SCENARIO", "SCENARIO..."), or ""
    std::vector<ShellOption> options;
    const char* description;  // for --help: lines of up to 50 columns, "\n" between them
    const char* details;      // for the man page: what the mode does, in sentences
    ShellModeFunction run;
    // The status of an argument the mode does not know: 1, or the mode's own
    // status for an error when 1 means something else (--check: problems found).
    int usage_status = 1;
};

// Every mode, in the order --help and the man page list them.
const std::vector<ShellMode>& shell_modes();

// The mode with this name or alias, or null.
const ShellMode* find_shell_mode(std::string_view name);

// Reads the arguments after the mode's name: an option of the mode takes the
// next argument as its value when it has one, whatever that argument looks
// like; any other argument that begins with "-" ("-" alone is an operand) is
// refused with "vorlex: unknown option OPT" and the usage in err: false.
bool parse_shell_arguments(const ShellMode& mode, const std::vector<std::string>& arguments, ShellArguments& out,
                           std::string& err);

// The operands among parsed arguments, in order.
std::vector<std::string> shell_operands(const ShellArguments& arguments);

// Parses the arguments for the mode and runs it; an unknown option answers
// the mode's usage_status without running it.
int run_shell_mode(const ShellMode& mode, const std::vector<std::string>& arguments, std::string& out,
                   std::string& err);

// "usage: vorlex --render OUT.png [--bounds] [--scale N] [LAYERS] SCENARIO":
// the mode's name, operands and options as the usage lines show them.
std::string mode_usage_line(const ShellMode& mode);

}  // namespace vorlex::shell
