#pragma once
// The game's integer conversion of text, used for every number in a scenario.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace vorlex::scenario {

// Leading white space skipped, an optional "+" or "-", then decimal digits;
// the first other character ends the number and text without digits gives 0.
// Values beyond the 32-bit range saturate at its ends.
// Inline: every field of every object and trigger line is read with it.
inline int32_t decimal_value(std::string_view text) {
    size_t i = 0;
    // The white space of the C locale.
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const int64_t limit =
        negative ? -int64_t{std::numeric_limits<int32_t>::min()} : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) value = limit;  // saturate; stays small enough to never overflow
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// The number in decimal at the end of out, as the game writes numbers:
// without a temporary string, since a save or a report writes thousands.
inline void append_decimal(std::string& out, long long value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace vorlex::scenario
