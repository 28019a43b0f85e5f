// The real editor run headless from event scripts on small scenarios, in a
// folder with the demo data set. Every run ends in a save, and the saved
// file is compared byte for byte with the expected one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/graphics/sprite_sets.h"
#include "editor/scenario/type_tables.h"
#include "editor/ui/gfx/font.h"
#include "editor/ui/widgets/list_box.h"
#include "editor/view/viewport.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace vorlex::view;

namespace fs = std::filesystem;

namespace {

// The home cell: waypoint 98 of the fixtures, column 10, row 20. The view
// starts one column left of and one row above it.
constexpr int home_cell = 20 * 128 + 10;
constexpr int origin_column = 9, origin_row = 19;

// A point inside the view cell (column, row) of the first view.
std::string click_cell(int column, int row) {
    const Viewport view;
    return "click " + std::to_string(view.column_left(column) + 5) + " " + std::to_string(view.row_top(row) + 5) + "\n";
}
int cell_of_view(int column, int row) { return (origin_row + row) * 128 + origin_column + column; }
// A point on the text of the k-th value box of the shown window.
std::string click_box(int k) { return "click 681 " + std::to_string(71 + 30 * k) + "\n"; }

constexpr const char* with_triggers =
    "[Basic]\n"
    "Name=Edit test\n"
    "\n"
    "[Map]\n"
    "Theater=TEMPERATE\n"
    "X=5\n"
    "Y=5\n"
    "Width=50\n"
    "Height=50\n"
    "\n"
    "[Trigs]\n"
    "alpha=0,0,0,0\n"
    "beta=0,0,0,0\n"
    "\n"
    "[Waypoints]\n"
    "98=2570\n";

constexpr const char* without_triggers =
    "[Map]\n"
    "Theater=TEMPERATE\n"
    "X=5\n"
    "Y=5\n"
    "Width=50\n"
    "Height=50\n"
    "\n"
    "[Waypoints]\n"
    "0=100\n"
    "1=200\n"
    "2=300\n"
    "3=400\n"
    "98=2570\n";

// The saved file of a fixture: the banner, the copied sections with
// [Waypoints] regenerated in its place, then the owned sections the
// fixture lacks. Each field holds the section's entry lines.
struct Saved {
    std::string waypoints = "98=2570\n";
    std::string structures, units, infantry, ships;
    std::string base = "Player=Spain\nCount=0\n";
    std::string cell_triggers, terrain, smudge;
};

// The saved file: the banner, the copied sections ahead of the owned ones,
// then the owned sections as s holds them.
std::string saved_after(const std::string& copied, const Saved& s) {
    return crlf(";edit test\n\n" + copied + "[Waypoints]\n" + s.waypoints + "\n[STRUCTURES]\n" + s.structures +
                "\n[UNITS]\n" + s.units + "\n[INFANTRY]\n" + s.infantry + "\n[SHIPS]\n" + s.ships + "\n[Base]\n" +
                s.base + "\n[CellTriggers]\n" + s.cell_triggers + "\n[TERRAIN]\n" + s.terrain + "\n[SMUDGE]\n" +
                s.smudge + "\n");
}

std::string saved_with_triggers(const Saved& s) {
    return saved_after(
        "[Basic]\nName=Edit test\n\n"
        "[Map]\nTheater=TEMPERATE\nX=5\nY=5\nWidth=50\nHeight=50\n\n"
        "[Trigs]\nalpha=0,0,0,0\nbeta=0,0,0,0\n\n",
        s);
}

std::string saved_without_triggers(const Saved& s) {
    return saved_after("[Map]\nTheater=TEMPERATE\nX=5\nY=5\nWidth=50\nHeight=50\n\n", s);
}

// Key lines.
std::string key(const char* code, const char* comment = "") {
    return std::string("key ") + code + (*comment ? std::string("  # ") + comment : std::string()) + "\n";
}
const std::string insert = key("0x52E0", "place");
const std::string erase = key("0x53E0", "delete");
const std::string enter = key("0x1C0D");
const std::string escape = key("0x011B");
const std::string up = key("0x48E0");
const std::string down = key("0x50E0");
const std::string page_up = key("0x49E0");
const std::string page_down = key("0x51E0");
const std::string backspace = key("0x0E08");
std::string digits(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        char code[16];
        const int d = c - '0';
        std::snprintf(code, sizeof code, "0x%04X", d == 0 ? 0x0B30 : ((d + 1) << 8) | c);
        lines += key(code);
    }
    return lines;
}
const std::string save_and_exit = key("0x3C00", "F2: save") + "click 16 561  # Exit\n";

// The demo data set with a configuration whose banner is one known line.
class EditorScripts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("vorlex-edit-scripts-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string make = std::string(VORLEX_MAKE_DEMO_DATA) + " '" + folder_.string() + "' > /dev/null";
        ASSERT_EQ(run_command(make), 0) << make;

        std::string config = read_text(folder_ / "vorlex.ini");
        const size_t banner = config.find("[IniEditMessage]");
        if (banner != std::string::npos) {
            const size_t next = config.find("\n[", banner);
            config.erase(banner, next == std::string::npos ? std::string::npos : next + 1 - banner);
        }
        write_file(folder_ / "vorlex.ini", "[IniEditMessage]\n1=edit test\n\n" + config);

        // Where the picker rows and arrows fall depends on the demo font and arrows.
        std::string error;
        ASSERT_TRUE(font_.load_file((folder_ / "vorlex.fnt").string(), error)) << error;
        Surface palette_source(1, 1);
        ASSERT_FALSE(load_bitmap(palette_source, (folder_ / "misc/up.bmp").string(), up_).failed());
        ASSERT_FALSE(load_bitmap(palette_source, (folder_ / "misc/down.bmp").string(), down_).failed());
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // Runs the editor on scenario text with the script; answers the saved file.
    std::string run_editor(const std::string& name, const std::string& scenario, const std::string& script) {
        write_file(folder_ / (name + ".ini"), scenario);
        // Layer files with no templates and no overlay.
        write_file(folder_ / (name + ".map"), std::string(32768, '\xFF') + std::string(16384, '\0'));
        write_file(folder_ / (name + ".ovl"), std::string(16384, '\xFF'));
        write_file(folder_ / (name + ".events"), script);
        const std::string command = "cd '" + folder_.string() + "' && VORLEX_BACKEND=headless VORLEX_EVENTS=" + name +
                                    ".events '" + VORLEX_EDITOR + "' " + name + ".ini > " + name + ".out 2>&1";
        EXPECT_EQ(run_command(command), 0) << read_text(folder_ / (name + ".out"));
        return read_text(folder_ / (name + ".ini"));
    }

    // The top-left pixel of row r of a picker list.
    static std::string click_row(int r) {
        return "click 591 " + std::to_string(50 + r * (font_.height() + 2) + 1) + "\n";
    }
    // The down arrow of the structure types list.
    static std::string click_structures_down_arrow() {
        std::vector<std::string> names(TypeTables::structures.names,
                                       TypeTables::structures.names + TypeTables::structures.count);
        const ListBox list(names, 20, 590, 50, 2, font_, RowShade::light, up_, down_);
        const Rect r = list.down_rect();
        return "click " + std::to_string(r.left + 1) + " " + std::to_string(r.top + 1) + "  # the down arrow\n";
    }

    static fs::path folder_;
    static Font font_;
    static Surface up_, down_;
};

fs::path EditorScripts::folder_;
Font EditorScripts::font_;
Surface EditorScripts::up_, EditorScripts::down_;

TEST_F(EditorScripts, BuildingWithOwnerAndNumbers) {
    const std::string script = insert +                              // ATEK, Spain, no trigger
                               click_box(1) + down + down + enter +  // Owner: USSR
                               click_box(2) + backspace + backspace + backspace + digits("300") + enter + click_box(3) +
                               digits("64") + enter +                // Facing: 64 replaces the 0 shown
                               click_box(5) + digits("5") + enter +  // Unknown 5 is stored as 1
                               save_and_exit;
    Saved s;
    s.structures = "0=USSR,ATEK,256,2570,64,None,1,0\n";
    s.base = "Player=USSR\nCount=0\n";  // the houses list was left on USSR
    EXPECT_EQ(run_editor("building", with_triggers, script), saved_with_triggers(s));
}

TEST_F(EditorScripts, PlaceInEveryModeAndDeleteAgain) {
    std::string script = insert;  // ATEK, without a trigger
    const char* mode_keys[] = {"0x2F76", "0x1769", "0x1F73", "0x2D78", "0x2E63", "0x1177", "0x1474", "0x326D"};
    for (const char* mode : mode_keys) script += key(mode) + insert;
    // On the next cell every kind is placed and deleted again.
    script += click_cell(3, 3) + key("0x3062") + insert + erase;
    for (const char* mode : mode_keys) script += key(mode) + insert + erase;
    script += save_and_exit;

    Saved s;  // the home cell holds waypoint 98, so no waypoint is placed there
    s.structures = "0=Spain,ATEK,256,2570,0,None,0,0\n";
    s.units = "0=Spain,4TNK,256,2570,0,Sleep,None\n";
    s.infantry = "0=Spain,E1,256,2570,0,Sleep,0,None\n";
    s.ships = "0=Spain,SS,256,2570,0,Sleep,None\n";
    s.base = "Player=Spain\nCount=1\n000=ATEK,2570\n";
    s.cell_triggers = "2570=alpha\n";  // None gives the first trigger
    s.terrain = "2570=T01\n";
    s.smudge = "2570=CR1,2570,0\n";
    EXPECT_EQ(run_editor("every_mode", with_triggers, script), saved_with_triggers(s));
}

TEST_F(EditorScripts, ThePlayersHouseOwnsNewObjectsAndPickersOpenOnTheValue) {
    std::string with_player = with_triggers;
    with_player.replace(with_player.find("Name=Edit test\n"), 15, "Name=Edit test\nPlayer=USSR\n");
    const std::string every_object = key("0x2F76") + insert + key("0x1769") + insert + key("0x1F73") + insert;
    struct Case {
        const char* what;
        std::string script;
        const char* base_player;  // the houses list's entry
    };
    const Case cases[] = {
        {"placed as they come", insert + every_object, "Spain"},
        {"Return in a picker opened from a box keeps the value",
         insert + "click 720 101  # right of the owner's name\n" + enter + click_box(4) + enter + every_object, "USSR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Saved s;
        s.structures = "0=USSR,ATEK,256,2570,0,None,0,0\n";
        s.units = "0=USSR,4TNK,256,2570,0,Sleep,None\n";
        s.infantry = "0=USSR,E1,256,2570,0,Sleep,0,None\n";
        s.ships = "0=USSR,SS,256,2570,0,Sleep,None\n";
        s.base = std::string("Player=") + c.base_player + "\nCount=0\n";
        EXPECT_EQ(run_editor("player", with_player, c.script + save_and_exit),
                  saved_after("[Basic]\nName=Edit test\nPlayer=USSR\n\n"
                              "[Map]\nTheater=TEMPERATE\nX=5\nY=5\nWidth=50\nHeight=50\n\n"
                              "[Trigs]\nalpha=0,0,0,0\nbeta=0,0,0,0\n\n",
                              s));
    }
}

TEST_F(EditorScripts, WaypointsAndNoTriggers) {
    const int c = cell_of_view(5, 3), d = cell_of_view(7, 3);
    const std::string script = key("0x2E63") + insert +                          // no trigger to place
                               key("0x1177") + insert +                          // the home cell has 98 already
                               click_cell(3, 3) + insert +                       // 4
                               click_cell(5, 3) + insert +                       // 5
                               click_cell(3, 3) + erase +                        // 4 is free again
                               click_cell(7, 3) + insert +                       // 4
                               click_box(0) + backspace + digits("2") + enter +  // 2 moves here, 4 is free
                               save_and_exit;
    Saved s;
    s.waypoints = "0=100\n1=200\n2=" + std::to_string(d) + "\n3=400\n5=" + std::to_string(c) + "\n98=2570\n";
    EXPECT_EQ(run_editor("waypoints", without_triggers, script), saved_without_triggers(s));
}

TEST_F(EditorScripts, InfantrySubPositions) {
    const std::string square_3 = "click 635 303  # bottom left square\n";
    const std::string centre = "click 660 280  # centre square\n";
    const std::string script = key("0x1769") + insert +              // E1 in the centre
                               square_3 + insert +                   // E1 bottom left
                               click_box(0) + down + down + enter +  // it becomes E3
                               centre + erase +                      // the centre is empty again
                               click_cell(1, 1) +                    // shown anew: bottom left is chosen
                               click_box(1) + down + enter +         // its owner: Greece
                               save_and_exit;
    Saved s;
    s.infantry = "0=Greece,E3,256,2570,3,Sleep,0,None\n";
    s.base = "Player=Greece\nCount=0\n";
    EXPECT_EQ(run_editor("infantry", with_triggers, script), saved_with_triggers(s));
}

TEST_F(EditorScripts, PickersScrollAndKeepTheirHighlight) {
    const std::string script = insert +                            // ATEK at home
                               click_box(0) + page_down + enter +  // STEK, the first entry of the next page
                               click_cell(3, 3) + insert +         // STEK: the list stays on it
                               click_box(0) + click_structures_down_arrow() + escape +  // CYCL highlighted, cancelled
                               click_cell(5, 3) + insert +                              // CYCL
                               click_box(1) + page_down + page_down + page_up +         // the houses list never scrolls
                               click_row(3) +                                           // England
                               save_and_exit;
    Saved s;
    s.structures =
        "0=Spain,STEK,256,2570,0,None,0,0\n"
        "1=Spain,STEK,256," +
        std::to_string(cell_of_view(3, 3)) +
        ",0,None,0,0\n"
        "2=England,CYCL,256," +
        std::to_string(cell_of_view(5, 3)) + ",0,None,0,0\n";
    s.base = "Player=England\nCount=0\n";
    EXPECT_EQ(run_editor("pickers", with_triggers, script), saved_with_triggers(s));
}

// --- undo and redo

const std::string undo = key("0x2C1A", "Ctrl+Z");
const std::string redo = key("0x1519", "Ctrl+Y");
// Ctrl+Shift+Z: Ctrl+Z while Shift is held.
const std::string shift_redo = key("0x2A00") + key("0x2C1A", "Ctrl+Shift+Z") + "keyup 0x2A00\n";
std::string times(int n, const std::string& line) {
    std::string lines;
    for (int k = 0; k < n; ++k) lines += line;
    return lines;
}

// The [Base] Player line follows the houses list, which an undo leaves where
// the user put it.
std::string with_player(std::string saved, const std::string& house) {
    const std::string from = "Player=Spain\r\n";
    const size_t at = saved.find(from);
    if (at != std::string::npos) saved.replace(at, from.size(), "Player=" + house + "\r\n");
    return saved;
}

// One step of every kind: what is there before (setup) and the edit that
// is then undone and redone. Every script starts in Buildings mode on the
// home cell, which holds waypoint 98.
struct StepCase {
    const char* name;
    std::string setup, edit;
    const char* player = "Spain";  // the houses list after the edit
};

std::vector<StepCase> step_cases() {
    const std::string vehicles = key("0x2F76"), infantry = key("0x1769"), ships = key("0x1F73"), base = key("0x2D78"),
                      cell_trigger = key("0x2E63"), waypoints = key("0x1177"), terrain = key("0x1474"),
                      smudge = key("0x326D");
    const std::string square_3 = "click 635 303  # bottom left square\n";
    return {
        {"place a building", "", insert},
        {"delete a building", insert, erase},
        {"building type", insert, click_box(0) + down + enter},
        {"building owner", insert, click_box(1) + down + down + enter, "USSR"},
        {"building health", insert, click_box(2) + backspace + backspace + backspace + digits("100") + enter},
        {"building facing", insert, click_box(3) + digits("64") + enter},
        {"building trigger", insert, click_box(4) + down + enter},
        {"building unknown", insert, click_box(5) + digits("1") + enter},
        {"building repair", insert, click_box(6) + digits("1") + enter},
        {"vehicle action", vehicles + insert, click_box(5) + down + enter},
        {"delete a vehicle", vehicles + insert, erase},
        {"infantry on another sub-position", infantry + insert, square_3 + insert},
        {"infantry health at a sub-position", infantry + square_3 + insert,
         click_box(2) + backspace + backspace + backspace + digits("7") + enter},
        {"place a ship", ships + insert, ""},
        {"ship facing", ships + insert, click_box(3) + digits("9") + enter},
        {"place a base entry", base, insert},
        {"delete a base entry", base + insert, erase},
        {"base type", base + insert, click_box(0) + down + enter},
        {"place a cell trigger", cell_trigger, insert},
        {"cell trigger", cell_trigger + insert, click_box(0) + down + down + enter},
        {"place a waypoint", waypoints + click_cell(3, 3), insert},
        {"delete a waypoint", waypoints, erase},
        {"renumber a waypoint onto the home one", waypoints + click_cell(3, 3) + insert,
         click_box(0) + backspace + digits("98") + enter},
        {"place a terrain object", terrain, insert},
        {"terrain type", terrain + insert, click_box(0) + down + enter},
        {"place a smudge", smudge, insert},
        {"smudge depth", smudge + insert, click_box(1) + digits("3") + enter},
    };
}

TEST_F(EditorScripts, EveryKindOfStepIsUndoneAndRedoneToTheByte) {
    for (const StepCase& c : step_cases()) {
        SCOPED_TRACE(c.name);
        // A case whose edit is in its setup ("place a ship") is the setup's last step.
        const std::string before = c.edit.empty() ? "" : c.setup;
        const std::string unedited = run_editor("step", with_triggers, before + save_and_exit);
        const std::string edited = run_editor("step", with_triggers, c.setup + c.edit + save_and_exit);
        EXPECT_NE(edited, unedited) << "the edit changed nothing";
        EXPECT_EQ(run_editor("step", with_triggers, c.setup + c.edit + undo + save_and_exit),
                  with_player(unedited, c.player));
        EXPECT_EQ(run_editor("step", with_triggers, c.setup + c.edit + undo + redo + save_and_exit), edited);
    }
}

TEST_F(EditorScripts, ALongSessionIsUndoneToTheFileAsLoadedAndRedoneToTheEditedOne) {
    std::string session;
    int steps = 0;
    int column = 1;
    for (const StepCase& c : step_cases()) {
        // Each case on a cell of its own, from Buildings mode.
        session += key("0x3062") + click_cell(column++ % 22, 8) + c.setup + c.edit;
        steps += 2;
    }
    const std::string unedited = run_editor("session", with_triggers, save_and_exit);
    const std::string edited = run_editor("session", with_triggers, session + save_and_exit);
    EXPECT_NE(edited, unedited);
    // More undos than steps: the surplus does nothing.
    const std::string undo_all = session + times(steps + 5, undo);
    EXPECT_EQ(run_editor("session", with_triggers, undo_all + save_and_exit), with_player(unedited, "USSR"));
    EXPECT_EQ(run_editor("session", with_triggers, undo_all + times(steps + 5, shift_redo) + save_and_exit), edited);
}

TEST_F(EditorScripts, AnEditAfterTwoUndosDropsTheStepsUndone) {
    const std::string a = insert, b = click_cell(3, 3) + insert, c = click_cell(5, 3) + insert,
                      d = click_cell(7, 3) + insert;
    const std::string expected = run_editor("redo_dropped", with_triggers, a + d + save_and_exit);
    EXPECT_EQ(run_editor("redo_dropped", with_triggers, a + b + c + undo + undo + d + redo + redo + save_and_exit),
              expected);
}

}  // namespace
