// Any bytes as two scenarios (split at the first "\0\1"; without one, the
// input twice): comparing their meanings must neither crash nor hang, and
// the two differ whichever of them comes first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/scenario_map.h"

using namespace vorlex::scenario;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t split = all.find(std::string_view("\0\1", 2));
    const std::string_view first = all.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? all : all.substr(split + 2);

    // One model and two meanings for every read, emptied when the input is
    // done (see scenario_meaning_fuzz).
    static const auto map = std::make_unique<ScenarioMap>();
    static ScenarioMeaning a, b;
    struct ResetAtEnd {
        ~ResetAtEnd() {
            map->reset();
            a.groups.clear();
            b.groups.clear();
        }
    } reset_at_end;
    std::string error;
    if (!read_meaning(first, a, &error, *map)) return 0;
    if (second == first) {
        if (!diff_meanings(a, a).same()) std::abort();
        return 0;
    }
    if (!read_meaning(second, b, &error, *map)) return 0;
    if (diff_meanings(a, b).same() != diff_meanings(b, a).same()) std::abort();
    return 0;
}
