#pragma once
// Where the map finds the land character of a tile, so that the model needs
// no knowledge of the theater's tile files.
#include <cstdint>

namespace vorlex::scenario {

class LandCharSource {
public:
    virtual ~LandCharSource() = default;
    // The land character of tile number tile of template template_number;
    // 0 when none is known (template absent or not loaded, tile out of range).
    virtual uint8_t land_char(uint16_t template_number, uint8_t tile) const = 0;
};

}  // namespace vorlex::scenario
