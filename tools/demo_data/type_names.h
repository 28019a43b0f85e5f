/*
 * Constant tables that turn an object number into its text name by plain array indexing; the
 * reverse needs a linear search, as no table is sorted by name. Inserting, removing or swapping an
 * entry renumbers those after it. An array size larger than its list still compiles and leaves
 * null pointers at the end, so change both together.
 */
#pragma once
// The game's names of object types, houses and actions, in their fixed order:
// a name's position is its number, and the sprite files are numbered the same.
#include <array>

namespace names {

// The digits in a name are not its number: T04 and T09 are absent, so T05 is 3 and T10 is 7.
constexpr std::array<const char*, 35> terrain = {
    "T01", "T02", "T03", "T05", "T06", "T07", "T08", "T10", "T11", "T12", "T13", "T14",
    "T15", "T16", "T17", "TC01", "TC02", "TC03", "TC04", "TC05", "MINE", "BOXES01", "BOXES02", "BOXES03",
    "BOXES04", "BOXES05", "BOXES06", "BOXES07", "BOXES08", "BOXES09", "ICE01", "ICE02", "ICE03", "ICE04", "ICE05"};

// The multiplayer houses follow the twelve others, so Multi1 is 12 and Multi8 is 19.
constexpr std::array<const char*, 20> houses = {
    "Spain", "Greece", "USSR", "England", "Ukraine", "Germany", "France", "Turkey", "GoodGuy", "BadGuy",
    "Neutral", "Special", "Multi1", "Multi2", "Multi3", "Multi4", "Multi5", "Multi6", "Multi7", "Multi8"};

// V01 to V37 run without a gap from 45, so V10 is 54.
constexpr std::array<const char*, 87> structures = {
    "ATEK", "IRON", "WEAP", "PDOX", "PBOX", "HBOX", "DOME", "GAP",  "GUN",  "AGUN", "FTUR", "FACT", "PROC", "SILO",
    "HPAD", "SAM",  "AFLD", "POWR", "APWR", "STEK", "HOSP", "BARR", "TENT", "KENN", "FIX",  "BIO",  "MISS", "SYRD",
    "SPEN", "MSLO", "FCOM", "TSLA", "WEAF", "FACF", "SYRF", "SPEF", "DOMF", "SBAG", "CYCL", "BRIK", "BARB", "WOOD",
    "FENC", "MINV", "MINP", "V01",  "V02",  "V03",  "V04",  "V05",  "V06",  "V07",  "V08",  "V09",  "V10",  "V11",
    "V12",  "V13",  "V14",  "V15",  "V16",  "V17",  "V18",  "V19",  "V20",  "V21",  "V22",  "V23",  "V24",  "V25",
    "V26",  "V27",  "V28",  "V29",  "V30",  "V31",  "V32",  "V33",  "V34",  "V35",  "V36",  "V37",  "BARL", "BRL3",
    "QUEE", "LAR1", "LAR2"};

// The tanks count down: 4TNK is 0 and 1TNK is 3.
constexpr std::array<const char*, 17> vehicles = {"4TNK", "3TNK", "2TNK", "1TNK", "APC",  "MNLY", "JEEP", "HARV", "ARTY",
                                                  "MRJ",  "MGG",  "MCV",  "V2RL", "TRUK", "ANT1", "ANT2", "ANT3"};

// E5 is absent, so E6 is 4; C1 to C10 take 11 to 20.
constexpr std::array<const char*, 24> infantry = {"E1", "E2", "E3", "E4", "E6", "E7", "SPY", "THF",
                                                  "MEDI", "GNRL", "DOG", "C1", "C2", "C3", "C4", "C5",
                                                  "C6", "C7", "C8", "C9", "C10", "EINSTEIN", "DELPHI", "CHAN"};

constexpr std::array<const char*, 5> ships = {"SS", "DD", "CA", "LST", "PT"};

// "Area Guard" holds a space, so splitting text at blanks would break this name.
constexpr std::array<const char*, 23> actions = {
    "Sleep", "Attack", "Move",   "QMove",        "Retreat", "Guard",  "Sticky",  "Enter",
    "Capture", "Harvest", "Area Guard", "Return", "Stop",   "Ambush", "Hunt",    "Unload",
    "Sabotage", "Construction", "Selling", "Repair", "Rescue", "Missile", "Harmless"};

// The SC names start at 6, right after the six CR names.
constexpr std::array<const char*, 12> smudges = {"CR1", "CR2", "CR3", "CR4", "CR5", "CR6",
                                                 "SC1", "SC2", "SC3", "SC4", "SC5", "SC6"};

// Number of overlay sprites (overlay layer values 0..24).
constexpr int overlay_count = 25;

}  // namespace names
