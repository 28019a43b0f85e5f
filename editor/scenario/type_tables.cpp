/*
 * Holds the name tables and the lookups that turn a scenario's text into a position in one of
 * them. The first letter and length of every name are worked out when compiling and stored beside
 * the names, so a lookup compares letters only for names that could match. An exact search stops
 * at its first hit, while a prefix search runs through the whole table and keeps the last. Empty
 * text, or a table without shapes, takes a slower path with the same meaning.
 */
#include "editor/scenario/type_tables.h"

#include <array>
#include <iterator>

#include "editor/ini/ini_file.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

namespace {

// Position is the number, so a name inserted in the middle would renumber all that follow: MINE is
// 20, BOXES01 21 and ICE01 30.
constexpr const char* terrain_names[] = {"T01",     "T02",     "T03",     "T05",     "T06",     "T07",     "T08",
                                     "T10",     "T11",     "T12",     "T13",     "T14",     "T15",     "T16",
                                     "T17",     "TC01",    "TC02",    "TC03",    "TC04",    "TC05",    "MINE",
                                     "BOXES01", "BOXES02", "BOXES03", "BOXES04", "BOXES05", "BOXES06", "BOXES07",
                                     "BOXES08", "BOXES09", "ICE01",   "ICE02",   "ICE03",   "ICE04",   "ICE05"};

constexpr const char* house_names[] = {"Spain",  "Greece",  "USSR",   "England", "Ukraine", "Germany", "France",
                                   "Turkey", "GoodGuy", "BadGuy", "Neutral", "Special", "Multi1",  "Multi2",
                                   "Multi3", "Multi4",  "Multi5", "Multi6",  "Multi7",  "Multi8"};

// Some names stand in the overlay table too, under another number: SBAG is 37 here and 0 there. A
// number therefore means something only together with its table.
constexpr const char* structure_names[] = {
    "ATEK", "IRON", "WEAP", "PDOX", "PBOX", "HBOX", "DOME", "GAP",  "GUN",  "AGUN", "FTUR", "FACT", "PROC",
    "SILO", "HPAD", "SAM",  "AFLD", "POWR", "APWR", "STEK", "HOSP", "BARR", "TENT", "KENN", "FIX",  "BIO",
    "MISS", "SYRD", "SPEN", "MSLO", "FCOM", "TSLA", "WEAF", "FACF", "SYRF", "SPEF", "DOMF", "SBAG", "CYCL",
    "BRIK", "BARB", "WOOD", "FENC", "MINV", "MINP", "V01",  "V02",  "V03",  "V04",  "V05",  "V06",  "V07",
    "V08",  "V09",  "V10",  "V11",  "V12",  "V13",  "V14",  "V15",  "V16",  "V17",  "V18",  "V19",  "V20",
    "V21",  "V22",  "V23",  "V24",  "V25",  "V26",  "V27",  "V28",  "V29",  "V30",  "V31",  "V32",  "V33",
    "V34",  "V35",  "V36",  "V37",  "BARL", "BRL3", "QUEE", "LAR1", "LAR2"};

// The second expansion's types follow the others, numbered as the game
// numbers them: vehicles from CTNK, infantry from SHOK, ships from MSUB.
constexpr const char* vehicle_names[] = {"4TNK", "3TNK", "2TNK", "1TNK", "APC",  "MNLY", "JEEP", "HARV",
                                     "ARTY", "MRJ",  "MGG",  "MCV",  "V2RL", "TRUK", "ANT1", "ANT2",
                                     "ANT3", "CTNK", "TTNK", "QTNK", "DTRK", "STNK"};

// C1 (11) has to stay ahead of C10 (20), because the prefix search lets the later match win.
constexpr const char* infantry_names[] = {"E1",   "E2",  "E3",  "E4",       "E6",     "E7",   "SPY",  "THF", "MEDI",
                                      "GNRL", "DOG", "C1",  "C2",       "C3",     "C4",   "C5",   "C6",  "C7",
                                      "C8",   "C9",  "C10", "EINSTEIN", "DELPHI", "CHAN", "SHOK", "MECH"};

constexpr const char* ship_names[] = {"SS", "DD", "CA", "LST", "PT", "MSUB", "CARR"};

constexpr const char* action_names[] = {"Sleep",   "Attack", "Move",    "QMove",   "Retreat",    "Guard",
                                    "Sticky",  "Enter",  "Capture", "Harvest", "Area Guard", "Return",
                                    "Stop",    "Ambush", "Hunt",    "Unload",  "Sabotage",   "Construction",
                                    "Selling", "Repair", "Rescue",  "Missile", "Harmless"};

constexpr const char* smudge_names[] = {"CR1", "CR2", "CR3", "CR4", "CR5", "CR6", "SC1", "SC2", "SC3", "SC4", "SC5", "SC6"};

constexpr const char* overlay_names[] = {"SBAG",   "CYCL",   "BRIK",  "BARB",   "WOOD",  "GOLD01", "GOLD02",
                                     "GOLD03", "GOLD04", "GEM01", "GEM02",  "GEM03", "GEM04",  "V12",
                                     "V13",    "V14",    "V15",   "V16",    "V17",   "V18",    "FPLS",
                                     "WCRATE", "SCRATE", "FENC",  "WWCRATE"};

// Has to agree with ascii_upper for the letters used in the tables, since the lookups compare this
// stored initial with ascii_upper of the text.
constexpr char upper_initial(const char* name) {
    return name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
}

constexpr uint8_t name_length(const char* name) {
    size_t n = 0;
    while (name[n] != '\0') ++n;
    // The length must fit in eight bits; the longest name here, "Construction", has 12 letters. A
    // name of 256 letters would be stored as 0 and be passed over by exact lookups.
    return static_cast<uint8_t>(n);
}

// Each name's first letter (upper case) and length, made when compiling.
template <const auto& Names>
struct NameShapes {
    static constexpr size_t count = std::size(Names);
    // The array is a static member, so the pointer that table() takes from it stays valid for the
    // whole run.
    static constexpr std::array<NameTable::Shape, count> shapes = [] {
        std::array<NameTable::Shape, count> a{};
        for (size_t i = 0; i < count; ++i) a[i] = {upper_initial(Names[i]), name_length(Names[i])};
        return a;
    }();
};

// The array is passed by reference as a template argument, which keeps its size known and gives
// every table its own shapes.
template <const auto& Names>
constexpr NameTable table() {
    return NameTable{Names, static_cast<int>(std::size(Names)), NameShapes<Names>::shapes.data()};
}

}  // namespace

namespace {

// Whether name may equal or begin text: its first letter, told without a
// look at the rest of it (every name of the tables has one).
bool first_letter_fits(const char* name, std::string_view text) {
    // Empty text is let through here and left for name_fits to decide.
    return text.empty() || name[0] == '\0' || ascii_upper(name[0]) == ascii_upper(text[0]);
}

}  // namespace

// Whether name begins text (whole: equals it), letters in either case;
// read up to name's NUL, so no name's length is ever counted.
bool name_fits(const char* name, std::string_view text, bool whole) {
    size_t k = 0;
    // The size is tested before text[k] is read, because a string_view need not end in NUL. With
    // name C1 and text C10 the loop ends at k = 2: a prefix match, but no whole match as the text
    // has 3 letters.
    for (; name[k] != '\0'; ++k)
        if (k >= text.size() || ascii_upper(name[k]) != ascii_upper(text[k])) return false;
    return !whole || k == text.size();
}

int NameTable::find_exact(std::string_view text) const {
    // Empty text has no first letter to read, so it goes to the plain loop below.
    if (shapes && !text.empty()) {
        // Only a name of the text's first letter and length can equal it.
        const char letter = ascii_upper(text[0]);
        for (int i = 0; i < count; ++i)
            if (shapes[i].initial == letter && shapes[i].length == text.size() && name_fits(names[i], text, true))
                return i;
        return -1;
    }
    for (int i = 0; i < count; ++i)
        if (first_letter_fits(names[i], text) && name_fits(names[i], text, true)) return i;
    return -1;
}

int NameTable::find_last_prefix(std::string_view text) const {
    // Every name is tried: a later, longer name (C10 after C1) wins.
    int found = -1;
    if (shapes && !text.empty()) {
        const char letter = ascii_upper(text[0]);
        // The length may be shorter than the text here, unlike in find_exact. "C10" matches C1 at
        // 11 and then C10 at 20, giving 20; "C15" matches C1 alone and gives 11.
        for (int i = 0; i < count; ++i)
            if (shapes[i].initial == letter && shapes[i].length <= text.size() && name_fits(names[i], text, false))
                found = i;
        return found;
    }
    for (int i = 0; i < count; ++i)
        if (first_letter_fits(names[i], text) && name_fits(names[i], text, false)) found = i;
    return found;
}

// table() is evaluated from constants, so these objects are ready before any code runs that
// initialises other statics.
const NameTable TypeTables::terrain = table<terrain_names>();
const NameTable TypeTables::houses = table<house_names>();
const NameTable TypeTables::structures = table<structure_names>();
const NameTable TypeTables::vehicles = table<vehicle_names>();
const NameTable TypeTables::infantry = table<infantry_names>();
const NameTable TypeTables::ships = table<ship_names>();
const NameTable TypeTables::actions = table<action_names>();
const NameTable TypeTables::smudge = table<smudge_names>();
const NameTable TypeTables::overlays = table<overlay_names>();

}  // namespace vorlex::scenario
