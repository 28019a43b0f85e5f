// Any bytes as a scenario (and as the configuration, for [LandKinds]): the
// checks of vorlex --check read every kept entry, both packs and every
// cell, and must neither crash nor hang, whatever the entries hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "editor/shell/scenario_check.h"
#include "editor/scenario/scenario_loader.h"

using namespace vorlex::shell;
using namespace vorlex::scenario;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once: a scenario holds a 3.6 MB map, reset for each input, which
    // clears only the cells the last input wrote.
    static const auto s = std::make_unique<OfflineScenario>();
    s->map.reset();
    s->scenario = ScenarioState{};
    s->path = "fuzz.ini";
    s->map_file = "FUZZ.MAP";
    s->overlay_file = "FUZZ.OVL";
    s->text.assign(reinterpret_cast<const char*>(data), size);
    s->scenario_ini = IniFile::parse(s->text);
    s->config_ini = s->scenario_ini;
    load_scenario(s->scenario_ini, s->map, s->scenario);
    const LandKinds kinds = LandKinds::from_config(s->config_ini);
    for (const CheckProblem& p : check_scenario(*s, kinds)) {
        const std::string line = problem_line(s->path, p);
        if (line.empty()) std::abort();
    }
    return 0;
}
