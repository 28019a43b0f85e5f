/*
 * Helps tests prepare files, run programs and look at what they left on disk. The byte versions of
 * the file helpers go through the text versions, which open in binary so that nothing is
 * converted. Failures come back as false, an empty result or -1 rather than as a test failure, so
 * callers must check them.
 */
#include "tests/support/test_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

void make_parents(const std::string& path) {
    // The search starts at 1 to pass over the slash of an absolute path. "a/b/c.txt" makes "a" and
    // then "a/b"; mkdir errors are ignored because a folder may already be there, and a real
    // failure shows when the file is opened.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0777);
}

void walk(const std::string& root, const std::string& relative, std::map<std::string, std::string>& out) {
    const std::string dir = relative.empty() ? root : root + "/" + relative;
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (const dirent* entry = readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string rel = relative.empty() ? name : relative + "/" + name;
        struct stat st;
        // lstat does not follow links, so a link to a parent folder cannot make the walk endless.
        if (lstat((root + "/" + rel).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            // The slash at the end gives folders their own entry, so an empty one shows in the
            // snapshot too.
            out[rel + "/"] = "";
            walk(root, rel, out);
        } else if (S_ISREG(st.st_mode)) {
            out[rel] = read_text(root + "/" + rel);
        } else {
            // Reading a FIFO would wait for a writer.
            out[rel] = "(not a regular file)";
        }
    }
    closedir(d);
}

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

}  // namespace

bool write_file(const std::string& path, const std::string& text) {
    make_parents(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    return write_file(path, std::string(bytes.begin(), bytes.end()));
}

bool file_exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    const std::string text = read_text(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    walk(dir, "", files);
    return files;
}

ProgramResult run_program(const std::string& program, const std::vector<std::string>& arguments, const std::string& dir,
                          size_t file_size_limit) {
    ProgramResult result;
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return result;
    std::vector<std::string> args_copy = arguments;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& a : args_copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        // Only standard error goes into the pipe; standard output stays that of the test.
        dup2(pipe_fds[1], 2);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        if (chdir(dir.c_str()) != 0) _exit(127);
        if (file_size_limit) {
            const rlimit limit{file_size_limit, file_size_limit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the parent's exit handlers and the buffers
        // copied by fork.
        _exit(127);
    }
    // While this end stays open, read_all would not see the end of the pipe.
    close(pipe_fds[1]);
    if (pid < 0) {
        close(pipe_fds[0]);
        return result;
    }
    // Read before waiting: a child that fills the pipe would block, and waitpid would not return.
    result.standard_error = read_all(pipe_fds[0]);
    close(pipe_fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

std::string crlf(const std::string& lines) {
    std::string out;
    for (const char c : lines) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string shell_quoted(const std::string& argument) {
    std::string q = "'";
    // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : argument) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

int run_command(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run_command(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> every_text_up_to(size_t max_length, const std::string& alphabet) {
    std::vector<std::string> texts = {""};
    // from and to mark the texts of the previous length, which each grow by one character: "ab"
    // with length 2 gives the empty text, a, b, aa, ab, ba, bb.
    for (size_t from = 0, length = 0; length < max_length; ++length) {
        const size_t to = texts.size();
        for (size_t i = from; i < to; ++i)
            for (const char c : alphabet) texts.push_back(texts[i] + c);
        from = to;
    }
    return texts;
}
