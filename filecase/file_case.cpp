#include "filecase/file_case.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "core/ascii.h"

namespace filecase {

using namespace core;

namespace {

enum class EntryKind { any, directory, not_directory };

// Only A to Z fold: other bytes (UTF-8 among them) compare exactly.
bool equal_nocase(const std::string& a, const std::string& b) { return ascii_iequal(a, b); }

std::string join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

bool of_kind(const struct stat& st, EntryKind kind) {
    switch (kind) {
        case EntryKind::any: return true;
        case EntryKind::directory: return S_ISDIR(st.st_mode);
        case EntryKind::not_directory: return !S_ISDIR(st.st_mode);
    }
    return false;
}

bool exists(const std::string& path, EntryKind kind, struct stat& st) {
    return stat(path.c_str(), &st) == 0 && of_kind(st, kind);
}

int64_t nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// The names in a folder. One lookup of a program asks the same folder
// several times (the scenario, then each layer file's name), and a run over
// many scenarios goes from folder to folder and back, so the listings of the
// last few folders are kept while each folder is unchanged: same inode, same
// modification time (an entry added or removed changes it). File system
// clocks are coarse, so a listing taken within a moment of the folder's
// last change is never trusted again: a change in that same moment would
// not show in the time. known is the folder's status when the caller has
// just asked for it, so that it is not asked twice.
const std::vector<std::string>* folder_names(const std::string& dir, const struct stat* known) {
    constexpr int64_t settle_ns = 50'000'000;
    struct Listing {
        std::string dir;
        struct stat status {};
        int64_t listed_at = 0;
        uint64_t used = 0;  // when it last served, to choose the one to replace
        std::vector<std::string> names;
    };
    static Listing listings[8];
    static uint64_t uses = 0;
    const std::string path = dir.empty() ? "." : dir;
    struct stat now;
    if (known)
        now = *known;
    else if (stat(path.c_str(), &now) != 0)
        return nullptr;
    Listing* oldest = &listings[0];
    for (Listing& l : listings) {
        if (l.used < oldest->used) oldest = &l;
        if (l.used == 0 || l.dir != path) continue;
        if (now.st_dev == l.status.st_dev && now.st_ino == l.status.st_ino &&
            nanoseconds(now.st_mtim) == nanoseconds(l.status.st_mtim) &&
            l.listed_at - nanoseconds(now.st_mtim) > settle_ns) {
            l.used = ++uses;
            return &l.names;
        }
        oldest = &l;  // a stale listing of this folder makes way for the new one
        break;
    }
    timespec clock_now{};
    clock_gettime(CLOCK_REALTIME, &clock_now);
    DIR* d = opendir(path.c_str());
    if (!d) return nullptr;
    Listing& l = *oldest;
    l.names.clear();
    while (const dirent* entry = readdir(d)) l.names.emplace_back(entry->d_name);
    closedir(d);
    l.dir = path;
    l.status = now;
    l.listed_at = nanoseconds(clock_now);
    l.used = ++uses;
    return &l.names;
}

// The entry of dir ("" for the current directory) whose name equals name
// without regard to case and is of the kind; among several, the one that
// sorts first, with its status in found. "" when there is none.
std::string find_variant(const std::string& dir, const std::string& name, EntryKind kind,
                         const struct stat* dir_status, struct stat& found) {
    const std::vector<std::string>* names = folder_names(dir, dir_status);
    if (!names) return "";
    std::string best;
    for (const std::string& candidate : *names) {
        if (!equal_nocase(candidate, name)) continue;
        if (!best.empty() && candidate >= best) continue;
        struct stat st;
        if (exists(join(dir, candidate), kind, st)) {
            best = candidate;
            found = st;
        }
    }
    return best;
}

std::string find_variant(const std::string& dir, const std::string& name, EntryKind kind) {
    struct stat unused;
    return find_variant(dir, name, kind, nullptr, unused);
}

// Splits a path into its leading "/" (or "") and its non-empty components.
std::vector<std::string> components(const std::string& path, std::string& root) {
    root = !path.empty() && path[0] == '/' ? "/" : "";
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < path.size()) {
        const size_t slash = path.find('/', i);
        const size_t stop = slash == std::string::npos ? path.size() : slash;
        if (stop > i) parts.push_back(path.substr(i, stop - i));
        i = stop + 1;
    }
    return parts;
}

// An absolute form of path without empty or "." components, for comparing
// names of files that do not exist. CurrentFolder::left_out leaves the current folder
// out of a relative path, for comparing two relative paths.
enum class CurrentFolder { prefixed, left_out };
std::string normalized(const std::string& path, CurrentFolder cwd = CurrentFolder::prefixed) {
    std::string root;
    std::vector<std::string> parts = components(path, root);
    std::string out;
    if (root.empty() && cwd == CurrentFolder::prefixed) {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer)) out = buffer;
    }
    for (const std::string& part : parts) {
        if (part == ".") continue;
        out += "/" + part;
    }
    return out.empty() ? "/" : out;
}

// find_file_nocase with the status of what it found. path_missing: the
// caller has just found that path itself does not exist.
FoundFile resolve_nocase(const std::string& path, bool path_missing) {
    FoundFile found;
    found.path = path;
    if (path.empty()) return found;
    if (!path_missing) {
        if (stat(path.c_str(), &found.status) == 0) {
            found.exists = true;
            return found;
        }
        found.stat_error = errno;
    }
    std::string resolved;
    const std::vector<std::string> parts = components(path, resolved);
    if (parts.empty()) {
        found.path = resolved;
        return found;
    }
    const std::string& name = parts.back();
    std::string parent = resolved;
    for (size_t i = 0; i + 1 < parts.size(); ++i) parent = join(parent, parts[i]);

    // The usual miss is a file beside others in a folder named exactly: its
    // folders on the way then all exist as written (the system reached the
    // folder through them), so only the last name is looked for.
    struct stat parent_status;
    const bool parent_folder = stat(parent.empty() ? "." : parent.c_str(), &parent_status) == 0;
    if (parent_folder && S_ISDIR(parent_status.st_mode)) {
        const std::string exact = join(parent, name);
        // A path written with doubled or trailing slashes was not yet asked for as joined.
        if (exact != path && stat(exact.c_str(), &found.status) == 0) {
            found.path = exact;
            found.exists = true;
            return found;
        }
        struct stat variant_status;
        const std::string variant = find_variant(parent, name, EntryKind::any, &parent_status, variant_status);
        if (variant.empty()) return found;
        found.path = join(parent, variant);
        found.exists = true;
        found.status = variant_status;
        return found;
    }

    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const EntryKind kind = last ? EntryKind::any : EntryKind::directory;
        const std::string exact = join(resolved, parts[i]);
        struct stat st;
        // What was just asked of the parent and of path is not asked again.
        const bool known_missing = (!last && exact == parent) || (last && exact == path);
        if (!known_missing && exists(exact, kind, st)) {
            resolved = exact;
            if (last) {
                found.status = st;
                found.exists = true;
            }
            continue;
        }
        // A component on the way must be a directory to lead anywhere.
        const std::string variant = find_variant(resolved, parts[i], kind, nullptr, st);
        if (variant.empty()) {
            found.path = path;
            found.exists = false;
            return found;
        }
        resolved = join(resolved, variant);
        if (last) {
            found.status = st;
            found.exists = true;
        }
    }
    found.path = resolved;
    return found;
}

bool same_name(const std::string& a, const std::string& b) {
    // Two relative names share the current folder: it need not be asked for.
    const bool both_relative = !a.empty() && a[0] != '/' && !b.empty() && b[0] != '/';
    const CurrentFolder cwd = both_relative ? CurrentFolder::left_out : CurrentFolder::prefixed;
    return equal_nocase(normalized(a, cwd), normalized(b, cwd));
}

// When found does not exist the names decide, and resolving other could
// only change the case of its components: it is not looked for.
bool same_file(const FoundFile& found, const std::string& other) {
    if (!found.exists) return same_name(found.path, other);
    const FoundFile b = resolve_nocase(other, false);
    if (b.exists) return found.status.st_dev == b.status.st_dev && found.status.st_ino == b.status.st_ino;
    return same_name(found.path, b.path);
}

}  // namespace

std::string find_file_nocase(const std::string& path) { return resolve_nocase(path, false).path; }

FoundFile locate_file_as_typed(const std::string& path) {
    FoundFile found;
    found.path = path;
    if (path.empty()) return found;
    if (stat(path.c_str(), &found.status) == 0) {
        found.exists = true;
        return found;
    }
    const int error = errno;
    const std::string upper = ascii_uppercase(path);
    if (upper != path && stat(upper.c_str(), &found.status) == 0) {
        found.path = upper;
        found.exists = true;
        return found;
    }
    found = resolve_nocase(path, true);
    if (!found.exists) found.stat_error = error;
    return found;
}

std::string find_file_as_typed(const std::string& path) { return locate_file_as_typed(path).path; }

std::string output_file_nocase(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return path;
    std::string dir;
    if (slash != std::string::npos) dir = find_file_nocase(slash == 0 ? "/" : path.substr(0, slash));
    const std::string exact = join(dir, name);
    struct stat st;
    if (lstat(exact.c_str(), &st) == 0) return exact;
    // A directory of that name is not replaced: the new file goes beside it.
    const std::string variant = find_variant(dir, name, EntryKind::not_directory);
    return join(dir, variant.empty() ? name : variant);
}

bool same_file_nocase(const std::string& a, const std::string& b) { return same_file(resolve_nocase(a, false), b); }

bool same_file_nocase(const FoundFile& found, const std::string& other) { return same_file(found, other); }

}  // namespace filecase
