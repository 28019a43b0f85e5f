// Any bytes as scenario text whose [Digest] a save recomputes: recomputing
// must neither crash nor hang, must leave a text without a [Digest] as it is,
// and must give a text whose stored digest is the one the game computes for
// it, the same as for the text it came from, so that doing it again changes
// nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "editor/scenario/scenario_digest.h"

using namespace vorlex::scenario;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> before = expected_digest(text);
    const std::string result = with_recomputed_digest(text);
    if (!before) {
        if (result != text) std::abort();
        return 0;
    }
    const std::optional<std::string> after = expected_digest(result);
    if (after != before || stored_digest(result) != after) std::abort();
    if (with_recomputed_digest(result) != result) std::abort();
    return 0;
}
