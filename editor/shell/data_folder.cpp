/*
 * Finds the folder that holds the editor's vorlex.ini. candidates turns the environment into an
 * ordered list of folders, and find_data_folder takes the first one that holds_config accepts,
 * noting each folder it looked at. That record feeds the message shown when the search fails.
 */
#include "editor/shell/data_folder.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/data_path.h"

namespace vorlex::shell {

namespace {

constexpr const char* config_name = "vorlex.ini";

// Tests for null before reading the first character, since getenv answers null for an unset
// variable.
bool set(const char* variable) { return variable && *variable; }

// A folder holds the data set when its vorlex.ini is a regular file (or a
// link to one); a folder of that name does not count.
bool holds_config(const std::string& folder) {
    // stat follows symbolic links, which is why a link to a regular file passes and a dangling one
    // does not.
    struct stat st {};
    const std::string name = folder == "." ? config_name : folder + "/" + config_name;
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> candidates(const DataEnvironment& env) {
    // Order is priority. VORLEX_DATA is used exactly as given, while the XDG and HOME folders get
    // vorlex appended; HOME counts only when XDG_DATA_HOME is unset or empty.
    std::vector<std::string> folders = {"."};
    if (set(env.vorlex_data)) folders.emplace_back(env.vorlex_data);
    if (set(env.xdg_data_home))
        folders.push_back(std::string(env.xdg_data_home) + "/vorlex");
    else if (set(env.home))
        folders.push_back(std::string(env.home) + "/.local/share/vorlex");
    const std::string dirs = set(env.xdg_data_dirs) ? env.xdg_data_dirs : "/usr/local/share:/usr/share";
    size_t start = 0;
    // For "/a:/b" the first pass takes "/a" and moves start to 3; the second finds no colon, takes
    // "/b" and stops. The <= lets a trailing colon end in an empty entry, as substr accepts a
    // start equal to the size.
    while (start <= dirs.size()) {
        const size_t colon = dirs.find(':', start);
        const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Empty entries ("a::b") name nothing.
        if (!dir.empty()) folders.push_back(dir + "/vorlex");
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return folders;
}

}  // namespace

DataEnvironment DataEnvironment::of_process() {
    // These pointers refer to the process environment and are not copies, so a later setenv or
    // unsetenv can invalidate them.
    DataEnvironment env;
    env.vorlex_data = std::getenv("VORLEX_DATA");
    env.xdg_data_home = std::getenv("XDG_DATA_HOME");
    env.home = std::getenv("HOME");
    env.xdg_data_dirs = std::getenv("XDG_DATA_DIRS");
    return env;
}

std::string DataFolder::path(const std::string& relative) const { return core::data_path(folder, relative); }

DataFolder find_data_folder(const DataEnvironment& env) {
    DataFolder result;
    for (const std::string& folder : candidates(env)) {
        result.tried.push_back(folder);
        if (holds_config(folder)) {
            result.found = true;
            // The current folder keeps every name as written, as before.
            result.folder = folder == "." ? std::string() : folder;
            return result;
        }
    }
    return result;
}

std::string data_folder_not_found_text(const DataFolder& search) {
    std::string text = "Could not find the editor's data (vorlex.ini) in any of these folders:\n";
    for (const std::string& folder : search.tried) text += "  " + folder + "\n";
    text += "Set VORLEX_DATA to the folder that holds vorlex.ini, vorlex.fnt and the bitmaps\n";
    return text;
}

}  // namespace vorlex::shell
