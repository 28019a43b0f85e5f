#pragma once
// The theater's tiles as the model's source of land characters: the model
// knows them only through its own small interface.
#include <bitset>

#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/clip.h"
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

// The theater's tiles as the templates a paste may write. Without tiles (a
// theater vorlex.ini does not know) nothing can be told apart, and every
// template is taken as it is.
class TilesTheaterTemplates : public TheaterTemplates {
public:
    explicit TilesTheaterTemplates(const TheaterTiles* tiles) : takes_all_(!tiles) {
        if (tiles)
            for (const uint16_t number : tiles->template_numbers()) mapped_.set(number);
    }
    bool maps(uint16_t template_number) const override { return takes_all_ || mapped_.test(template_number); }

private:
    bool takes_all_;  // no tiles: every template is taken as mapped
    std::bitset<65536> mapped_;
};

}  // namespace vorlex::edit
