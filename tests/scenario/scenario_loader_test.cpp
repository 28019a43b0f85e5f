#include "editor/scenario/scenario_loader.h"

#include <gtest/gtest.h>

#include <functional>

#include "editor/scenario/type_tables.h"

namespace {

struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
};

int house(const char* name) { return TypeTables::houses.find_exact(name); }
int structure(const char* name) { return TypeTables::structures.find_exact(name); }
int infantry(const char* name) { return TypeTables::infantry.find_exact(name); }
int action(const char* name) { return TypeTables::actions.find_exact(name); }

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

TEST(ScenarioLoader, NameRules) {
    auto structure_owner = [](CellIndex cell) {
        return [cell](const Loaded& s) { return s.map.contents(cell).structure.owner; };
    };
    auto structure_trigger = [](CellIndex cell) {
        return [cell](const Loaded& s) { return s.map.contents(cell).structure.trigger; };
    };
    const NameCase cases[] = {
        {"owner followed by a blank still matches", "[Structures]\n0=USSR ,POWR,256,10,0,None,0,0\n",
         structure_owner(10), house("USSR")},
        {"type after a blank keeps the previous type",
         "[Structures]\n0=England,SILO,256,10,0,None,0,0\n1=USSR, POWR,256,11,0,None,0,0\n",
         [](const Loaded& s) { return s.map.structure_at(11); }, structure("SILO")},
        {"unmatched owner on the first line keeps the initial Spain",
         "[Structures]\n0=Nobody,POWR,256,10,0,None,0,0\n", structure_owner(10), 0},
        {"owner in lower case", "[Structures]\n0=badguy,POWR,256,10,0,None,0,0\n", structure_owner(10),
         house("BadGuy")},
        {"Multi12 begins with Multi1", "[Structures]\n0=Multi12,POWR,256,10,0,None,0,0\n",
         structure_owner(10), house("Multi1")},
        {"C10 is the later match, not C1", "[Infantry]\n0=USSR,C10,256,10,0,Guard,0,None\n",
         [](const Loaded& s) { return s.map.contents(10).infantry[0].type; }, infantry("C10")},
        {"Harmless is action 22", "[Units]\n0=USSR,JEEP,256,10,0,Harmless,None\n",
         [](const Loaded& s) { return s.map.contents(10).vehicle.action; }, 22},
        {"action with a space", "[Ships]\n0=USSR,DD,256,10,0,Area Guard,None\n",
         [](const Loaded& s) { return s.map.contents(10).ship.action; }, action("Area Guard")},
        {"t1 then t10: t10 is the later match", "[Trigs]\nt1=x\nt10=x\n[Structures]\n0=USSR,POWR,256,10,0,t10,0,0\n",
         structure_trigger(10), 2},
        {"t10 then t1: t1 is the later match", "[Trigs]\nt10=x\nt1=x\n[Structures]\n0=USSR,POWR,256,10,0,t10,0,0\n",
         structure_trigger(10), 2},
        {"None gives 0 even with a trigger named None2",
         "[Trigs]\nNone2=x\n[Structures]\n0=USSR,POWR,256,10,0,none2,0,0\n", structure_trigger(10), 0},
        {"unknown trigger keeps the previous one",
         "[Trigs]\nalpha=x\n[Structures]\n0=USSR,POWR,256,10,0,alpha,0,0\n1=USSR,POWR,256,11,0,beta,0,0\n",
         structure_trigger(11), 1},
        {"cell triggers skip the None test: Nonesuch is found", "[Trigs]\nNonesuch=x\n[CellTriggers]\n10=Nonesuch\n",
         [](const Loaded& s) { return s.map.cell_trigger_at(10); }, 1},
        {"cell trigger plain None", "[CellTriggers]\n10=None\n", [](const Loaded& s) { return s.map.cell_trigger_at(10); },
         0},
        {"template carries across sections: unit without owner match",
         "[Structures]\n0=Turkey,POWR,256,10,0,None,0,0\n[Units]\n0=?,JEEP,256,11,0,Hunt,None\n",
         [](const Loaded& s) { return s.map.contents(11).vehicle.owner; }, house("Turkey")},
        {"unknown structure type on the first line stays empty", "[Structures]\n0=USSR,XXXX,256,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.structure_at(10); }, -1},
        {"digitless health reads 0", "[Structures]\n0=USSR,POWR,full,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.contents(10).structure.health; }, 0},
        {"missing trailing fields are empty text", "[Structures]\n0=USSR,POWR,256,10\n",
         [](const Loaded& s) { return s.map.contents(10).structure.repair; }, 0},
        {"the last field takes the rest of the value", "[Structures]\n0=USSR,POWR,256,10,0,None,0,7,junk\n",
         [](const Loaded& s) { return s.map.contents(10).structure.repair; }, 7},
        {"a long field is not cut", "[Structures]\n0=USSR,POWR," + std::string(60, ' ') + "77,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.contents(10).structure.health; }, 77},
        {"later structure on the same cell replaces the earlier",
         "[Structures]\n0=USSR,POWR,256,10,0,None,0,0\n1=USSR,SILO,256,10,0,None,0,0\n",
         [](const Loaded& s) { return s.map.structure_at(10); }, structure("SILO")},
        {"terrain with anything after the name places nothing", "[Terrain]\n10=T01,trig\n",
         [](const Loaded& s) { return s.map.terrain_at(10); }, -1},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        EXPECT_EQ(c.field(s), c.expected);
    }
}

TEST(ScenarioLoader, MapAndTrigs) {
    Loaded s("[map]\nTheater=snow\nX=3\nY=4\nWidth=50\n[Trigs]\na=1\nb=2\na=3\n");
    EXPECT_EQ(s.map.x(), 3);
    EXPECT_EQ(s.map.y(), 4);
    EXPECT_EQ(s.map.width(), 50);
    EXPECT_EQ(s.map.height(), 0);  // missing value reads 0
    EXPECT_EQ(s.state.theater, std::optional<std::string>("snow"));
    EXPECT_EQ(s.state.trigger_names.names(), (std::vector<std::string>{"None", "a", "b", "a"}));
    EXPECT_EQ(s.state.trigger_count(), 4);

    Loaded none("[Basic]\nName=x\n");
    EXPECT_FALSE(none.state.theater.has_value());
    EXPECT_EQ(none.state.trigger_count(), 1);
    EXPECT_EQ(none.map.width(), 0);
}

TEST(ScenarioLoader, Waypoints) {
    Loaded s("[Waypoints]\n5=100\n5=200\n3=300\n7=300\n100=50\n-1=60\n8=16384\n9=-1\n98=7740\n");
    EXPECT_EQ(s.state.waypoints[5], 100);  // the first value, fetched twice
    EXPECT_EQ(s.map.waypoint_at(100), 5);
    EXPECT_EQ(s.map.waypoint_at(200), -1);
    EXPECT_EQ(s.state.waypoints[3], 300);
    EXPECT_EQ(s.state.waypoints[7], 300);
    EXPECT_EQ(s.map.waypoint_at(300), 7);  // the one loaded last
    EXPECT_EQ(s.map.waypoint_at(50), -1);  // numbers outside 0..99 are skipped
    EXPECT_EQ(s.map.waypoint_at(60), -1);
    EXPECT_EQ(s.state.waypoints[8], -1);   // cells outside the grid are skipped
    EXPECT_EQ(s.state.waypoints[9], -1);
    EXPECT_EQ(s.state.waypoints[98], 7740);
}

TEST(ScenarioLoader, Base) {
    const struct {
        const char* what;
        const char* text;
        std::vector<CellIndex> present;
        std::vector<CellIndex> absent;
    } cases[] = {
        {"Count=0 switches the section off", "[Base]\nCount=0\n000=POWR,100\n", {}, {100}},
        {"no Count reads as 0", "[Base]\n000=POWR,100\n", {}, {100}},
        {"Count=1 still loads every entry", "[Base]\nCount=1\n000=POWR,100\n001=SILO,200\n002=WEAP,300\n",
         {100, 200, 300}, {}},
        {"Player keys are skipped, whatever follows", "[Base]\nCount=1\nPlayer2=GoodGuy,400\nplayer=USSR\n000=POWR,100\n",
         {100}, {400}},
        {"CountX is skipped", "[Base]\nCount=1\nCountX=POWR,500\n", {}, {500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        for (CellIndex cell : c.present) EXPECT_NE(s.map.base_at(cell), -1) << cell;
        for (CellIndex cell : c.absent) EXPECT_EQ(s.map.base_at(cell), -1) << cell;
    }
}

TEST(ScenarioLoader, SmudgeKeyChoosesTheCell) {
    Loaded s("[Smudge]\n300=SC2,301,4\n");
    EXPECT_EQ(s.map.smudge_at(300), TypeTables::smudge.find_exact("SC2"));
    EXPECT_EQ(s.map.contents(300).smudge.cell, 301);
    EXPECT_EQ(s.map.contents(300).smudge.depth, 4);
    EXPECT_EQ(s.map.smudge_at(301), -1);
}

TEST(ScenarioLoader, SectionsLoadInFixedOrder) {
    // [Infantry] stands first in the file but loads after structures, units
    // and ships: its line without a known owner takes the owner of the ship
    // line, the last one parsed before it.
    Loaded s(
        "[Infantry]\n0=??,E1,256,10,0,Guard,0,None\n"
        "[Ships]\n0=Greece,DD,256,20,0,Sleep,None\n"
        "[Structures]\n0=USSR,POWR,256,30,0,None,0,0\n");
    EXPECT_EQ(s.map.contents(10).infantry[0].owner, house("Greece"));
    // And the template ends holding the last line parsed.
    EXPECT_EQ(s.state.placement.cell, 10);
}

TEST(ScenarioLoader, EntriesOutsideTheGridAreSkipped) {
    Loaded s(
        "[Structures]\n0=USSR,POWR,256,16384,0,None,0,0\n1=USSR,POWR,256,-1,0,None,0,0\n"
        "[Infantry]\n0=USSR,E1,256,10,5,Guard,0,None\n1=USSR,E1,256,10,-1,Guard,0,None\n"
        "[Terrain]\n16384=T01\n-5=T01\n"
        "[CellTriggers]\n99999=None\n"
        "[Smudge]\n16384=CR1,0,0\n"
        "[Base]\nCount=1\n000=POWR,70000\n");
    for (int sub = 0; sub < infantry_sub_positions; ++sub) EXPECT_EQ(s.map.infantry_at(10, sub), -1);
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        ASSERT_EQ(s.map.structure_at(cell), -1) << cell;
        ASSERT_EQ(s.map.terrain_at(cell), -1) << cell;
        ASSERT_EQ(s.map.cell_trigger_at(cell), -1) << cell;
        ASSERT_EQ(s.map.smudge_at(cell), -1) << cell;
        ASSERT_EQ(s.map.base_at(cell), -1) << cell;
    }
}

TEST(ScenarioLoader, RepeatedKeyAndSectionUseTheFirst) {
    Loaded s(
        "[Structures]\n0=USSR,POWR,256,10,0,None,0,0\n0=USSR,SILO,256,11,0,None,0,0\n"
        "[Structures]\n0=USSR,WEAP,256,12,0,None,0,0\n");
    EXPECT_NE(s.map.structure_at(10), -1);
    EXPECT_EQ(s.map.structure_at(11), -1);  // its key fetches the first value
    EXPECT_EQ(s.map.structure_at(12), -1);  // the second section is never found
}

}  // namespace
