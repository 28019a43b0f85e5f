#include "filecase/file_case.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "core/ascii.h"

namespace filecase {

using namespace core;

namespace {

enum class EntryKind { any, directory, not_directory };

// Only A to Z fold: other bytes (UTF-8 among them) compare exactly.
bool equal_nocase(const std::string& a, const std::string& b) { return ascii_iequal(a, b); }

// The order of names with A to Z folded, in which the case variants of a
// name lie side by side.
bool less_nocase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(ascii_lower(x)) < static_cast<unsigned char>(ascii_lower(y));
    });
}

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

// The names in a folder, sorted without regard to case so that a name's
// variants are found without reading them all. One lookup of a program asks
// the same folder several times (the scenario, then each layer file's name),
// and a run over many scenarios goes from folder to folder and back, so the
// listings of the last few folders are kept while each folder is unchanged:
// same inode, same modification and change times (an entry added or removed
// changes both; the change time cannot be set back, as the modification
// time can). File system clocks are coarse, so a listing taken within a
// moment of the folder's last change is never trusted again: a change in
// that same moment would not show in the times.
struct Listing {
    std::string dir;
    struct stat status {};
    int64_t listed_at = 0;
    uint64_t used = 0;  // when it last served, to choose the one to replace
    std::vector<std::string> names;
};

Listing listings[8];
uint64_t listing_uses = 0;

// The names of dir kept from an earlier listing, not checked against the
// folder: a guess of what it holds, never an answer. nullptr when none is kept.
const std::vector<std::string>* kept_names(const std::string& dir) {
    const std::string path = dir.empty() ? "." : dir;
    for (const Listing& l : listings)
        if (l.used != 0 && l.dir == path) return &l.names;
    return nullptr;
}

// The names of dir as they are now. known is the folder's status when the
// caller has just asked for it, so that it is not asked twice.
const std::vector<std::string>* folder_names(const std::string& dir, const struct stat* known) {
    constexpr int64_t settle_ns = 50'000'000;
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
        const int64_t changed = std::max(nanoseconds(now.st_mtim), nanoseconds(now.st_ctim));
        if (now.st_dev == l.status.st_dev && now.st_ino == l.status.st_ino &&
            nanoseconds(now.st_mtim) == nanoseconds(l.status.st_mtim) &&
            nanoseconds(now.st_ctim) == nanoseconds(l.status.st_ctim) && l.listed_at - changed > settle_ns) {
            l.used = ++listing_uses;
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
    std::sort(l.names.begin(), l.names.end(), less_nocase);
    l.dir = path;
    l.status = now;
    l.listed_at = nanoseconds(clock_now);
    l.used = ++listing_uses;
    return &l.names;
}

// The names equal to name without regard to case, from a sorted listing.
std::pair<std::vector<std::string>::const_iterator, std::vector<std::string>::const_iterator> variants_of(
    const std::vector<std::string>& names, const std::string& name) {
    return std::equal_range(names.begin(), names.end(), name, less_nocase);
}

bool holds_variant(const std::vector<std::string>& names, const std::string& name) {
    const auto [first, last] = variants_of(names, name);
    return first != last;
}

bool holds_exactly(const std::vector<std::string>& names, const std::string& name) {
    const auto [first, last] = variants_of(names, name);
    return std::find(first, last, name) != last;
}

// The entry of dir ("" for the current directory), listed in names, whose
// name equals name without regard to case and is of the kind; among several,
// the one that sorts first, with its status in found. "" when there is none.
std::string best_variant(const std::string& dir, const std::vector<std::string>& names, const std::string& name,
                         EntryKind kind, struct stat& found) {
    std::string best;
    const auto [first, last] = variants_of(names, name);
    for (auto candidate = first; candidate != last; ++candidate) {
        if (!best.empty() && *candidate >= best) continue;
        struct stat st;
        if (exists(join(dir, *candidate), kind, st)) {
            best = *candidate;
            found = st;
        }
    }
    return best;
}

// best_variant among the names dir holds now.
std::string find_variant(const std::string& dir, const std::string& name, EntryKind kind,
                         const struct stat* dir_status, struct stat& found) {
    const std::vector<std::string>* names = folder_names(dir, dir_status);
    return names ? best_variant(dir, *names, name, kind, found) : "";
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

// What a caller has just learnt of the folder that path's last name is in.
struct ParentFolder {
    enum class Known { nothing, folder, no_folder } known = Known::nothing;
    struct stat status {};  // for a folder
};

// find_file_nocase with the status of what it found. path_missing: the
// caller has just found that path itself does not exist.
FoundFile resolve_nocase(const std::string& path, bool path_missing, const ParentFolder& asked = {}) {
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
    struct stat parent_status = asked.status;
    const bool parent_folder =
        asked.known == ParentFolder::Known::nothing
            ? stat(parent.empty() ? "." : parent.c_str(), &parent_status) == 0 && S_ISDIR(parent_status.st_mode)
            : asked.known == ParentFolder::Known::folder;
    if (parent_folder) {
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
    std::string dir;
    const std::vector<std::string> parts = components(path, dir);
    // Past these lengths the system answers another error than a missing name.
    const bool listable = !parts.empty() && path.size() < PATH_MAX && parts.back().size() <= NAME_MAX;
    static const std::string no_name;
    const std::string& name = listable ? parts.back() : no_name;
    if (listable)
        for (size_t i = 0; i + 1 < parts.size(); ++i) dir = join(dir, parts[i]);

    // A name that a kept listing of its folder holds as written is most
    // likely there still, and a folder not listed yet costs more to list than
    // the name to ask for: in both cases path is asked for first.
    const std::vector<std::string>* kept = listable ? kept_names(dir) : nullptr;
    bool asked = false;
    int error = 0;
    if (!kept || holds_exactly(*kept, name)) {
        if (stat(path.c_str(), &found.status) == 0) {
            found.exists = true;
            return found;
        }
        error = errno;
        asked = true;
    }
    // Asking for dir/. also proves that the folder may be searched, so that a
    // name its listing lacks is missing rather than out of reach.
    ParentFolder parent;
    const std::vector<std::string>* names = nullptr;
    if (listable) {
        if (stat(join(dir, ".").c_str(), &parent.status) == 0 && S_ISDIR(parent.status.st_mode)) {
            parent.known = ParentFolder::Known::folder;
            names = folder_names(dir, &parent.status);
        } else if (errno == ENOENT || errno == ENOTDIR) {
            parent.known = ParentFolder::Known::no_folder;
        }
    }
    const std::string upper = ascii_uppercase(path);
    if (names && !holds_variant(*names, name)) {
        // The folder holds no variant of the name: asking for path or for
        // its variants would find nothing. Upper-casing the folders too names
        // another folder, which must still be asked for.
        if (!asked) error = ENOENT;
        const size_t name_end = path.find_last_not_of('/');
        const size_t slash = path.rfind('/', name_end);
        const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
        if (upper.compare(0, name_start, path, 0, name_start) != 0 && stat(upper.c_str(), &found.status) == 0) {
            found.path = upper;
            found.exists = true;
            return found;
        }
        found.stat_error = error;
        return found;
    }

    // A case-insensitive file system finds a variant under the name as
    // written: it is asked for, even when the listing lacks it.
    if (!asked) {
        if (stat(path.c_str(), &found.status) == 0) {
            found.exists = true;
            return found;
        }
        error = errno;
    }
    if (upper != path && stat(upper.c_str(), &found.status) == 0) {
        found.path = upper;
        found.exists = true;
        return found;
    }
    if (!names) {
        found = resolve_nocase(path, true, parent);
        if (!found.exists) found.stat_error = error;
        return found;
    }
    // As resolve_nocase would, with the listing at hand.
    const std::string exact = join(dir, name);
    if (exact != path && stat(exact.c_str(), &found.status) == 0) {
        found.path = exact;
        found.exists = true;
        return found;
    }
    const std::string variant = best_variant(dir, *names, name, EntryKind::any, found.status);
    if (variant.empty()) {
        found.stat_error = error;
        return found;
    }
    found.path = join(dir, variant);
    found.exists = true;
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
