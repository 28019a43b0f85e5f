// Reading input files: regular files only, under the cap of their kind.
#include "core/input_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "tests/support/temp_dir.h"

using namespace core;

namespace {

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the path is handed to the reader.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(InputFile, ReadsRegularFilesUnderTheCapAndRefusesTheRestAtOnce) {
    TempDir dir;
    struct Case {
        const char* what;
        // A function, so that each file is made only when its case runs and a failure while making
        // it is reported under that case's name.
        std::function<std::string()> make;  // answers the path to read
        size_t limit;
        Oversize oversize;
        InputError error;
        std::string bytes;
        std::string words;
    };
    // The small caps fix the edge: 5 bytes pass a limit of 5, while a sixth is either refused with
    // no bytes handed over or, with Oversize::ignore, dropped after the first five. The device
    // also uses Oversize::ignore, so its refusal must come from its type and not from its size.
    const Case cases[] = {
        {"a small file",
         [&] {
             put(dir.file("a"), "abc");
             return dir.file("a");
         },
         16, Oversize::refuse, InputError::none, "abc", ""},
        {"exactly the cap",
         [&] {
             put(dir.file("b"), "12345");
             return dir.file("b");
         },
         5, Oversize::refuse, InputError::none, "12345", ""},
        {"one byte past the cap",
         [&] {
             put(dir.file("c"), "123456");
             return dir.file("c");
         },
         5, Oversize::refuse, InputError::too_large, "", "larger than 5 bytes"},
        {"past the cap, the rest ignored",
         [&] {
             put(dir.file("d"), "123456");
             return dir.file("d");
         },
         5, Oversize::ignore, InputError::none, "12345", ""},
        {"a sparse file of 256 MiB and one byte, refused from its size",
         [&] {
             const std::string p = dir.file("big");
             const int fd = open(p.c_str(), O_CREAT | O_WRONLY, 0600);
             // Sets the length without writing data, so the file takes next to no disk space. The
             // length is 268435457 bytes, one past 256 MiB.
             EXPECT_EQ(ftruncate(fd, 256 * static_cast<off_t>(mebibyte) + 1), 0);
             close(fd);
             return p;
         },
         scenario_file_limit, Oversize::refuse, InputError::too_large, "", "larger than 256 MiB"},
        {"a missing file", [&] { return dir.file("none"); }, 16, Oversize::refuse, InputError::not_found, "",
         "No such file or directory"},
        {"a folder", [&] { return dir.path(); }, 16, Oversize::refuse, InputError::not_regular, "",
         "not a regular file"},
        // Nobody writes to it: a blocking open would wait forever.
        {"a FIFO",
         [&] {
             mkfifo(dir.file("fifo").c_str(), 0600);
             return dir.file("fifo");
         },
         16, Oversize::refuse, InputError::not_regular, "", "not a regular file"},
        // Never ends: reading it would fill memory.
        {"a device", [] { return std::string("/dev/zero"); }, scenario_file_limit, Oversize::ignore,
         InputError::not_regular, "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make();
        const InputFile file = read_input_file(path, c.limit, c.oversize);
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.bytes, c.bytes);
        // The limit goes in again because the words name it: 5 gives "larger than 5 bytes". A file
        // read without error must give empty words.
        EXPECT_EQ(input_error_words(file, c.limit), c.words);
    }
}

}  // namespace
