#include "editor/shell/shell.h"

#include <cstdio>
#include <string>
#include <vector>

#include "editor/shell/shell_mode.h"
#include "editor/shell/shell_usage.h"

namespace vorlex::shell {

std::optional<int> run_shell(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string name = argv[1];
    const ShellMode* mode = find_shell_mode(name);
    // Taken for a scenario name, a mistyped mode would only be reported as a
    // missing file; a scenario whose name begins with "-" opens as ./-NAME.
    if (!mode && (name.empty() || name[0] != '-')) return std::nullopt;
    std::string out, err;
    int status = 1;
    if (mode) {
        status = run_shell_mode(*mode, std::vector<std::string>(argv + 2, argv + argc), out, err);
    } else {
        err = "vorlex: unknown option " + name + "\n" + usage_text();
    }
    // Every byte: a scenario's text may hold a NUL, which would end a C string.
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return status;
}

}  // namespace vorlex::shell
