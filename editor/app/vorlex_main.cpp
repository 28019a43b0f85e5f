#include <csignal>
#include <cstdio>
#include <new>

#include "editor/app/startup.h"

using namespace vorlex::app;

int main(int argc, char** argv) {
    // A save past a file-size limit then fails with EFBIG and says so, and
    // the editor goes on, instead of being killed with the edits unsaved.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        return run_vorlex(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("vorlex: out of memory\n", stdout);
        return 1;
    }
}
