/*
 * Moves the whole process into a new unique folder, so relative paths in a test stay inside it.
 */
#include "tests/support/scoped_work_dir.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

ScopedWorkDir::ScopedWorkDir() {
    std::error_code ec;
    previous_ = std::filesystem::current_path(ec);
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "vorlex-graphics-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
    if (!path_.empty()) std::filesystem::current_path(path_, ec);
}

ScopedWorkDir::~ScopedWorkDir() {
    std::error_code ec;
    // Leave the folder before it is deleted.
    std::filesystem::current_path(previous_, ec);
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
