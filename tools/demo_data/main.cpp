// make_demo_data: writes the demo data set the editor runs on.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/demo_data/demo_data_set.h"

using namespace demo_data;

namespace {

// Returns the exit code as well, so main() can end with it directly. 2 stands for a bad command
// line, 1 for a failed write.
int usage() {
    std::fprintf(stderr,
                 "usage: make_demo_data [--fixture] [--console-font FILE.psf.gz] FOLDER\n"
                 "  --fixture       write the small test scenario fixture.ini instead of the demo scenarios\n"
                 "  --console-font  the 6-pixel-wide console font to install as vorlex.fnt\n"
                 "                  (default %s)\n",
                 default_console_font);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    DemoDataOptions options;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fixture") == 0) {
            options.scenarios = ScenarioSet::fixture;
        } else if (std::strcmp(argv[i], "--console-font") == 0 && i + 1 < argc) {
            // Consumes the next argument as the file name. With --console-font as the last
            // argument there is none, so the condition fails and the leading dash leads to the
            // usage text.
            options.console_font = argv[++i];
        } else if (argv[i][0] == '-' || !dir.empty()) {
            // A second folder is refused just like an unknown option.
            return usage();
        } else {
            dir = argv[i];
        }
    }
    if (dir.empty()) return usage();
    std::string error;
    if (!write_demo_data(dir, options, error)) {
        std::fprintf(stderr, "make_demo_data: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
