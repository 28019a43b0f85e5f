/*
 * Replaces a file by writing the new text to a temporary file beside it and renaming that over the
 * old one, so the target's name leads to the old bytes or the new ones, not to a half-written mix.
 * The mode is worked out before anything is created, and the data is flushed before the rename. A
 * failure up to the rename removes the temporary file, leaves the target as it was and returns a
 * reason built from errno.
 */
#include "editor/scenario/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SaveResult failure(const std::string& what, int error) {
    return SaveResult{false, what + ": " + std::strerror(error)};
}

// "a.ini" gives ".", "/a.ini" gives "/" and "/maps/a.ini" gives "/maps".
std::string directory_of(const std::string& path) {
    const size_t sep = path.find_last_of('/');
    if (sep == std::string::npos) return ".";
    if (sep == 0) return "/";
    return path.substr(0, sep);
}

// The file that path finally names, so that a link is kept and its target replaced.
std::string resolved_target(const std::string& path) {
    char buffer[PATH_MAX];
    // realpath fails for a file that does not exist yet; the path as given then serves, so a new
    // file can be created.
    if (::realpath(path.c_str(), buffer)) return buffer;
    return path;
}

bool write_all(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write of nothing sets no errno, so one is set here for the message and the loop cannot
        // spin.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SaveResult write_file_atomically(const std::string& path, const std::string& text) {
    const std::string target = resolved_target(path);
    const std::string directory = directory_of(target);

    mode_t mode = 0;
    struct stat st;
    const bool existed = ::stat(target.c_str(), &st) == 0;
    if (existed) {
        if (!S_ISREG(st.st_mode)) return SaveResult{false, "not a regular file: " + target};
        mode = st.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    // In the target's own directory, because rename cannot cross file systems. mkstemp writes the
    // chosen name over the X's.
    std::string temp = directory + "/.vorlex-save-XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0) return failure("cannot create a file in " + directory, errno);

    auto abandon = [&](const std::string& what) {
        // Saved first: close and unlink may overwrite errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return failure(what, error);
    };
    if (!write_all(fd, text)) return abandon("cannot write " + temp);
    // mkstemp creates the file for its owner alone, so the mode is set explicitly.
    if (::fchmod(fd, mode) != 0) return abandon("cannot set the permissions of " + temp);
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp);
    // Not through abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot close " + temp, error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failure("cannot replace " + target, error);
    }
    // Make the rename itself durable; the file is already in place if this fails.
    const int dir_fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return SaveResult{true, ""};
}
