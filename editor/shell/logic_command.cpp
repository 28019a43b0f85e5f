/*
 * Reads one scenario file and parses it once, then uses that parse twice: to load the map, for its
 * waypoints, and to read the logic that becomes the text.
 */
#include "editor/shell/logic_command.h"

#include <memory>

#include "core/input_file.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_text.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "filecase/file_case.h"

namespace vorlex::shell {

using namespace core;
using namespace vorlex::scenario;

// Every failure returns before out is touched, so an answer of 1 leaves it as it was.
int run_logic_command(const std::string& path, std::string& out, std::string& err) {
    auto fail = [&err](const std::string& file, const std::string& words) {
        err += "vorlex: " + file + ": " + words + "\n";
        return 1;
    };
    if (path.empty()) return fail("--logic", "name the scenario file: vorlex --logic SCENARIO");
    const std::string scenario = filecase::find_file_as_typed(path);
    const InputFile input = read_input_file(scenario, scenario_file_limit);
    // A missing file is reported under the name as typed, other read errors under the name the
    // search answered.
    if (input.error == InputError::not_found) return fail(path, "File not found");
    if (input.error != InputError::none) return fail(scenario, input_error_words(input, scenario_file_limit));

    const IniFile ini = IniFile::parse(input.bytes);
    // The waypoints say which the logic names are set; the map is large, so
    // it lives on the heap.
    auto map = std::make_unique<ScenarioMap>();
    // The loader needs a state to fill; only the map's waypoints are used afterwards.
    ScenarioState state;
    load_scenario(ini, *map, state);
    out += logic_text(read_logic(ini), map->waypoints());
    return 0;
}

}  // namespace vorlex::shell
