// Writes vorlex's man page: the page with its version filled in, and the
// synopsis and options of the modes without a window made from their table,
// so that the page names every mode and option the program knows.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/shell/shell_usage.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: vorlex_man_page PAGE.in PAGE\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vorlex_man_page: %s: cannot read the file\n", argv[1]);
        return 1;
    }
    std::ostringstream page;
    page << in.rdbuf();
    std::string filled, err;
    if (!vorlex::shell::fill_man_page(page.str(), filled, err)) {
        std::fprintf(stderr, "vorlex_man_page: %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << filled;
    out.close();
    if (!out) {
        std::fprintf(stderr, "vorlex_man_page: %s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
