/*
 * Runs the three scenario commands: comparing two files, printing one as text, and merging three.
 * Each command takes its file operands from the shell arguments, loads them through
 * read_scenario_text, and adds its results to out and its failures to err. Comparing and printing
 * go one step further through read_scenario_meaning, which parses the text into a ScenarioMeaning.
 * Merging works on the raw texts and writes a file only when there is neither an error nor a
 * conflict.
 */
#include "editor/shell/compare_commands.h"

#include <memory>

#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/meaning_merge.h"
#include "editor/shell/data_folder.h"
#include "filecase/file_case.h"

namespace vorlex::shell {

using namespace core;
using namespace vorlex::scenario;

namespace {

// The caller passes the status because the codes differ by mode: --diff and --merge keep 1 for
// differences or conflicts, so misuse there is 2, while --text answers 1.
int usage(const char* mode, const char* operands, std::string& err, int status) {
    err += std::string("vorlex: ") + mode + ": name " + operands + ": vorlex " + mode + " " + operands + "\n";
    return status;
}

// The banner of the data folder's vorlex.ini, when there is one: a merge is
// saved as the editor saves.
ini::IniFile config_of_data_folder() {
    // A missing folder or an unreadable file gives an empty IniFile, so the merge goes on without
    // the configuration instead of failing.
    const DataFolder data = find_data_folder(DataEnvironment::of_process());
    if (!data.found) return ini::IniFile{};
    const InputFile config = read_input_file(data.config_path(), config_file_limit);
    return config.error == InputError::none ? ini::IniFile::parse(config.bytes) : ini::IniFile{};
}

}  // namespace

bool read_scenario_text(const std::string& typed, std::string& text, std::string& err) {
    const std::string path = filecase::find_file_as_typed(typed);
    InputFile input = read_input_file(path, scenario_file_limit);
    // A file that was not found is reported by the name as typed; other failures name the path the
    // lookup arrived at.
    if (input.error == InputError::not_found) {
        err += "vorlex: " + typed + ": File not found\n";
        return false;
    }
    if (input.error != InputError::none) {
        err += "vorlex: " + path + ": " + input_error_words(input, scenario_file_limit) + "\n";
        return false;
    }
    text = std::move(input.bytes);
    return true;
}

bool read_scenario_meaning(const std::string& typed, ScenarioMeaning& meaning, ScenarioMap& map, std::string& err) {
    std::string text;
    if (!read_scenario_text(typed, text, err)) return false;
    std::string words;
    if (!read_meaning(text, meaning, &words, map)) {
        err += "vorlex: " + typed + ": " + words + "\n";
        return false;
    }
    return true;
}

int run_diff_command(const ShellArguments& arguments, std::string& out, std::string& err) {
    const std::vector<std::string> files = shell_operands(arguments);
    if (files.size() != 2) return usage("--diff", "OLD NEW", err, 2);
    ScenarioMeaning old_meaning, new_meaning;
    // The map is held on the heap and used for both files in turn; only the two meanings have to
    // outlive the reading.
    const auto map = std::make_unique<ScenarioMap>();
    if (!read_scenario_meaning(files[0], old_meaning, *map, err) ||
        !read_scenario_meaning(files[1], new_meaning, *map, err))
        return 2;
    const MeaningDiff diff = diff_meanings(old_meaning, new_meaning);
    for (const std::string& line : diff.lines) out += line + "\n";
    return diff.same() ? 0 : 1;
}

int run_text_command(const ShellArguments& arguments, std::string& out, std::string& err) {
    const std::vector<std::string> files = shell_operands(arguments);
    if (files.size() != 1) return usage("--text", "SCENARIO", err, 1);
    ScenarioMeaning meaning;
    const auto map = std::make_unique<ScenarioMap>();
    if (!read_scenario_meaning(files[0], meaning, *map, err)) return 1;
    out += meaning_text(meaning);
    return 0;
}

int run_merge_command(const ShellArguments& arguments, std::string& out, std::string& err) {
    const std::vector<std::string> files = shell_operands(arguments);
    if (files.size() != 3) return usage("--merge", "BASE OURS THEIRS", err, 2);
    std::string target = files[1];
    // Without -o the target stays files[1], the OURS file. When -o is given more than once, the
    // last one wins.
    for (const ShellArgument& a : arguments) {
        if (!a.option || std::string(a.option->name) != "-o") continue;
        if (!a.value || a.value->empty()) return usage("--merge", "the file after -o", err, 2);
        target = *a.value;
    }
    // All three texts are in memory before anything is written, so the target may be one of the
    // inputs.
    std::string texts[3];
    for (int i = 0; i < 3; ++i)
        if (!read_scenario_text(files[static_cast<size_t>(i)], texts[i], err)) return 2;
    const MergeResult merged = merge_scenarios(texts[0], texts[1], texts[2], config_of_data_folder());
    if (!merged.error.empty()) {
        err += "vorlex: --merge: " + merged.error + "\n";
        return 2;
    }
    // Conflicts end the run before the write, so neither OURS nor the file after -o is touched.
    if (!merged.clean()) {
        for (const std::string& line : merged.conflicts) out += line + "\n";
        err += "vorlex: --merge: " + std::to_string(merged.conflicts.size()) + " conflicting lines; " + files[1] +
               " is left as it was\n";
        return 1;
    }
    const WriteResult written = write_file_atomically(target, merged.text);
    if (!written.ok) {
        err += "vorlex: " + written.reason + "\n";
        return 2;
    }
    return 0;
}

}  // namespace vorlex::shell
