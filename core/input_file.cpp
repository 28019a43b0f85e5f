#include "core/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {

namespace {

InputFile failed(InputError error, int system_error = 0) {
    InputFile file;
    file.error = error;
    file.system_error = system_error;
    return file;
}

std::string size_words(size_t limit) {
    if (limit >= mebibyte && limit % mebibyte == 0) return std::to_string(limit / mebibyte) + " MiB";
    if (limit >= 1024 && limit % 1024 == 0) return std::to_string(limit / 1024) + " KiB";
    return std::to_string(limit) + " bytes";
}

}  // namespace

InputFile read_input_file(const std::string& path, size_t limit, Oversize oversize) {
    // O_NONBLOCK so that opening a FIFO with no writer returns at once; it
    // changes nothing for the regular files that are then read.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno == ENOENT || errno == ENOTDIR ? InputError::not_found : InputError::unreadable, errno);
    struct stat st;
    if (fstat(fd, &st) != 0) {
        const int error = errno;
        close(fd);
        return failed(InputError::unreadable, error);
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return failed(InputError::not_regular);
    }
    if (oversize == Oversize::refuse && static_cast<unsigned long long>(st.st_size) > limit) {
        close(fd);
        return failed(InputError::too_large);
    }

    InputFile file;
    file.status = st;
    const size_t expected = static_cast<size_t>(st.st_size) < limit ? static_cast<size_t>(st.st_size) : limit;
    // One byte more than the cap shows a file that grew past it meanwhile.
    const size_t wanted = oversize == Oversize::refuse ? limit + 1 : limit;
    file.bytes.resize(expected < wanted ? expected + 1 : wanted);
    size_t got = 0;
    for (;;) {
        if (got == file.bytes.size()) {
            if (got >= wanted) break;
            file.bytes.resize(got + (wanted - got < 65536 ? wanted - got : 65536));
        }
        const ssize_t n = read(fd, &file.bytes[got], file.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return failed(InputError::unreadable, error);
        }
        if (n == 0) break;
        const bool short_read = static_cast<size_t>(n) < file.bytes.size() - got;
        got += static_cast<size_t>(n);
        // A regular file reads short only at its end: ending at the size it
        // was opened with, it has not grown, and a second read to see its end
        // would only say so. Any other short read goes on until the end shows.
        if (short_read && got == static_cast<size_t>(st.st_size)) break;
    }
    close(fd);
    if (got > limit) {
        if (oversize == Oversize::refuse) return failed(InputError::too_large);
        got = limit;
    }
    file.bytes.resize(got);
    return file;
}

std::string input_error_words(const InputFile& file, size_t limit) {
    switch (file.error) {
        case InputError::none: return "";
        case InputError::not_found: return std::strerror(file.system_error ? file.system_error : ENOENT);
        case InputError::not_regular: return "not a regular file";
        case InputError::too_large: return "larger than " + size_words(limit);
        case InputError::unreadable: return std::strerror(file.system_error);
    }
    return "";
}

}  // namespace core
