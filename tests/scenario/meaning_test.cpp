// Scenarios compared and printed by what the game reads: files written
// differently that the game reads alike compare equal and print alike, and
// each single change shows as exactly its own lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/scenario_meaning.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/scenario/meaning_fixture.h"

using namespace vorlex::scenario;

namespace {

// A failed read is reported with its error text but does not stop the caller: EXPECT_TRUE only
// records the failure, and whatever read_meaning had filled in is returned. A broken scenario can
// therefore be followed by further failures in the comparison, and the first message is the one to
// look at.
ScenarioMeaning meaning_of(const std::string& text) {
    ScenarioMeaning m;
    std::string error;
    EXPECT_TRUE(read_meaning(text, m, &error)) << error;
    return m;
}

// Line breaks are dropped and a final one opens no extra line: "a\nb\n" and "a\nb" both give two
// lines, and an empty text gives none. Only "\n" is cut, so a "\r" before it would stay on the
// line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        // Without another break, end is npos and substr takes the rest of the text. The loop must
        // then stop before at is set, because npos + 1 wraps round to 0 and would start over.
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

// The lines of a that b lacks, counted as a multiset.
std::vector<std::string> lines_only_in(const std::string& a, const std::string& b) {
    // Counts how often each line stands in b. Every equal line of a then uses up one of them, and
    // what finds the count at zero or below is left over. With "x" three times in a and once in b,
    // the counts seen are 1, 0 and -1, so two go into the result. A line b lacks is inserted by
    // the lookup with count 0.
    std::map<std::string, int> in_b;
    for (const std::string& l : lines_of(b)) ++in_b[l];
    std::vector<std::string> out;
    for (const std::string& l : lines_of(a))
        if (in_b[l]-- <= 0) out.push_back(l);
    return out;
}

// Comparing two lists as one joined string makes a mismatch print all lines of both sides, and it
// checks their order as well. No lines give the empty string, so a failure message is blank when
// there was nothing to list.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

using Edit = std::function<void(Scene&)>;

// Each case starts from the same scene and varies either the way the text is written (form) or the
// scene itself (edit). The result must have other bytes than the reference but no difference in
// meaning, which is checked both by the comparison and by the printed form.
TEST(ScenarioMeaning, FilesTheGameReadsAlikeCompareEqualAndPrintAlike) {
    const Scene base = small_scene();
    const std::string reference = scenario_text(base);
    struct Case {
        const char* what;
        TextForm form;
        Edit edit;
    };
    // Each form below departs from the default TextForm in one field, so a failing case points at
    // one way of writing. Cases with {} as their form use the default and vary only the scene.
    TextForm lf;
    lf.line_end = "\n";
    TextForm banner;
    banner.banner = {"; written by hand", "; second line"};
    TextForm reversed;
    reversed.reversed = true;
    TextForm commented;
    commented.comments = true;
    TextForm wide, narrow;
    wide.pack_width = 110;  // still within the 127 characters the game keeps of a line
    narrow.pack_width = 17;
    TextForm fills;
    fills.pack = PackForm::fills;
    TextForm stale;
    stale.digest = DigestForm::stale;
    TextForm no_digest;
    no_digest.digest = DigestForm::none;
    const Case cases[] = {
        {"LF instead of CRLF", lf, nullptr},
        {"a banner of comment lines", banner, nullptr},
        {"the sections in the opposite order", reversed, nullptr},
        {"a comment line in every section", commented, nullptr},
        {"pack lines of 110 characters", wide, nullptr},
        {"pack lines of 17 characters", narrow, nullptr},
        {"packs of fills and literals", fills, nullptr},
        {"a stale [Digest]", stale, nullptr},
        {"no [Digest]", no_digest, nullptr},
        {"Width written 064", {}, [](Scene& s) { s.set("Map", "Width", "064"); }},
        {"blanks around the key and value", {}, [](Scene& s) { s.set("Map", "Width ", " 64 "); }},
        {"a comment after a value", {}, [](Scene& s) { s.set("Map", "X", "1 ; the left edge"); }},
        {"a [Basic] switch written Y", {}, [](Scene& s) { s.set("Basic", "ToCarryOver", "Y"); }},
        {"the theater in lower case", {}, [](Scene& s) { s.set("Map", "Theater", "temperate"); }},
        {"[Map] keys in another order", {},
         [](Scene& s) { std::reverse(s.section("Map").lines.begin(), s.section("Map").lines.end()); }},
        {"objects numbered and ordered otherwise", {}, [](Scene& s) { s.section("UNITS").lines = {"7=Greece,JEEP,256,1500,0,Guard,None", "3=Greece,1TNK,256,1100,0,Guard,None"}; }},
        {"an empty section added", {}, [](Scene& s) { s.section("Aftermath"); }},
        {"a line without = in a rule section", {}, [](Scene& s) { s.section("General").lines.push_back("stray words"); }},
        {"a rule section's name first on a section without entries", {},
         [](Scene& s) { s.sections.insert(s.sections.begin(), FixtureSection{"General", {"stray words"}}); }},
    };
    // The trace names the case in every failure below, which matters as all cases share the same
    // checks. An ASSERT that fails ends the whole test, while a failed EXPECT lets the remaining
    // cases run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one edit from leaking into the next.
        Scene scene = base;
        // Cases that only change the form carry nullptr, which makes an empty std::function.
        // Calling that would throw std::bad_function_call, hence the check.
        if (c.edit) c.edit(scene);
        const std::string text = scenario_text(scene, c.form);
        // Without this, a form or edit that had no effect would pass, since equal bytes trivially
        // have equal meaning.
        ASSERT_NE(text, reference);  // the case does change bytes
        // Each form is one the game itself reads: its packs are whole.
        for (const auto& [section, size] : {std::pair{"MapPack", size_t{3 * 16384}}, std::pair{"OverlayPack", size_t{16384}}})
            ASSERT_EQ(game_read_scenario_pack(text, section, size).fault, "") << section;
        const MeaningDiff diff = diff_meanings(meaning_of(reference), meaning_of(text));
        EXPECT_TRUE(diff.same()) << joined(diff.lines);
        // The printed text is checked apart from the comparison: two meanings could compare equal
        // and still print differently, for instance in their order.
        EXPECT_EQ(meaning_text(meaning_of(text)), meaning_text(meaning_of(reference)));
    }
}

// Each case makes one change to the base scene and states the exact comparison lines, plus how
// many lines of the printed meaning go and come. A change or a move replaces one line (1, 1), an
// addition only adds (0, 1) and a removal only removes (1, 0).
TEST(ScenarioMeaning, EachSingleChangeShowsAsItsOwnLines) {
    // Cells in the entries are single numbers, row * 128 + column, while the expected lines show
    // (column,row). 1100 is 8 * 128 + 76 and so reads (76,8); 4000 is 31 * 128 + 32, or (32,31).
    // Adding 1 moves one column right, adding 128 one row down, as 4000 -> 4128 does in the ship
    // that moves to (32,32).
    const Scene base = small_scene();
    const std::string before = scenario_text(base);
    struct Case {
        const char* what;
        Edit edit;
        std::vector<std::string> diff;
        // These counts need not match the number of comparison lines. The [General] case expects
        // three of those, a position header and the old and new line, yet only one printed line is
        // replaced.
        size_t text_removed, text_added;  // lines of the canonical text
    };
    const Case cases[] = {
        // The layers: one line per changed row of cells.
        {"one cell's template", [](Scene& s) { s.set_template(5, 3, 0x20, 1); },
         {"terrain: 1 cell in (5,3) FFFF.00 -> 0020.01"}, 1, 1},
        {"one cell's tile", [](Scene& s) { s.set_template(11, 20, 3, 9); },
         {"terrain: 1 cell in (11,20) 0003.01 -> 0003.09"}, 1, 1},
        {"one overlay added", [](Scene& s) { s.set_overlay(6, 4, 0x0A); }, {"overlay: 1 cell in (6,4) -- -> 0A"}, 1, 1},
        {"one overlay removed", [](Scene& s) { s.set_overlay(30, 30, 0xFF); }, {"overlay: 1 cell in (30,30) 05 -> --"}, 1, 1},
        // Objects of each kind added, removed, changed and moved.
        {"a vehicle added", [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,None"); },
         {"UNITS + (77,8) 2TNK: Greece,2TNK,256,0,Guard,None"}, 0, 1},
        {"a vehicle removed", [](Scene& s) { s.erase("UNITS", "0"); }, {"UNITS - (76,8) 1TNK"}, 1, 0},
        {"a vehicle changed", [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,128,1100,64,Guard,None"); },
         {"UNITS ~ (76,8) 1TNK: strength 256 -> 128, facing 0 -> 64"}, 1, 1},
        {"a vehicle moved", [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,256,1101,0,Guard,None"); },
         {"UNITS ~ (76,8) -> (77,8) 1TNK"}, 1, 1},
        {"a ship added", [](Scene& s) { s.set("SHIPS", "2", "Greece,SS,256,4001,0,Guard,None"); },
         {"SHIPS + (33,31) SS: Greece,SS,256,0,Guard,None"}, 0, 1},
        {"a ship removed", [](Scene& s) { s.erase("SHIPS", "0"); }, {"SHIPS - (32,31) DD"}, 1, 0},
        {"a ship changed", [](Scene& s) { s.set("SHIPS", "0", "Greece,DD,256,4000,64,Hunt,None"); },
         {"SHIPS ~ (32,31) DD: mission Guard -> Hunt"}, 1, 1},
        {"a ship moved", [](Scene& s) { s.set("SHIPS", "0", "Greece,DD,256,4128,64,Guard,None"); },
         {"SHIPS ~ (32,31) -> (32,32) DD"}, 1, 1},
        {"a soldier added in the same cell", [](Scene& s) { s.set("INFANTRY", "2", "Greece,E1,256,1200,1,Guard,0,None"); },
         {"INFANTRY + (48,9).1 E1: Greece,E1,256,Guard,0,None"}, 0, 1},
        {"a soldier removed", [](Scene& s) { s.erase("INFANTRY", "0"); }, {"INFANTRY - (48,9).0 E1"}, 1, 0},
        {"a soldier changed", [](Scene& s) { s.set("INFANTRY", "0", "Greece,E1,256,1200,0,Guard,128,None"); },
         {"INFANTRY ~ (48,9).0 E1: facing 0 -> 128"}, 1, 1},
        {"a soldier moved to another spot of its cell",
         [](Scene& s) { s.set("INFANTRY", "0", "Greece,E1,256,1200,3,Guard,0,None"); },
         {"INFANTRY ~ (48,9).0 -> (48,9).3 E1"}, 1, 1},
        {"a structure added", [](Scene& s) { s.set("STRUCTURES", "2", "Greece,TENT,256,1310,0,None,1,0"); },
         {"STRUCTURES + (30,10) TENT: Greece,TENT,256,0,None,1,0"}, 0, 1},
        {"a structure removed", [](Scene& s) { s.erase("STRUCTURES", "0"); }, {"STRUCTURES - (20,10) POWR"}, 1, 0},
        {"a structure changed", [](Scene& s) { s.set("STRUCTURES", "0", "Greece,POWR,256,1300,0,None,0,0"); },
         {"STRUCTURES ~ (20,10) POWR: sellable 1 -> 0"}, 1, 1},
        {"a structure moved", [](Scene& s) { s.set("STRUCTURES", "0", "Greece,POWR,256,1301,0,None,1,0"); },
         {"STRUCTURES ~ (20,10) -> (21,10) POWR"}, 1, 1},
        {"a tree added", [](Scene& s) { s.set("TERRAIN", "3001", "T02"); }, {"TERRAIN + (57,23) T02: T02"}, 0, 1},
        {"a tree removed", [](Scene& s) { s.erase("TERRAIN", "3000"); }, {"TERRAIN - (56,23) T01"}, 1, 0},
        {"a tree changed", [](Scene& s) { s.set("TERRAIN", "3000", "T02"); }, {"TERRAIN ~ (56,23) T02: type T01 -> T02"}, 1, 1},
        {"a tree moved", [](Scene& s) {
             // A tree's cell is the key of its entry, not a field of its value, so moving it means
             // erasing one key and setting another. 3000 is 23 * 128 + 56 and 3002 lies two
             // columns on. The comparison must still pair the two entries and report one move, not
             // a removal and an addition.
             s.erase("TERRAIN", "3000");
             s.set("TERRAIN", "3002", "T01");
         },
         {"TERRAIN ~ (56,23) -> (58,23) T01"}, 1, 1},
        {"a crater added", [](Scene& s) { s.set("SMUDGE", "1401", "CR2,1401,0"); }, {"SMUDGE + (121,10) CR2: CR2,0"}, 0, 1},
        {"a crater changed", [](Scene& s) { s.set("SMUDGE", "1400", "CR1,1400,1"); },
         {"SMUDGE ~ (120,10) CR1: data 0 -> 1"}, 1, 1},
        {"a cell trigger added", [](Scene& s) { s.set("CellTriggers", "2001", "lose1"); },
         {"[CellTriggers] + (81,15): lose1"}, 0, 1},
        {"a waypoint moved", [](Scene& s) { s.set("Waypoints", "0", "1002"); }, {"[Waypoints] 0: (104,7) -> (106,7)"}, 1, 1},
        // Keys, copied sections and the logic.
        {"a [Map] key", [](Scene& s) { s.set("Map", "Width", "96"); }, {"[Map] Width: 64 -> 96"}, 1, 1},
        {"a [Basic] key added", [](Scene& s) { s.set("Basic", "Theme", "BIGF226M"); }, {"[Basic] + Theme: BIGF226M"}, 0, 1},
        {"a copied section's line", [](Scene& s) { s.set("General", "Crush", "2"); },
         {"[General] @@ -1,1 +1,1 @@", "[General] -Crush=1.5", "[General] +Crush=2"}, 1, 1},
        {"a trigger field", [](Scene& s) { s.set("Trigs", "win1", "0,3,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1"); },
         {"[Trigs] ~ win1: house 2 -> 3"}, 1, 1},
        {"a team added", [](Scene& s) { s.set("TeamTypes", "strike", "2,0,5,0,0,1,1,1,E1:5,0"); },
         {"[TeamTypes] + strike: 2,0,5,0,0,1,trigger:lose1,E1:5,"}, 0, 1},
        {"the briefing", [](Scene& s) { s.section("Briefing").lines = {"1=Hold the ford."}; },
         {"[Briefing] text: Hold the bridge. -> Hold the ford."}, 1, 1},
        {"a build list entry", [](Scene& s) { s.section("Base").lines = {"Player=Greece", "000=POWR,1300", "001=TENT,1310", "Count=2"}; },
         {"[Base] + 1: TENT,(30,10)"}, 0, 1},
    };
    // The old side is the same for all cases, so it is read and printed once before the loop.
    const ScenarioMeaning old_meaning = meaning_of(before);
    const std::string old_text = meaning_text(old_meaning);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = base;
        c.edit(scene);
        // The edited scene goes through its text and is read again, so the case covers the reading
        // of the change as well as its comparison.
        const ScenarioMeaning new_meaning = meaning_of(scenario_text(scene));
        EXPECT_EQ(joined(diff_meanings(old_meaning, new_meaning).lines), joined(c.diff));
        const std::string new_text = meaning_text(new_meaning);
        // The lines are counted in both directions as multisets. A line that merely changed its
        // position does not count, and a failure prints the lines that were left over.
        EXPECT_EQ(lines_only_in(old_text, new_text).size(), c.text_removed) << joined(lines_only_in(old_text, new_text));
        EXPECT_EQ(lines_only_in(new_text, old_text).size(), c.text_added) << joined(lines_only_in(new_text, old_text));
    }
}

// Objects that share a place keep their own ids ("(76,8) #2"), and each is
// found as itself among the others when one of them changes.
TEST(ScenarioMeaning, ObjectsSharingAPlaceAreToldApart) {
    // The base scene already has a 1TNK in cell 1100, so the two entries added here put three
    // vehicles at (76,8). The expected lines give the first the bare place, the 2TNK "#2" and the
    // 3TNK "#3".
    Scene base = small_scene();
    base.set("UNITS", "2", "Greece,2TNK,256,1100,0,Guard,None");
    base.set("UNITS", "3", "Greece,3TNK,256,1100,0,Guard,None");
    struct Case {
        const char* what;
        Edit edit;
        std::vector<std::string> diff;
    };
    const Case cases[] = {
        {"the first changed", [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,128,1100,0,Guard,None"); },
         {"UNITS ~ (76,8) 1TNK: strength 256 -> 128"}},
        {"the second changed", [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,128,1100,0,Guard,None"); },
         {"UNITS ~ (76,8) #2 2TNK: strength 256 -> 128"}},
        {"the third changed", [](Scene& s) { s.set("UNITS", "3", "Greece,3TNK,256,1100,64,Guard,None"); },
         {"UNITS ~ (76,8) #3 3TNK: facing 0 -> 64"}},
        {"the last removed", [](Scene& s) { s.erase("UNITS", "3"); }, {"UNITS - (76,8) #3 3TNK"}},
    };
    const ScenarioMeaning old_meaning = meaning_of(scenario_text(base));
    // Comparing a meaning with itself must find nothing, even where a place alone does not tell
    // the objects apart. The cases below would mean little if shared places produced differences
    // by themselves.
    EXPECT_TRUE(diff_meanings(old_meaning, old_meaning).same());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = base;
        c.edit(scene);
        EXPECT_EQ(joined(diff_meanings(old_meaning, meaning_of(scenario_text(scene))).lines), joined(c.diff));
    }
}

// The cells that the rectangles of a layer line name, read back from it.
std::vector<int> cells_named(const std::string& line) {
    // Reads a line's rectangles back independently of the code that wrote them. A cell covered by
    // two rectangles is pushed twice and one left out is lacking, so either fault makes the result
    // differ from the changed cells.
    std::vector<int> cells;
    size_t at = line.find(" in ");
    while (at != std::string::npos) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // The first time, at is the blank that begins " in " and four characters are skipped;
        // later it is the comma of ", (" and two are skipped. Both ways p ends up on the opening
        // bracket.
        const char* p = line.c_str() + at + (line[at] == ' ' ? 4 : 2);
        // A rectangle such as "(2,4)-(4,4)" fills all four numbers. For "(3,1) -- -> 0A" the scan
        // stops at the blank where it wants "-", having filled two, and the cell is then read as a
        // rectangle of one column and one row.
        if (std::sscanf(p, "(%d,%d)-(%d,%d)", &x0, &y0, &x1, &y1) != 4) {
            EXPECT_EQ(std::sscanf(p, "(%d,%d)", &x0, &y0), 2) << p;
            x1 = x0;
            y1 = y0;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) cells.push_back(y * 128 + x);
        // The search is for a comma, a blank and a bracket together, so the commas inside "(2,4)"
        // do not match. Starting at at + 1 steps past the separator just handled.
        at = line.find(", (", at + 1);
    }
    // Cells are gathered rectangle by rectangle, which need not be row by row. Sorting gives the
    // order of the list they are compared with.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The expected lines show the rules of the cover. Equal runs in successive rows join into one
// rectangle, as in (5,1)-(6,2), while a row with another run starts a new one. A single cell shows
// its old and new value, a larger rectangle does not.
TEST(ScenarioMeaning, LayerLinesCoverExactlyTheChangedCells) {
    struct Case {
        const char* what;
        const char* layer;
        std::vector<std::pair<int, int>> cells;  // column, row
        std::string line;
    };
    const Case cases[] = {
        {"an L", "terrain", {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}, "terrain: 5 cells in (2,2)-(2,3), (2,4)-(4,4)"},
        {"two separate blocks", "terrain", {{10, 10}, {11, 10}, {10, 11}, {11, 11}, {20, 5}, {21, 5}, {22, 5}},
         "terrain: 7 cells in (20,5)-(22,5), (10,10)-(11,11)"},
        {"one cell", "terrain", {{7, 9}}, "terrain: 1 cell in (7,9) FFFF.00 -> 0005.03"},
        {"one overlay cell in the last row", "overlay", {{0, 127}}, "overlay: 1 cell in (0,127) -- -> 0A"},
        {"a row's end and the next row's start are not one run", "terrain", {{127, 1}, {0, 2}},
         "terrain: 2 cells in (127,1) FFFF.00 -> 0005.03, (0,2) FFFF.00 -> 0005.03"},
        {"a bar with two legs", "overlay", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {3, 1}},
         "overlay: 7 cells in (0,0)-(3,0), (0,1)-(1,1), (3,1) -- -> 0A"},
        {"a column beside a longer one", "terrain", {{5, 0}, {5, 1}, {5, 2}, {6, 1}, {6, 2}},
         "terrain: 5 cells in (5,0) FFFF.00 -> 0005.03, (5,1)-(6,2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both start as freshly made meanings, whose cells print as template FFFF tile 00 and
        // overlay "--"; these are the old values in the expected lines.
        ScenarioMeaning before, after;
        std::vector<int> cells;
        // The column and row become one cell number. (127,1) is 255 and (0,2) is 256: neighbours
        // as numbers but not in the map, which is why that case must yield two separate cells.
        for (const auto& [x, y] : c.cells) cells.push_back(y * 128 + x);
        std::sort(cells.begin(), cells.end());
        for (const int cell : cells) {
            const size_t i = static_cast<size_t>(cell);
            // All three layers are set whichever one the case names, so a line that read the wrong
            // layer would show the wrong values. Template 5 with tile 3 prints as 0005.03 and
            // overlay 0x0A as 0A.
            after.templates[i] = 5;
            after.tiles[i] = 3;
            after.overlays[i] = 0x0A;
        }
        const std::string line = layer_cells_line(c.layer, cells, before, after);
        EXPECT_EQ(line, c.line);
        // Checked besides the literal text, so that an expected line mistyped in the table cannot
        // hide a missing or doubled cell.
        EXPECT_EQ(cells_named(line), cells) << line;
    }
}

}  // namespace

// The game finds sections without regard to case: a second section whose
// name differs from the one read only in case is a second section of that
// name, not the group read (a file compared with itself showed changes).
TEST(ScenarioMeaning, ASectionNamedAsAReadOneInOtherCaseIsItsSecond) {
    // Waypoints and general each stand twice with different case. The waypoint sections hold
    // different keys and the general ones different values, so mixing them up would not go
    // unnoticed.
    const std::string text =
        "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=60\r\nHeight=60\r\n\r\n"
        "[WaYpoints]\r\n0=200\r\n\r\n[Waypoints]\r\n1=300\r\n\r\n[general]\r\nA=1\r\n\r\n[GENERAL]\r\nA=2\r\n";
    const ScenarioMeaning m = meaning_of(text);
    EXPECT_TRUE(diff_meanings(m, meaning_of(text)).lines.empty());
    std::vector<std::string> names;
    for (const MeaningGroup& g : m.groups) names.push_back(g.name);
    // Each name must occur exactly once among the groups. Two groups of one name could not be told
    // apart when meanings are compared by name.
    for (const char* name : {"[Waypoints]", "[Waypoints] (2)", "[general]", "[GENERAL] (2)"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name << " in " << joined(names);
    ASSERT_NE(m.group("[Waypoints]"), nullptr);
    EXPECT_EQ(m.group("[Waypoints]")->kind, m.group("[Waypoints]")->kind);
    // The waypoints must be read as such and not kept as a section of plain copied lines.
    EXPECT_NE(m.group("[Waypoints]")->kind, MeaningKind::lines);
}

// The editor may read a section of an object kind's exact name that holds
// no entry while another of that name does: the one copied goes by another
// name than the group read (a file compared with itself showed changes).
TEST(ScenarioMeaning, ACopyOfAnEmptyReadSectionIsItsSecond) {
    // Both names checked below stand twice: first as a bare header with nothing under it, then
    // with more text after the closing bracket and a line holding "=" beneath.
    const std::string text = "[CellTriggers]\r\n[Waypoints]\r\n[STRUCTURES]\r\n[CellTriggers],3:0\r\n[Ot=40\r\n"
                             "[Waypoints] x\r\n0=200\r\n";
    const ScenarioMeaning m = meaning_of(text);
    EXPECT_TRUE(diff_meanings(m, meaning_of(text)).lines.empty()) << joined(diff_meanings(m, meaning_of(text)).lines);
    std::vector<std::string> names;
    for (const MeaningGroup& g : m.groups) names.push_back(g.name);
    // The bare name must belong to one group alone, whichever of the two sections it was read
    // from.
    for (const char* name : {"[CellTriggers]", "[Waypoints]"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name << " in " << joined(names);
}
