#pragma once
// What the editor knows of the file a scenario was loaded from, so that a
// save never overwrites, unasked, a file the editor has not seen: one that
// another program changed or put in its place since it was loaded or last
// saved, a link that appeared meanwhile, or a read-only file. The first save
// then refuses and says why; a second save right after, with the file still
// as it was at the refusal, writes.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/scenario/atomic_file.h"

namespace vorlex::scenario {

class ScenarioFile {
public:
    // Records the file as it was read (status from the opened file), or as
    // missing when it was not there; path is the name it was read under.
    void loaded(const std::string& path, const struct stat* status);

    // "" when a save may write path now; otherwise the reason it refuses
    // ("the scenario changed on disk since it was loaded: F2 again
    // overwrites it", "the scenario is read-only: F2 again saves anyway"),
    // and the refusal is remembered so that the next call lets it through.
    std::string refusal(const std::string& path);

    // Writes text as path through the atomic writer and records the new file.
    // A link present at load is written through; one that appeared since is
    // replaced by the file. The files beside (the layer files) are written
    // together with it: all of them change, or none.
    SaveResult write(const std::string& path, const std::string& text, const std::vector<FileContent>& beside = {});

    // Forgets a refusal, so that only a save right after it overrides it.
    void forget_refusal() { refused_.reset(); }

private:
    // What identifies the file on disk; exists false when there is none.
    struct Identity {
        bool exists = false;
        bool is_link = false;  // the path itself is a symbolic link
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long mtime_ns = 0;
        bool operator==(const Identity& o) const;
    };
    static Identity identity_of(const std::string& path);
    static Identity identity_from(const struct stat& status, bool is_link);

    Identity known_;
    std::optional<Identity> refused_;
};

}  // namespace vorlex::scenario
