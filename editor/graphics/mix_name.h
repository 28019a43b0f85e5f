#pragma once
// The id an archive stores in place of an entry's name: the name in capitals,
// read as 32-bit little-endian words (the last one padded with zeros), each
// added to the sum so far rotated left by one. Archives keep only ids, so a
// name is found by its id and names are never recovered from an archive.
#include <cstdint>
#include <string_view>

namespace vorlex::graphics {

// The id of name, a bare file name such as "RULES.INI" (ASCII case folded;
// any other byte counts as it is). The empty name is 0.
uint32_t mix_name_id(std::string_view name);

}  // namespace vorlex::graphics
