/*
 * Makes the demo data in a temporary folder through a shell command and ties its removal to the
 * destruction of a static object. An empty path stands for failure throughout.
 */
#include "tools/demo_data/demo_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace demo_data {

namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string path;
    ~Folder() {
        if (!path.empty()) fs::remove_all(path);
    }
};

std::string make_folder(const std::string& tag) {
    std::error_code error;
    // The process id keeps programs running at the same time apart.
    const fs::path dir = fs::temp_directory_path(error) / ("vorlex-" + tag + "-" + std::to_string(getpid()));
    // A leftover folder must go first, because create_directories answers false for one that
    // exists.
    fs::remove_all(dir, error);
    if (!fs::create_directories(dir, error)) return "";
    std::string make =
        std::string(VORLEX_MAKE_DEMO_DATA) + " '" + dir.string() + "' > /dev/null && cd '" + dir.string() + "'";
    for (const char* scenario : {"SCG01EA.INI", "SCS01EA.INI", "SCI01EA.INI"}) {
        make += std::string(" && ") + VORLEX_ULVANE + " " + ULVANE_GUARD_WORD + scenario;
    }
    if (std::system(make.c_str()) != 0) {
        fs::remove_all(dir, error);
        return "";
    }
    return dir.string();
}

}  // namespace

const std::string& demo_folder(const std::string& tag) {
    // Initialised once, so only the first call's tag counts; later calls get the same folder, or
    // the same failure.
    static const Folder folder{make_folder(tag)};
    return folder.path;
}

}  // namespace demo_data
