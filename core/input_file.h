#pragma once
// Reading a whole input file with a size cap fitting its kind. Only regular
// files are read: a FIFO nobody writes would block, a device such as
// /dev/zero never ends, and a folder has no bytes.
#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace core {

// Why a file could not be read; none when it was.
enum class InputError {
    none,
    not_found,    // no such file (or a folder on the way is missing)
    not_regular,  // a FIFO, a device, a socket or a folder
    too_large,    // more bytes than the cap of its kind
    unreadable,   // open or read failed otherwise (system_error holds errno)
};

// What is done with bytes past the cap.
enum class Oversize { refuse, ignore };

struct InputFile {
    InputError error = InputError::none;
    int system_error = 0;   // errno of the failed step for unreadable
    std::string bytes;      // the file's bytes; empty on error
    struct stat status {};  // the file as it was opened, when it was
};

constexpr size_t mebibyte = 1024 * 1024;
// The cap on scenario files, which both programs read; the game's largest
// are well under a megabyte.
constexpr size_t scenario_file_limit = 256 * mebibyte;
// The cap on the editor's configuration, vorlex.ini, which holds a few hundred mapping lines.
constexpr size_t config_file_limit = 16 * mebibyte;

// Reads the regular file path: at most limit bytes. With Oversize::refuse a
// longer file is too_large and nothing is kept; with Oversize::ignore its
// first limit bytes are taken. Never blocks on a FIFO.
InputFile read_input_file(const std::string& path, size_t limit, Oversize oversize = Oversize::refuse);

// The words for a failed read, for a message: "not a regular file",
// "larger than 256 MiB", "No such file or directory", ...
std::string input_error_words(const InputFile& file, size_t limit);

}  // namespace core
