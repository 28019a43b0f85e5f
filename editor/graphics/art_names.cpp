/*
 * Turns type numbers, terrain names and template numbers into art file names by looking them up in
 * fixed tables. In the object tables the position is the type number, and art_file_name joins a
 * row's name with the extension its place calls for. Templates are written as short runs, which
 * template_table expands into one entry a number on first use; the template functions read it
 * behind one shared range test. Theaters are kept as bit sets in which 0 stands for none, so an
 * unknown name or number needs no separate error.
 */
#include "editor/graphics/art_names.h"

#include <cstdio>

#include "core/ascii.h"

namespace vorlex::graphics {

namespace {

constexpr ArtPlace G = ArtPlace::general;
constexpr ArtPlace Th = ArtPlace::per_theater;

// With the enum's values 0, 1 and 2 these are the bits 1, 2 and 4, so T | S is 3 and asking it for
// interior, 3 & 4, gives 0.
constexpr unsigned T = theater_bit(ArtTheater::temperate);
constexpr unsigned S = theater_bit(ArtTheater::snow);
constexpr unsigned I = theater_bit(ArtTheater::interior);

}  // namespace

const char* theater_extension(ArtTheater theater) {
    switch (theater) {
        case ArtTheater::temperate: return "TEM";
        case ArtTheater::snow: return "SNO";
        case ArtTheater::interior: return "INT";
    }
    // Reached by a value outside the enum. The switch has no default, so a compiler can warn when
    // a theater is added and not handled.
    return "";
}

const char* theater_archive(ArtTheater theater) {
    switch (theater) {
        case ArtTheater::temperate: return "TEMPERAT.MIX";
        case ArtTheater::snow: return "SNOW.MIX";
        case ArtTheater::interior: return "INTERIOR.MIX";
    }
    return "";
}

const char* theater_palette(ArtTheater theater) {
    switch (theater) {
        case ArtTheater::temperate: return "TEMPERAT.PAL";
        case ArtTheater::snow: return "SNOW.PAL";
        case ArtTheater::interior: return "INTERIOR.PAL";
    }
    return "";
}

// The theater matters just for per-theater art: HBOX in snow gives HBOX.SNO, while FACT, being
// general, gives FACT.SHP whatever theater is passed. The name is copied as it stands, with no
// check that a table holds it.
std::string art_file_name(std::string_view name, ArtPlace place, ArtTheater theater) {
    std::string file(name);
    file += '.';
    file += place == ArtPlace::general ? "SHP" : theater_extension(theater);
    return file;
}

// The position is the type number, so moving, dropping or inserting a row renumbers what follows:
// SBAG is 37 here but 0 in overlay_art. The table is built on the first call and kept until the
// program ends, so references to it stay valid.
const std::vector<ArtName>& structure_art() {
    static const std::vector<ArtName> table = {
        {"ATEK", G}, {"IRON", G}, {"WEAP", G}, {"PDOX", G}, {"PBOX", G}, {"HBOX", Th}, {"DOME", G},
        {"GAP", G},  {"GUN", G},  {"AGUN", G}, {"FTUR", G}, {"FACT", G}, {"PROC", G},  {"SILO", G},
        {"HPAD", G}, {"SAM", G},  {"AFLD", G}, {"POWR", G}, {"APWR", G}, {"STEK", G},  {"HOSP", G},
        {"BARR", G}, {"TENT", G}, {"KENN", G}, {"FIX", G},  {"BIO", G},  {"MISS", G},  {"SYRD", G},
        {"SPEN", G}, {"MSLO", Th}, {"FCOM", G}, {"TSLA", G}, {"WEAF", G}, {"FACF", G}, {"SYRF", G},
        {"SPEF", G}, {"DOMF", G}, {"SBAG", G}, {"CYCL", G}, {"BRIK", G}, {"BARB", G}, {"WOOD", G},
        {"FENC", G}, {"MINV", G}, {"MINP", G},
        // 45-81: the civilian buildings, per theater but for V19.
        {"V01", Th}, {"V02", Th}, {"V03", Th}, {"V04", Th}, {"V05", Th}, {"V06", Th}, {"V07", Th},
        {"V08", Th}, {"V09", Th}, {"V10", Th}, {"V11", Th}, {"V12", Th}, {"V13", Th}, {"V14", Th},
        {"V15", Th}, {"V16", Th}, {"V17", Th}, {"V18", Th}, {"V19", G},  {"V20", Th}, {"V21", Th},
        {"V22", Th}, {"V23", Th}, {"V24", Th}, {"V25", Th}, {"V26", Th}, {"V27", Th}, {"V28", Th},
        {"V29", Th}, {"V30", Th}, {"V31", Th}, {"V32", Th}, {"V33", Th}, {"V34", Th}, {"V35", Th},
        {"V36", Th}, {"V37", Th},
        {"BARL", G}, {"BRL3", G}, {"QUEE", G}, {"LAR1", G}, {"LAR2", G}};
    return table;
}

const std::vector<ArtName>& vehicle_art() {
    static const std::vector<ArtName> table = {
        {"4TNK", G}, {"3TNK", G}, {"2TNK", G}, {"1TNK", G}, {"APC", G},  {"MNLY", G},
        {"JEEP", G}, {"HARV", G}, {"ARTY", G}, {"MRJ", G},  {"MGG", G},  {"MCV", G},
        {"V2RL", G}, {"TRUK", G}, {"ANT1", G}, {"ANT2", G}, {"ANT3", G}};
    return table;
}

// A digit in a name is not its number: there is no E5, so E6 stands at 4, and C1 stands at 11.
const std::vector<ArtName>& infantry_art() {
    static const std::vector<ArtName> table = {
        {"E1", G}, {"E2", G}, {"E3", G}, {"E4", G}, {"E6", G}, {"E7", G}, {"SPY", G}, {"THF", G},
        {"MEDI", G}, {"GNRL", G}, {"DOG", G}, {"C1", G}, {"C2", G}, {"C3", G}, {"C4", G}, {"C5", G},
        {"C6", G}, {"C7", G}, {"C8", G}, {"C9", G}, {"C10", G}, {"EINSTEIN", G}, {"DELPHI", G}, {"CHAN", G}};
    return table;
}

const std::vector<ArtName>& ship_art() {
    static const std::vector<ArtName> table = {{"SS", G}, {"DD", G}, {"CA", G}, {"LST", G}, {"PT", G}};
    return table;
}

// V12 to V18 are listed both here, at 13 to 19, and among the structures, at 56 to 62; the two
// lists have to agree on their place, since both lead to the same files.
const std::vector<ArtName>& overlay_art() {
    static const std::vector<ArtName> table = {
        {"SBAG", G},   {"CYCL", G},  {"BRIK", G},   {"BARB", G},   {"WOOD", G},   {"GOLD01", Th}, {"GOLD02", Th},
        {"GOLD03", Th}, {"GOLD04", Th}, {"GEM01", Th}, {"GEM02", Th}, {"GEM03", Th}, {"GEM04", Th},  {"V12", Th},
        {"V13", Th},   {"V14", Th},  {"V15", Th},   {"V16", Th},   {"V17", Th},   {"V18", Th},    {"FPLS", G},
        {"WCRATE", G}, {"SCRATE", G}, {"FENC", G},  {"WWCRATE", G}};
    return table;
}

const std::vector<ArtName>& smudge_art() {
    static const std::vector<ArtName> table = {
        {"CR1", Th}, {"CR2", Th}, {"CR3", Th}, {"CR4", Th}, {"CR5", Th},  {"CR6", Th},  {"SC1", Th}, {"SC2", Th},
        {"SC3", Th}, {"SC4", Th}, {"SC5", Th}, {"SC6", Th}, {"BIB1", Th}, {"BIB2", Th}, {"BIB3", Th}};
    return table;
}

// T04 and T09 are absent, so T05 stands at 3.
const std::vector<TerrainArt>& terrain_art() {
    static const std::vector<TerrainArt> table = {
        {"T01", T | S},     {"T02", T | S},     {"T03", T | S},     {"T05", T | S},     {"T06", T | S},
        {"T07", T | S},     {"T08", T | S},     {"T10", T | S},     {"T11", T | S},     {"T12", T | S},
        {"T13", T | S},     {"T14", T | S},     {"T15", T | S},     {"T16", T | S},     {"T17", T | S},
        {"TC01", T | S},    {"TC02", T | S},    {"TC03", T | S},    {"TC04", T | S},    {"TC05", T | S},
        {"ICE01", S},       {"ICE02", S},       {"ICE03", S},       {"ICE04", S},       {"ICE05", S},
        {"BOXES01", I},     {"BOXES02", I},     {"BOXES03", I},     {"BOXES04", I},     {"BOXES05", I},
        {"BOXES06", I},     {"BOXES07", I},     {"BOXES08", I},     {"BOXES09", I},     {"MINE", T | S}};
    return table;
}

// A linear search that stops at the first match. 0 can mean unknown because no row has an empty
// set.
unsigned terrain_theaters(std::string_view name) {
    for (const TerrainArt& t : terrain_art())
        if (core::ascii_iequal(name, t.name)) return t.theaters;
    return 0;
}

namespace {

// A run of template numbers named prefix + a counter from first, written with
// digits digits (0: the prefix alone, one number).
struct TemplateRun {
    const char* prefix;
    // Not read when digits is 0.
    int first;
    // Has to be 1 when digits is 0, or several numbers would share one name.
    int count;
    // The least width, filled up with zeros: 1 gives B1, 2 gives S01, 4 gives ARRO0001. A longer
    // counter is written in full, not cut.
    int digits;
    unsigned theaters;
};

constexpr unsigned TS = T | S;

// In template number order, from 0.
constexpr TemplateRun template_runs[] = {
    {"CLEAR1", 0, 1, 0, T | S | I},
    {"W", 1, 2, 1, TS},         {"SH", 1, 56, 2, TS},       {"WC", 1, 38, 2, TS},       {"B", 1, 6, 1, TS},
    {"P", 1, 4, 2, TS},         {"P", 7, 2, 2, TS},         {"P", 13, 3, 2, TS},        {"RV", 1, 13, 2, TS},
    {"FALLS1", 0, 1, 0, TS},    {"FALLS1A", 0, 1, 0, TS},   {"FALLS2", 0, 1, 0, TS},    {"FALLS2A", 0, 1, 0, TS},
    {"FORD", 1, 2, 1, TS},      {"BRIDGE1", 0, 1, 0, TS},   {"BRIDGE1D", 0, 1, 0, TS},  {"BRIDGE2", 0, 1, 0, TS},
    {"BRIDGE2D", 0, 1, 0, TS},  {"S", 1, 38, 2, TS},        {"D", 1, 43, 2, TS},        {"RF", 1, 11, 2, TS},
    {"D", 44, 2, 2, TS},        {"RV", 14, 2, 2, TS},       {"RC", 1, 4, 2, TS},
    {"BR1A", 0, 1, 0, TS},      {"BR1B", 0, 1, 0, TS},      {"BR1C", 0, 1, 0, TS},
    {"BR2A", 0, 1, 0, TS},      {"BR2B", 0, 1, 0, TS},      {"BR2C", 0, 1, 0, TS},
    {"BR3A", 0, 1, 0, TS},      {"BR3B", 0, 1, 0, TS},      {"BR3C", 0, 1, 0, TS},
    {"BR3D", 0, 1, 0, TS},      {"BR3E", 0, 1, 0, TS},      {"BR3F", 0, 1, 0, TS},
    {"F", 1, 6, 2, TS},
    {"ARRO", 1, 15, 4, I},      {"FLOR", 1, 7, 4, I},       {"GFLR", 1, 5, 4, I},       {"GSTR", 1, 11, 4, I},
    {"LWAL", 1, 27, 4, I},      {"STRP", 1, 11, 4, I},      {"WALL", 1, 49, 4, I},
    {"BRIDGE1H", 0, 1, 0, TS},  {"BRIDGE2H", 0, 1, 0, TS},  {"BR1X", 0, 1, 0, TS},      {"BR2X", 0, 1, 0, TS},
    {"BRIDGE1X", 0, 1, 0, TS},  {"BRIDGE2X", 0, 1, 0, TS},
    {"XTRA", 1, 16, 4, I},
    {"HILL01", 0, 1, 0, T},
};

struct TemplateEntry {
    std::string name;
    unsigned theaters = 0;
};

// A template's number is the sum of the counts before its run plus its place in the run: CLEAR1
// takes 0, W1 and W2 take 1 and 2, SH01 follows at 3, and HILL01 ends the table at 400. Inserting
// or resizing a run shifts the numbers after it, and the counts have to add up to
// template_number_count.
const std::vector<TemplateEntry>& template_table() {
    static const std::vector<TemplateEntry> table = [] {
        std::vector<TemplateEntry> out;
        for (const TemplateRun& run : template_runs) {
            for (int i = 0; i < run.count; ++i) {
                std::string name = run.prefix;
                if (run.digits > 0) {
                    char digits[16];
                    // The star takes the width from run.digits, so the run P, 7, 2, 2 gives P07
                    // and P08.
                    std::snprintf(digits, sizeof digits, "%0*d", run.digits, run.first + i);
                    name += digits;
                }
                out.push_back({name, run.theaters});
            }
        }
        return out;
    }();
    return table;
}

// The sign is tested before the cast, which would turn -1 into a huge index. 400 passes; 401 and
// no_template, 65535, do not.
bool is_template_number(int number) {
    return number >= 0 && static_cast<size_t>(number) < template_table().size();
}

}  // namespace

const std::string& template_name(int number) {
    // Static, because a reference to it is returned and must outlive the call.
    static const std::string none;
    return is_template_number(number) ? template_table()[static_cast<size_t>(number)].name : none;
}

unsigned template_theaters(int number) {
    return is_template_number(number) ? template_table()[static_cast<size_t>(number)].theaters : 0;
}

std::string template_file_name(int number, ArtTheater theater) {
    // One test covers both refusals: ARRO0001, number 253, has the set 4, and 4 & 1 is 0 for
    // temperate; an unknown number has the set 0.
    if ((template_theaters(number) & theater_bit(theater)) == 0) return "";
    return template_name(number) + "." + theater_extension(theater);
}

}  // namespace vorlex::graphics
