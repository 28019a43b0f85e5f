// Any bytes as one scenario: reading its meaning and printing it must
// neither crash nor hang, and the scenario compared with itself has no
// difference.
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
    // One model and one meaning for every read (a map is 3.6 MB, a
    // meaning's layers 64 KB, which a read clears in place), emptied when
    // the input is done: what the input allocated is freed before it
    // returns, so that the fuzzer, which runs an input again when it leaves
    // more allocations than it found, has no cause to.
    static const auto map = std::make_unique<ScenarioMap>();
    static ScenarioMeaning meaning;
    struct ResetAtEnd {
        ~ResetAtEnd() {
            map->reset();
            meaning.groups.clear();
        }
    } reset_at_end;
    std::string error;
    if (!read_meaning(std::string_view(reinterpret_cast<const char*>(data), size), meaning, &error, *map)) return 0;
    if (!diff_meanings(meaning, meaning).same()) std::abort();
    (void)meaning_text(meaning);
    return 0;
}
