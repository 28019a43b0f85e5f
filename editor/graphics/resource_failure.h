#pragma once
// What a fatal resource failure has to say. Loading never ends the process:
// the caller shuts the display down, prints these lines and exits with status 1.
#include <string>
#include <vector>

// The closing line of every fatal resource failure.
inline constexpr const char* no_support_line = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";

struct ResourceFailure {
    // The console lines in print order, each ending in "\n"; empty on success.
    std::vector<std::string> lines;

    bool failed() const { return !lines.empty(); }
    // All lines joined, ready to print.
    std::string text() const;
};
