// Opening and saving a scenario with no edit keeps what every entry means:
// entries the model cannot hold come back as they were loaded, the [Base]
// build order stays, the comments before the first section stay, and saving
// again (also after reopening) changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/scenario/type_tables.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

// Loads a scenario from text, writes it again and compares the result byte for byte. Loaded keeps
// the parsed file beside the map and state, since the writer draws on all three, and takes the
// config at each save. The table drives one test that saves, saves again, and reopens the result.
// The last two tests place and delete things first, to see how entries the model cannot hold live
// beside the ones it does.
struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    std::string saved(const IniFile& config) const { return ScenarioWriter(ini, config, map, state, 0).text(); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
};

// One scenario text with the text an unedited save must give for it.
struct Case {
    const char* what;
    // Parsed as an INI file and given to the writer. In the banner case its message becomes the
    // ';' line at the top of the saved file, and a scenario that already begins with that line
    // must not get it twice.
    std::string config;
    // Section names are matched without regard to case but as a whole: [Units] is loaded as units,
    // while [UnitsOld] and [Bases] are copied line by line. Of two sections with one name, the
    // first that has entries is loaded.
    std::string scenario;
    // Compared whole, so it also fixes the order. Sections from the file stay where they stood,
    // and the owned ones it lacked follow in a fixed order from [STRUCTURES] to [SMUDGE], with
    // [Base] given Player=Spain and Count=0.
    std::string expected;  // with LF; compared as CR LF
};

// Within a section the entries the model holds come first and the kept ones after them. Object
// lists are numbered afresh from 0: infantry on cell 10 at sub-position 1 was entry 2 and becomes
// 0, ahead of the two with a bad sub-position or cell. Waypoints, terrain and smudges keep their
// own keys. [Base] differs: a kept entry stays in its place in the build order, and Count follows
// what is written, so 4 with five entries becomes 5, but a Count of 0 stays 0.
const Case cases[] = {
    {"unknown names keep their own text, not the previous line's values", "",
     "[Units]\n"
     "0=USSR,JEEP,256,100,0,Guard,None\n"
     "1=USSR,MTNK,256,200,0,Guard,None\n"
     "2=Nobody,JEEP,256,201,0,Guard,None\n"
     "3=USSR,JEEP,256,202,0,Dance,None\n"
     "4=USSR,JEEP,256,203,0,Guard,nosuch\n"
     "[Ships]\n"
     "2=USSR,DD,256,300,0,Guard,None\n"
     "3=Turkey,HOVR,256,11083,0,Area Guard,None\n"
     "[Smudge]\n"
     "5417=BIB2,5417,0\n"
     "5418=CR1,5418,0\n",
     "[UNITS]\n"
     "0=USSR,JEEP,256,100,0,Guard,None\n"
     "1=USSR,MTNK,256,200,0,Guard,None\n"
     "2=Nobody,JEEP,256,201,0,Guard,None\n"
     "3=USSR,JEEP,256,202,0,Dance,None\n"
     "4=USSR,JEEP,256,203,0,Guard,nosuch\n"
     "\n"
     "[SHIPS]\n"
     "0=USSR,DD,256,300,0,Guard,None\n"
     "1=Turkey,HOVR,256,11083,0,Area Guard,None\n"
     "\n"
     "[SMUDGE]\n"
     "5418=CR1,5418,0\n"
     "5417=BIB2,5417,0\n"
     "\n"
     "[STRUCTURES]\n\n[INFANTRY]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n[Waypoints]\n\n[TERRAIN]\n\n"},

    {"a name equal to the whole field wins over a later prefix", "",
     "[Trigs]\n"
     "win1=x\n"
     "win2=x\n"
     "win=x\n"
     "[CellTriggers]\n"
     "4913=win1\n"
     "4914=win2\n"
     "4915=win\n"
     "[Structures]\n"
     "0=USSR,POWR,256,10,0,win1,0,0\n",
     "[Trigs]\n"
     "win1=x\n"
     "win2=x\n"
     "win=x\n"
     "\n"
     "[CellTriggers]\n"
     "4913=win1\n"
     "4914=win2\n"
     "4915=win\n"
     "\n"
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,win1,0,0\n"
     "\n"
     "[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"a second entry on a taken slot is kept, the build list keeps both", "",
     "[Structures]\n"
     "3=USSR,APWR,256,2578,0,None,0,0\n"
     "7=USSR,SAM,256,2578,0,None,0,0\n"
     "[Infantry]\n"
     "0=USSR,E1,256,10,2,Guard,0,None\n"
     "1=USSR,E2,256,10,2,Guard,0,None\n"
     "[Base]\n"
     "Player=USSR\n"
     "Count=2\n"
     "015=SILO,7523\n"
     "016=SILO,7523\n",
     "[STRUCTURES]\n"
     "0=USSR,APWR,256,2578,0,None,0,0\n"
     "1=USSR,SAM,256,2578,0,None,0,0\n"
     "\n"
     "[INFANTRY]\n"
     "0=USSR,E1,256,10,2,Guard,0,None\n"
     "1=USSR,E2,256,10,2,Guard,0,None\n"
     "\n"
     "[Base]\n"
     "Player=USSR\n"
     "Count=2\n"
     "000=SILO,7523\n"
     "001=SILO,7523\n"
     "\n"
     "[UNITS]\n\n[SHIPS]\n\n[CellTriggers]\n\n[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"entries with one key each keep their own value", "",
     "[Structures]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n"
     "0=USSR,SILO,256,11,0,None,0,0\n"
     "[Waypoints]\n"
     "5=100\n"
     "5=200\n"
     "[Terrain]\n"
     "12=T01\n"
     "12=T02\n",
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n"
     "1=USSR,SILO,256,11,0,None,0,0\n"
     "\n"
     "[Waypoints]\n"
     "5=100\n"
     "5=200\n"
     "\n"
     "[TERRAIN]\n"
     "12=T01\n"
     "12=T02\n"
     "\n"
     "[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n[SMUDGE]\n\n"},

    {"the build list keeps the file's order, not the cells'", "",
     "[Base]\n"
     "Player=Greece\n"
     "Count=4\n"
     "000=WEAP,900\n"
     "001=BIB3,100\n"
     "002=POWR,500\n"
     "003=SILO,16384\n"
     "004=FACT,50\n",
     "[Base]\n"
     "Player=Greece\n"
     "Count=5\n"
     "000=WEAP,900\n"
     "001=BIB3,100\n"
     "002=POWR,500\n"
     "003=SILO,16384\n"
     "004=FACT,50\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[CellTriggers]\n\n[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"a switched-off [Base] and keys that are not entries keep their keys", "",
     "[Base]\n"
     "Player=USSR\n"
     "Count=0\n"
     "000=POWR,100\n"
     "Player2=GoodGuy\n",
     "[Base]\n"
     "Player=USSR\n"
     "Count=0\n"
     "000=POWR,100\n"
     "Player2=GoodGuy\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[CellTriggers]\n\n[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"comments before the first section follow the banner, which is not doubled",
     "[IniEditMessage]\n1=Edited with vorlex\n",
     ";Edited with vorlex\n"
     "\n"
     ";by Someone, 1997\n"
     "  ; do not modify\n"
     "not a comment\n"
     "[Basic]\n"
     "; a comment inside a section is kept\n"
     "Name=x\n",
     ";Edited with vorlex\n"
     "\n"
     ";by Someone, 1997\n"
     "  ; do not modify\n"
     "[Basic]\n"
     "; a comment inside a section is kept\n"
     "Name=x\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n"
     "[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"a copied section comes back line by line", "",
     " [General] ; rules\n"
     "Chrono=30 ; chronosphere\n"
     "\n"
     "; the next two are the author's\n"
     "loose words\n"
     "  Spy = 2  \n"
     "Empty=\n"
     "\n"
     "\n"
     "[Basic]\r\n"
     "Name=x\r\n",
     " [General] ; rules\n"
     "Chrono=30 ; chronosphere\n"
     "\n"
     "; the next two are the author's\n"
     "loose words\n"
     "  Spy = 2  \n"
     "Empty=\n"
     "\n"
     "[Basic]\n"
     "Name=x\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n"
     "[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"an empty section before the full one: the full one is loaded and regenerated", "",
     "[Trigs]\n"
     "[Trigs]\n"
     "t1=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0\n"
     "[STRUCTURES]\n"
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,t1,1,0\n",
     "[Trigs]\n"
     "\n"
     "[Trigs]\n"
     "t1=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0\n"
     "\n"
     "[STRUCTURES]\n"
     "\n"
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,t1,1,0\n"
     "\n"
     "[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n[Waypoints]\n\n"
     "[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"of two full sections the first is loaded, the second comes back as it stood", "",
     "[Structures]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n"
     "[Structures]\n"
     "0=Greece,SILO,256,11,0,None,0,0 ; second\n",
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n"
     "\n"
     "[Structures]\n"
     "0=Greece,SILO,256,11,0,None,0,0 ; second\n"
     "\n"
     "[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n[Waypoints]\n\n"
     "[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"a name that only begins with an owned one is copied", "",
     "[UnitsOld]\n"
     "0=USSR,JEEP,256,10,0,Guard,None\n"
     "[Bases]\n"
     "Count=1\n"
     "[StructuresBackup]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n",
     "[UnitsOld]\n"
     "0=USSR,JEEP,256,10,0,Guard,None\n"
     "\n"
     "[Bases]\n"
     "Count=1\n"
     "\n"
     "[StructuresBackup]\n"
     "0=USSR,POWR,256,10,0,None,0,0\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[INFANTRY]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[CellTriggers]\n\n"
     "[Waypoints]\n\n[TERRAIN]\n\n[SMUDGE]\n\n"},

    {"fields beyond those of the kind are kept after them", "",
     "[Structures]\n"
     "0=USSR,POWR,256,10,0,None,1,0,9\n"
     "1=USSR,SILO,256,11,0,None,1,0,\n"
     "[Units]\n"
     "0=USSR,JEEP,256,12,0,Guard,None,x,y\n"
     "[Ships]\n"
     "0=USSR,DD,256,13,0,Guard,None,7\n"
     "[Infantry]\n"
     "0=USSR,E1,256,14,0,Guard,0,None,1,2\n"
     "[Smudge]\n"
     "15=CR1,15,0,extra\n"
     "[Base]\n"
     "Count=1\n"
     "000=POWR,16,x\n",
     "[STRUCTURES]\n"
     "0=USSR,POWR,256,10,0,None,1,0,9\n"
     "1=USSR,SILO,256,11,0,None,1,0,\n"
     "\n"
     "[UNITS]\n"
     "0=USSR,JEEP,256,12,0,Guard,None,x,y\n"
     "\n"
     "[SHIPS]\n"
     "0=USSR,DD,256,13,0,Guard,None,7\n"
     "\n"
     "[INFANTRY]\n"
     "0=USSR,E1,256,14,0,Guard,0,None,1,2\n"
     "\n"
     "[SMUDGE]\n"
     "15=CR1,15,0,extra\n"
     "\n"
     "[Base]\n"
     "Player=Spain\n"
     "Count=1\n"
     "000=POWR,16,x\n"
     "\n"
     "[CellTriggers]\n\n[Waypoints]\n\n[TERRAIN]\n\n"},

    {"cells, sub-positions and waypoint numbers out of range are kept", "",
     "[Infantry]\n"
     "0=USSR,E1,256,10,5,Guard,0,None\n"
     "1=USSR,E1,256,16384,0,Guard,0,None\n"
     "2=USSR,E1,256,10,1,Guard,0,None\n"
     "[Waypoints]\n"
     "100=50\n"
     "7=-1\n"
     "98=7740\n"
     "[Terrain]\n"
     "900=T01,trig\n"
     "16384=T01\n"
     "[CellTriggers]\n"
     "20000=None\n",
     "[INFANTRY]\n"
     "0=USSR,E1,256,10,1,Guard,0,None\n"
     "1=USSR,E1,256,10,5,Guard,0,None\n"
     "2=USSR,E1,256,16384,0,Guard,0,None\n"
     "\n"
     "[Waypoints]\n"
     "98=7740\n"
     "100=50\n"
     "7=-1\n"
     "\n"
     "[TERRAIN]\n"
     "900=T01,trig\n"
     "16384=T01\n"
     "\n"
     "[CellTriggers]\n"
     "20000=None\n"
     "\n"
     "[STRUCTURES]\n\n[UNITS]\n\n[SHIPS]\n\n[Base]\nPlayer=Spain\nCount=0\n\n[SMUDGE]\n\n"},
};

// Three saves must agree: the first with the expected text, a second from the same model, and one
// from a model loaded out of the saved text.
TEST(LosslessSave, UneditedSaveGivesEveryEntryBack) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IniFile config = IniFile::parse(c.config);
        const Loaded first(c.scenario);
        const std::string saved = first.saved(config);
        // The table is written with LF for ease of reading, while the writer ends its lines with
        // CR LF, so the expected text is converted first.
        EXPECT_EQ(saved, crlf(c.expected));
        // Shows that saving leaves the model as it was.
        EXPECT_EQ(first.saved(config), saved) << "saving twice";
        const Loaded reopened(saved);
        // Catches a save that is stable in memory but reads back differently, such as a kept entry
        // that changes its place each time the file is opened.
        EXPECT_EQ(reopened.saved(config), saved) << "saving, reopening and saving";
    }
}

// Neither entry fits the model: Turkey's HOVR and the BIB2 smudge come back only as kept text. An
// edit on their cell must therefore act on the held object alone.
TEST(LosslessSave, KeptEntriesStayWhenTheirCellIsEdited) {
    // A placement on the cell of a kept entry holds the new object and gives
    // the kept one back beside it; a deletion there leaves the kept one too.
    Loaded s("[Ships]\n0=Turkey,HOVR,256,300,0,Area Guard,None\n[Smudge]\n40=BIB2,40,0\n");
    PlacementTemplate t;
    // The template takes indexes into the type tables, not names, so they are looked up here.
    t.owner = TypeTables::houses.find_exact("USSR");
    t.type = TypeTables::ships.find_exact("DD");
    // Indexes again: action 0 is written as "Sleep" and trigger 0 as "None" in the line expected
    // below.
    t.action = 0;
    t.trigger = 0;
    t.health = 256;
    t.facing = 0;
    s.map.place_ship(300, t);
    // A type of -1 makes a placement a deletion. The same template is used again, so the ship's
    // type has to be replaced before it goes to the smudge call.
    t.type = -1;
    s.map.place_smudge(40, t);
    const std::string saved = s.saved(IniFile());
    // The new ship takes number 0 and the kept one moves from 0 to 1. The search text runs on to
    // the empty line that closes the section, so a third entry would make it fail.
    EXPECT_NE(
        saved.find("[SHIPS]\r\n0=USSR,DD,256,300,0,Sleep,None\r\n1=Turkey,HOVR,256,300,0,Area Guard,None\r\n\r\n"),
        std::string::npos)
        << saved;
    // No held smudge lies on cell 40, so the deletion has nothing to take away and the kept entry
    // is still written, once.
    EXPECT_NE(saved.find("[SMUDGE]\r\n40=BIB2,40,0\r\n\r\n"), std::string::npos) << saved;
}

TEST(LosslessSave, BuildListAfterDeletingAndPlacing) {
    // Out of cell order, with a kept entry between held ones: deleting one
    // closes its gap, a new one goes to the end, Count counts what is written.
    Loaded s("[Base]\nPlayer=USSR\nCount=4\n000=WEAP,900\n001=POWR,500\n002=BIB1,10\n003=SILO,100\n");
    PlacementTemplate t;
    t.type = -1;
    // Deletes POWR, the second entry, which must pull BIB1 and SILO up by one.
    s.map.place_base(500, t);
    t.type = TypeTables::structures.find_exact("FACT");
    // Cell 50 is lower than those of the other held entries, yet FACT must go last, since the
    // build order follows placement and not the cell.
    s.map.place_base(50, t);
    // A type change keeps the entry's place.
    t.type = TypeTables::structures.find_exact("APWR");
    // WEAP on cell 900 becomes APWR and must stay first; deleting it and adding it anew would send
    // it to the end.
    s.map.place_base(900, t);
    std::string out;
    // Writes the [Base] section alone, so the comparison is exact without the other sections
    // around it.
    ScenarioWriter(s.ini, IniFile(), s.map, s.state, 0).write_base(out);
    // Four entries, less the deleted one, plus the new one, make four again, numbered from 000
    // without a gap.
    EXPECT_EQ(out, crlf("[Base]\nPlayer=USSR\nCount=4\n000=APWR,900\n001=BIB1,10\n002=SILO,100\n003=FACT,50\n\n"));
    // Reopened, the list reads back in the same order.
    const Loaded reopened(s.saved(IniFile()));
    std::string again;
    ScenarioWriter(reopened.ini, IniFile(), reopened.map, reopened.state, 0).write_base(again);
    // The order lives in the file only as the sequence of its entries, so equal text shows that
    // both held and kept entries found their places again.
    EXPECT_EQ(again, out);
}

}  // namespace
