#include "editor/graphics/theater_choice.h"

#include <gtest/gtest.h>

#include <string>

using namespace vorlex::graphics;

namespace {

// A configuration that knows two theaters and half-knows two more, each
// section and key spelt in a case of its own.
const IniFile config = IniFile::parse(
    "[TemperateMappings]\n0=./clear1.tem\n"
    "[SNOWMAPPINGS]\n0=./clear1.tem\n"
    "[winterMappings]\n0=./clear1.tem\n"  // no [UnknownTiles] entry
    "[DesertMappings]\n"                  // no entries
    "[UnknownTiles]\nTemperate=./t.bmp\nSNOW=./s.bmp\nDESERT=./d.bmp\nJUNGLE=\n");

TEST(TheaterChoice, TheNameInAnyCaseGivesTheSectionsAndAKnownTheaterHasBoth) {
    struct Case {
        const char* theater;  // nullptr: the scenario names none
        const char* name;
        const char* section;
        const char* unknown_tile_file;
        bool known;
    };
    const Case cases[] = {
        {"TEMPERATE", "TEMPERATE", "TemperateMappings", "./t.bmp", true},
        {"temperate", "TEMPERATE", "TemperateMappings", "./t.bmp", true},
        {"snow", "SNOW", "SnowMappings", "./s.bmp", true},
        {"sNoW", "SNOW", "SnowMappings", "./s.bmp", true},
        // Whole names: a name that only begins like a known one is another theater.
        {"TEMPERAT", "TEMPERAT", "TemperatMappings", "", false},
        {"SNOWY", "SNOWY", "SnowyMappings", "", false},
        {"Winter", "WINTER", "WinterMappings", "", false},         // mapped, no image entry
        {"DESERT", "DESERT", "DesertMappings", "./d.bmp", false},  // an image entry, no mappings
        {"JUNGLE", "JUNGLE", "JungleMappings", "", false},         // an empty image entry
        {"CAVE", "CAVE", "CaveMappings", "", false},
        {"", "", "", "", false},
        {nullptr, "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theater ? c.theater : "(none)");
        const std::string theater = c.theater ? c.theater : "";
        const TheaterChoice choice = choose_theater(config, c.theater ? &theater : nullptr);
        EXPECT_EQ(choice.name, c.name);
        EXPECT_EQ(choice.mapping_section, c.section);
        EXPECT_EQ(choice.mapping_section, mapping_section_for(theater));
        EXPECT_EQ(choice.unknown_tile_file, c.unknown_tile_file);
        EXPECT_EQ(choice.known, c.known);
    }
}

TEST(TheaterChoice, TheMessageNamesTheTheaterInCapitals) {
    const std::string winter = "Winter";
    EXPECT_EQ(unknown_theater_message(choose_theater(config, &winter)),
              "Theater WINTER is not in vorlex.ini: terrain drawn as unknown");
    EXPECT_EQ(unknown_theater_message(choose_theater(config, nullptr)),
              "The scenario names no theater: terrain drawn as unknown");
}

// Anchors belong to the data folder: read whatever the scenario's theater,
// and only "Centre" or "Center" (any case) centres a kind.
TEST(TheaterChoice, SpriteAnchorsAreTheDataFoldersAndOnlyCentreCentres) {
    const IniFile anchored = IniFile::parse(
        "[SpriteAnchors]\r\nUnits=centre\r\nInfantry=CENTER\r\nShips=Corner\r\n[TemperateMappings]\r\n00=a\r\n");
    const std::string temperate = "TEMPERATE";
    for (const TheaterChoice& choice : {choose_theater(anchored, &temperate), choose_theater(anchored, nullptr)}) {
        EXPECT_TRUE(choice.anchors.units_centred);
        EXPECT_TRUE(choice.anchors.infantry_centred);
        EXPECT_FALSE(choice.anchors.ships_centred);
    }
    const SpriteAnchors none = read_sprite_anchors(config);
    EXPECT_FALSE(none.units_centred || none.infantry_centred || none.ships_centred);
}

}  // namespace
