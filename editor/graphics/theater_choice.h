#pragma once
// Which sections of vorlex.ini serve a scenario's theater. A theater is named
// without regard to case: its templates are listed in [<Name>Mappings] (the
// first letter a capital, the rest small, as DesertMappings) and the image of
// the tiles its templates lack under its name in capitals in [UnknownTiles].
// A theater that lacks either is one the editor does not know: it still
// opens, with every cell drawn by the built-in unknown tile.
#include <string>
#include <string_view>

#include "editor/ini/ini_file.h"

namespace vorlex::graphics {

using namespace vorlex::ini;

// Where the data folder's sprites of moving objects sit. By default a
// sprite's top-left pixel is its cell's (a soldier's, his sub-position's);
// art cut from the game's shapes is centred on the object's point instead,
// as the game draws it: [SpriteAnchors] Units=Centre, Infantry=Centre,
// Ships=Centre (also "Center", any case).
struct SpriteAnchors {
    bool units_centred = false;
    bool infantry_centred = false;
    bool ships_centred = false;
};

SpriteAnchors read_sprite_anchors(const IniFile& config);

struct TheaterChoice {
    std::string name;               // in capitals; empty when the scenario names no theater
    std::string mapping_section;    // e.g. "DesertMappings"; empty without a name
    std::string unknown_tile_file;  // the [UnknownTiles] entry's value; empty when it has none
    // The mapping section has entries and [UnknownTiles] names a file.
    bool known = false;
    SpriteAnchors anchors;  // of the data folder, whatever the theater
};

// The mapping section's name for a theater named in any case; "" for "".
std::string mapping_section_for(std::string_view theater);

// How config serves theater (nullptr or blank: the scenario names none).
TheaterChoice choose_theater(const IniFile& config, const std::string* theater);

// The message line's words for a theater that is not known:
// "Theater DESERT is not in vorlex.ini: terrain drawn as unknown".
std::string unknown_theater_message(const TheaterChoice& choice);

}  // namespace vorlex::graphics
