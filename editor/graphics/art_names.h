#pragma once
// Which of the game's files holds the art of each type the editor places, by
// the game's type numbers, and which file holds each template number in which
// theater. Names only: what a file holds is read elsewhere.
//
// Art is either general (NAME.SHP, in the archives every theater shares) or
// per theater (NAME.TEM, NAME.SNO or NAME.INT, in the theater's archive).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlex::graphics {

enum class ArtTheater { temperate, snow, interior };
constexpr ArtTheater art_theaters[] = {ArtTheater::temperate, ArtTheater::snow, ArtTheater::interior};

// A set of theaters as bits.
constexpr unsigned theater_bit(ArtTheater t) { return 1u << static_cast<unsigned>(t); }
constexpr unsigned all_theaters = 7;

// "TEM", "SNO", "INT": the extension of the theater's art.
const char* theater_extension(ArtTheater theater);
// "TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX": the archive of the theater's art.
const char* theater_archive(ArtTheater theater);
// "TEMPERAT.PAL", "SNOW.PAL", "INTERIOR.PAL".
const char* theater_palette(ArtTheater theater);

enum class ArtPlace { general, per_theater };

struct ArtName {
    const char* name;
    ArtPlace place;
};

// The file of art called name in theater: "FACT.SHP", "HBOX.SNO". Build-up
// art is named name + "MAKE" the same way.
std::string art_file_name(std::string_view name, ArtPlace place, ArtTheater theater);

// By the game's type numbers, which equal the editor's lists.
const std::vector<ArtName>& structure_art();  // 87
const std::vector<ArtName>& vehicle_art();    // 17
const std::vector<ArtName>& infantry_art();   // 24
const std::vector<ArtName>& ship_art();       // 5
const std::vector<ArtName>& overlay_art();    // 25
// CR1-CR6 and SC1-SC6, then the bibs BIB1-BIB3 the editor does not place.
const std::vector<ArtName>& smudge_art();

// Terrain objects, all per theater, in the game's numbering; the editor lists
// them in another order, so find them by name.
struct TerrainArt {
    const char* name;
    unsigned theaters;  // theater_bit set of where the game has the object
};
const std::vector<TerrainArt>& terrain_art();
// The theaters of the terrain object called name (any case); 0 for none.
unsigned terrain_theaters(std::string_view name);

// Template numbers 0..400; no_template marks a cell without one.
constexpr int template_number_count = 401;
constexpr uint16_t no_template = 0xFFFF;

// The template's name without extension ("CLEAR1", "ARRO0001"); "" for a
// number that is no template.
const std::string& template_name(int number);
// The theaters the game loads the template for; 0 for a number that is no template.
unsigned template_theaters(int number);
// "CLEAR1.SNO"; "" when the template is not one of theater's.
std::string template_file_name(int number, ArtTheater theater);

}  // namespace vorlex::graphics
