// ulvane: decodes the layer packs of a scenario into its .MAP and .OVL files.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>

#include "decoder/ulvane_run.h"

using namespace decoder;

int main(int argc, char** argv) {
    // A write past a file-size limit then fails with EFBIG, which the writer
    // reports and cleans up after, instead of killing the program midway.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        // The command tail as DOS passed it: the arguments joined by spaces.
        std::string tail;
        for (int i = 1; i < argc; ++i) {
            if (i > 1) tail += ' ';
            tail += argv[i];
        }
        const std::string information = ulvane_information(tail, ULVANE_GUARD);
        if (!information.empty()) {
            std::fputs(information.c_str(), stdout);
            return 0;
        }
        const UlvaneRun run = run_ulvane(tail, ULVANE_GUARD);
        if (!run.message.empty()) std::fprintf(stderr, "%s\n", run.message.c_str());
        return run.exit_status;
    } catch (const std::bad_alloc&) {
        std::fputs("ulvane: out of memory\n", stderr);
        return 1;
    }
}
