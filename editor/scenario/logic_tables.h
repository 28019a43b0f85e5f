#pragma once
// The game's vocabulary of mission logic: trigger events and actions with the
// fields each one uses, team missions and the small enumerations their data
// names. A number's meaning is its position, as the game numbers them.
#include <cstdint>

#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

// What an event's, action's or team mission's number stands for. Several are
// read by the game through a narrower type than the stored long, so only
// their low bits count (data_mask).
enum class LogicData {
    none,
    house,
    number,
    time,  // tenths of a minute
    structure,
    unit,
    infantry,
    aircraft,
    global,  // 0..29
    waypoint,
    movie,
    text,  // tutorial text id
    sound,
    theme,
    speech,
    boolean,
    special_weapon,
    quarry,
    formation,
    cell,
    mission_line,  // a 0-based index into the team's own missions
    target,        // a raw target value
    unit_mission,
};

// The bits of a stored value that the game reads for that kind: 0xFF for the
// one-byte kinds, 0xFFFF for sounds, all bits otherwise.
uint32_t data_mask(LogicData kind);
// The value the game sees: the masked bits (unsigned) of a narrow kind, the
// whole value of the others.
int32_t shown_data(int32_t stored, LogicData kind);
// A new shown value put into a stored one: the bits outside the kind's mask
// keep what they held, so "-255" edited to house 2 becomes "-254".
int32_t edited_data(int32_t stored, int32_t shown, LogicData kind);

// Where a trigger with the event can be attached: a cell, an object, a
// map zone, a house, or nowhere in particular.
enum Attach : uint8_t { attach_cell = 1, attach_object = 2, attach_map = 4, attach_house = 8, attach_general = 16 };

struct EventInfo {
    const char* name;
    LogicData data;
    bool uses_team;
    uint8_t attaches;  // Attach bits
};

struct ActionInfo {
    const char* name;
    LogicData data;
    bool uses_team;
    bool uses_trigger;
};

struct TeamMissionInfo {
    const char* name;
    LogicData argument;
};

// The kinds of object a team member can be, in the order the game looks a
// member's type name up.
enum class MemberKind { infantry, unit, aircraft, vessel };

struct LogicTables {
    static constexpr int event_count = 33;
    static constexpr int action_count = 37;
    static constexpr int team_mission_count = 17;
    static const EventInfo events[event_count];
    static const ActionInfo actions[action_count];
    static const TeamMissionInfo team_missions[team_mission_count];

    // The event, action or team mission of a number, or nullptr for one the
    // game does not know.
    static const EventInfo* event(int32_t number);
    static const ActionInfo* action(int32_t number);
    static const TeamMissionInfo* team_mission(int32_t number);

    static const NameTable special_weapons;  // 8
    static const NameTable quarries;         // 12
    static const NameTable formations;       // 9
    static const NameTable edges;            // 5: North East South West Air
    // Unit missions are TypeTables::actions, numbered as the game numbers them.

    // The game's full type lists that a team member's name is looked up in,
    // the expansion's types included: the objects' own tables, and the
    // aircraft, which the map never holds.
    static const NameTable& member_infantry;  // 26
    static const NameTable& member_units;     // 22
    static const NameTable member_aircraft;   // 7
    static const NameTable& member_vessels;   // 7
    static const NameTable& members(MemberKind kind);
    // The kind and number of a member type name (ASCII case folded, the
    // whole name), tried as infantry, unit, aircraft, then vessel; false
    // when no list has it.
    static bool find_member(const char* name, size_t length, MemberKind* kind, int* type);
};

}  // namespace vorlex::scenario
