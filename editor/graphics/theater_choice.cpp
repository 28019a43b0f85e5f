/*
 * Works out what the configuration offers a scenario's theater, from its name in any case to a
 * mapping section, an unknown-tile file and a verdict on whether both exist. choose_theater
 * gathers this into one TheaterChoice, from which unknown_theater_message words its line.
 */
#include "editor/graphics/theater_choice.h"

#include "core/ascii.h"

namespace vorlex::graphics {

using namespace core;

std::string mapping_section_for(std::string_view theater) {
    if (theater.empty()) return std::string();
    std::string section(1, ascii_upper(theater[0]));
    for (size_t i = 1; i < theater.size(); ++i) section += ascii_lower(theater[i]);
    return section + "Mappings";
}

SpriteAnchors read_sprite_anchors(const IniFile& config) {
    auto centred = [&config](const char* key) {
        const std::string_view* value = config.value("SpriteAnchors", key);
        // A missing key leaves the top-left default, as does any value other than the two
        // spellings.
        if (!value) return false;
        const std::string v = ascii_uppercase(*value);
        return v == "CENTRE" || v == "CENTER";
    };
    return SpriteAnchors{centred("Units"), centred("Infantry"), centred("Ships")};
}

TheaterChoice choose_theater(const IniFile& config, const std::string* theater) {
    TheaterChoice choice;
    // Read before the early return, so the anchors hold even when the scenario names no theater.
    choice.anchors = read_sprite_anchors(config);
    if (!theater || theater->empty()) return choice;
    choice.name = ascii_uppercase(*theater);
    choice.mapping_section = mapping_section_for(*theater);
    // The lookups fold case, so the capitals serve however vorlex.ini spells the key.
    if (const std::string_view* file = config.value("UnknownTiles", choice.name)) choice.unknown_tile_file = *file;
    // An entry with an empty value counts as missing here, just like no entry.
    choice.known = config.key_count(choice.mapping_section) > 0 && !choice.unknown_tile_file.empty();
    return choice;
}

std::string unknown_theater_message(const TheaterChoice& choice) {
    if (choice.name.empty()) return "The scenario names no theater: terrain drawn as unknown";
    return "Theater " + choice.name + " is not in vorlex.ini: terrain drawn as unknown";
}

}  // namespace vorlex::graphics
