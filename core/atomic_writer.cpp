#include "core/atomic_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>

namespace core {

const char temporary_prefix[] = ".vorlex-save-";
const char keep_prefix[] = ".vorlex-keep-";

namespace {

// Longer chains than this are taken as a loop, as the kernel does.
constexpr int link_hops = 40;

std::string directory_of(const std::string& path) {
    const size_t sep = path.find_last_of('/');
    if (sep == std::string::npos) return ".";
    if (sep == 0) return "/";
    return path.substr(0, sep);
}

std::string system_words(int error) { return std::strerror(error); }

// A name in dir that no other process picks: our process id (which also
// tells a later writer whether we are still running) and a counter mixed
// with the clock.
std::string temporary_name(const std::string& dir, const char* prefix) {
    static unsigned counter = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char tail[64];
    std::snprintf(tail, sizeof tail, "%ld-%08x", static_cast<long>(getpid()),
                  static_cast<unsigned>(now) * 2654435761u + counter++);
    return dir + "/" + prefix + tail;
}

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool read_all(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

// Removes the temporaries of ours in dir whose writer has gone: a process
// killed between writing and renaming leaves one behind. Only files of our
// own user, with a process id that no longer runs, are touched.
void remove_stale_temporaries(const std::string& dir) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    const size_t prefix_length = sizeof temporary_prefix - 1;
    while (const dirent* entry = readdir(d)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, temporary_prefix, prefix_length) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name + prefix_length, &end, 10);
        if (end == name + prefix_length || *end != '-' || pid <= 0 || pid == getpid()) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = dir + "/" + name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) unlink(path.c_str());
    }
    closedir(d);
}

void sync_directory(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

mode_t new_file_mode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// One file on its way: prepared (written and synced, not yet visible), then
// committed (renamed or written in place), and undone on a later failure.
struct Pending {
    std::string path;  // as the caller named it
    std::string target;
    std::string dir;
    std::string_view bytes;
    Links links = Links::follow;
    bool existed = false;
    bool link_replaced = false;  // the path was a link, replaced by the file
    struct stat old {};
    bool in_place = false;  // other hard links: the file itself is rewritten
    int fd = -1;
    bool unnamed = false;  // an O_TMPFILE not linked yet
    std::string temp;      // the named temporary, "" when none
    bool swapped = false;  // temp and target exchanged: temp holds the old file
    bool renamed = false;  // temp renamed to a target that did not exist, or without undo
    std::string old_text;  // in place: the old bytes, to put back on failure
    std::string backup;    // in place: their synced copy beside the file
    bool rewritten = false;
};

const WriteResult success{true, "", "", ""};

WriteResult failure(const Pending& p, const std::string& what, const std::string& words) {
    return WriteResult{false, what + ": " + words, p.path, words};
}

WriteResult failure(const Pending& p, const std::string& what, int error) {
    return failure(p, what, system_words(error));
}

void close_fd(Pending& p) {
    if (p.fd >= 0) close(p.fd);
    p.fd = -1;
}

// Makes the unnamed temporary a named one, as the rename needs a name.
bool give_name(Pending& p) {
    if (!p.unnamed) return true;
    char proc_path[64];
    std::snprintf(proc_path, sizeof proc_path, "/proc/self/fd/%d", p.fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporary_name(p.dir, temporary_prefix);
        int rc = linkat(AT_FDCWD, proc_path, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        if (rc != 0 && errno == ENOENT) rc = linkat(p.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (rc == 0) {
            p.temp = name;
            p.unnamed = false;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Opens a new temporary in the target's folder: unnamed where the file
// system can, so that a kill leaves nothing behind.
bool open_temporary(Pending& p) {
    p.fd = open(p.dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (p.fd >= 0) {
        p.unnamed = true;
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = temporary_name(p.dir, temporary_prefix);
        p.fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (p.fd >= 0) {
            p.temp = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

WriteResult prepare_in_place(Pending& p) {
    p.fd = open(p.target.c_str(), O_RDWR | O_CLOEXEC);
    if (p.fd < 0) return failure(p, "cannot open " + p.target, errno);
    if (!read_all(p.fd, p.old_text)) return failure(p, "cannot read " + p.target, errno);
    const std::string backup = temporary_name(p.dir, keep_prefix);
    const int fd = open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure(p, "cannot keep the old text of " + p.target, errno);
    p.backup = backup;
    const bool ok = write_all(fd, p.old_text) && fsync(fd) == 0;
    const int error = errno;
    if (close(fd) != 0 || !ok) return failure(p, "cannot keep the old text of " + p.target, ok ? errno : error);
    return success;
}

WriteResult prepare(Pending& p) {
    p.dir = directory_of(p.target);
    if (lstat(p.target.c_str(), &p.old) == 0) {
        // A link that is to be replaced goes like a file, but the new file
        // takes nothing from it.
        if (S_ISLNK(p.old.st_mode) && p.links == Links::replace)
            p.link_replaced = true;
        else if (!S_ISREG(p.old.st_mode))
            return failure(p, "cannot replace " + p.target,
                           S_ISDIR(p.old.st_mode) ? system_words(EISDIR) : std::string("not a regular file"));
        p.existed = true;
    } else if (errno != ENOENT) {
        return failure(p, "cannot reach " + p.target, errno);
    }
    const bool keeps_old = p.existed && !p.link_replaced;
    if (keeps_old && p.old.st_nlink > 1) {
        p.in_place = true;
        return prepare_in_place(p);
    }

    if (!open_temporary(p)) return failure(p, "cannot create a file in " + p.dir, errno);
    if (!write_all(p.fd, p.bytes)) return failure(p, "cannot write " + p.target, errno);
    if (keeps_old) {
        // Keeps a file saved by root owned by its user. Others may only give
        // away the group; failing that is no reason to refuse the save.
        if (fchown(p.fd, p.old.st_uid, p.old.st_gid) != 0) (void)!fchown(p.fd, static_cast<uid_t>(-1), p.old.st_gid);
    }
    // After the owner, which would clear set-id bits.
    if (fchmod(p.fd, keeps_old ? p.old.st_mode & 07777 : new_file_mode()) != 0)
        return failure(p, "cannot set the permissions of " + p.target, errno);
    if (fsync(p.fd) != 0) return failure(p, "cannot write " + p.target, errno);
    return success;
}

bool exchange(const std::string& a, const std::string& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

WriteResult commit_renamed(Pending& p) {
    if (!give_name(p)) return failure(p, "cannot name the new " + p.target, errno);
    const int fd = p.fd;
    p.fd = -1;
    if (close(fd) != 0) return failure(p, "cannot write " + p.target, errno);
    if (p.existed) {
        // An exchange leaves the old file under the temporary's name, so it
        // can be put back if a later file of the same write fails.
        if (exchange(p.temp, p.target)) {
            p.swapped = true;
            return success;
        }
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return failure(p, "cannot replace " + p.target, errno);
    } else {
        if (renameat2(AT_FDCWD, p.temp.c_str(), AT_FDCWD, p.target.c_str(), RENAME_NOREPLACE) == 0) {
            p.renamed = true;
            p.temp.clear();
            return success;
        }
        if (errno == EEXIST) return failure(p, "cannot create " + p.target, "it was created meanwhile");
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return failure(p, "cannot create " + p.target, errno);
    }
    // A file system without exchange: a plain rename, which cannot be undone.
    if (rename(p.temp.c_str(), p.target.c_str()) != 0) return failure(p, "cannot replace " + p.target, errno);
    p.temp.clear();
    p.renamed = !p.existed;
    return success;
}

bool rewrite(int fd, std::string_view bytes) {
    return lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes) &&
           ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
}

WriteResult commit_in_place(Pending& p) {
    p.rewritten = true;
    if (!rewrite(p.fd, p.bytes)) return failure(p, "cannot write " + p.target, errno);
    return success;
}

// Puts back what a committed file changed, and removes what is left over.
void undo(Pending& p) {
    if (p.swapped) {
        if (exchange(p.temp, p.target)) p.swapped = false;
    } else if (p.renamed) {
        if (p.temp.empty()) p.temp = temporary_name(p.dir, temporary_prefix);
        if (rename(p.target.c_str(), p.temp.c_str()) != 0) p.temp.clear();
        p.renamed = false;
    }
    if (p.in_place && p.rewritten && !rewrite(p.fd, p.old_text))
        p.backup.clear();  // the kept copy is now the only old text: leave it
}

void clean_up(Pending& p) {
    close_fd(p);
    if (!p.temp.empty()) unlink(p.temp.c_str());
    if (!p.backup.empty()) unlink(p.backup.c_str());
}

}  // namespace

std::string link_target(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < link_hops; ++hop) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(current.c_str(), &target[0], target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return current;
        target.resize(static_cast<size_t>(n));
        current = target[0] == '/' ? target : directory_of(current) + "/" + target;
    }
    return current;
}

WriteResult write_files_atomically(const std::vector<FileContent>& files) {
    std::vector<Pending> pending(files.size());
    std::set<std::string> folders;
    for (size_t i = 0; i < files.size(); ++i) {
        pending[i].path = files[i].path;
        pending[i].links = files[i].links;
        pending[i].target = files[i].links == Links::follow ? link_target(files[i].path) : files[i].path;
        pending[i].bytes = files[i].bytes;
        const std::string dir = directory_of(pending[i].target);
        if (folders.insert(dir).second) remove_stale_temporaries(dir);
    }

    WriteResult result = success;
    for (Pending& p : pending) {
        result = prepare(p);
        if (!result.ok) break;
    }
    // The renames first, the in-place writes last: both can be undone, but a
    // rename is far less likely to fail halfway.
    if (result.ok) {
        for (Pending& p : pending) {
            if (p.in_place) continue;
            result = commit_renamed(p);
            if (!result.ok) break;
        }
    }
    if (result.ok) {
        for (Pending& p : pending) {
            if (!p.in_place) continue;
            result = commit_in_place(p);
            if (!result.ok) break;
        }
    }
    if (!result.ok) {
        for (size_t i = pending.size(); i-- > 0;) undo(pending[i]);
    }
    for (Pending& p : pending) clean_up(p);
    if (result.ok)
        for (const std::string& dir : folders) sync_directory(dir);
    return result;
}

WriteResult write_file_atomically(const std::string& path, std::string_view bytes) {
    return write_files_atomically({FileContent{path, bytes}});
}

}  // namespace core
