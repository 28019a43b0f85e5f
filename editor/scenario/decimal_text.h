#pragma once
// The game's integer conversion of text, used for every number in a scenario.
#include <cstdint>
#include <string_view>

namespace vorlex::scenario {

// Leading white space skipped, an optional "+" or "-", then decimal digits;
// the first other character ends the number and text without digits gives 0.
// Values beyond the 32-bit range saturate at its ends.
int32_t decimal_value(std::string_view text);

}  // namespace vorlex::scenario
