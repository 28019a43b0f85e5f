// vorlex --check on small fixture scenarios, each with one problem, read
// with the demo data set's configuration and templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "decoder/pack_encoder.h"
#include "editor/shell/command_line_modes.h"
#include "editor/scenario/cell_index.h"
#include "editor/scenario/land_kinds.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::shell;
using namespace vorlex::scenario;
using namespace decoder;
using namespace demo_data;

namespace {

// The demo's temperate templates: clear ground (land Clear) and open water
// (land Water), and a number its mapping section lacks.
constexpr uint16_t clear_template = 0x00, water_template = 0x01, unmapped_template = 0x7E;

// A 20 x 20 playable rectangle at (10, 10) of clear ground, with a 2 x 2
// pond at (15, 15).
struct Layers {
    // One byte run holds two planes for the 16384 cells: 2 bytes of template number per cell
    // (32768 bytes), then 1 byte of icon per cell, which makes 49152.
    std::vector<uint8_t> map = std::vector<uint8_t>(49152, 0);
    // One byte per cell. The clean case leaves every cell at 255 and expects no line, so a case
    // that needs an overlay writes another number.
    std::vector<uint8_t> overlay = std::vector<uint8_t>(16384, 255);
    Layers() {
        // Every cell of the 128 x 128 grid is filled, not just the playable rectangle, so a case
        // can put something off the map and change nothing else there. The icon repeats every 16
        // cells along a row.
        for (int cell = 0; cell < 16384; ++cell) set(cell, clear_template, static_cast<uint8_t>(cell % 16));
        // i runs through the pond row by row: 0 is (15, 15), 1 is (16, 15), 2 is (15, 16) and 3 is
        // (16, 16), and the icon is the same number.
        for (int i = 0; i < 4; ++i) set(cell_at(15 + i % 2, 15 + i / 2), water_template, static_cast<uint8_t>(i));
    }
    // Template numbers are stored low byte first. For cell 1548 and template 0x200, byte 3096
    // becomes 00, byte 3097 becomes 02, and the icon goes to byte 32768 + 1548 = 34316. The cell
    // must lie in 0 to 16383, as nothing here checks it.
    void set(int cell, uint16_t template_number, uint8_t icon) {
        map[2 * static_cast<size_t>(cell)] = static_cast<uint8_t>(template_number);
        map[2 * static_cast<size_t>(cell) + 1] = static_cast<uint8_t>(template_number >> 8);
        map[32768 + static_cast<size_t>(cell)] = icon;
    }
};

// Gives a complete section with its heading, each line ended by CR LF, so that write_case can join
// sections without adding separators.
std::string pack_text(PackKind kind, const std::vector<uint8_t>& layer) {
    std::string text = kind == PackKind::map ? "[MapPack]\r\n" : "[OverlayPack]\r\n";
    for (const std::string& line : encode_pack_lines(kind, layer)) text += line + "\r\n";
    return text;
}

// Cells are numbered row by row, 128 to a row, so (12, 12) is 12 * 128 + 12 = 1548. The expected
// lines below spell these numbers out, so moving one of the three cells means changing those texts
// too.
const std::string inside = std::to_string(cell_at(12, 12));  // 1548, clear ground
const std::string outside = std::to_string(cell_at(5, 5));   // 645, off the playable map
const std::string water = std::to_string(cell_at(15, 15));   // 1935, the pond

// One row of the tables below. The two functions act one after the other: packed changes what both
// the packs and the files hold, on_disk then changes the files alone. An empty list of lines also
// means that status 0 is expected.
struct Case {
    const char* name;
    std::string sections;                  // object sections added to the scenario
    std::function<void(Layers&)> packed;   // a change to the layers the packs hold, or null
    std::function<void(Layers&)> on_disk;  // a change to the layer files only, or null
    std::string map_pack;                  // replaces the map pack's text when not empty
    std::vector<std::string> lines;        // expected, after "FILE: "
};

// Writes the case's scenario (scen.ini) and layer files into dir.
void write_case(const TempDir& dir, const Case& c) {
    Layers packed;
    if (c.packed) c.packed(packed);
    // The files start as a copy of the packed layers, so a change made by packed shows no
    // difference between pack and file. Only on_disk makes the two disagree.
    Layers files = packed;
    if (c.on_disk) c.on_disk(files);
    // The playable map covers columns and rows 10 to 29. [Trigs] holds the single trigger alarm,
    // so a case that names bridge, or trigger #5, refers to something absent. The case's sections
    // stand directly before the map pack and must therefore end with a line break, or the pack's
    // heading would join their last line.
    std::string text =
        "[Map]\r\nTheater=TEMPERATE\r\nX=10\r\nY=10\r\nWidth=20\r\nHeight=20\r\n\r\n"
        "[Trigs]\r\nalarm=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0\r\n\r\n" +
        c.sections + (c.map_pack.empty() ? pack_text(PackKind::map, packed.map) : c.map_pack) +
        pack_text(PackKind::overlay, packed.overlay);
    // A failed ASSERT_TRUE returns from write_case only. The calling test goes on and then fails
    // again on the output it compares.
    ASSERT_TRUE(write_file(dir.file("scen.ini"), text));
    // The layer files share the scenario's base name, here in capitals although scen.ini is in
    // small letters. The expected lines about differing layers name them in this spelling.
    ASSERT_TRUE(write_file(dir.file("SCEN.MAP"), files.map));
    ASSERT_TRUE(write_file(dir.file("SCEN.OVL"), files.overlay));
}

// The status starts at -1, which no test expects, so a run that never reached run_check can't pass
// for a result.
struct CheckRun {
    int status = -1;
    std::string out, err;
};
// Runs the check from inside the demo folder, where the configuration and templates are found. The
// working directory belongs to the whole process and stays changed after the call, so scenario
// files elsewhere have to be given by full path.
CheckRun check(const std::vector<std::string>& files) {
    CheckRun run;
    if (chdir(demo_folder("app-test").c_str()) != 0) return run;
    run.status = run_check(files, run.out, run.err);
    return run;
}

// The whole output is compared, not searched, so a row fails on a missing line, on an extra one
// and on a changed order. A row meant to show one problem must therefore avoid causing a second.
TEST(CheckCommand, EachProblemGivesItsLineAndStatusOne) {
    // The first three fields of a [Units] entry; each row adds the cell and the fields after it.
    // The quoted entries in the expected lines repeat this text, so they change with it.
    const std::string unit = "Greece,2TNK,256,";
    const Case cases[] = {
        {"a clean scenario",
         "[Structures]\r\n0=Greece,POWR,256," + inside + ",0,None,0,0\r\n[Units]\r\n0=" + unit + inside +
             ",0,Guard,alarm\r\n[Ships]\r\n0=Greece,DD,256," + water + ",0,Guard,None\r\n[Waypoints]\r\n98=" + inside +
             "\r\n[CellTriggers]\r\n" + inside + "=alarm\r\n",
         nullptr,
         nullptr,
         "",
         {}},
        {"a structure outside the bounds",
         "[Structures]\r\n0=Greece,POWR,256," + outside + ",0,None,0,0\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 645 (x 5, y 5): structure POWR outside the map bounds"}},
        {"a waypoint outside the bounds",
         "[Waypoints]\r\n7=" + outside + "\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 645 (x 5, y 5): waypoint 7 outside the map bounds"}},
        {"a cell trigger outside the bounds",
         "[CellTriggers]\r\n" + outside + "=alarm\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 645 (x 5, y 5): cell trigger alarm outside the map bounds"}},
        {"a unit's trigger that [Trigs] lacks",
         "[Units]\r\n0=" + unit + inside + ",0,Guard,bridge\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Units] 0=Greece,2TNK,256,1548,0,Guard,bridge: trigger \"bridge\" is not in "
          "[Trigs], kept as text"}},
        {"a cell trigger's trigger that [Trigs] lacks",
         "[CellTriggers]\r\n" + inside + "=bridge\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [CellTriggers] 1548=bridge: trigger \"bridge\" is not in [Trigs], kept as text"}},
        {"a ship on land",
         "[Ships]\r\n0=Greece,DD,256," + inside + ",0,Guard,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): ship DD on land (Clear)"}},
        {"a vehicle on water",
         "[Units]\r\n0=" + unit + water + ",0,Guard,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1935 (x 15, y 15): vehicle 2TNK on water"}},
        {"a soldier on water",
         "[Infantry]\r\n0=Greece,E1,50," + water + ",2,Guard,0,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1935 (x 15, y 15): infantry E1 on water"}},
        {"the second expansion's ships, vehicles and soldiers keep to their ground",
         "[Ships]\r\n0=Greece,CARR,256," + inside + ",0,Guard,None\r\n[Units]\r\n0=Greece,STNK,256," + water +
             ",0,Guard,None\r\n[Infantry]\r\n0=Greece,SHOK,50," + water + ",2,Guard,0,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): ship CARR on land (Clear)", "cell 1935 (x 15, y 15): vehicle STNK on water",
          "cell 1935 (x 15, y 15): infantry SHOK on water"}},
        {"an unknown type",
         "[Structures]\r\n0=Greece,QQQQ,256," + inside + ",0,None,0,0\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Structures] 0=Greece,QQQQ,256,1548,0,None,0,0: unknown type \"QQQQ\", kept as "
          "text"}},
        {"an unknown house",
         "[Units]\r\n0=Atlantis,2TNK,256," + inside + ",0,Guard,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Units] 0=Atlantis,2TNK,256,1548,0,Guard,None: unknown house \"Atlantis\", kept "
          "as text"}},
        {"an unknown action",
         "[Units]\r\n0=" + unit + inside + ",0,Dance,None\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Units] 0=Greece,2TNK,256,1548,0,Dance,None: unknown action \"Dance\", kept as "
          "text"}},
        {"two structures on one cell",
         "[Structures]\r\n0=Greece,POWR,256," + inside + ",0,None,0,0\r\n1=Greece,SILO,256," + inside +
             ",0,None,0,0\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Structures] 1=Greece,SILO,256,1548,0,None,0,0: the place is taken by an earlier "
          "entry, kept as text"}},
        {"too few fields, no cell",
         "[Ships]\r\n0=Greece,DD\r\n",
         nullptr,
         nullptr,
         "",
         {"[Ships] 0=Greece,DD: too few fields, kept as text"}},
        {"a base entry of an unknown type",
         "[Base]\r\nPlayer=Greece\r\nCount=1\r\n000=QQQQ," + inside + "\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): [Base] entry 1 QQQQ,1548: unknown type \"QQQQ\", kept as text"}},
        {"a map file that is not the pack",
         "",
         nullptr,
         [](Layers& l) { l.set(cell_at(20, 21), clear_template, 9); },
         "",
         {"cell 2708 (x 20, y 21): SCEN.MAP differs from [MapPack] here (1 cell differs)"}},
        {"an overlay file that is not the pack",
         "",
         nullptr,
         [](Layers& l) {
             // Two cells differ but one line is expected: it names the lowest cell, 100, and
             // counts both. Cell 100 lies in row 0, above the playable rectangle, so the
             // comparison covers the whole layer, unlike the template check.
             l.overlay[100] = 3;
             l.overlay[200] = 4;
         },
         "",
         {"cell 100 (x 100, y 0): SCEN.OVL differs from [OverlayPack] here (2 cells differ)"}},
        {"a map pack that does not decode",
         "",
         nullptr,
         nullptr,
         "[MapPack]\r\n1=AAAA\r\n",
         {"[MapPack] does not decode: chunk 1: Illegal function call"}},
        {"no map pack", "", nullptr, nullptr, "[Other]\r\n", {"[MapPack] is missing"}},
        // One chunk of 8192 zero bytes, then the pack ends.
        {"a map pack cut short",
         "",
         nullptr,
         nullptr,
         "[MapPack]\r\n1=BQAAIP4AIACA\r\n",
         {"[MapPack] does not decode: chunk 2: Illegal function call"}},
        {"terrain objects the theater lacks",
         "[Terrain]\r\n" + inside + "=BOXES01\r\n1549=ICE02\r\n1550=T01\r\n",
         nullptr,
         nullptr,
         "",
         {"cell 1548 (x 12, y 12): terrain BOXES01 is not in theater TEMPERATE",
          "cell 1549 (x 13, y 12): terrain ICE02 is not in theater TEMPERATE"}},
        {"a team whose trigger [Trigs] lacks", "[TeamTypes]\r\nbig=2,0,7,0,1,-1,5,1,E1:1,0\r\n\r\n", nullptr,
         nullptr, "", {"team big: its trigger names trigger #5, which [Trigs] lacks"}},
        {"a template the theater does not map",
         "",
         [](Layers& l) {
             // The change goes into the packed layers, so the files hold it too and no line about
             // a differing SCEN.MAP appears.
             l.set(cell_at(11, 12), unmapped_template, 0);
             // The second cell with the same number gives no line of its own. It raises the count
             // in the line for cell 1547 to 2.
             l.set(cell_at(12, 12), unmapped_template, 1);
             // The number 7F is used here and nowhere else in the case, so a check that also
             // looked off the map would show a second line instead of a different count.
             l.set(cell_at(3, 3), unmapped_template + 1, 0);  // off the map: never shown
         },
         nullptr,
         "",
         {"cell 1547 (x 11, y 12): template 7E is not in [TemperateMappings] (2 cells)"}},
    };
    // Each case gets its own folder and its own run, so nothing written for one row can be read by
    // the next.
    for (const Case& c : cases) {
        TempDir dir;
        write_case(dir, c);
        const std::string file = dir.file("scen.ini");
        const CheckRun run = check({file});
        std::string expected;
        // Every problem line starts with the path exactly as it was handed over, and ends with a
        // bare LF even though the scenario itself uses CR LF.
        for (const std::string& line : c.lines) expected += file + ": " + line + "\n";
        EXPECT_EQ(run.out, expected) << c.name;
        EXPECT_EQ(run.err, "") << c.name;
        // Status 1 means that problems were found, whatever their number: the row with three
        // misplaced units expects 1 just as a row with a single line does.
        EXPECT_EQ(run.status, c.lines.empty() ? 0 : 1) << c.name;
    }
}

// Covers how a run over several files adds up: clean files stay silent, problem lines go to out,
// unreadable files go to err, and the status is that of the worst outcome.
TEST(CheckCommand, FilesAreNamedAsGivenAndAnUnreadableOneGivesStatusTwo) {
    TempDir dir;
    const Case clean{"clean", "", nullptr, nullptr, "", {}};
    write_case(dir, clean);
    const Case bad{"bad", "[Ships]\r\n0=Greece,DD,256," + inside + ",0,Guard,None\r\n", nullptr, nullptr, "", {}};
    TempDir other;
    write_case(other, bad);
    // This scenario gets no layer files, unlike those from write_case, so it can be opened itself
    // but fails on the files that belong to it.
    ASSERT_TRUE(write_file(other.file("lone.ini"), "[Map]\r\nTheater=TEMPERATE\r\n"));

    // The clean file comes first and adds nothing to out. The problem in the second file alone
    // raises the status to 1.
    const CheckRun one = check({dir.file("scen.ini"), other.file("scen.ini")});
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.out, other.file("scen.ini") + ": cell 1548 (x 12, y 12): ship DD on land (Clear)\n");

    // A missing file and one without layer files: reported, the others still checked.
    const CheckRun two = check({dir.file("nosuch.ini"), other.file("scen.ini"), other.file("lone.ini")});
    // The middle file has a problem, which alone would give 1, but an unreadable file outranks it
    // and the run ends with 2.
    EXPECT_EQ(two.status, 2);
    EXPECT_EQ(two.out, other.file("scen.ini") + ": cell 1548 (x 12, y 12): ship DD on land (Clear)\n");
    // Errors keep the order of the arguments. For lone.ini both layer files are absent, yet one
    // line is expected, for the overlay file, so reading stops at the first layer that fails.
    EXPECT_EQ(two.err, "vorlex: " + dir.file("nosuch.ini") + ": File not found\nvorlex: " + other.file("lone.ovl") +
                           ": cannot read the layer file (File not found)\n");

    // A run without files counts as wrong usage and gives 2, not the 0 of a run that found no
    // problems.
    const CheckRun none = check({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "vorlex: --check: usage: vorlex --check SCENARIO...\n");
}

// Many unnamed templates, each reported once at its first cell with its
// count, in cell order (not number order), and nothing of one map carried
// into the next checked in the same run.
TEST(CheckCommand, UnnamedTemplatesAreCountedFromTheirFirstCellInEachMap) {
    // Builds one expected line with its path and line end. The singular is used for a count of 1
    // only: "(1 cell)" but "(20 cells)".
    const auto line = [](const std::string& file, int column, int row, const char* hex, int count) {
        const int cell = cell_at(column, row);
        return file + ": cell " + std::to_string(cell) + " (x " + std::to_string(column) + ", y " +
               std::to_string(row) + "): template " + hex + " is not in [TemperateMappings] (" +
               std::to_string(count) + (count == 1 ? " cell)\n" : " cells)\n");
    };
    // Each column of the playable rectangle a template of its own, numbered
    // downwards from 0x200; the last cell of all takes 7E instead.
    const Case columns{"columns", "", [](Layers& l) {
                           // Column 10 gets 0x200, column 11 gets 0x1FF, and so on down to 0x1ED
                           // in column 29. Cell order and number order are thus opposite, which
                           // shows by which of them the lines are sorted.
                           for (int row = 10; row < 30; ++row)
                               for (int column = 10; column < 30; ++column)
                                   l.set(cell_at(column, row), static_cast<uint16_t>(0x200 - (column - 10)), 0);
                           // Takes one cell from column 29, whose template then counts 19 cells
                           // instead of 20, and gives the lowest number the last place in the
                           // output.
                           l.set(cell_at(29, 29), unmapped_template, 0);
                       },
                       nullptr, "", {}};
    // A row of 7E broken by water every third column, and one cell of 0x200.
    const Case row{"row", "", [](Layers& l) {
                       // Of the 20 columns, 12, 15, 18, 21, 24 and 27 are divisible by 3 and
                       // become water. The other 14 hold 7E, so the count has to go on across the
                       // gaps.
                       for (int column = 10; column < 30; ++column)
                           l.set(cell_at(column, 15), column % 3 == 0 ? water_template : unmapped_template, 0);
                       l.set(cell_at(3, 3), unmapped_template, 0);  // off the map: never counted
                       // 0x200 is also used by the first map, where it counts 20 cells. A count or
                       // first cell kept from that map would change this one's line.
                       l.set(cell_at(20, 25), 0x200, 0);
                   },
                   nullptr, "", {}};
    TempDir first, second;
    write_case(first, columns);
    write_case(second, row);
    const std::string a = first.file("scen.ini"), b = second.file("scen.ini");

    // The first row already holds all 20 numbers, so their lines come from row 10 in column order,
    // and 7E follows with its single cell in row 29.
    std::string columns_lines;
    for (int column = 10; column < 30; ++column) {
        char hex[8];
        // Written in capitals without leading zeros, so 0x200 gives "200" and 0x1ED gives "1ED".
        std::snprintf(hex, sizeof hex, "%X", 0x200 - (column - 10));
        columns_lines += line(a, column, 10, hex, column == 29 ? 19 : 20);
    }
    columns_lines += line(a, 29, 29, "7E", 1);
    const std::string row_lines = line(b, 10, 15, "7E", 14) + line(b, 20, 25, "200", 1);

    EXPECT_EQ(check({a}).out, columns_lines);
    // The two maps share the numbers 7E and 200, so both lines of the second map would be wrong or
    // absent if what was already seen carried over.
    EXPECT_EQ(check({a, b}).out, columns_lines + row_lines);
    // The same file is given twice with another between. Its second check must repeat the lines of
    // the first in full.
    EXPECT_EQ(check({b, a, b}).out, row_lines + columns_lines + row_lines);
}

// Many files in one run share one model and the tiles of each theater: the
// run says of each file exactly what a run of that file alone says, in
// every order, across theaters, with and without layer files.
TEST(CheckCommand, ManyFilesInOneRunAreCheckedAsEachAlone) {
    // These names have no folder and are found because check moves into the demo folder first.
    std::vector<std::string> files = {"scg01ea.ini", "scs01ea.ini", "sci01ea.ini"};
    const std::string realdata = VORLEX_REALDATA;
    // With the error code, a folder that can't be opened gives an empty walk instead of an
    // exception, and the test then runs on the three demo scenarios alone.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(realdata, ec))
        if (e.is_regular_file() && e.path().extension() != ".md" && e.path().extension() != ".tsv")
            files.push_back(e.path().string());
    // A directory is walked in no fixed order, so the found files are sorted to make runs
    // repeatable. The three demo names stay in front.
    std::sort(files.begin() + 3, files.end());
    std::string alone_out, alone_err;
    // The expected text is built from the program's own output, one run per file, so this test
    // shows that the runs agree, not that the lines are right. The other tests check the wording.
    for (const std::string& f : files) {
        const CheckRun one = check({f});
        alone_out += one.out;
        alone_err += one.err;
    }
    const CheckRun all = check(files);
    EXPECT_EQ(all.out, alone_out);
    EXPECT_EQ(all.err, alone_err);
    // Backwards: no file leaves anything behind for the next.
    std::vector<std::string> back(files.rbegin(), files.rend());
    std::string back_out;
    for (const std::string& f : back) back_out += check({f}).out;
    // The reversed order catches state that only shows when a particular file comes before
    // another, which the forward run could miss.
    EXPECT_EQ(check(back).out, back_out);
}

// vorlex.ini is read once for a run, and a configuration that cannot be
// read still fails every scenario read, each on its own line.
TEST(CheckCommand, AnUnreadableConfigurationFailsEveryFileOfTheRun) {
    TempDir dir;
    {
        // One byte past the configuration's cap, without writing 16 MiB.
        std::ofstream(dir.file("vorlex.ini"));
        // Growing the empty file sets its length to 16777217 bytes without writing the content.
        std::filesystem::resize_file(dir.file("vorlex.ini"), 16 * 1024 * 1024 + 1);
    }
    for (const char* name : {"a.ini", "b.ini"}) ASSERT_TRUE(write_file(dir.file(name), "[Map]\r\nTheater=TEMPERATE\r\n"));
    // The helper check would move to the demo folder and read the configuration there, so this
    // test changes the directory itself and calls run_check directly.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    CheckRun run;
    // The missing scenario stands between two existing ones to show that its own message is kept
    // and that the configuration's failure is reported again after it.
    run.status = run_check({"a.ini", "gone.ini", "b.ini"}, run.out, run.err);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "vorlex: vorlex.ini: cannot read the file (larger than 16 MiB)\n"
              "vorlex: gone.ini: File not found\n"
              "vorlex: vorlex.ini: cannot read the file (larger than 16 MiB)\n");
    // Leaves the temporary folder before dir goes out of scope, so the process doesn't stay in a
    // folder that belongs to this test.
    ASSERT_EQ(chdir(demo_folder("app-test").c_str()), 0);
}

TEST(LandKinds, TheSectionNamesKindsByHexadecimalCharacter) {
    const IniFile ini = IniFile::parse(
        "[LandKinds]\r\n"
        "1=Clear\r\n"
        "0x6=water\r\n"    // prefix and case
        "0A = River \r\n"  // blanks around key and value
        "1=Water\r\n"      // a second entry for a character: the first counts
        "FF=Ore\r\n"
        "100=Rock\r\n"  // not a byte
        "G=Rock\r\n"    // not hexadecimal
        "7=Lava\r\n");  // no kind
    const LandKinds kinds = LandKinds::from_config(ini);
    struct Case {
        uint8_t land_char;
        LandKind kind;
    };
    // 0x00 and 0x10 catch the key 100 being cut down to its last or first two digits. 0x07 has a
    // proper key but a name that is no kind, and still comes out as unknown.
    const Case cases[] = {
        {0x01, LandKind::clear},   {0x06, LandKind::water},   {0x0A, LandKind::river},   {0xFF, LandKind::ore},
        {0x00, LandKind::unknown}, {0x07, LandKind::unknown}, {0x10, LandKind::unknown},
    };
    // The cast makes a failure print the number. A uint8_t sent to a stream appears as a
    // character.
    for (const Case& c : cases) EXPECT_EQ(kinds.of(c.land_char), c.kind) << int(c.land_char);
    EXPECT_EQ(LandKinds::from_config(IniFile::parse("")).of(1), LandKind::unknown);
}

}  // namespace
