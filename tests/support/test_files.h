#pragma once
// Temporary folders, whole-file reads and writes, folder snapshots and
// running a program in a folder: the file helpers of every test; and every
// short text over an alphabet, for checking readers on every short line.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// Writes the text as the file, creating folders on the way; false on failure.
bool write_file(const std::string& path, const std::string& text);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

// The bytes of the file; empty when it cannot be read.
std::vector<uint8_t> read_bytes(const std::string& path);
std::string read_text(const std::string& path);
bool file_exists(const std::string& path);

// Lines written with "\n", as a save writes them: with "\r\n".
std::string crlf(const std::string& lines);

// Every text of up to max_length bytes drawn from alphabet, shortest first:
// for checking a reader against its rule on every short line.
std::vector<std::string> every_text_up_to(size_t max_length, const std::string& alphabet);

// The argument in single quotes for the shell, its own quotes escaped.
std::string shell_quoted(const std::string& argument);

// Runs a command through the shell; answers its exit status, -1 when it did
// not end normally.
int run_command(const std::string& command);
// The same, keeping what the command printed on standard output in out.
int run_command(const std::string& command, std::string& out);

// Every file below dir, by path relative to it, with its contents: for
// showing that a run changed nothing.
std::map<std::string, std::string> snapshot(const std::string& dir);

// What a program run left behind.
struct ProgramResult {
    int exit_status = -1;  // -1 when it did not end normally
    std::string standard_error;
};

// Runs program with the arguments in the folder dir, capturing its
// standard error; with a file_size_limit, under that RLIMIT_FSIZE.
ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments, const std::string& dir,
                          size_t file_size_limit = 0);
