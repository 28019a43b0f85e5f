#pragma once
// The theater's tiles as the model's source of land characters: the model
// knows them only through its own small interface.
#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/land_char_source.h"

namespace vorlex::edit {

using namespace vorlex::graphics;
using namespace vorlex::scenario;

// Without tiles (a theater that has none) no land character is known.
class TilesLandChars : public LandCharSource {
public:
    explicit TilesLandChars(const TheaterTiles* tiles) : tiles_(tiles) {}
    uint8_t land_char(uint16_t template_number, uint8_t tile) const override {
        return tiles_ ? tiles_->land_char(template_number, tile) : 0;
    }

private:
    const TheaterTiles* tiles_;
};

}  // namespace vorlex::edit
