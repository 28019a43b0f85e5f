// Any bytes as a scenario document (and as the configuration, for the
// banner): parsing, loading and writing must neither crash nor hang, and
// saving must settle: once saved, loading and saving again gives the same
// text. (The first save may still change a cell trigger that carried trigger
// 0 from an earlier line: it is written as "None", which a trigger whose name
// is a prefix of "None" claims on reading.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"

namespace {

std::string load_and_save(const IniFile& doc, const IniFile& config, int house_index) {
    // A map is 3.6 MB: on the heap.
    auto map = std::make_unique<ScenarioMap>();
    ScenarioState state;
    load_scenario(doc, *map, state);
    return ScenarioWriter(doc, config, *map, state, house_index).text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile doc = IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Indices beyond the 20 houses must be harmless too.
    const int house_index = static_cast<int>(size % 23) - 1;
    const std::string first = load_and_save(doc, doc, house_index);
    const std::string second = load_and_save(IniFile::parse(first), doc, house_index);
    const std::string third = load_and_save(IniFile::parse(second), doc, house_index);
    if (second != third) std::abort();
    return 0;
}
