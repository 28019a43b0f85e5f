/*
 * Runs small scenario texts through the INI parser and load_scenario, then reads back the map and
 * the loader state to pin what the lines of a section turn into. Loaded does this once per text,
 * so a case is a string plus expected values. Entries the map can hold are looked up by cell; the
 * others must turn up in the state's kept lists with key and value intact. Expected type and house
 * numbers are mostly looked up in TypeTables by name rather than written as numbers.
 */
#include "editor/scenario/scenario_loader.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/scenario/type_tables.h"

using namespace vorlex::scenario;

namespace {

// The members are built before the constructor body runs, so load_scenario gets a parsed ini and a
// default map and state. The ini stays a member so that a test can load the same parsed text into
// another map.
struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
};

// Expected numbers come from an exact lookup, because the loader's own matching is looser: it
// takes Multi12 for Multi1. The rules under test thus do not produce their own expected values.
int house(const char* name) { return TypeTables::houses.find_exact(name); }
int structure(const char* name) { return TypeTables::structures.find_exact(name); }
int infantry(const char* name) { return TypeTables::infantry.find_exact(name); }
int action(const char* name) { return TypeTables::actions.find_exact(name); }

// The value reads owner, type, health, cell, facing, trigger, unknown, repair; the line's key has
// no say in where the structure lands. None is trigger 0 and the names in [Trigs] count from 1, so
// foo gives 1. The -3 shows that the field keeps its sign.
TEST(ScenarioLoader, StructureFields) {
    Loaded s("[Trigs]\nfoo=1\n[Structures]\n0=USSR,POWR,256,1234,0,None,1,0\n1=Greece,WEAP,100,200,64,foo,-3,1\n");
    const StructureRecord& a = s.map.contents(1234).structure;
    EXPECT_EQ(a.type, structure("POWR"));
    EXPECT_EQ(a.owner, house("USSR"));
    EXPECT_EQ(a.health, 256);
    EXPECT_EQ(a.facing, 0);
    EXPECT_EQ(a.trigger, 0);
    EXPECT_EQ(a.unknown, 1);
    EXPECT_EQ(a.repair, 0);
    const StructureRecord& b = s.map.contents(200).structure;
    EXPECT_EQ(b.trigger, 1);
    EXPECT_EQ(b.unknown, -3);
    EXPECT_EQ(b.facing, 64);
}

// Each row loads one scenario and checks one field of one record.
struct NameCase {
    const char* what;
    std::string text;
    std::function<int32_t(const Loaded&)> field;
    int32_t expected;
};

// The trigger rows show two rules. A name equal to the whole field, case ignored, wins wherever it
// stands in the list. Failing that, the last name that the field begins with wins. With win1,
// win2, win the field WIN1 gives 1, while win1x equals none of them and begins with both win1 and
// win, so the later win gives 3.
TEST(ScenarioLoader, NameRules) {
    // The cell is captured by value because the returned reader is called in the loop below, long
    // after this call has ended.
    auto structure_owner = [](CellIndex cell) {
        return [cell](const Loaded& s) { return s.map.contents(cell).structure.owner; };
    };
    auto structure_trigger = [](CellIndex cell) {
        return [cell](const Loaded& s) { return s.map.contents(cell).structure.trigger; };
    };
    // In a structure, None also matches as a prefix, but an equal trigger name goes first: with a
    // trigger None2 the field none2 gives 1 and none3 gives 0. Cell triggers have no such test, so
    // Nonesuch is found as trigger 1.
    const NameCase cases[] = {
        {"owner followed by a blank still matches", "[Structures]\n0=USSR ,POWR,256,10,0,None,0,0\n",
         structure_owner(10), house("USSR")},
        {"owner in lower case", "[Structures]\n0=badguy,POWR,256,10,0,None,0,0\n", structure_owner(10),
         house("BadGuy")},
        {"Multi12 begins with Multi1", "[Structures]\n0=Multi12,POWR,256,10,0,None,0,0\n", structure_owner(10),
         house("Multi1")},
        {"C10 is the later match, not C1", "[Infantry]\n0=USSR,C10,256,10,0,Guard,0,None\n",
         [](const Loaded& s) { return s.map.contents(10).infantry[0].type; }, infantry("C10")},
        {"Harmless is action 22", "[Units]\n0=USSR,JEEP,256,10,0,Harmless,None\n",
         [](const Loaded& s) { return s.map.contents(10).vehicle.action; }, 22},
        {"action with a space", "[Ships]\n0=USSR,DD,256,10,0,Area Guard,None\n",
         [](const Loaded& s) { return s.map.contents(10).ship.action; }, action("Area Guard")},
        {"t1 then t10: t10 is the later match", "[Trigs]\nt1=x\nt10=x\n[Structures]\n0=USSR,POWR,256,10,0,t10,0,0\n",
         structure_trigger(10), 2},
        {"t10 then t1: the name equal to the field wins over the later t1",
         "[Trigs]\nt10=x\nt1=x\n[Structures]\n0=USSR,POWR,256,10,0,t10,0,0\n", structure_trigger(10), 1},
        {"win1, win2, win: cell trigger win1 is win1, not the later prefix win",
         "[Trigs]\nwin1=x\nwin2=x\nwin=x\n[CellTriggers]\n4913=WIN1\n",
         [](const Loaded& s) { return s.map.cell_trigger_at(4913); }, 1},
        {"with no equal name the last prefix still wins",
         "[Trigs]\nwin1=x\nwin2=x\nwin=x\n[CellTriggers]\n4913=win1x\n",
         [](const Loaded& s) { return s.map.cell_trigger_at(4913); }, 3},
        {"a trigger named None2 is found by its whole name",
         "[Trigs]\nNone2=x\n[Structures]\n0=USSR,POWR,256,10,0,none2,0,0\n", structure_trigger(10), 1},
        {"None followed by more text is still no trigger",
         "[Trigs]\nNone2=x\n[Structures]\n0=USSR,POWR,256,10,0,none3,0,0\n", structure_trigger(10), 0},
        {"cell triggers skip the None test: Nonesuch is found", "[Trigs]\nNonesuch=x\n[CellTriggers]\n10=Nonesuch\n",
         [](const Loaded& s) { return s.map.cell_trigger_at(10); }, 1},
        {"cell trigger plain None", "[CellTriggers]\n10=None\n",
         [](const Loaded& s) { return s.map.cell_trigger_at(10); }, 0},
        {"unknown structure type on the first line stays empty", "[Structures]\n0=USSR,XXXX,256,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.structure_at(10); }, -1},
        {"digitless health reads 0", "[Structures]\n0=USSR,POWR,full,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.contents(10).structure.health; }, 0},
        {"the last field takes the rest of the value", "[Structures]\n0=USSR,POWR,256,10,0,None,0,7,junk\n",
         [](const Loaded& s) { return s.map.contents(10).structure.repair; }, 7},
        {"a long field is not cut", "[Structures]\n0=USSR,POWR," + std::string(60, ' ') + "77,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.contents(10).structure.health; }, 77},
        {"the earlier of two structures on one cell is held",
         "[Structures]\n0=USSR,POWR,256,10,0,None,0,0\n1=USSR,SILO,256,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.structure_at(10); }, structure("POWR")},
        {"terrain with anything after the name places nothing", "[Terrain]\n10=T01,trig\n",
         [](const Loaded& s) { return s.map.terrain_at(10); }, -1},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        EXPECT_EQ(c.field(s), c.expected);
    }
}

// Lines of one section that name alike names (same length, same first and
// last letter, or the same bytes in another case) each read the name they
// write, in any order, and a name that matches nothing stays unmatched on
// every line that repeats it.
TEST(ScenarioLoader, EachLineReadsItsOwnName) {
    // A lookup result carried over from a line with a merely similar name would show here as a
    // wrong type or trigger: PBOX and PDOX, V01 and V11, t1x and t2x each differ in one character.
    // The field t1xy equals no trigger and falls back to its prefix t1x, number 1.
    Loaded s(
        "[Trigs]\nt1x=x\nt2x=x\n"
        "[Structures]\n"
        "0=USSR,PBOX,256,10,0,t1x,0,0\n"
        "1=Spain,PDOX,256,11,0,t2x,0,0\n"
        "2=USSR,PBOX,256,12,0,t2x,0,0\n"
        "3=ussr,pdox,256,13,0,T1X,0,0\n"
        "4=Spain,V01,256,14,0,None,0,0\n"
        "5=Spain,V11,256,15,0,t1xy,0,0\n"
        "6=USSR,QQQQ,256,16,0,None,0,0\n"
        "7=USSR,QQQQ,256,17,0,None,0,0\n"
        "[CellTriggers]\n20=t2x\n21=t1x\n22=t2x\n");
    struct Row {
        CellIndex cell;
        int type, owner, trigger;
    };
    const Row rows[] = {
        {10, structure("PBOX"), house("USSR"), 1},
        {11, structure("PDOX"), house("Spain"), 2},
        {12, structure("PBOX"), house("USSR"), 2},
        {13, structure("PDOX"), house("USSR"), 1},
        {14, structure("V01"), house("Spain"), 0},
        {15, structure("V11"), house("Spain"), 1},
        {16, -1, -1, -1},
        {17, -1, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cell);
        EXPECT_EQ(s.map.structure_at(r.cell), r.type);
        // The owner and trigger columns are filler in rows without a structure.
        if (r.type == -1) continue;
        EXPECT_EQ(s.map.contents(r.cell).structure.owner, r.owner);
        EXPECT_EQ(s.map.contents(r.cell).structure.trigger, r.trigger);
    }
    // Both QQQQ lines are kept, so a repeated failure is not merged with the first one.
    EXPECT_EQ(kept_of(s.state.kept, OwnedSection::structures).size(), 2u);
    EXPECT_EQ(s.map.cell_trigger_at(20), 2);
    EXPECT_EQ(s.map.cell_trigger_at(21), 1);
    EXPECT_EQ(s.map.cell_trigger_at(22), 2);
}

// A map reset after one scenario loads the next as a new map would: the
// logic read into the storage the reset kept holds nothing of the first.
TEST(ScenarioLoader, AResetMapLoadsTheNextScenarioAsAFreshOne) {
    // The first text has two triggers, a team and a structure on a cell the second leaves alone,
    // so one that survived the reset would show in the checks below.
    const std::string first =
        "[Trigs]\na=1,2\nb=0,1,0,0,11,-1,2,0,1,0,1,-1,-1,-255,0,1,2,-1,tail\n; end\n"
        "[TeamTypes]\nw=2,7,5,0,1,3,1,2,E1:4,1TNK:2,2,3:5,16:6\n[Basic]\nName=first\n"
        "[Structures]\n0=USSR,POWR,256,10,0,b,0,0\n";
    const std::string second = "[Trigs]\nc=3\n[Structures]\n0=USSR,SILO,256,11,0,c,0,0\n";
    // Puts each header before its lines in one flat list, so a line that moved to another section
    // also makes two lists differ.
    auto lines_of = [](const ScenarioMap& map) {
        std::vector<std::string> out;
        for (const LogicSectionLines& s : logic_section_lines(map.logic())) {
            out.push_back(s.header);
            out.insert(out.end(), s.lines.begin(), s.lines.end());
        }
        return out;
    };
    Loaded fresh(second);
    Loaded reused(first);
    // Only the map is reset. The next load goes on with the same state object, and the checks look
    // at the map alone.
    reused.map.reset();
    load_scenario(fresh.ini, reused.map, reused.state);
    EXPECT_EQ(lines_of(reused.map), lines_of(fresh.map));
    EXPECT_EQ(reused.map.trigger_names(), fresh.map.trigger_names());
    EXPECT_EQ(reused.map.logic().teams.size(), 0u);
    EXPECT_EQ(reused.map.structure_at(10), -1);
    // c is the only trigger now and has number 1. Had a and b stayed in the list, it would be 3.
    EXPECT_EQ(reused.map.contents(11).structure.trigger, 1);
}

// The lower case [map] must be found as well. A repeated trigger name is not merged: the list is
// None, a, b, a, so the second a has number 3 and a trigger's number follows from its place in the
// file.
TEST(ScenarioLoader, MapAndTrigs) {
    Loaded s("[map]\nTheater=snow\nX=3\nY=4\nWidth=50\n[Trigs]\na=1\nb=2\na=3\n");
    EXPECT_EQ(s.map.x(), 3);
    EXPECT_EQ(s.map.y(), 4);
    EXPECT_EQ(s.map.width(), 50);
    EXPECT_EQ(s.map.height(), 0);  // missing value reads 0
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("snow"));
    EXPECT_FALSE(s.map.settings().name.has_value());
    EXPECT_EQ(s.map.trigger_names().names(), (std::vector<std::string>{"None", "a", "b", "a"}));
    EXPECT_EQ(s.map.trigger_names().count(), 4);

    // Without their sections the theater is an unset optional, not an empty string, and the name
    // list still holds None, hence a count of 1.
    Loaded none("[Basic]\nName=x\n");
    EXPECT_FALSE(none.map.settings().theater.has_value());
    EXPECT_EQ(none.map.settings().name, std::optional<std::string>("x"));
    EXPECT_EQ(none.map.trigger_names().count(), 1);
    EXPECT_EQ(none.map.width(), 0);
}

// A number has one cell, but several numbers can share a cell. Number 5 keeps 100 and the later
// 5=200 is turned away, while 3 and 7 both keep 300 and the lookup by cell answers 7. The grid has
// 128 by 128 cells, so 16383 is the last one and 16384 the first outside.
TEST(ScenarioLoader, Waypoints) {
    Loaded s("[Waypoints]\n5=100\n5=200\n3=300\n7=300\n100=50\n-1=60\n8=16384\n9=-1\n98=7740\n");
    EXPECT_EQ(s.map.waypoint_cell(5), 100);  // the first entry holds the number
    EXPECT_EQ(s.map.waypoint_at(100), 5);
    EXPECT_EQ(s.map.waypoint_at(200), -1);
    EXPECT_EQ(s.map.waypoint_cell(3), 300);
    EXPECT_EQ(s.map.waypoint_cell(7), 300);
    EXPECT_EQ(s.map.waypoint_at(300), 7);  // the one loaded last
    EXPECT_EQ(s.map.waypoint_at(50), -1);  // numbers outside 0..99 are not held
    EXPECT_EQ(s.map.waypoint_at(60), -1);
    EXPECT_EQ(s.map.waypoint_cell(8), -1);  // nor cells outside the grid
    EXPECT_EQ(s.map.waypoint_cell(9), -1);
    EXPECT_EQ(s.map.waypoint_cell(98), 7740);
    // What is not held is kept, each entry with its own key and value.
    EXPECT_EQ(kept_of(s.state.kept, OwnedSection::waypoints),
              (std::vector<KeptEntry>{{"5", "200"}, {"100", "50"}, {"-1", "60"}, {"8", "16384"}, {"9", "-1"}}));
}

// Count acts as a switch and not as a limit: when it is 0 or missing the entries go to the kept
// list, yet Count=1 loads all three entries of its row.
TEST(ScenarioLoader, Base) {
    const struct {
        const char* what;
        const char* text;
        // A placed entry has its cell and an empty text. One that cannot be placed has cell -1 and
        // its original value, which holds its position in the build order: the second SILO on 7523
        // stays between cells 7523 and 10.
        std::vector<BaseListEntry> list;
        std::vector<KeptEntry> kept;  // keys that are not build-list entries
    } cases[] = {
        {"Count=0 switches the section off: entries kept under their keys",
         "[Base]\nCount=0\n000=POWR,100\n",
         {},
         {{"000", "POWR,100"}}},
        {"no Count reads as 0", "[Base]\n000=POWR,100\n", {}, {{"000", "POWR,100"}}},
        {"Count=1 still loads every entry, in file order",
         "[Base]\nCount=1\n000=POWR,300\n001=SILO,200\n002=WEAP,100\n",
         {{300, ""}, {200, ""}, {100, ""}},
         {}},
        {"Player keys are not entries, whatever follows",
         "[Base]\nCount=1\nPlayer2=GoodGuy,400\nplayer=USSR\n000=POWR,100\n",
         {{100, ""}},
         {{"Player2", "GoodGuy,400"}}},
        {"CountX is not an entry", "[Base]\nCount=1\nCountX=POWR,500\n", {}, {{"CountX", "POWR,500"}}},
        {"two entries on one cell: the first is held, the second keeps its place",
         "[Base]\nCount=3\n015=SILO,7523\n016=SILO,7523\n017=POWR,10\n",
         {{7523, ""}, {-1, "SILO,7523"}, {10, ""}},
         {}},
        {"an unknown type, a bad cell and a short value keep their places",
         "[Base]\nCount=4\n0=BIB1,5\n1=POWR,16384\n2=POWR\n3=SILO,6\n",
         {{-1, "BIB1,5"}, {-1, "POWR,16384"}, {-1, "POWR"}, {6, ""}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        EXPECT_EQ(s.map.base_list(), c.list);
        EXPECT_EQ(kept_of(s.state.kept, OwnedSection::base), c.kept);
        // The list and the map must agree, so a placed entry is also looked up by its cell. An
        // entry with no_cell has nothing to look up.
        for (const BaseListEntry& e : c.list)
            if (e.cell != no_cell) {
                EXPECT_NE(s.map.base_at(e.cell), -1) << e.cell;
            }
    }
}

// The key places the smudge, and the cell number inside the value is only stored. Here cell 300
// gets SC2 and its record holds 301, while cell 301 itself stays empty.
TEST(ScenarioLoader, SmudgeKeyChoosesTheCell) {
    Loaded s("[Smudge]\n300=SC2,301,4\n");
    EXPECT_EQ(s.map.smudge_at(300), TypeTables::smudge.find_exact("SC2"));
    EXPECT_EQ(s.map.contents(300).smudge.cell, 301);
    EXPECT_EQ(s.map.contents(300).smudge.depth, 4);
    EXPECT_EQ(s.map.smudge_at(301), -1);
}

TEST(ScenarioLoader, SectionsLoadInFixedOrder) {
    // [Infantry] stands first in the file but loads after structures, units
    // and ships, so the template ends holding the infantry line.
    Loaded s(
        "[Infantry]\n0=Greece,E1,256,10,0,Guard,0,None\n"
        "[Ships]\n0=USSR,DD,256,20,0,Sleep,None\n"
        "[Structures]\n0=England,POWR,256,30,0,None,0,0\n");
    // Loaded lines pass through the placement template, so it tells which line came last. Loading
    // in file order would leave England and cell 30 here.
    EXPECT_EQ(s.state.placement.owner, house("Greece"));
    EXPECT_EQ(s.state.placement.cell, 10);
}

// Entries that the map cannot hold as they stand are kept as their text, in
// file order, and change nothing on the map.
TEST(ScenarioLoader, EntriesTheMapCannotHoldAreKept) {
    // A row lists all that its section must keep, as key and raw value. One bad field is enough to
    // keep the whole line: the unit with owner ? is kept with its seven fields and does not take
    // USSR from the line before. Lines the map holds must be absent, such as the infantry on slot
    // 3 after two others compete for slot 2.
    const struct {
        const char* what;
        const char* text;
        OwnedSection section;
        std::vector<KeptEntry> kept;
    } cases[] = {
        {"unknown ship type",
         "[Ships]\n3=Turkey,HOVR,256,11083,0,Area Guard,None\n",
         OwnedSection::ships,
         {{"3", "Turkey,HOVR,256,11083,0,Area Guard,None"}}},
        {"unknown owner, not the previous line's",
         "[Units]\n0=USSR,JEEP,256,10,0,Hunt,None\n1=?,JEEP,256,11,0,Hunt,None\n",
         OwnedSection::units,
         {{"1", "?,JEEP,256,11,0,Hunt,None"}}},
        {"unknown vehicle type, then a ship: the ship is held",
         "[Units]\n0=USSR,MTNK,256,200,0,Guard,None\n[Ships]\n0=USSR,DD,256,201,0,Guard,None\n",
         OwnedSection::units,
         {{"0", "USSR,MTNK,256,200,0,Guard,None"}}},
        {"unknown action",
         "[Infantry]\n0=USSR,E1,256,10,0,Dance,0,None\n",
         OwnedSection::infantry,
         {{"0", "USSR,E1,256,10,0,Dance,0,None"}}},
        {"unknown trigger",
         "[Trigs]\nalpha=x\n[Structures]\n0=USSR,POWR,256,10,0,beta,0,0\n",
         OwnedSection::structures,
         {{"0", "USSR,POWR,256,10,0,beta,0,0"}}},
        {"a blank before the type",
         "[Structures]\n0=USSR, POWR,256,10,0,None,0,0\n",
         OwnedSection::structures,
         {{"0", "USSR, POWR,256,10,0,None,0,0"}}},
        {"too few fields", "[Structures]\n0=USSR,POWR,256,10\n", OwnedSection::structures, {{"0", "USSR,POWR,256,10"}}},
        {"cells outside the grid",
         "[Structures]\n0=USSR,POWR,256,16384,0,None,0,0\n1=USSR,POWR,256,-1,0,None,0,0\n",
         OwnedSection::structures,
         {{"0", "USSR,POWR,256,16384,0,None,0,0"}, {"1", "USSR,POWR,256,-1,0,None,0,0"}}},
        {"sub-positions outside 0..4",
         "[Infantry]\n0=USSR,E1,256,10,5,Guard,0,None\n1=USSR,E1,256,10,-1,Guard,0,None\n",
         OwnedSection::infantry,
         {{"0", "USSR,E1,256,10,5,Guard,0,None"}, {"1", "USSR,E1,256,10,-1,Guard,0,None"}}},
        {"a second infantry on a taken slot",
         "[Infantry]\n0=USSR,E1,256,10,2,Guard,0,None\n1=USSR,E2,256,10,2,Guard,0,None\n2=USSR,E3,256,10,3,Guard,0,None\n",
         OwnedSection::infantry,
         {{"1", "USSR,E2,256,10,2,Guard,0,None"}}},
        {"two structures keyed to one cell",
         "[Structures]\n3=USSR,APWR,256,2578,0,None,0,0\n7=USSR,SAM,256,2578,0,None,0,0\n",
         OwnedSection::structures,
         {{"7", "USSR,SAM,256,2578,0,None,0,0"}}},
        {"two entries with one key each read their own value",
         "[Structures]\n0=USSR,POWR,256,10,0,None,0,0\n0=USSR,SILO,256,11,0,None,0,0\n",
         OwnedSection::structures,
         {}},
        {"terrain: text after the name, a taken cell, a cell off the grid",
         "[Terrain]\n10=T01,trig\n11=T02\n11=T03\n16384=T01\n-5=T01\n",
         OwnedSection::terrain,
         {{"10", "T01,trig"}, {"11", "T03"}, {"16384", "T01"}, {"-5", "T01"}}},
        {"smudge: a building bib, a cell off the grid",
         "[Smudge]\n5417=BIB2,5417,0\n16384=CR1,0,0\n",
         OwnedSection::smudge,
         {{"5417", "BIB2,5417,0"}, {"16384", "CR1,0,0"}}},
        {"cell triggers: unknown name, cell off the grid, taken cell",
         "[Trigs]\nwin=x\n[CellTriggers]\n10=lose\n99999=win\n11=win\n11=None\n",
         OwnedSection::cell_triggers,
         {{"10", "lose"}, {"99999", "win"}, {"11", "None"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        EXPECT_EQ(kept_of(s.state.kept, c.section), c.kept);
        // Catches an entry filed under the wrong section, and a good ship line refused because of
        // the bad unit before it. The kept lists are indexed by the value of OwnedSection.
        for (int k = 0; k < owned_section_count; ++k)
            if (k != static_cast<int>(c.section)) {
                EXPECT_TRUE(s.state.kept[static_cast<size_t>(k)].empty()) << "section " << k;
            }
    }
}

TEST(ScenarioLoader, KeptEntriesLeaveTheMapAsItWas) {
    Loaded s(
        "[Structures]\n0=USSR,POWR,256,16384,0,None,0,0\n1=USSR,XXXX,256,20,0,None,0,0\n"
        "[Ships]\n0=Turkey,HOVR,256,30,0,Area Guard,None\n"
        "[Smudge]\n40=BIB2,40,0\n"
        "[Terrain]\n50=T01,trig\n");
    // Comparing whole contents with a default record also catches a stray owner or health, which a
    // look at the type alone would miss.
    for (CellIndex cell : {20, 30, 40, 50}) {
        EXPECT_EQ(s.map.contents(cell), CellContents{}) << cell;
    }
    // Two entries for one slot: the first is held with its own fields.
    Loaded twice("[Structures]\n3=USSR,APWR,200,2578,0,None,0,0\n7=Greece,SAM,100,2578,0,None,0,0\n");
    // The two lines differ in type, owner and health, so a record mixed from both would fail one
    // of these checks.
    EXPECT_EQ(twice.map.structure_at(2578), structure("APWR"));
    EXPECT_EQ(twice.map.contents(2578).structure.owner, house("USSR"));
    EXPECT_EQ(twice.map.contents(2578).structure.health, 200);
}

// Looking values up by key would read the first POWR line twice and leave cell 11 empty, so
// entries that share a key must be read one by one.
TEST(ScenarioLoader, RepeatedKeysReadTheirOwnValues) {
    Loaded s(
        "[Structures]\n0=USSR,POWR,256,10,0,None,0,0\n0=USSR,SILO,256,11,0,None,0,0\n"
        "[Structures]\n0=USSR,WEAP,256,12,0,None,0,0\n");
    EXPECT_EQ(s.map.structure_at(10), structure("POWR"));
    EXPECT_EQ(s.map.structure_at(11), structure("SILO"));
    EXPECT_EQ(s.map.structure_at(12), -1);  // the second section is never found
}

}  // namespace
