/*
 * Finds a mode in the table by name, sorts the words after it into options and operands, and runs
 * the mode's function on them. A parse that fails ends run_shell_mode before that function is
 * reached, so a mode is not run with an option its entry does not list.
 */
#include "editor/shell/shell_mode.h"

#include "editor/shell/shell_usage.h"

namespace vorlex::shell {

const ShellMode* find_shell_mode(std::string_view name) {
    for (const ShellMode& mode : shell_modes())
        if (name == mode.name || (mode.alias && name == mode.alias)) return &mode;
    return nullptr;
}

bool parse_shell_arguments(const ShellMode& mode, const std::vector<std::string>& arguments, ShellArguments& out,
                           std::string& err) {
    out.clear();
    for (size_t i = 0; i < arguments.size(); ++i) {
        ShellArgument a;
        a.text = arguments[i];
        for (const ShellOption& o : mode.options)
            if (a.text == o.name) a.option = &o;
        // Stepping i over the value keeps the loop from reading it again as an operand. An option
        // that comes last is still accepted, with value left empty, so the mode's function has to
        // check for that itself.
        if (a.option && a.option->argument && i + 1 < arguments.size()) a.value = arguments[++i];
        // Taken for an operand, a mistyped option would only be reported as a
        // missing file, or worse, written to; an operand that begins with "-"
        // is named as ./-NAME.
        if (!a.option && a.text.size() > 1 && a.text[0] == '-') {
            err += "vorlex: unknown option " + a.text + "\n" + usage_text();
            return false;
        }
        out.push_back(std::move(a));
    }
    return true;
}

std::vector<std::string> shell_operands(const ShellArguments& arguments) {
    std::vector<std::string> operands;
    for (const ShellArgument& a : arguments)
        if (!a.option) operands.push_back(a.text);
    return operands;
}

int run_shell_mode(const ShellMode& mode, const std::vector<std::string>& arguments, std::string& out,
                   std::string& err) {
    ShellArguments parsed;
    if (!parse_shell_arguments(mode, arguments, parsed, err)) return mode.usage_status;
    return mode.run(parsed, out, err);
}

std::string mode_usage_line(const ShellMode& mode) { return "usage: vorlex " + mode_synopsis(mode); }

}  // namespace vorlex::shell
