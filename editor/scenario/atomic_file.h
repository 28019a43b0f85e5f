#pragma once
// Replacing a file so that a failure never loses what was there.
#include <string>

// The outcome of a save; reason is a short text for the user when ok is false.
struct SaveResult {
    bool ok = false;
    std::string reason;
};

// Writes text to path: first to a temporary file in the same directory, which
// is flushed to disk and renamed over path only when every write succeeded;
// on failure the temporary file is removed and path is untouched. An existing
// file keeps its permission bits; a symbolic link is followed and its target
// replaced.
SaveResult write_file_atomically(const std::string& path, const std::string& text);
