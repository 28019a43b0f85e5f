// The vorlex program as a user runs it: its console messages, exit statuses
// and a whole scripted session on the demo data set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/app/editor_session.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs vorlex headless in folder with the arguments and the event script,
// writing its last picture to screenshot when that is not empty.
ProgramRun run_vorlex(const fs::path& folder, const std::string& arguments, const std::string& script = "",
                      const std::string& screenshot = "") {
    const fs::path events = folder / "test.events";
    {
        std::ofstream f(events);
        f << script;
    }
    const std::string command = "cd '" + folder.string() + "' && VORLEX_BACKEND=headless VORLEX_EVENTS='" +
                                events.string() + "' VORLEX_SCREENSHOT='" + screenshot + "' " + VORLEX_PROGRAM + " " +
                                arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A private copy of the demo folder, for tests that change or remove files.
class ProgramFolder : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vorlex-program-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::copy(demo_folder("app-test"), folder, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

constexpr const char* no_support = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";

TEST_F(ProgramFolder, ConsoleFailuresPrintTheirLinesAndEndWithStatusOne) {
    struct Case {
        const char* name;
        const char* remove;  // a file taken away first, or ""
        const char* arguments;
        std::string out;
    };
    const Case cases[] = {
        {"no argument", "", "",
         "You need to specify the file to open\neg. vorlex scg01ea.ini\n\n" + std::string(no_support)},
        {"no overlay file", "SCG01EA.OVL", "scg01ea.ini",
         "Loading .ini file\nCould not open overlay file (scg01ea.ovl)\n" + std::string(no_support)},
        {"no map file", "SCG01EA.MAP", "scg01ea.ini",
         "Loading .ini file\nCould not open map file (scg01ea.map)\n" + std::string(no_support)},
        {"a missing bitmap", "bldgs/05.bmp", "scg01ea.ini",
         "Loading .ini file\nLoading graphics...\nGraphics error: Bitmap file was not found\n"
         "Failed loading bitmap ./bldgs/05.bmp\n" +
             std::string(no_support)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.remove) {
            ASSERT_TRUE(fs::remove(folder / c.remove));
        }
        const ProgramRun run = run_vorlex(folder, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.out);
        if (*c.remove) fs::copy(fs::path(demo_folder("app-test")) / c.remove, folder / c.remove);
    }
}

TEST_F(ProgramFolder, TheModesWithoutAWindowAnswerTheirStatusAndOpenNoDisplay) {
    // A scenario with a problem: a ship on dry land.
    std::string text = read_text((folder / "scg01ea.ini").string());
    const size_t ships = text.find("[SHIPS]\r\n");
    ASSERT_NE(ships, std::string::npos);
    const int home = 4644;  // the home waypoint's cell, on clear ground
    text.insert(ships + 9, "99=Greece,DD,256," + std::to_string(home) + ",0,Guard,None\r\n");
    std::ofstream((folder / "ship.ini").string(), std::ios::binary) << text;
    fs::copy_file(folder / "SCG01EA.MAP", folder / "ship.map");
    fs::copy_file(folder / "SCG01EA.OVL", folder / "ship.ovl");

    struct Case {
        const char* name;
        const char* arguments;
        int status;
        std::string out;  // the whole output, or its beginning when it ends in "..."
    };
    const Case cases[] = {
        {"help", "--help", 0, "usage: vorlex SCENARIO ..."},
        {"version", "--version", 0, "vorlex ..."},
        {"render", "--render picture.png --scale 4 scg01ea.ini", 0, ""},
        {"render a missing scenario", "--render picture.png nosuch.ini", 1, "vorlex: nosuch.ini: File not found\n"},
        {"check the demo", "--check scg01ea.ini scs01ea.ini sci01ea.ini", 0, ""},
        {"check a problem", "--check scg01ea.ini ship.ini", 1,
         "ship.ini: cell 4644 (x 36, y 36): ship DD on land (Clear)\n"},
        {"check a missing file", "--check nosuch.ini", 2, "vorlex: nosuch.ini: File not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = run_vorlex(folder, c.arguments, "", (folder / "screen.png").string());
        EXPECT_EQ(run.status, c.status);
        const std::string out(c.out);
        if (out.size() >= 3 && out.compare(out.size() - 3, 3, "...") == 0)
            EXPECT_EQ(run.out.substr(0, out.size() - 3), out.substr(0, out.size() - 3)) << run.out;
        else
            EXPECT_EQ(run.out, out);
        EXPECT_FALSE(fs::exists(folder / "screen.png")) << "a display was opened";
    }
    EXPECT_TRUE(fs::exists(folder / "picture.png"));
}

TEST_F(ProgramFolder, AMissingFontStopsStartUpNamingTheFile) {
    fs::remove(folder / "vorlex.fnt");
    const ProgramRun run = run_vorlex(folder, "scg01ea.ini");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("vorlex.fnt"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(no_support), std::string::npos) << run.out;
}

TEST_F(ProgramFolder, AScenarioNamedLikeItsLayerFileIsNotReadAsOne) {
    fs::copy_file(folder / "scg01ea.ini", folder / "demo.map");
    fs::copy_file(folder / "SCG01EA.OVL", folder / "demo.ovl");
    const ProgramRun run = run_vorlex(folder, "demo.map");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Could not open map file (demo.map)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("rename the scenario first"), std::string::npos) << run.out;
}

TEST_F(ProgramFolder, ATheaterWithoutTilesButWithAFallbackIsDrawnAndEdited) {
    // A desert scenario: no mapping section, but a fallback tile of its own.
    std::string text = read_text((folder / "scg01ea.ini").string());
    const size_t at = text.find("Theater=");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find("\r\n", at) - at, "Theater=DESERT");
    std::ofstream((folder / "desert.ini").string(), std::ios::binary) << text;
    fs::copy_file(folder / "SCG01EA.MAP", folder / "desert.map");
    fs::copy_file(folder / "SCG01EA.OVL", folder / "desert.ovl");
    const std::string original_config = read_text((folder / "vorlex.ini").string());
    std::string config = original_config;
    const size_t section = config.find("[UnknownTiles]\r\n");
    ASSERT_NE(section, std::string::npos);
    config.insert(section + 16, "DESERT=./maptiles/temperat.bmp\r\n");
    std::ofstream((folder / "vorlex.ini").string(), std::ios::binary) << config;

    // Place a building on the current cell (the home waypoint's), save, exit.
    const ProgramRun run = run_vorlex(folder, "desert.ini", "key 0x52E0\nkey 0x3C00\nclick 20 566\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("NO SUPPORT IS GIVEN FOR THIS PROGRAM\n"), std::string::npos) << run.out;
    EXPECT_NE(read_text((folder / "desert.ini").string()).find(",4644,"), std::string::npos)
        << "the building placed on cell 4644 was not saved";

    // Without the entry there is no tile to draw with, and start-up says so.
    std::ofstream((folder / "vorlex.ini").string(), std::ios::binary) << original_config;
    const ProgramRun refused = run_vorlex(folder, "desert.ini", "click 20 566\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.out.find("no [UnknownTiles] entry for theater DESERT"), std::string::npos) << refused.out;
}

TEST_F(ProgramFolder, AScriptedSessionSavesTheScenarioAsExpected) {
    // Scrolls, clicks cells, switches modes by key and by button, saves with
    // F2 and with the Save button, and exits.
    const std::string script =
        "key 0x4DE0\nkey 0x4DE0\nrepeat 0x50E0\nkey 0x47E0\n"
        "click 252 36\n"  // the construction yard
        "key 0x2F76\n"    // v: Vehicles
        "click 420 276\n"
        "click 240 566\n"  // the Infantry button
        "click 324 252\n"
        "key 0x1F73\n"     // s: Ships
        "key 0x3C00\n"     // F2
        "click 60 566\n"   // Save
        "click 20 566\n";  // Exit
    const ProgramRun run = run_vorlex(folder, "scg01ea.ini", script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "Loading .ini file\nLoading graphics...\nNO SUPPORT IS GIVEN FOR THIS PROGRAM\n");
    const std::string saved = read_text((folder / "scg01ea.ini").string());
    const std::string expected = read_text(std::string(VORLEX_APP_TEST_DATA) + "/scg01ea.saved.ini");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(saved == expected) << "the saved scenario differs from tests/app/data/scg01ea.saved.ini";
}

TEST_F(ProgramFolder, AScriptThatEndsBeforeExitEndsTheEditorWithStatusThree) {
    struct Case {
        const char* name;
        const char* script;
    };
    const Case cases[] = {
        {"on the map", "key 0x4DE0\n"},
        {"with a picker open", "click 252 36\nclick 681 101\n"},  // the yard's Owner list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shot = folder / "last.png";
        fs::remove(shot);
        const ProgramRun run = run_vorlex(folder, "scg01ea.ini", c.script, shot.string());
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "Loading .ini file\nLoading graphics...\nevent script ended before Exit\n");
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << "no screenshot at the end";
    }
}

TEST_F(ProgramFolder, AScenarioThatIsNoRegularFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    fs::create_directory(folder / "folder.ini");
    for (const char* name : {"fifo.ini", "folder.ini", "/dev/zero"}) {
        SCOPED_TRACE(name);
        const ProgramRun run = run_vorlex(folder, name);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, std::string("Loading .ini file\nCould not read scenario file (") + name +
                               "): not a regular file\n" + no_support);
    }
}

}  // namespace
