// The logic check: one small scenario per problem, each giving exactly its
// own lines, and real files the game reads giving none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_check.h"
#include "editor/scenario/scenario_digest.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "tests/support/test_files.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

// The build defines this macro as the directory of real scenarios. When the directory is not
// there, the test at the end skips itself.
const std::string realdata_dir = VORLEX_REALDATA;

// A scenario with no problem: two triggers that use a team, waypoints and
// houses; a team with an origin and a mission; an object and a cell that
// carry triggers.
const std::string sound_scenario =
    "[Basic]\n"
    "Name=Test\n"
    "Player=Greece\n"
    "\n"
    "[TeamTypes]\n"
    "; house,flags,prio,init,max,origin,trigger,N,T:q,M,m:a\n"
    "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,1,3:1\n"
    "\n"
    "[Trigs]\n"
    "; when Destroyed, All... USSR then Winner is... Greece\n"
    "win1=2,1,0,0,11,-1,2,0,-1,0,1,-1,-1,1,0,-1,-1,0\n"
    "; when Elapsed Time 10 then Reinforcement (team) ussr1\n"
    "go=0,2,0,0,13,-1,10,0,-1,0,7,0,-1,0,0,-1,-1,0\n"
    "\n"
    "[Waypoints]\n"
    "0=1000\n"
    "1=1200\n"
    "\n"
    "[UNITS]\n"
    "0=USSR,3TNK,256,1000,0,Guard,go\n"
    "1=USSR,3TNK,256,1001,0,Guard,None\n"
    "\n"
    "[CellTriggers]\n"
    "1200=win1\n"
    "\n"
    "[E1]\n"
    "Cost=100 ; a comment in a rule section is the author's\n";

// Runs the whole check on one text in the constructor: parse, load, then check_logic. Loading has
// to come first, because the waypoints are taken from map; without it the fixture's waypoints 0
// and 1 would count as not set. The logic and the trigger carriers are read from doc, and the raw
// text goes in as well.
struct Checked {
    IniFile doc;
    ScenarioMap map;
    ScenarioState state;
    std::vector<LogicProblem> problems;
    explicit Checked(const std::string& text) : doc(IniFile::parse(text)) {
        load_scenario(doc, map, state);
        problems = check_logic(read_logic(doc), trigger_carriers(doc), map.waypoints(), text);
    }
};

std::vector<std::string> lines_of(const std::vector<LogicProblem>& problems) {
    std::vector<std::string> out;
    // Drops the cell and keeps the wording, so that a test can compare the whole list at once; a
    // missing line, an extra one or another order all fail.
    for (const LogicProblem& p : problems) out.push_back(p.what);
    return out;
}

// The text with each edit's first text replaced by its second.
struct Edit {
    std::string from, to;
};
std::string edited(std::string text, const std::vector<Edit>& edits) {
    // Edits run in order on the text as changed so far. Renaming win1 takes two: the trigger's own
    // line, and then the cell that carries it, which would otherwise add a missing trigger to the
    // list.
    for (const Edit& e : edits) {
        const size_t at = text.find(e.from);
        if (at == std::string::npos) {
            // Marks the test as failed and goes on with the remaining edits, so a fixture changed
            // without its cases shows up by name.
            ADD_FAILURE() << "the fixture lacks " << e.from;
            continue;
        }
        text.replace(at, e.from.size(), e.to);
    }
    return text;
}

// Must match the line in sound_scenario letter for letter, since edited looks it up by its text.
// Of the 18 fields, counted from 0, 2 and 3 are the event and action controls; 4 to 6 and 7 to 9
// hold type, team and value of the two events; 10 to 13 and 14 to 17 hold type, team, trigger and
// value of the two actions. Here event 1 is type 13 with value 10, and action 1 is type 7 with
// team 0.
const std::string go_line = "go=0,2,0,0,13,-1,10,0,-1,0,7,0,-1,0,0,-1,-1,0";
// Fields 5 and 6, counted from 0, are the origin waypoint and the trigger, -1 for none. Then each
// list is led by its count: 1 type, 3TNK:2, and 1 mission, 3:1. A count larger than its list makes
// the value end early.
const std::string team_line = "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,1,3:1";

// A trigger line for "go" with other fields.
std::string go(const std::string& fields) { return "go=" + fields; }

// The team line of the fixture with five missions, the last a guard of two
// digits' time, made exactly length bytes long by leading zeros in its priority, which atoi reads past.
std::string long_team_line(size_t length) {
    // Head and tail are 10 and 42 characters, so length must be at least 52, or the unsigned
    // subtraction wraps round to a huge count. A length of 127 takes 75 zeros and 128 takes 76.
    // Cut at 127, the longer line ends in 5:1 instead of 5:11, still five whole missions, so no
    // second problem joins the one expected.
    const std::string head = "ussr1=2,4,", tail = "7,0,1,0,-1,1,3TNK:2,5,3:1,3:1,3:1,3:1,5:11";
    return head + std::string(length - head.size() - tail.size(), '0') + tail;
}

}  // namespace

TEST(LogicCheck, TheSoundFixtureHasNoProblem) {
    // The cases below edit this fixture, so a line from it as it stands would turn up in their
    // lists too.
    const Checked c(sound_scenario);
    EXPECT_EQ(lines_of(c.problems), std::vector<std::string>{});
}

TEST(LogicCheck, EachProblemGivesItsOwnLine) {
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        std::vector<std::string> expected;
    };
    // One character over the 23 that the game keeps; name_at_limit in the next test is exactly 23.
    const std::string long_name(24, 'n');
    // The fixture has team #0, triggers #0 and #1, and waypoints 0 and 1. An index is therefore
    // missing from 1 up for teams and from 2 up for triggers; waypoints 5, 7 and 9 are not set,
    // while 101 is out of range altogether. The second event and action count only through the
    // control fields: action 4 with team 9 is reported when field 3 is 1 or field 2 is 3.
    const Case cases[] = {
        {"action team past the end",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,7,7,-1,0,0,-1,-1,0")}},
         {"trigger go: action 1 Reinforcement (team)... names team #7, which [TeamTypes] lacks"}},
        {"action needs a team and has -1",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,4,-1,-1,0,0,-1,-1,0")}},
         {"trigger go: action 1 Create Team... has no team"}},
        {"event team past the end",
         {{go_line, go("0,2,0,0,23,3,0,0,-1,0,7,0,-1,0,0,-1,-1,0")}},
         {"trigger go: event 1 Leaves map (team)... names team #3, which [TeamTypes] lacks"}},
        {"event needs a team and has -1",
         {{go_line, go("0,2,0,0,23,-1,0,0,-1,0,7,0,-1,0,0,-1,-1,0")}},
         {"trigger go: event 1 Leaves map (team)... has no team"}},
        {"action trigger past the end",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,22,-1,2,0,0,-1,-1,0")}},
         {"trigger go: action 1 Force Trigger... names trigger #2, which [Trigs] lacks"}},
        {"action needs a trigger and has -1",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,12,-1,-1,0,0,-1,-1,0")}},
         {"trigger go: action 1 Destroy Trigger... has no trigger"}},
        {"second action runs when action control is set",
         {{go_line, go("0,2,0,1,13,-1,10,0,-1,0,7,0,-1,0,4,9,-1,0")}},
         {"trigger go: action 2 Create Team... names team #9, which [TeamTypes] lacks"}},
        {"second action runs for linked events",
         {{go_line, go("0,2,3,0,13,-1,10,14,-1,0,7,0,-1,0,4,9,-1,0")}},
         {"trigger go: action 2 Create Team... names team #9, which [TeamTypes] lacks"}},
        {"second event counts when event control is set",
         {{go_line, go("0,2,2,0,13,-1,10,23,5,0,7,0,-1,0,0,-1,-1,0")}},
         {"trigger go: event 2 Leaves map (team)... names team #5, which [TeamTypes] lacks"}},
        {"team trigger past the end",
         {{team_line, "ussr1=2,4,7,0,1,0,4,1,3TNK:2,1,3:1"}},
         {"team ussr1: its trigger names trigger #4, which [Trigs] lacks"}},
        {"object carries a missing trigger",
         {{"Guard,go", "Guard,lost"}},
         {"[UNITS] 0 carries trigger \"lost\", which [Trigs] lacks"}},
        {"cell carries a missing trigger",
         {{"1200=win1", "1200=lost"}},
         {"[CellTriggers] 1200 carries trigger \"lost\", which [Trigs] lacks"}},
        {"event global above 29",
         {{go_line, go("0,2,0,0,27,-1,30,0,-1,0,7,0,-1,0,0,-1,-1,0")}},
         {"trigger go: event 1 Global is set... names global 30, outside 0-29"}},
        {"action global below 0",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,28,-1,-1,-1,0,-1,-1,0")}},
         {"trigger go: action 1 Global Set... names global -1, outside 0-29"}},
        {"team mission global above 29",
         {{team_line, "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,1,12:31"}},
         {"team ussr1: mission 0 Set global... names global 31, outside 0-29"}},
        {"action waypoint not set",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,8,-1,-1,5,0,-1,-1,0")}},
         {"trigger go: action 1 Drop Zone Flare (waypoint)... names waypoint 5, which is not set"}},
        {"action waypoint beyond the game's",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,17,-1,-1,101,0,-1,-1,0")}},
         {"trigger go: action 1 Reveal around waypoint... names waypoint 101, outside 0-100"}},
        {"team origin not set",
         {{team_line, "ussr1=2,4,7,0,1,7,-1,1,3TNK:2,1,3:1"}},
         {"team ussr1: origin is waypoint 7, which is not set"}},
        {"team mission waypoint not set",
         {{team_line, "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,2,3:1,16:9"}},
         {"team ussr1: mission 1 Patrol to waypoint... names waypoint 9, which is not set"}},
        {"trigger name too long",
         {{"win1=", long_name + "="}, {"1200=win1", "1200=go"}},
         {"trigger " + long_name + ": the name has 24 characters, the game keeps 23"}},
        {"team name too long",
         {{team_line, long_name + "=2,4,7,0,1,0,-1,1,3TNK:2,1,3:1"}},
         {"team " + long_name + ": the name has 24 characters, the game keeps 23"}},
        {"event type the game does not know",
         {{go_line, go("0,2,0,0,40,-1,10,0,-1,0,7,0,-1,0,0,-1,-1,0")}},
         {"trigger go: event 1 is type 40, which the game does not know"}},
        {"action type the game does not know",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,37,0,-1,0,0,-1,-1,0")}},
         {"trigger go: action 1 is type 37, which the game does not know"}},
        {"team mission the game does not know",
         {{team_line, "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,1,17:0"}},
         {"team ussr1: mission 0 is type 17, which the game does not know"}},
        {"trigger with too few fields",
         {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,7,0,-1,0,0,-1,-1")}},
         {"trigger go: the value has 17 of 18 fields, the game reads past its end"}},
        {"team value that ends early",
         {{team_line, "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,2,3:1"}},
         {"team ussr1: the value ends before its counts do, the game reads past its end"}},
        {"line cut at 127 characters",
         {{team_line, long_team_line(128)}},
         {"[TeamTypes] ussr1: the line has 128 characters, the game reads the first 127"}},
        {"semicolon in the briefing",
         {{"[Waypoints]", "[Briefing]\n1=Commander; take the base\n\n[Waypoints]"}},
         {"[Briefing] 1: \";\" cuts the value, the game reads \"Commander\""}},
        {"semicolon that leaves no value",
         {{"Name=Test", "Name=;Test"}},
         {"[Basic] Name: \";\" cuts the value, the game drops the entry"}},
        {"semicolon in a house section",
         {{"[Waypoints]", "[USSR]\nAllies=USSR;Greece\n\n[Waypoints]"}},
         {"[USSR] Allies: \";\" cuts the value, the game reads \"USSR\""}},
        {"digest without key 1",
         {{"[Waypoints]", "[Digest]\n2=abc\n\n[Waypoints]"}},
         {"[Digest] has no key 1: the game refuses the file (it expects \"" +
          expected_digest(edited(sound_scenario, {{"[Waypoints]", "[Digest]\n2=abc\n\n[Waypoints]"}})).value_or("") +
          "\")"}},
    };
    for (const Case& c : cases) {
        // Starts from a fresh copy of the fixture each time, so no case builds on another. The
        // digest case repeats its edit inside the expected line, because expected_digest must see
        // the same text that is checked here.
        const Checked checked(edited(sound_scenario, c.edits));
        EXPECT_EQ(lines_of(checked.problems), c.expected) << c.name;
    }
}

TEST(LogicCheck, UnusedAndHarmlessFieldsAreNoProblem) {
    // What the game never reads or reads as meant: a stored index of an
    // unused slot, a second event or action the controls leave out, the
    // limits themselves, a long line whose cut loses only blanks or a comment.
    struct Case {
        const char* name;
        std::vector<Edit> edits;
    };
    const std::string name_at_limit(23, 'n');
    // Near misses of the table above. With both controls 0, team 9 in the second event or action
    // is not looked at. Waypoint 100 passes although [Waypoints] sets only 0 and 1, where 5 was
    // reported. The team line is 35 characters, so 120 blanks take it to 155, and the cut at 127
    // loses nothing but blanks.
    const Case cases[] = {
        {"stored team of an event that uses none", {{go_line, go("0,2,0,0,13,9,10,0,-1,0,7,0,-1,0,0,-1,-1,0")}}},
        {"stored trigger of an action that uses none", {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,7,0,9,0,0,-1,-1,0")}}},
        {"second event not evaluated", {{go_line, go("0,2,0,0,13,-1,10,23,9,0,7,0,-1,0,0,-1,-1,0")}}},
        {"second action not run", {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,7,0,-1,0,4,9,-1,0")}}},
        {"globals 0 and 29", {{go_line, go("0,2,1,0,27,-1,0,28,-1,29,7,0,-1,0,0,-1,-1,0")}}},
        {"global with high bits it reads as a long", {{team_line, "ussr1=2,4,7,0,1,0,-1,1,3TNK:2,1,12:29"}}},
        {"waypoint 100, the special one", {{go_line, go("0,2,0,0,13,-1,10,0,-1,0,8,-1,-1,100,0,-1,-1,0")}}},
        {"team without an origin", {{team_line, "ussr1=2,4,7,0,1,-1,-1,1,3TNK:2,1,3:1"}}},
        {"names of 23 characters",
         {{"win1=", name_at_limit + "="},
          {"1200=win1", "1200=go"},
          {team_line, name_at_limit + "=2,4,7,0,1,0,-1,1,3TNK:2,1,3:1"}}},
        {"line of exactly 127 characters", {{team_line, long_team_line(127)}}},
        {"long line whose cut loses only blanks", {{team_line, team_line + std::string(120, ' ')}}},
        {"long line whose cut loses only a comment", {{"Cost=100 ;", "Cost=100 ;" + std::string(120, 'c')}}},
        {"object trigger beginning with None", {{"Guard,go", "Guard,Nonesuch"}}},
        {"trigger name in another case", {{"Guard,go", "Guard,GO"}}},
        // The loader's rule: a field that begins with a trigger's name carries it.
        {"trigger field that begins with a name", {{"Guard,go", "Guard,gone"}}},
        {"semicolon in a comment line", {{"[Trigs]\n", "[Trigs]\n;a=b;c\n"}}},
    };
    for (const Case& c : cases) {
        const Checked checked(edited(sound_scenario, c.edits));
        EXPECT_EQ(lines_of(checked.problems), std::vector<std::string>{}) << c.name;
    }
}

TEST(LogicCheck, ProblemsOfObjectsAndCellsNameTheirCell) {
    // These checks look at the cell, which lines_of leaves out. An object's cell is the fourth
    // field of its value, 1000 here, and a cell trigger's is its key, 1200.
    const Checked c(edited(sound_scenario, {{"Guard,go", "Guard,lost"}, {"1200=win1", "1200=lost"}}));
    ASSERT_EQ(c.problems.size(), 2u);
    EXPECT_EQ(c.problems[0].cell, 1000);
    EXPECT_EQ(c.problems[1].cell, 1200);
}

TEST(LogicCheck, CountsAboveTheGamesLimits) {
    struct Case {
        int triggers, teams;
        std::vector<std::string> expected;
    };
    // Exactly 80 and 60 give nothing; then each count in turn goes one over while the other stays
    // at its limit, so the two limits are tested apart.
    const Case cases[] = {
        {80, 60, {}},
        {81, 60, {"[Trigs] holds 81 triggers, the game keeps at most 80"}},
        {80, 61, {"[TeamTypes] holds 61 teams, the game keeps at most 60"}},
    };
    for (const Case& c : cases) {
        std::string text = "[TeamTypes]\n";
        // Teams without origin, trigger or missions name nothing that could be missing, so the
        // count alone can give a line.
        for (int i = 0; i < c.teams; ++i) text += "t" + std::to_string(i) + "=2,0,7,0,1,-1,-1,1,3TNK:2,0\n";
        text += "\n[Trigs]\n";
        // The action, type 16, has -1 for team and trigger and is not reported for it, so these
        // triggers add no lines of their own either.
        for (int i = 0; i < c.triggers; ++i)
            text += "g" + std::to_string(i) + "=0,2,0,0,13,-1,10,0,-1,0,16,-1,-1,0,0,-1,-1,0\n";
        const Checked checked(text);
        EXPECT_EQ(lines_of(checked.problems), c.expected) << c.triggers << " triggers, " << c.teams << " teams";
    }
}

TEST(LogicCheck, DigestIsCheckedAgainstTheText) {
    const std::string with_digest = edited(sound_scenario, {{"[Waypoints]", "[Digest]\n1=stale\n\n[Waypoints]"}});
    const Checked stale(with_digest);
    ASSERT_EQ(stale.problems.size(), 1u);
    EXPECT_EQ(stale.problems[0].what,
              "[Digest] does not match the other sections: the game refuses the file (it expects \"" +
                  expected_digest(with_digest).value_or("?") + "\")");
    // The same text with its digest worked out again gives no line, so the stale value was the
    // sole problem.
    const Checked fresh(with_recomputed_digest(with_digest));
    EXPECT_EQ(lines_of(fresh.problems), std::vector<std::string>{});
}

TEST(LogicCheck, CarriersAreReadFromEveryObjectSectionAndTheCells) {
    // The trigger's place differs by section: sixth field for structures, seventh for units and
    // ships, eighth for infantry, and the whole value for a cell. Structure 1 carries None and
    // infantry 1 stops after its cell, so neither is listed.
    const std::string text =
        "[STRUCTURES]\n0=Greece,POWR,256,500,0,s1,1,0\n1=Greece,POWR,256,501,0,None,1,0\n"
        "\n[UNITS]\n0=Greece,1TNK,256,600,0,Guard,u1\n"
        "\n[SHIPS]\n0=Greece,DD,256,700,0,Guard,h1\n"
        "\n[INFANTRY]\n0=Greece,E1,256,800,0,Guard,0,i1\n1=Greece,E1,256,801\n"
        "\n[CellTriggers]\n900=c1\n";
    // The text is parsed but not loaded, and has no [Trigs]: carriers are collected whether or not
    // their trigger exists.
    const std::vector<TriggerCarrier> carriers = trigger_carriers(IniFile::parse(text));
    std::vector<std::string> seen;
    for (const TriggerCarrier& c : carriers) seen.push_back(c.where + " " + c.name + " " + std::to_string(c.cell));
    EXPECT_EQ(seen, (std::vector<std::string>{"[STRUCTURES] 0 s1 500", "[UNITS] 0 u1 600", "[SHIPS] 0 h1 700",
                                              "[INFANTRY] 0 i1 800", "[CellTriggers] 900 c1 900"}));
}

TEST(LogicCheckRealData, RealFilesTheGameReadsGiveNoProblem) {
    if (!std::filesystem::is_directory(realdata_dir)) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    // The files as found, and as the editor saves them unedited (digest recomputed).
    int files = 0;
    for (const std::string& dir : {realdata_dir, realdata_dir + "/resaved"}) {
        // The resaved directory may be missing without failing the test. directory_iterator does
        // not go into subdirectories, so its files are not met in the first pass.
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            // The extension is compared with its case, so a name ending in .INI is passed over.
            if (!entry.is_regular_file() || (ext != ".ini" && ext != ".mpr" && ext != ".map")) continue;
            ++files;
            const Checked checked(read_text(entry.path().string()));
            EXPECT_EQ(lines_of(checked.problems), std::vector<std::string>{}) << entry.path().string();
        }
    }
    // A directory without a single scenario would otherwise pass with nothing checked.
    EXPECT_GT(files, 0);
}
