#pragma once
// How the game itself reads [Trigs] and [TeamTypes], for tests of what the
// editor reads and writes: a small model written from the game's rules,
// apart from the editor's own reader. It reads the document's text through
// read_as_game, then each value with the C library's strtok and a 32-bit
// atoi:
//  - a trigger is 18 fields split at ","; runs of "," collapse; fields past
//    the 18th are ignored;
//  - a team's seven header fields and its two counts are split at ",", its
//    member and mission pairs at "," or ":"; at most 5 member pairs are read,
//    an unknown type is skipped, and an unknown first type ends the list;
//  - a team member's type is looked up (ASCII case folded) as infantry,
//    then unit, aircraft, vessel.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GameTrigger {
    std::string name;
    int32_t fields[18] = {};
    int tokens = 0;  // below 18 the game would read past the value
};

struct GameTeamMember {
    std::string type;  // as written
    int32_t quantity = 0;
};

struct GameTeam {
    std::string name;
    int32_t header[7] = {};  // house, flags, priority, init, max, origin, trigger
    std::vector<GameTeamMember> members;
    std::vector<std::pair<int32_t, int32_t>> missions;
    bool ran_out = false;  // the value ended before its counts were read
};

std::vector<GameTrigger> game_triggers(std::string_view text);
std::vector<GameTeam> game_teams(std::string_view text);
// The [Briefing] text as the game reads it: all values joined by one blank.
std::string game_briefing(std::string_view text);
