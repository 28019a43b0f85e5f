#pragma once
// The one writer of files that both programs use: a file is either replaced
// whole or left as it was, never seen half written.
//
// The new bytes go to a temporary file in the target's folder (unnamed with
// O_TMPFILE where the file system allows, named otherwise), which is synced
// and only then renamed over the target. Links are followed, also a link
// whose target is gone (the target is made anew); an existing file keeps its
// permission bits, owner and group. A file with other hard links is written
// in place so every name sees the new text, after its old text has been kept
// in a synced copy beside it (".vorlex-keep-...") that is removed once the
// write succeeded and put back if it failed.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The outcome of a write. When ok is false: file is the path (as given) that
// failed, words says why ("Is a directory", "File too large"), and reason is
// both together for the user ("cannot write scen.ini: File too large").
struct WriteResult {
    bool ok = false;
    std::string reason;
    std::string file;
    std::string words;
};

// Whether a symbolic link at the path is written through or replaced.
enum class Links { follow, replace };

// One file to write.
struct FileContent {
    std::string path;
    std::string_view bytes;
    Links links = Links::follow;
};

// Writes every file or none: all are written to temporary files and synced
// before any is renamed into place, and a failure on the way removes every
// temporary and puts back what was already renamed, so nothing changes.
// Before writing, temporaries of ours left in the same folders by processes
// that are gone are removed.
WriteResult write_files_atomically(const std::vector<FileContent>& files);

// The same for one file.
WriteResult write_file_atomically(const std::string& path, std::string_view bytes);

// The file that path finally names: symbolic links followed one by one, also
// when the last one points at nothing; path itself when it is no link.
std::string link_target(const std::string& path);

// The names our temporaries begin with.
extern const char temporary_prefix[];  // ".vorlex-save-": removed once stale
extern const char keep_prefix[];       // ".vorlex-keep-": an old text, never removed unasked

}  // namespace core
