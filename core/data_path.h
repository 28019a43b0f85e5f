#pragma once
// Names of the editor's data files (the font, the bitmaps, the template files
// named in vorlex.ini) resolved against the data folder they belong to.
#include <string>

namespace core {

// relative as it is when folder is empty (the current folder) or relative is
// absolute; otherwise folder + "/" + relative, a leading "./" dropped.
inline std::string data_path(const std::string& folder, const std::string& relative) {
    if (folder.empty() || relative.empty() || relative[0] == '/') return relative;
    std::string rest = relative;
    while (rest.size() > 2 && rest[0] == '.' && rest[1] == '/') rest.erase(0, 2);
    if (folder.back() == '/') return folder + rest;
    return folder + "/" + rest;
}

}  // namespace core
