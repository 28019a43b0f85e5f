#pragma once
// What the land characters of the tiles mean, from the optional [LandKinds]
// section of the configuration: key the land character in hexadecimal,
// value one of the kinds' names. Lenient like all INI text: a key that is
// no hexadecimal byte, or a value that names no kind, is skipped; the first
// entry for a character counts.
#include <array>
#include <cstdint>
#include <string_view>

#include "editor/ini/ini_file.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

enum class LandKind { unknown, clear, road, water, rock, wall, ore, beach, rough, river };

// The kind's name as the section writes it ("Clear", ...); "" for unknown.
const char* land_kind_name(LandKind kind);
// The kind a name stands for, letters in any case; unknown for none.
LandKind land_kind_named(std::string_view name);

class LandKinds {
public:
    // Every character unknown.
    LandKinds() { kinds_.fill(LandKind::unknown); }
    // The kinds that [LandKinds] of config_ini gives; a missing section gives none.
    static LandKinds from_config(const IniFile& config_ini);

    LandKind of(uint8_t land_char) const { return kinds_[land_char]; }
    void set(uint8_t land_char, LandKind kind) { kinds_[land_char] = kind; }

private:
    std::array<LandKind, 256> kinds_;
};

}  // namespace vorlex::scenario
