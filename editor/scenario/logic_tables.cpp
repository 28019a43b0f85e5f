/*
 * Holds the fixed tables that turn the numbers of mission logic into names and field rules, and
 * the lookups over them. A caller passes a stored number to event(), action() or team_mission(),
 * gets a row or nullptr, and uses the row's LogicData kind to decide how the accompanying data
 * value is to be read. That kind then selects a bit mask, which shown_data() applies for reading
 * and edited_data() for writing back. The tables are constant and shared, so the order of their
 * rows is part of the data format: moving a row changes the meaning of stored missions.
 */
#include "editor/scenario/logic_tables.h"

#include <string_view>

#include "core/ascii.h"

namespace vorlex::scenario {

using namespace core;

namespace {

using D = LogicData;
// Short names for the Attach bits, so that the event rows below stay on one line; co covers both
// cell and object, giving 1 | 2 = 3.
constexpr uint8_t co = attach_cell | attach_object;
constexpr uint8_t h = attach_house;
constexpr uint8_t g = attach_general;

const char* const special_weapon_names[] = {"Sonar",         "Nuke",      "Chronosphere", "Para bomb",
                                            "Para infantry", "Spy plane", "Iron Curtain", "GPS"};
const char* const quarry_names[] = {"None",    "Anything",  "Buildings", "Harvesters", "Infantry", "Vehicles",
                                    "Vessels", "Factories", "Defense",   "Threat",     "Power",    "Fakes"};
const char* const formation_names[] = {"None",    "Tight",   "Loose",    "Wedge N", "Wedge E",
                                       "Wedge S", "Wedge W", "Line N-S", "Line E-W"};
const char* const edge_names[] = {"North", "East", "South", "West", "Air"};

const char* const aircraft_names[] = {"TRAN", "BADR", "U2", "MIG", "YAK", "HELI", "HIND"};

// Taking the array by reference lets N be deduced, so the count follows the list when a name is
// added. The table gets the array's address rather than a copy of the names, so the array has to
// outlive it, as the static ones above do.
template <size_t N>
constexpr NameTable table(const char* const (&names)[N]) {
    return NameTable{names, static_cast<int>(N)};
}

}  // namespace

// The row index is the event number: "Leaves map (team)..." is 23 and the one event that reads a
// team. Add rows at the end and raise event_count with them. Too many rows do not compile, but too
// few leave zeroed rows whose null name would then be used as text.
const EventInfo LogicTables::events[event_count] = {
    {"-No Event-", D::none, false, co},
    {"Entered by...", D::house, false, co},
    {"Spied by...", D::none, false, attach_object},
    {"Thieved by...", D::house, false, h},
    {"Discovered by player", D::none, false, co},
    {"House Discovered...", D::house, false, h},
    {"Attacked by anybody", D::none, false, attach_object},
    {"Destroyed by anybody", D::none, false, attach_object},
    {"Any Event", D::none, false, co | attach_map | h | g},
    {"Destroyed, Units, All...", D::house, false, h},
    {"Destroyed, Buildings, All...", D::house, false, h},
    {"Destroyed, All...", D::house, false, h},
    {"Credits exceed (x100)...", D::number, false, h},
    {"Elapsed Time (1/10th min)...", D::time, false, g},
    {"Mission Timer Expired", D::none, false, g},
    {"Destroyed, Buildings, #...", D::number, false, h},
    {"Destroyed, Units, #...", D::number, false, h},
    {"No Factories left", D::none, false, h},
    {"Civilians Evacuated", D::none, false, h},
    {"Build Building Type...", D::structure, false, h},
    {"Build Unit Type...", D::unit, false, h},
    {"Build Infantry Type...", D::infantry, false, h},
    {"Build Aircraft Type...", D::aircraft, false, h},
    {"Leaves map (team)...", D::none, true, g},
    {"Zone Entry by...", D::house, false, attach_cell | attach_map},
    {"Crosses Horizontal Line...", D::house, false, attach_cell},
    {"Crosses Vertical Line...", D::house, false, attach_cell},
    {"Global is set...", D::global, false, g},
    {"Global is clear...", D::global, false, g},
    {"Destroyed, Fakes, All...", D::none, false, h},
    {"Low Power...", D::house, false, h},
    {"All bridges destroyed", D::none, false, g},
    {"Building exists...", D::structure, false, h},
};

// Again indexed by number. The "~don't use~" row holds place 14, so that "Allow Win" stays 15 and
// everything after it keeps its number. Teams are read by actions 4, 5 and 7, triggers by 12 and
// 22; those rows have D::none because their operand sits in a separate field, not in the data
// value.
const ActionInfo LogicTables::actions[action_count] = {
    {"-No Action-", D::none, false, false},
    {"Winner is...", D::house, false, false},
    {"Loser is...", D::house, false, false},
    {"Production Begins", D::house, false, false},
    {"Create Team...", D::none, true, false},
    {"Destroy All Teams", D::none, true, false},
    {"All to Hunt...", D::house, false, false},
    {"Reinforcement (team)...", D::none, true, false},
    {"Drop Zone Flare (waypoint)...", D::waypoint, false, false},
    {"Fire Sale...", D::house, false, false},
    {"Play Movie...", D::movie, false, false},
    {"Text Trigger (ID num)...", D::text, false, false},
    {"Destroy Trigger...", D::none, false, true},
    {"Autocreate Begins...", D::house, false, false},
    {"~don't use~", D::none, false, false},
    {"Allow Win", D::none, false, false},
    {"Reveal all map", D::none, false, false},
    {"Reveal around waypoint...", D::waypoint, false, false},
    {"Reveal zone of waypoint...", D::waypoint, false, false},
    {"Play sound effect...", D::sound, false, false},
    {"Play music theme...", D::theme, false, false},
    {"Play speech...", D::speech, false, false},
    {"Force Trigger...", D::none, false, true},
    {"Timer Start", D::none, false, false},
    {"Timer Stop", D::none, false, false},
    {"Timer Extend (1/10th min)...", D::time, false, false},
    {"Timer Shorten (1/10th min)...", D::time, false, false},
    {"Timer Set (1/10th min)...", D::time, false, false},
    {"Global Set...", D::global, false, false},
    {"Global Clear...", D::global, false, false},
    {"Auto Base Building...", D::boolean, false, false},
    {"Grow shroud one 'step'", D::none, false, false},
    {"Destroy attached building", D::none, false, false},
    {"Add 1-time special weapon...", D::special_weapon, false, false},
    {"Add repeating special weapon...", D::special_weapon, false, false},
    {"Preferred target...", D::quarry, false, false},
    {"Launch Nukes", D::none, false, false},
};

// Each mission has a single argument, so the kind alone says how to read it. D::none marks
// missions whose argument is not shown at all.
const TeamMissionInfo LogicTables::team_missions[team_mission_count] = {
    {"Attack...", D::quarry},
    {"Attack Waypoint...", D::waypoint},
    {"Change Formation to...", D::formation},
    {"Move to waypoint...", D::waypoint},
    {"Move to Cell...", D::cell},
    {"Guard area (1/10th min)...", D::time},
    {"Jump to line #...", D::mission_line},
    {"Attack Tarcom", D::target},
    {"Unload", D::none},
    {"Deploy", D::none},
    {"Follow friendlies", D::none},
    {"Do this...", D::unit_mission},
    {"Set global...", D::global},
    {"Invulnerable", D::none},
    {"Load onto Transport", D::none},
    {"Spy on bldg @ waypt...", D::waypoint},
    {"Patrol to waypoint...", D::waypoint},
};

const NameTable LogicTables::special_weapons = table(special_weapon_names);
const NameTable LogicTables::quarries = table(quarry_names);
const NameTable LogicTables::formations = table(formation_names);
const NameTable LogicTables::edges = table(edge_names);
// Infantry, units and vessels are references to the objects' own tables, so a type added there is
// found here too without a second list to keep in step.
const NameTable& LogicTables::member_infantry = TypeTables::infantry;
const NameTable& LogicTables::member_units = TypeTables::vehicles;
const NameTable LogicTables::member_aircraft = table(aircraft_names);
const NameTable& LogicTables::member_vessels = TypeTables::ships;

// The lower bound matters as much as the upper, since the number comes signed from the mission: -1
// and 33 both give nullptr, while 32 is the last event. The pointer leads into the static table
// and stays valid for the whole run.
const EventInfo* LogicTables::event(int32_t number) {
    return number >= 0 && number < event_count ? &events[number] : nullptr;
}

const ActionInfo* LogicTables::action(int32_t number) {
    return number >= 0 && number < action_count ? &actions[number] : nullptr;
}

const TeamMissionInfo* LogicTables::team_mission(int32_t number) {
    return number >= 0 && number < team_mission_count ? &team_missions[number] : nullptr;
}

const NameTable& LogicTables::members(MemberKind kind) {
    switch (kind) {
        case MemberKind::infantry: return member_infantry;
        case MemberKind::unit: return member_units;
        case MemberKind::aircraft: return member_aircraft;
        // Vessel leaves the switch for the return below, so that every path returns a table, even
        // for a value outside the enum.
        case MemberKind::vessel: break;
    }
    return member_vessels;
}

// The name is taken with its length and need not end in a zero. kind and type are written only on
// success, so the caller's values survive a miss.
bool LogicTables::find_member(const char* name, size_t length, MemberKind* kind, int* type) {
    // The order settles a name that stands in two lists: the earlier list wins, so changing it
    // could change which type such a name means.
    for (MemberKind k : {MemberKind::infantry, MemberKind::unit, MemberKind::aircraft, MemberKind::vessel}) {
        const int found = members(k).find_exact(std::string_view(name, length));
        if (found >= 0) {
            *kind = k;
            *type = found;
            return true;
        }
    }
    return false;
}

// A kind without a case here counts as full width, so a new kind that the game reads narrowly has
// to be added above the default.
uint32_t data_mask(LogicData kind) {
    switch (kind) {
        case D::house:
        case D::structure:
        case D::unit:
        case D::infantry:
        case D::aircraft:
        case D::theme:
        case D::speech:
        case D::special_weapon:
        case D::quarry:
        case D::boolean:
        case D::movie: return 0xFFu;
        case D::sound: return 0xFFFFu;
        default: return 0xFFFFFFFFu;
    }
}

// Works on the unsigned form, so a narrow kind never comes out negative: a stored house of -255 is
// 0xFFFFFF01 and shows as 1, and a sound of -1 shows as 65535.
int32_t shown_data(int32_t stored, LogicData kind) {
    const uint32_t mask = data_mask(kind);
    if (mask == 0xFFFFFFFFu) return stored;
    return static_cast<int32_t>(static_cast<uint32_t>(stored) & mask);
}

// Joins the stored high bits with the new low ones. For -255 and house 2 that is 0xFFFFFF00 | 0x02
// = 0xFFFFFF02, or -254. Bits of the shown value beyond the mask are dropped, so 300 given for a
// house is kept as 44. With a full mask nothing of the stored value remains.
int32_t edited_data(int32_t stored, int32_t shown, LogicData kind) {
    const uint32_t mask = data_mask(kind);
    return static_cast<int32_t>((static_cast<uint32_t>(stored) & ~mask) | (static_cast<uint32_t>(shown) & mask));
}

}  // namespace vorlex::scenario
