/*
 * Decides whether a save may replace the scenario on disk by comparing the file's present identity
 * with the one last loaded or written. A load sets that identity, a refusal check compares against
 * it, and a successful write refreshes it. The write makes no such check itself, so callers must
 * ask for a refusal first and write only on an empty answer.
 */
#include "editor/scenario/scenario_file.h"

#include <unistd.h>

#include <cerrno>

namespace vorlex::scenario {

namespace {

const char changed_on_disk[] = "the scenario changed on disk since it was loaded: F2 again overwrites it";
const char read_only[] = "the scenario is read-only: F2 again saves anyway";

// lstat looks at the link itself, where stat would follow it; a path that cannot be examined
// counts as no link.
bool is_link(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool is_read_only(const std::string& target, const struct stat& st) {
    // No write bit at all counts for root too, who could write anything.
    return (st.st_mode & 0222) == 0 || (access(target.c_str(), W_OK) != 0 && errno == EACCES);
}

}  // namespace

// Two missing files are equal whatever their other fields hold, provided both or neither are
// links.
bool ScenarioFile::Identity::operator==(const Identity& o) const {
    if (exists != o.exists || is_link != o.is_link) return false;
    return !exists || (device == o.device && inode == o.inode && size == o.size && mtime_ns == o.mtime_ns);
}

ScenarioFile::Identity ScenarioFile::identity_from(const struct stat& status, bool link) {
    Identity id;
    id.exists = true;
    id.is_link = link;
    id.device = status.st_dev;
    id.inode = status.st_ino;
    id.size = status.st_size;
    id.mtime_ns = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
    return id;
}

ScenarioFile::Identity ScenarioFile::identity_of(const std::string& path) {
    const bool link = is_link(path);
    struct stat st;
    // A dangling link ends here: exists stays false but is_link is kept.
    if (stat(link_target(path).c_str(), &st) != 0) {
        Identity id;
        id.is_link = link;
        return id;
    }
    return identity_from(st, link);
}

// Taking the caller's status instead of a new stat lets a file swapped after it was opened still
// show as changed.
void ScenarioFile::loaded(const std::string& path, const struct stat* status) {
    known_ = status ? identity_from(*status, is_link(path)) : Identity{};
    if (!status) known_.is_link = is_link(path);
    refused_.reset();
}

std::string ScenarioFile::refusal(const std::string& path) {
    const Identity now = identity_of(path);
    // The pass holds for one call and one state: if the file changed again after the refusal, the
    // checks below run anew.
    if (refused_ && *refused_ == now) {
        refused_.reset();
        return "";
    }
    refused_.reset();
    std::string reason;
    // A link that appeared since the load would carry the text elsewhere.
    if (now.is_link && !known_.is_link) reason = changed_on_disk;
    // A file that is gone loses nothing when written anew (through a link
    // of the load, its target is made again).
    else if (now.exists && !(now == known_))
        reason = changed_on_disk;
    else if (now.exists) {
        // Identity holds no mode, so permissions need a stat of their own.
        struct stat st;
        const std::string target = link_target(path);
        if (stat(target.c_str(), &st) == 0 && is_read_only(target, st)) reason = read_only;
    }
    if (!reason.empty()) refused_ = now;
    return reason;
}

SaveResult ScenarioFile::write(const std::string& path, const std::string& text,
                               const std::vector<FileContent>& beside) {
    const Links links = is_link(path) && !known_.is_link ? Links::replace : Links::follow;
    std::vector<FileContent> files = {FileContent{path, text, links}};
    files.insert(files.end(), beside.begin(), beside.end());
    const SaveResult result = write_files_atomically(files);
    if (result.ok) {
        // The write gives the file a new identity; without this the next save would refuse the
        // editor's own output.
        known_ = identity_of(path);
        refused_.reset();
    }
    return result;
}

}  // namespace vorlex::scenario
