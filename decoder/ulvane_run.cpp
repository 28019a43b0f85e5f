#include "decoder/ulvane_run.h"

#include "core/ascii.h"
#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "core/version.h"
#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "filecase/file_case.h"

namespace decoder {

using namespace core;
using namespace filecase;

namespace {

constexpr size_t guard_length = 5;
constexpr size_t extension_length = 4;

UlvaneRun failure(const std::string& file, const std::string& words) {
    UlvaneRun run;
    run.exit_status = 1;
    run.message = file.empty() ? "ulvane: " + words : "ulvane: " + file + ": " + words;
    return run;
}

struct Layer {
    PackKind kind;
    std::string output;  // the file it is written as
    LayerData data;
};

enum class LetterCase { as_typed, capitals };

std::string argument_of(const std::string& command_tail, LetterCase letters) {
    size_t start = 0;
    while (start < command_tail.size() && (command_tail[start] == ' ' || command_tail[start] == '\t')) ++start;
    std::string argument;
    for (size_t i = start; i < command_tail.size(); ++i) {
        char c = command_tail[i];
        if (c == '\r' || c == '\0') break;
        if (letters == LetterCase::capitals) c = ascii_upper(c);
        argument += c;
    }
    const size_t first = argument.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = argument.find_last_not_of(' ');
    return argument.substr(first, last - first + 1);
}

// Where the layer files go: beside the scenario that was actually read, so
// that with Maps/ and maps/ side by side the one named is the one written.
// The base is the path in capitals without its last four characters; when
// its folder part survives that cut, it is replaced by the found folder.
std::string output_base(const std::string& typed_path, const std::string& base, const std::string& scenario) {
    const size_t slash = typed_path.rfind('/');
    if (slash == std::string::npos || slash >= base.size()) return base;
    const size_t found_slash = scenario.rfind('/');
    const std::string folder = found_slash == std::string::npos ? "" : scenario.substr(0, found_slash + 1);
    return folder + base.substr(slash + 1);
}

}  // namespace

std::string ulvane_information(const std::string& command_tail, const std::string& guard_word) {
    if (command_tail == "--version") return std::string("ulvane ") + program_version + "\n";
    if (command_tail != "--help") return "";
    return "usage: ulvane " + guard_word +
           "SCENARIO\n"
           "Decodes the [MapPack] and [OverlayPack] of SCENARIO into NAME.MAP and NAME.OVL beside it,\n"
           "NAME being the scenario's name in capitals without its last four characters.\n"
           "The guard word " +
           guard_word +
           " goes right before the name, with nothing in between; without it\n"
           "ulvane does nothing. Prints nothing on success; errors go to standard error, status 1.\n";
}

std::string ulvane_argument(const std::string& command_tail) { return argument_of(command_tail, LetterCase::capitals); }

UlvaneRun run_ulvane(const std::string& command_tail, const std::string& guard_word) {
    const std::string argument = ulvane_argument(command_tail);
    // Without the guard word the command does nothing, and says nothing.
    if (argument.compare(0, guard_length, guard_word) != 0 || argument.size() < guard_length) return {};

    const std::string path = argument.substr(guard_length);
    if (path.size() < extension_length) return failure(path, "Illegal function call");
    // The last four characters go whatever they are, extension or not.
    const std::string base = path.substr(0, path.size() - extension_length);
    if (path[0] == ' ') return failure(path, "Bad file name");

    // The name as typed first, then in capitals, then in any case: with
    // Scen.ini and scen.ini side by side each is decoded when named exactly.
    const std::string typed_path = argument_of(command_tail, LetterCase::as_typed).substr(guard_length);
    const std::string scenario = find_file_as_typed(typed_path);
    const InputFile input = read_input_file(scenario, scenario_file_limit);
    if (input.error == InputError::not_found) return failure(path, "File not found");
    if (input.error != InputError::none)
        return failure(path, "Cannot read the file (" + input_error_words(input, scenario_file_limit) + ")");
    const std::string& text = input.bytes;

    const std::string out_base = output_base(typed_path, base, scenario);
    Layer layers[] = {
        {PackKind::map, output_file_nocase(out_base + ".MAP"), {}},
        {PackKind::overlay, output_file_nocase(out_base + ".OVL"), {}},
    };
    for (const Layer& layer : layers)
        if (same_file_nocase(layer.output, scenario))
            return failure(layer.output,
                           "Refused: this layer file would overwrite the scenario itself; nothing written");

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
    // Both files change together or not at all.
    std::vector<FileContent> files;
    for (const Layer& layer : layers)
        files.push_back(FileContent{
            layer.output,
            std::string_view(reinterpret_cast<const char*>(layer.data.bytes.data()), layer.data.bytes.size())});
    const WriteResult written = write_files_atomically(files);
    if (!written.ok) return failure(written.file, "Cannot write the file (" + written.words + ")");
    return {};
}

}  // namespace decoder
