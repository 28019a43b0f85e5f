#pragma once
// Why the editor has to stop: the lines to print on the console once the
// display is shut down, and the exit status. Every part that can end start-up
// or the editor (the display, a window, a bitmap, a template file, a layer
// file) answers one of these; the program prints it and ends.
#include <string>
#include <utility>
#include <vector>

namespace core {

struct ConsoleFailure {
    ConsoleFailure() = default;
    explicit ConsoleFailure(std::vector<std::string> lines_, int exit_status_ = 1)
        : lines(std::move(lines_)), exit_status(exit_status_) {}

    std::vector<std::string> lines;  // in print order, each ending in "\n"; empty: nothing failed
    int exit_status = 1;
    std::string detail;  // a backend's own reason, when it gave one (not printed)

    bool failed() const { return !lines.empty(); }
    // All lines joined, ready to print.
    std::string text() const {
        std::string out;
        for (const std::string& line : lines) out += line;
        return out;
    }
};

// The closing line of most fatal failures.
inline constexpr const char* no_support_line = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";

}  // namespace core
