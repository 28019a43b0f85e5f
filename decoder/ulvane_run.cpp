#include "decoder/ulvane_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "decoder/layer_data.h"
#include "decoder/layer_file.h"
#include "decoder/pack_reader.h"
#include "filecase/file_case.h"

namespace {

constexpr size_t guard_length = 5;
constexpr size_t extension_length = 4;

UlvaneRun failure(const std::string& file, const std::string& words)
{
    UlvaneRun run;
    run.exit_status = 1;
    run.message = file.empty() ? "ulvane: " + words : "ulvane: " + file + ": " + words;
    return run;
}

// Reads a whole file; answers 0 or the errno value.
int read_file(const std::string& path, std::string& text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return error;
}

struct Layer {
    PackKind kind;
    std::string output;  // the file it is written as
    LayerData data;
};

}  // namespace

std::string ulvane_argument(const std::string& command_tail)
{
    size_t start = 0;
    while (start < command_tail.size() && (command_tail[start] == ' ' || command_tail[start] == '\t'))
        ++start;
    std::string argument;
    for (size_t i = start; i < command_tail.size(); ++i) {
        char c = command_tail[i];
        if (c == '\r' || c == '\0')
            break;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        argument += c;
    }
    const size_t first = argument.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const size_t last = argument.find_last_not_of(' ');
    return argument.substr(first, last - first + 1);
}

UlvaneRun run_ulvane(const std::string& command_tail, const std::string& guard_word)
{
    const std::string argument = ulvane_argument(command_tail);
    // Without the guard word the command does nothing, and says nothing.
    if (argument.compare(0, guard_length, guard_word) != 0 || argument.size() < guard_length)
        return {};

    const std::string path = argument.substr(guard_length);
    if (path.size() < extension_length)
        return failure(path, "Illegal function call");
    // The last four characters go whatever they are, extension or not.
    const std::string base = path.substr(0, path.size() - extension_length);
    if (path[0] == ' ')
        return failure(path, "Bad file name");

    const std::string scenario = find_file_nocase(path);
    std::string text;
    if (const int error = read_file(scenario, text)) {
        if (error == ENOENT || error == ENOTDIR)
            return failure(path, "File not found");
        return failure(path, std::string("Cannot read the file (") + std::strerror(error) + ")");
    }

    Layer layers[] = {
        {PackKind::map, output_file_nocase(base + ".MAP"), {}},
        {PackKind::overlay, output_file_nocase(base + ".OVL"), {}},
    };
    for (const Layer& layer : layers)
        if (same_file_nocase(layer.output, scenario))
            return failure(layer.output, "Refused: this layer file would overwrite the scenario itself; nothing written");

    // Everything is read and expanded first, so a fault in either pack
    // leaves both layer files as they were.
    for (Layer& layer : layers) {
        const PackResult pack = read_pack(text, layer.kind);
        if (pack.error != DecodeError::none)
            return failure(path, std::string(pack_header(layer.kind)) + ": " + decode_error_words(pack.error));
        layer.data = expand_pack(pack.bytes, layer.kind);
        if (layer.data.error != DecodeError::none)
            return failure(layer.output, "chunk " + std::to_string(layer.data.chunk_number) + ": " +
                                             decode_error_words(layer.data.error));
    }
    for (const Layer& layer : layers)
        if (const int error = write_layer_file(layer.output, layer.data.bytes))
            return failure(layer.output, std::string("Cannot write the file (") + std::strerror(error) + ")");
    return {};
}
