#include "editor/shell/new_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "core/ascii.h"
#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/graphics/theater_choice.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/cell_index.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/shell/data_folder.h"
#include "filecase/file_case.h"

namespace vorlex::shell {

using namespace core;
using namespace vorlex::graphics;
using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

constexpr const char* default_theater = "TEMPERATE";
// The longest side of a playable area that keeps off the grid's outermost
// rows and columns (X, Y >= 1, and as much room after it).
constexpr int largest_side = map_columns - 2;
// The game reads the first 127 bytes of a line, and "Name=" takes five.
constexpr size_t longest_name = 127 - 5;
// The house the writer names in [Base] Player: the houses list's first entry,
// as the editor writes it for a scenario without one.
constexpr int base_house_index = 0;

struct NewScenario {
    std::string file;
    std::string theater = default_theater;
    int width = largest_side;
    int height = largest_side;
    std::optional<std::string> name;
};

std::string failure_line(const std::string& subject, const std::string& words) {
    return "vorlex: " + subject + ": " + words + "\n";
}

// One side of --size: a plain decimal number from 1 to largest_side.
std::optional<int> side_value(std::string_view text) {
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > largest_side) return std::nullopt;
    return value;
}

// "W" (square) or "WxH".
bool parse_size(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    const std::optional<int> w = side_value(std::string_view(text).substr(0, x));
    const std::optional<int> h = x == std::string::npos ? w : side_value(std::string_view(text).substr(x + 1));
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The name as the game will read it back ([Basic] Name): blanks around it
// are trimmed (the game trims them too); answers the reason it cannot be one.
std::string name_problem(std::string& name) {
    while (!name.empty() && is_blank(name.back())) name.pop_back();
    name.erase(0, std::min(name.size(), name.find_first_not_of(" \t")));
    if (name.empty()) return "the name is empty";
    // A ";" starts a comment, and a line break would end the entry.
    for (unsigned char c : name)
        if (c == ';' || c < 0x20 || c == 0x7F) return "the name cannot hold \";\" or control characters";
    if (name.size() > longest_name)
        return "the name is longer than " + std::to_string(longest_name) + " bytes, which the game cannot read";
    return "";
}

// The theater as [Map] gets it: in capitals. Letters, digits and "_" only,
// since the name also makes a section header of vorlex.ini.
bool theater_text(std::string& theater) {
    if (theater.empty()) return false;
    for (char c : theater) {
        const char u = ascii_upper(c);
        if (!(u >= 'A' && u <= 'Z') && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    theater = ascii_uppercase(theater);
    return true;
}

// The theaters vorlex.ini draws, in the order of [UnknownTiles].
std::string known_theaters(const IniFile& config) {
    std::string list;
    if (const ini::ViewList* keys = config.keys("UnknownTiles")) {
        for (const std::string_view key_view : *keys) {
            const std::string key(key_view);
            const TheaterChoice choice = choose_theater(config, &key);
            if (!choice.known || list.find(choice.name) != std::string::npos) continue;
            list += (list.empty() ? "" : ", ") + choice.name;
        }
    }
    return list.empty() ? "none" : list;
}

// The file's base name without its extension, the default [Basic] Name.
std::string name_from_file(const std::string& file) {
    const std::string base = file.substr(file.find_last_of('/') + 1);
    const size_t dot = base.find_last_of('.');
    return dot == 0 || dot == std::string::npos ? base : base.substr(0, dot);
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;  // a dangling link is in the way too
}

// Parses the arguments after --new; false with the message in err.
bool parse_arguments(const ShellArguments& arguments, NewScenario& out, std::string& err) {
    const std::string usage = mode_usage_line(*find_shell_mode("--new"));
    for (const ShellArgument& argument : arguments) {
        const std::string& a = argument.text;
        const std::string* value = argument.value ? &*argument.value : nullptr;
        if (a == "--size") {
            if (!value || !parse_size(*value, out.width, out.height)) {
                err += failure_line(a, "takes W or WxH, each a number from 1 to " + std::to_string(largest_side) +
                                           (value ? " (not \"" + *value + "\")" : std::string()));
                return false;
            }
        } else if (a == "--theater") {
            std::string theater = value ? *value : std::string();
            if (!theater_text(theater)) {
                err += failure_line(a, "takes the theater's name, in letters and digits (TEMPERATE, SNOW, ...)" +
                                           (value ? std::string(" (not \"") + *value + "\")" : std::string()));
                return false;
            }
            out.theater = theater;
        } else if (a == "--name") {
            if (!value) {
                err += failure_line(a, "takes the scenario's name");
                return false;
            }
            out.name = *value;
        } else if (out.file.empty()) {
            out.file = a;
        } else {
            err += failure_line(a, "one scenario only: " + usage);
            return false;
        }
    }
    if (out.file.empty()) {
        err += failure_line("--new", "name the scenario file: " + usage);
        return false;
    }
    return true;
}

// The bytes of a layer as a file holds them.
std::string as_text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

int run_new_command(const ShellArguments& arguments, std::string& err) {
    NewScenario n;
    if (!parse_arguments(arguments, n, err)) return 1;
    std::string name = n.name ? *n.name : name_from_file(n.file);
    if (const std::string problem = name_problem(name); !problem.empty()) {
        err += n.name ? failure_line("--name", problem)
                      : failure_line(n.file, "its file name cannot be the scenario's name (" + problem +
                                                 "): give one with --name");
        return 1;
    }

    // Without a data folder there is no banner and no list of theaters to
    // hold the name against; the scenario is written all the same.
    IniFile config;
    const DataFolder data = find_data_folder(DataEnvironment::of_process());
    if (data.found) {
        const std::string config_path = data.config_path();
        const InputFile input = read_input_file(config_path, config_file_limit);
        if (input.error != InputError::none) {
            err +=
                failure_line(config_path, "cannot read the file (" + input_error_words(input, config_file_limit) + ")");
            return 1;
        }
        config = IniFile::parse(input.bytes);
        if (!choose_theater(config, &n.theater).known) {
            err +=
                failure_line("--theater", n.theater + " is not in vorlex.ini, which knows " + known_theaters(config));
            return 1;
        }
    }

    // Nothing is replaced: not the scenario, not under another letter case
    // (which the programs would open instead), and not a layer file.
    const std::string scenario = filecase::output_file_nocase(n.file);
    if (exists(n.file) || exists(scenario)) {
        err += failure_line(
            n.file, scenario == n.file || exists(n.file) ? "already exists" : "already exists (as " + scenario + ")");
        return 1;
    }
    const std::string map_file = map_file_output(scenario), overlay_file = overlay_file_output(scenario);
    if (map_file.empty() || overlay_file.empty()) {
        err += failure_line(n.file, "a scenario cannot have the name of its layer file; name it .ini");
        return 1;
    }
    for (const std::string& layer : {map_file, overlay_file}) {
        if (exists(layer)) {
            err += failure_line(layer, "already exists: it would be the new scenario's layer file");
            return 1;
        }
    }

    // The playable area centred on the grid.
    const int x = std::max(1, (map_columns - n.width) / 2), y = std::max(1, (map_rows - n.height) / 2);
    const std::string document = "[Basic]\r\nName=" + name + "\r\n\r\n[Map]\r\nTheater=" + n.theater +
                                 "\r\nX=" + std::to_string(x) + "\r\nY=" + std::to_string(y) +
                                 "\r\nWidth=" + std::to_string(n.width) + "\r\nHeight=" + std::to_string(n.height) +
                                 "\r\n\r\n";
    const IniFile scenario_ini = IniFile::parse(document);

    // A fresh map is clear ground everywhere: template FFFF ("no template",
    // which the game draws as its clear ground in every theater and --check
    // never reports) and no overlay.
    ScenarioMap map;
    ScenarioState state;
    load_scenario(scenario_ini, map, state);
    ScenarioWriter writer(scenario_ini, config, map, state, base_house_index);
    const std::vector<uint8_t> layers[] = {map_file_bytes(map), overlay_file_bytes(map)};
    const decoder::PackKind kinds[] = {decoder::PackKind::map, decoder::PackKind::overlay};
    for (int k = 0; k < 2; ++k) {
        decoder::PackEncoding encoded = decoder::encode_pack(kinds[k], layers[k]);
        // Uniform layers always pack; the check keeps any fault from writing a pack the game misreads.
        if (encoded.failed_chunk != 0) {
            err += failure_line(n.file, decoder::unpackable_words(encoded));
            return 1;
        }
        writer.replace_pack(decoder::pack_section_name(kinds[k]), std::move(encoded.lines));
    }
    const std::string text = writer.text();

    const WriteResult written =
        write_files_atomically({{scenario, text}, {map_file, as_text(layers[0])}, {overlay_file, as_text(layers[1])}});
    if (!written.ok) {
        err += failure_line(written.file, "Cannot write the file (" + written.words + ")");
        return 1;
    }
    return 0;
}

}  // namespace vorlex::shell
