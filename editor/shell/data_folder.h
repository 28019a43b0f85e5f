#pragma once
// Where the editor takes vorlex.ini, its font and its bitmaps from: the
// current folder when vorlex.ini is there, else $VORLEX_DATA, else
// $XDG_DATA_HOME/vorlex (default ~/.local/share/vorlex), else each folder of
// $XDG_DATA_DIRS (default /usr/local/share:/usr/share) + /vorlex, the first
// that holds vorlex.ini. An empty variable counts as unset.
#include <string>
#include <vector>

namespace vorlex::shell {

// The environment the search reads; null or empty where a variable is unset.
struct DataEnvironment {
    const char* vorlex_data = nullptr;
    const char* xdg_data_home = nullptr;
    const char* home = nullptr;
    const char* xdg_data_dirs = nullptr;

    // The process's own variables.
    static DataEnvironment of_process();
};

struct DataFolder {
    bool found = false;
    // The folder found; "" for the current folder, so names stay as written.
    std::string folder;
    // Every folder looked at, in order ("." for the current one).
    std::vector<std::string> tried;

    // A name from the data set (relative to the data folder) as a path to open.
    std::string path(const std::string& relative) const;
    // The configuration's path: vorlex.ini of the folder.
    std::string config_path() const { return path("vorlex.ini"); }
};

// Looks for vorlex.ini in each candidate in turn.
DataFolder find_data_folder(const DataEnvironment& env);

// The message when no folder holds vorlex.ini, naming every folder tried.
std::string data_folder_not_found_text(const DataFolder& search);

}  // namespace vorlex::shell
