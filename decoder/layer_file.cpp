/*
 * Replaces a file through a uniquely named temporary; the first error is carried past the later
 * steps, so the descriptor is still closed and the temporary removed.
 */
#include "decoder/layer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

// A name beside path that no other writer uses: the process id and a counter.
std::string temporary_name(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For maps/a.bin, process 42 and counter 0 this gives maps/.a.bin.42.0.tmp; the shared
    // directory keeps the rename within one file system.
    return dir + "." + name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
}

int write_all(int fd, const uint8_t* data, size_t size)
{
    // write may take fewer bytes than asked, so the loop resumes after those taken.
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

int write_layer_file(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporary_name(path);
        // 0666 so the umask decides, as for any file the user creates.
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL reports a taken name as EEXIST, and the next attempt uses a new counter value.
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;
    int error = write_all(fd, bytes.data(), bytes.size());
    // Flushed before the rename, so that after a crash path does not name data that never reached
    // the disk.
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0)
        unlink(temporary.c_str());
    return error;
}
