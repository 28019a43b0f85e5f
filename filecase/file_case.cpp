#include "filecase/file_case.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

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

bool exists(const std::string& path, EntryKind kind) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    switch (kind) {
        case EntryKind::any: return true;
        case EntryKind::directory: return S_ISDIR(st.st_mode);
        case EntryKind::not_directory: return !S_ISDIR(st.st_mode);
    }
    return false;
}

// The entry of dir ("" for the current directory) whose name equals name
// without regard to case and is of the kind; among several, the one that
// sorts first. "" when there is none.
int64_t nanoseconds(const timespec& t) { return int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// The names in a folder. One lookup of a program asks the same folder
// several times (the scenario, then each layer file's name), so the last
// listing is kept while the folder is unchanged: same inode, same
// modification time (an entry added or removed changes it). File system
// clocks are coarse, so a listing taken within a moment of the folder's
// last change is never trusted again: a change in that same moment would
// not show in the time.
const std::vector<std::string>* folder_names(const std::string& dir) {
    constexpr int64_t settle_ns = 50'000'000;
    static std::string cached_dir;
    static struct stat cached {};
    static int64_t listed_at = 0;
    static std::vector<std::string> names;
    const std::string path = dir.empty() ? "." : dir;
    struct stat now;
    if (stat(path.c_str(), &now) != 0) return nullptr;
    if (path == cached_dir && now.st_dev == cached.st_dev && now.st_ino == cached.st_ino &&
        nanoseconds(now.st_mtim) == nanoseconds(cached.st_mtim) && listed_at - nanoseconds(now.st_mtim) > settle_ns)
        return &names;
    timespec clock_now{};
    clock_gettime(CLOCK_REALTIME, &clock_now);
    DIR* d = opendir(path.c_str());
    if (!d) return nullptr;
    names.clear();
    while (const dirent* entry = readdir(d)) names.emplace_back(entry->d_name);
    closedir(d);
    cached_dir = path;
    cached = now;
    listed_at = nanoseconds(clock_now);
    return &names;
}

std::string find_variant(const std::string& dir, const std::string& name, EntryKind kind) {
    const std::vector<std::string>* names = folder_names(dir);
    if (!names) return "";
    std::string best;
    for (const std::string& candidate : *names) {
        if (!equal_nocase(candidate, name)) continue;
        if (!best.empty() && candidate >= best) continue;
        if (exists(join(dir, candidate), kind)) best = candidate;
    }
    return best;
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
// names of files that do not exist.
std::string normalized(const std::string& path) {
    std::string root;
    std::vector<std::string> parts = components(path, root);
    std::string out;
    if (root.empty()) {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer)) out = buffer;
    }
    for (const std::string& part : parts) {
        if (part == ".") continue;
        out += "/" + part;
    }
    return out.empty() ? "/" : out;
}

}  // namespace

std::string find_file_nocase(const std::string& path) {
    if (path.empty() || exists(path, EntryKind::any)) return path;
    std::string resolved;
    const std::vector<std::string> parts = components(path, resolved);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::string exact = join(resolved, parts[i]);
        if (exists(exact, last ? EntryKind::any : EntryKind::directory)) {
            resolved = exact;
            continue;
        }
        // A component on the way must be a directory to lead anywhere.
        const std::string variant = find_variant(resolved, parts[i], last ? EntryKind::any : EntryKind::directory);
        if (variant.empty()) return path;
        resolved = join(resolved, variant);
    }
    return resolved;
}

std::string find_file_as_typed(const std::string& path) {
    if (path.empty() || exists(path, EntryKind::any)) return path;
    const std::string upper = ascii_uppercase(path);
    if (exists(upper, EntryKind::any)) return upper;
    return find_file_nocase(path);
}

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

bool same_file_nocase(const std::string& a, const std::string& b) {
    const std::string found_a = find_file_nocase(a);
    const std::string found_b = find_file_nocase(b);
    struct stat sa;
    struct stat sb;
    const bool has_a = stat(found_a.c_str(), &sa) == 0;
    const bool has_b = stat(found_b.c_str(), &sb) == 0;
    if (has_a && has_b) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return equal_nocase(normalized(found_a), normalized(found_b));
}

}  // namespace filecase
