/*
 * Turns scenario text into trigger, team and briefing values the way the game would, so tests can
 * compare them with the editor's results. Each reader runs the text through read_as_game, takes
 * one section by its exact name and answers an empty result when that section is missing. Triggers
 * and teams copy each value into a NUL-ended buffer, because strtok writes into what it splits and
 * keeps its place in hidden static state; one value must be finished before the next one starts.
 */
#include "tests/support/game_logic_model.h"

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "tests/support/game_ini_model.h"

namespace {

// The game's atoi: a C long of 32 bits, so a number past its range stops at its ends.
int32_t atoi32(const char* s) {
    const long long v = std::strtoll(s, nullptr, 10);
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

const char* const member_types[] = {
    // infantry
    "E1", "E2", "E3", "E4", "E6", "E7", "SPY", "THF", "MEDI", "GNRL", "DOG", "C1", "C2", "C3", "C4", "C5", "C6", "C7",
    "C8", "C9", "C10", "EINSTEIN", "DELPHI", "CHAN", "SHOK", "MECH",
    // units
    "4TNK", "3TNK", "2TNK", "1TNK", "APC", "MNLY", "JEEP", "HARV", "ARTY", "MRJ", "MGG", "MCV", "V2RL", "TRUK", "ANT1",
    "ANT2", "ANT3", "CTNK", "TTNK", "QTNK", "DTRK", "STNK",
    // aircraft
    "TRAN", "BADR", "U2", "MIG", "YAK", "HELI", "HIND",
    // vessels
    "SS", "DD", "CA", "LST", "PT", "MSUB", "CARR"};

bool known_type(const char* name) {
    for (const char* t : member_types)
        if (strcasecmp(t, name) == 0) return true;
    return false;
}

}  // namespace

std::vector<GameTrigger> game_triggers(std::string_view text) {
    std::vector<GameTrigger> out;
    const std::vector<GameSection> sections = read_as_game(text);
    const GameSection* s = game_section(sections, "Trigs");
    if (!s) return out;
    for (const auto& [key, value] : s->entries) {
        GameTrigger t;
        t.name = key;
        std::vector<char> buffer(value.begin(), value.end());
        buffer.push_back('\0');
        // Empty fields vanish, so later ones move down: "1,,3" fills fields 0 and 1 with 1 and 3
        // and leaves tokens at 2.
        char* token = std::strtok(buffer.data(), ",");
        for (int i = 0; i < 18 && token; ++i, token = std::strtok(nullptr, ",")) {
            t.fields[i] = atoi32(token);
            ++t.tokens;
        }
        out.push_back(t);
    }
    return out;
}

std::vector<GameTeam> game_teams(std::string_view text) {
    std::vector<GameTeam> out;
    const std::vector<GameSection> sections = read_as_game(text);
    const GameSection* s = game_section(sections, "TeamTypes");
    if (!s) return out;
    for (const auto& [key, value] : s->entries) {
        GameTeam t;
        t.name = key;
        std::vector<char> buffer(value.begin(), value.end());
        buffer.push_back('\0');
        bool first = true;
        // Only the first call hands strtok the buffer; later ones pass null to go on from there. A
        // missing token sets ran_out for good, which stops the loops below.
        auto next = [&](const char* delimiters) -> const char* {
            const char* token = std::strtok(first ? buffer.data() : nullptr, delimiters);
            first = false;
            if (!token) t.ran_out = true;
            return token;
        };
        for (int32_t& h : t.header) {
            const char* token = next(",");
            h = token ? atoi32(token) : 0;
        }
        const char* count = t.ran_out ? nullptr : next(",");
        const int32_t classes = count ? atoi32(count) : 0;
        // The limit counts pairs read, not pairs kept, so a skipped unknown type still uses one of
        // the five.
        for (int32_t i = 0; i < classes && i < 5 && !t.ran_out; ++i) {
            const char* type = next(",:");
            const char* quantity = type ? next(",:") : nullptr;
            if (!type) break;
            if (!known_type(type)) {
                // Leaving here keeps the later pairs unread, so the mission count comes from the
                // next comma field: with "2,XX:1,E1:2" that is "E1:2", which reads as 0.
                if (i == 0) break;
                continue;
            }
            t.members.push_back({type, quantity ? atoi32(quantity) : 0});
        }
        const char* missions = t.ran_out ? nullptr : next(",");
        const int32_t mission_count = missions ? atoi32(missions) : 0;
        for (int32_t i = 0; i < mission_count && !t.ran_out; ++i) {
            const char* m = next(",:");
            const char* a = m ? next(",:") : nullptr;
            if (m && a) t.missions.emplace_back(atoi32(m), atoi32(a));
        }
        out.push_back(t);
    }
    return out;
}

std::string game_briefing(std::string_view text) {
    const std::vector<GameSection> sections = read_as_game(text);
    const GameSection* s = game_section(sections, "Briefing");
    std::string out;
    if (!s) return out;
    for (const auto& entry : s->entries) {
        if (!out.empty()) out += ' ';
        out += entry.second;
    }
    // Joining comes first, so the blanks count towards the 1023 bytes kept.
    if (out.size() > 1023) out.resize(1023);
    return out;
}
