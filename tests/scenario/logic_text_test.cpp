// The logic as text: the whole text of a small mission, each data kind by
// its name, and every real file read through without a trigger or team
// left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_text.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "tests/support/test_files.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

// Checks the readable text made from a scenario's triggers, teams, houses, basic settings and
// briefing. The logic is read straight from the parsed file, while the waypoints come from a map
// loaded from the same file, and both go into logic_text. One test compares a whole small mission,
// others take single values and values cut short, and the last walks a folder of real files,
// comparing the headings with the logic that was read.
const std::string realdata_dir = VORLEX_REALDATA;

std::string text_of(const std::string& scenario) {
    const IniFile doc = IniFile::parse(scenario);
    ScenarioMap map;
    ScenarioState state;
    // Loaded only for the waypoints, which the text needs to tell a waypoint that is set from one
    // that is not.
    load_scenario(doc, map, state);
    return logic_text(read_logic(doc), map.waypoints());
}

WaypointCells waypoints_with(std::initializer_list<std::pair<int, CellIndex>> set) {
    WaypointCells w;
    // Every entry starts as no_cell, so a waypoint not listed counts as not set. The numbers are
    // used as indexes unchecked and must lie within the array.
    w.fill(no_cell);
    for (const auto& [n, cell] : set) w[static_cast<size_t>(n)] = cell;
    return w;
}

}  // namespace

TEST(LogicText, SmallMissionInFull) {
    // The four triggers cover different links between events and actions, given by fields 2 and 3:
    // win1 shows one event and one action, go has 1,1 and joins both pairs with "and", and pair
    // has 3 and ties each event to its own action. Some indexes point nowhere on purpose: team 7,
    // house 40, event 40 and waypoint 9.
    const std::string scenario =
        "[Basic]\n"
        "Name=Two bridges\n"
        "Player=Greece\n"
        "Percent=0\n"
        "MaxPlayer=2\n"
        "\n"
        "[Greece]\n"
        "Credits=50\n"
        "Allies=England\n"
        "Color=Blue\n"
        "\n"
        "[USSR]\n"
        "IQ=3\n"
        "\n"
        "[TeamTypes]\n"
        "ussr1=2,12,7,0,1,0,1,2,3TNK:2,e1:5,3,3:1,5:30,6:0\n"
        "lone=-1,0,5,0,1,-1,-1,0,0\n"
        "\n"
        "[Trigs]\n"
        "win1=2,1,0,0,11,-1,2,0,-1,0,1,-1,-1,-255,0,-1,-1,0\n"
        "go=0,2,1,1,13,-1,10,27,-1,4,7,0,-1,0,19,-1,-1,-65400\n"
        "pair=1,1,3,0,23,1,0,1,-1,1,22,-1,0,0,4,7,-1,0\n"
        "odd=5,40,0,0,40,-1,0,0,-1,0,8,-1,-1,9,0,-1,-1,0\n"
        "\n"
        "[Waypoints]\n"
        "0=1000\n"
        "1=1200\n"
        "\n"
        "[Briefing]\n"
        "1=Take the bridges.@@Keep the\n"
        "2=convoy alive.\n";
    // Stored numbers become names through the lists: trigger 1 of team ussr1 is go, and its flags
    // 12 are 4 + 8, two names. Keys such as Color and MaxPlayer are still shown, but marked. The
    // briefing lines are joined with a space, and each '@' starts a new line, so "@@" leaves an
    // empty one.
    const std::string expected =
        "trig win1 (persistent, house Greece): when Destroyed, All... USSR then Winner is... Greece\n"
        "\n"
        "trig go (volatile, house USSR): when Elapsed Time (1/10th min)... 10 and Global is set... global 4 "
        "then Reinforcement (team)... team ussr1 and Play sound effect... sound 136\n"
        "\n"
        "trig pair (semi-persistent, house Greece): when Leaves map (team)... team lone then Force Trigger... trig win1; "
        "when Entered by... Greece then Create Team... team #7 (none)\n"
        "\n"
        "trig odd (persistence 5, house #40 (none)): when event #40 (none) then Drop Zone Flare (waypoint)... "
        "waypoint 9 (not set)\n"
        "\n"
        "team ussr1 (house USSR)\n"
        "  flags 12: autocreate, prebuilt\n"
        "  priority 7, init 0, max 1\n"
        "  origin waypoint 0\n"
        "  trigger trig go\n"
        "  member 3TNK x 2\n"
        "  member e1 x 5\n"
        "  mission 0: Move to waypoint... waypoint 1\n"
        "  mission 1: Guard area (1/10th min)... 30\n"
        "  mission 2: Jump to line #... line 0\n"
        "\n"
        "team lone (no house)\n"
        "  flags 0\n"
        "  priority 5, init 0, max 1\n"
        "  origin none\n"
        "  trigger no trigger\n"
        "\n"
        "house Greece\n"
        "  Credits=50\n"
        "  Allies=England\n"
        "  not read: Color=Blue\n"
        "\n"
        "house USSR\n"
        "  IQ=3\n"
        "\n"
        "basic\n"
        "  Name=Two bridges\n"
        "  Player=Greece\n"
        "  Percent=0\n"
        "  other: MaxPlayer=2\n"
        "\n"
        "briefing\n"
        "  |Take the bridges.\n"
        "  |\n"
        "  |Keep the convoy alive.\n";
    EXPECT_EQ(text_of(scenario), expected);
}

TEST(LogicText, DataShownByItsKind) {
    const WaypointCells waypoints = waypoints_with({{3, 500}});
    struct Case {
        int32_t stored;
        LogicData kind;
        const char* expected;
    };
    // Several kinds use just the low byte of the stored value: -65400 + 65536 is 136, so sound
    // 136, and 256 has low byte 0, so "off". A plain number is shown whole, as -100 is. For a
    // house, -1 means no house, though its low byte would be 255. An index outside its list is
    // marked "(none)", while a waypoint without a cell is "(not set)".
    const Case cases[] = {
        {1, LogicData::house, "Greece"},
        {-255, LogicData::house, "Greece"},  // only the low byte counts
        {-1, LogicData::house, "no house"},
        {20, LogicData::house, "house #20 (none)"},
        {-65400, LogicData::sound, "sound 136"},
        {11, LogicData::structure, "FACT"},
        {87, LogicData::structure, "structure #87 (none)"},
        {17, LogicData::unit, "CTNK"},
        {25, LogicData::infantry, "MECH"},
        {6, LogicData::aircraft, "HIND"},
        {3, LogicData::waypoint, "waypoint 3"},
        {4, LogicData::waypoint, "waypoint 4 (not set)"},
        {100, LogicData::waypoint, "waypoint 100"},
        {-1, LogicData::waypoint, "waypoint #-1 (none)"},
        {31, LogicData::global, "global 31"},
        {256, LogicData::boolean, "off"},
        {1, LogicData::boolean, "on"},
        {2, LogicData::special_weapon, "Chronosphere"},
        {8, LogicData::special_weapon, "special weapon #8 (none)"},
        {11, LogicData::quarry, "Fakes"},
        {8, LogicData::formation, "Line E-W"},
        {14, LogicData::unit_mission, "Hunt"},
        {-100, LogicData::number, "-100"},
        {7, LogicData::none, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logic_data_text(c.stored, c.kind, waypoints), c.expected)
            << c.stored << " as kind " << static_cast<int>(c.kind);
}

TEST(LogicText, NoLogicSaysSo) { EXPECT_EQ(text_of("[Map]\nTheater=SNOW\n"), "no mission logic\n"); }

TEST(LogicText, ShortValuesAreShownAsShort) {
    // The trigger has 3 of its 18 fields. The team announces 2 members but gives one, and its
    // mission count is absent too. What is there must still be shown, with a note after it.
    const std::string text = text_of("[Trigs]\nt=0,1,0\n\n[TeamTypes]\nm=1,0,5,0,1,-1,-1,2,E1:1\n");
    EXPECT_NE(text.find("trig t (volatile, house Greece): when -No Event- then -No Action-\n"
                        "  only 3 of 18 fields: the game reads past the value's end\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  member E1 x 1\n  the value ends early: the game reads past its end\n"), std::string::npos)
        << text;
}

TEST(LogicTextRealData, EveryRealFileNamesEachTriggerAndTeam) {
    if (!std::filesystem::is_directory(realdata_dir)) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(realdata_dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".ini" && ext != ".mpr" && ext != ".map")) continue;
        ++files;
        const std::string path = entry.path().string();
        const IniFile doc = IniFile::parse(read_text(path));
        ScenarioMap map;
        ScenarioState state;
        load_scenario(doc, map, state);
        const MissionLogic logic = read_logic(doc);
        const std::string text = logic_text(logic, map.waypoints());
        // A second call must give the same text, so nothing may carry over from the first.
        EXPECT_EQ(logic_text(logic, map.waypoints()), text) << path;
        // The paragraphs' first lines, in order: each trigger, then each team.
        std::vector<std::string> heads;
        size_t start = 0;
        // A heading counts only at the start of a paragraph, which is the first line or one after
        // an empty line. The walk relies on the text ending in a line break, as the expected texts
        // above do.
        bool paragraph_start = true;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            const std::string line = text.substr(start, end - start);
            // rfind with position 0 tests for a prefix. The name ends at " (", so "trig win1
            // (persistent, house Greece)..." gives "trig win1".
            if (paragraph_start && (line.rfind("trig ", 0) == 0 || line.rfind("team ", 0) == 0))
                heads.push_back(line.substr(0, line.find(" (")));
            paragraph_start = line.empty();
            start = end + 1;
        }
        std::vector<std::string> expected;
        for (const Trigger& t : logic.triggers) expected.push_back("trig " + t.name);
        for (const Team& t : logic.teams) expected.push_back("team " + t.name);
        // Comparing whole lists catches a trigger or team that is left out, doubled or out of
        // order.
        EXPECT_EQ(heads, expected) << path;
        // Real files should hold no index outside its list, so this mark would point to a field
        // read as the wrong kind or from the wrong place.
        EXPECT_EQ(text.find("(none)"), std::string::npos) << path << ": an index that points nowhere\n" << text;
    }
    EXPECT_GT(files, 0);
}
