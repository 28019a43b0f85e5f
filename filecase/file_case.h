#pragma once
// Finding files without regard to the case of their names, so that scenario
// names typed in capitals (as the game's tools write them) meet the names on
// a case-sensitive file system.
#include <sys/stat.h>

#include <string>

namespace filecase {

// A file as found by locate_file_as_typed, with what the system answered
// for it, so that a caller comparing or reading it need not ask again.
struct FoundFile {
    std::string path;
    bool exists = false;    // path names an existing file (stat follows links)
    struct stat status {};  // path's status when it exists
    int stat_error = 0;     // errno of asking for path as typed when nothing was found
};

// The existing file that path names, each component matched exactly first and
// otherwise without regard to ASCII case (among several case variants, the
// name that sorts first; a component before the last only matches a
// directory). Answers path unchanged when nothing matches.
std::string find_file_nocase(const std::string& path);

// The existing file that the user meant by path: path exactly as given when
// it exists, else its upper-cased form (as the game's tools write names),
// else find_file_nocase. Answers path unchanged when nothing matches.
std::string find_file_as_typed(const std::string& path);
// The same search, answering the file's status with its path.
FoundFile locate_file_as_typed(const std::string& path);

// The name to write path under: when the directory of path (itself found as
// above) already holds a file whose name equals the last component without
// regard to case, that file's path, so it is replaced rather than joined by a
// second one; otherwise path with its directory resolved.
std::string output_file_nocase(const std::string& path);

// True when the two paths name the same existing file, or, when either does
// not exist, when they resolve to the same path without regard to case.
bool same_file_nocase(const std::string& a, const std::string& b);
// The same for a file found above (not looked for again) and another path.
bool same_file_nocase(const FoundFile& found, const std::string& other);

}  // namespace filecase
