// The vorlex program as a user runs it: its console messages, exit statuses
// and a whole scripted session on the demo data set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/version.h"
#include "tests/app/editor_session.h"
#include "tests/support/game_ini_model.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 until a run has filled it in. For run_vorlex, out holds standard output and
// standard error together.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs vorlex headless in folder with the arguments and the event script,
// writing its last picture to screenshot when that is not empty.
ProgramRun run_vorlex(const fs::path& folder, const std::string& arguments, const std::string& script = "",
                      const std::string& screenshot = "", const std::string& environment = "") {
    // The script is written into the folder under test. The inner block closes the stream, so the
    // whole script is on disk before the program starts.
    const fs::path events = folder / "test.events";
    {
        std::ofstream f(events);
        f << script;
    }
    // The shell changes into the folder first, so scenario names are relative to it. Paths are
    // quoted, but arguments and environment are not: the shell splits them into words, which lets
    // a caller pass several options or variables in one string.
    const std::string command = "cd '" + folder.string() + "' && VORLEX_BACKEND=headless VORLEX_EVENTS='" +
                                events.string() + "' VORLEX_SCREENSHOT='" + screenshot + "' " + environment + " " +
                                VORLEX_PROGRAM + " " + arguments + " 2>&1";
    ProgramRun run;
    run.status = run_command(command, run.out);
    return run;
}

// A private copy of the demo folder, for tests that change or remove files.
class ProgramFolder : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. A folder left behind under the same name is removed before the copy.
        folder = fs::temp_directory_path() / ("vorlex-program-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::copy(demo_folder("app-test"), folder, fs::copy_options::recursive);
    }
    // GoogleTest calls this after a failed assertion in the test body too, so the copy does not
    // stay behind.
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

// The line that closes a failed start. A normal exit prints a different one, with GIVEN in place
// of PROVIDED, so the two cannot be mixed up in the comparisons.
constexpr const char* no_support = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";

// The scenario text without its [MapPack] and [OverlayPack] sections.
std::string without_packs(const std::string& text) {
    // Copies line by line, line ends included, so what is kept stays the same byte for byte. A
    // header switches in_pack before the line is appended, so a pack's own header is dropped with
    // its entries and the next section's header is kept. A last line without a newline is handled
    // as well.
    std::string out;
    bool in_pack = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[')
            in_pack = line.rfind("[MapPack]", 0) == 0 || line.rfind("[OverlayPack]", 0) == 0;
        if (!in_pack) out += line;
        start = end;
    }
    return out;
}

TEST_F(ProgramFolder, ConsoleFailuresPrintTheirLinesAndEndWithStatusOne) {
    struct Case {
        const char* name;
        const char* remove;  // a file taken away first, or ""
        bool packless;       // the scenario's packs taken away first
        const char* arguments;
        std::string out;
    };
    // With its packs a scenario needs no layer files; only without them is
    // a missing layer file the end.
    const Case cases[] = {
        {"no argument", "", false, "",
         "You need to specify the file to open\neg. vorlex scg01ea.ini\n\n" + std::string(no_support)},
        {"no overlay file", "SCG01EA.OVL", true, "scg01ea.ini",
         "Loading .ini file\nCould not open overlay file (scg01ea.ovl)\n" + std::string(no_support)},
        {"no map file", "SCG01EA.MAP", true, "scg01ea.ini",
         "Loading .ini file\nCould not open map file (scg01ea.map)\n" + std::string(no_support)},
        {"a missing bitmap", "bldgs/05.bmp", false, "scg01ea.ini",
         "Loading .ini file\nLoading graphics...\nGraphics error: Bitmap file was not found\n"
         "Failed loading bitmap ./bldgs/05.bmp\n" +
             std::string(no_support)},
    };
    // Each case damages the folder, runs the program and then repairs the folder, because the next
    // case expects the full data set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fs::remove returns false for a file that was not there, so a misspelt name fails here
        // instead of leaving the folder undamaged.
        if (*c.remove) {
            ASSERT_TRUE(fs::remove(folder / c.remove));
        }
        const std::string scenario = (folder / "scg01ea.ini").string();
        const std::string original = read_text(scenario);
        if (c.packless) {
            ASSERT_TRUE(write_file(scenario, without_packs(original)));
        }
        const ProgramRun run = run_vorlex(folder, c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, c.out);
        // The removed file comes back from the demo folder, since the private copy no longer has
        // it.
        if (*c.remove) fs::copy(fs::path(demo_folder("app-test")) / c.remove, folder / c.remove);
        ASSERT_TRUE(write_file(scenario, original));
    }
}

TEST_F(ProgramFolder, AScenarioWithoutLayerFilesIsDecodedFromItsPacks) {
    const fs::path with_files = folder / "with.png";
    // Status 3 is the normal end here: the script has no Exit, and the program writes its
    // screenshot when the script runs out.
    const ProgramRun reference = run_vorlex(folder, "scg01ea.ini", "key 0x4DE0\n", with_files.string());
    ASSERT_EQ(reference.status, 3) << reference.out;
    // With both layer files gone, the packs in the scenario are the one source left for the
    // terrain and the overlay.
    fs::remove(folder / "SCG01EA.MAP");
    fs::remove(folder / "SCG01EA.OVL");
    const fs::path from_packs = folder / "packs.png";
    const ProgramRun run = run_vorlex(folder, "scg01ea.ini", "key 0x4DE0\n", from_packs.string());
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_EQ(run.out, "Loading .ini file\nLoading graphics...\nevent script ended before Exit\n");
    EXPECT_TRUE(read_bytes(with_files.string()) == read_bytes(from_packs.string()))
        << "the screen drawn from the packs differs from the one drawn from the layer files";
    EXPECT_FALSE(fs::exists(folder / "SCG01EA.MAP")) << "opening a scenario writes no layer file";
}

TEST_F(ProgramFolder, FromAnotherFolderTheDataSetIsFoundThroughVorlexData) {
    const fs::path at_home = folder / "home.png";
    ASSERT_EQ(run_vorlex(folder, "scg01ea.ini", "key 0x4DE0\n", at_home.string()).status, 3);
    // The scenario alone in a folder of its own, its path as given.
    const fs::path maps = folder / "maps";
    fs::create_directory(maps);
    // The scenario is moved, not copied, so the run below has to open it by the path given and
    // cannot fall back on one beside the data set.
    fs::rename(folder / "scg01ea.ini", maps / "scg01ea.ini");
    fs::remove(folder / "SCG01EA.MAP");
    fs::remove(folder / "SCG01EA.OVL");
    const fs::path elsewhere = folder / "elsewhere.png";
    // Points the standard data folders at a place that does not exist, so that a data set
    // installed on the machine cannot make the test pass or fail.
    const std::string no_xdg = "XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere";
    const ProgramRun run = run_vorlex(maps, "../maps/scg01ea.ini", "key 0x4DE0\n", elsewhere.string(),
                                      no_xdg + " VORLEX_DATA='" + folder.string() + "'");
    EXPECT_EQ(run.status, 3) << run.out;
    EXPECT_TRUE(read_bytes(at_home.string()) == read_bytes(elsewhere.string()))
        << "the editor started elsewhere draws another screen";

    // Now nothing leads to the data set, and maps holds only the scenario. The error must list the
    // folders tried; the expected line shows that vorlex is appended to the XDG folder.
    const ProgramRun lost = run_vorlex(maps, "scg01ea.ini", "", "", no_xdg + " VORLEX_DATA=");
    EXPECT_EQ(lost.status, 1);
    EXPECT_NE(lost.out.find("  /nowhere/vorlex\n"), std::string::npos) << lost.out;
}

TEST_F(ProgramFolder, ABrokenPackStopsStartUpWithTheDecodersWords) {
    // Without the layer files the start depends on the packs, so the damage below cannot go
    // unnoticed.
    fs::remove(folder / "SCG01EA.MAP");
    fs::remove(folder / "SCG01EA.OVL");
    const std::string scenario = (folder / "scg01ea.ini").string();
    std::string text = read_text(scenario);
    // The pack keeps only its first line: its chunks run past its end.
    const size_t pack = text.find("[MapPack]");
    ASSERT_NE(pack, std::string::npos);
    // The inner search finds the end of the header line and the outer one the end of the first
    // data line, so this is where the second data line starts.
    const size_t second_line = text.find('\n', text.find('\n', pack) + 1) + 1;
    // The + 1 steps over the newline, so the erased range ends right before the next section's
    // header and leaves that section whole.
    const size_t next_section = text.find("\n[", second_line) + 1;
    text.erase(second_line, next_section - second_line);
    ASSERT_TRUE(write_file(scenario, text));
    const ProgramRun run = run_vorlex(folder, "scg01ea.ini");
    EXPECT_EQ(run.status, 1);
    // Only the beginning is compared, up to the name of the pack. The decoder's own description of
    // the damage follows it and is not fixed by this test.
    EXPECT_EQ(run.out.rfind("Loading .ini file\nCould not decode the layers of scg01ea.ini: [MapPack]", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find(no_support), std::string::npos) << run.out;
}

// Runs vorlex in folder (headless, on an empty event script) with standard
// output and standard error apart.
struct ShellRun {
    // Unlike ProgramRun, this keeps the streams apart, so a test can require that an error leaves
    // standard output empty.
    int status = -1;
    std::string out, err;
};
ShellRun run_shell(const fs::path& folder, const std::string& arguments, const std::string& environment) {
    // Both helper files live in the folder the program runs in, so that folder must be writable.
    const fs::path err_file = folder / "stderr.txt", events = folder / "empty.events";
    std::ofstream(events.string()).close();
    // Standard error goes to a file while run_command collects standard output, and the file is
    // read back once the program has ended.
    const std::string command = "cd '" + folder.string() + "' && VORLEX_BACKEND=headless VORLEX_EVENTS='" +
                                events.string() + "' " +
                                environment + " " + VORLEX_PROGRAM + " " + arguments + " 2>'" + err_file.string() +
                                "'";
    ShellRun run;
    run.status = run_command(command, run.out);
    run.err = read_text(err_file.string());
    // Removing the helper files leaves the folder as the program left it, ready for the next run.
    fs::remove(err_file);
    fs::remove(events);
    return run;
}

// Whole text, or its beginning when the expectation ends in "...".
void expect_text(const std::string& actual, const std::string& expected, const char* stream) {
    // The three dots are cut off and the rest must begin the actual text. "usage: vorlex SCENARIO
    // ..." accepts whatever follows "usage: vorlex SCENARIO ". An expectation shorter than three
    // characters is compared whole, so an empty one requires an empty stream.
    if (expected.size() >= 3 && expected.compare(expected.size() - 3, 3, "...") == 0)
        EXPECT_EQ(actual.substr(0, expected.size() - 3), expected.substr(0, expected.size() - 3))
            << stream << ":\n" << actual;
    else
        EXPECT_EQ(actual, expected) << stream;
}

TEST_F(ProgramFolder, RenderNamesTheBitmapItCannotLoad) {
    // A data folder of its own that lacks one bitmap.
    const fs::path data = folder.parent_path() / (folder.filename().string() + "-missing-bitmap");
    fs::remove_all(data);
    fs::copy(folder, data, fs::copy_options::recursive);
    fs::remove(data / "bldgs" / "05.bmp");
    // VORLEX_DATA names the damaged copy, so the bitmap cannot be found in another data folder.
    const ShellRun run = run_shell(data, "--render picture.png scg01ea.ini", "VORLEX_DATA='" + data.string() + "'");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Bitmap file was not found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("bldgs/05.bmp"), std::string::npos) << run.err;
    // A failed render must not leave a picture behind, not even a partial one.
    EXPECT_FALSE(fs::exists(data / "picture.png"));
    fs::remove_all(data);
}

TEST_F(ProgramFolder, ShellMessagesAndStatuses) {
    // A scenario with a problem: a ship on dry land.
    std::string text = read_text((folder / "scg01ea.ini").string());
    // The header with its line end is 9 characters long, so ships + 9 below is the start of the
    // section's first entry.
    const size_t ships = text.find("[SHIPS]\r\n");
    ASSERT_NE(ships, std::string::npos);
    // With 128 cells to a row, 4644 = 36 * 128 + 36, which is the x 36, y 36 that the check
    // reports for the ship.
    const int home = 4644;  // the home waypoint's cell, on clear ground
    text.insert(ships + 9, "99=Greece,DD,256," + std::to_string(home) + ",0,Guard,None\r\n");
    // Binary mode keeps the line ends as they are. The unnamed stream is closed at the end of the
    // statement, so the file is complete before a run reads it.
    std::ofstream((folder / "ship.ini").string(), std::ios::binary) << text;
    // Layer files go by the scenario's base name, so the copied scenario gets its own pair with
    // the same terrain.
    fs::copy_file(folder / "SCG01EA.MAP", folder / "ship.map");
    fs::copy_file(folder / "SCG01EA.OVL", folder / "ship.ovl");
    // A scenario whose name looks like an option, and one in a folder
    // without the data set, where no other data folder is found either.
    fs::copy_file(folder / "scg01ea.ini", folder / "-dash.ini");
    const fs::path maps = folder / "maps";
    fs::create_directory(maps);
    fs::copy_file(folder / "scg01ea.ini", maps / "scg01ea.ini");
    const std::string no_data = "VORLEX_DATA= XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere";
    // The folders are listed in the order they are tried: the current one, then one for each XDG
    // variable. Both variables point to /nowhere, which is why the same line appears twice.
    const std::string data_not_found =
        "Could not find the editor's data (vorlex.ini) in any of these folders:\n  .\n  /nowhere/vorlex\n"
        "  /nowhere/vorlex\nSet VORLEX_DATA to the folder that holds vorlex.ini, vorlex.fnt and the bitmaps\n";
    const std::string usage = "usage: vorlex SCENARIO ...";
    // This text goes to standard error. Tests that use run_vorlex find it in out, because the
    // streams are joined there.
    const std::string script_ended = "event script ended before Exit\n";

    struct Case {
        const char* name;
        const char* arguments;
        bool in_maps;  // run in maps/ without any data folder
        int status;
        std::string out, err;  // whole texts, or their beginnings when they end in "..."
    };
    // Status 0 is success, 1 a failure and 3 a script that ended in the open editor. With --check,
    // 1 means that a problem was found, so a check that could not be carried out ends with 2.
    const Case cases[] = {
        {"help", "--help", false, 0, usage, ""},
        {"-h is --help", "-h", false, 0, usage, ""},
        {"version", "--version", false, 0, std::string("vorlex ") + core::program_version + "\n", ""},
        {"an unknown option before a scenario", "--bogus scg01ea.ini", false, 1, "",
         "vorlex: unknown option --bogus\n" + usage},
        {"a short unknown option", "-x", false, 1, "", "vorlex: unknown option -x\n" + usage},
        {"a scenario that does not exist", "nosuch.ini", false, 1, "", "vorlex: nosuch.ini: File not found\n"},
        {"a missing scenario in a missing folder", "nowhere/nosuch.ini", false, 1, "",
         "vorlex: nowhere/nosuch.ini: File not found\n"},
        {"a scenario named like an option, as ./-NAME", "./-dash.ini", false, 3,
         "Loading .ini file\nLoading graphics...\n", script_ended},
        {"a second argument is ignored", "scg01ea.ini --bogus", false, 3,
         "Loading .ini file\nLoading graphics...\n", script_ended},
        {"render", "--render picture.png --scale 4 scg01ea.ini", false, 0, "", ""},
        // A mistyped option is refused before anything is read or written.
        {"an option render does not know", "--render typo.png --bogus scg01ea.ini", false, 1, "",
         "vorlex: unknown option --bogus\n" + usage},
        {"an option of another mode (check: 2, since 1 is a finding)", "--check --scale 2 scg01ea.ini", false, 2, "",
         "vorlex: unknown option --scale\n" + usage},
        {"render a missing scenario", "--render picture.png nosuch.ini", false, 1, "",
         "vorlex: nosuch.ini: File not found\n"},
        {"render without a data folder", "--render picture.png scg01ea.ini", true, 1, "", data_not_found},
        {"check the demo", "--check scg01ea.ini scs01ea.ini sci01ea.ini", false, 0, "", ""},
        {"check a problem", "--check scg01ea.ini ship.ini", false, 1,
         "ship.ini: cell 4644 (x 36, y 36): ship DD on land (Clear)\n", ""},
        {"check a missing file", "--check nosuch.ini", false, 2, "", "vorlex: nosuch.ini: File not found\n"},
        {"check without a data folder", "--check scg01ea.ini", true, 2, "", data_not_found},
        {"pack a missing scenario", "--pack nosuch.ini", false, 1, "", "vorlex: nosuch.ini: File not found\n"},
        {"pack without a scenario", "--pack", false, 1, "",
         "vorlex: --pack: name the scenario file: vorlex --pack SCENARIO\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path where = c.in_maps ? maps : folder;
        // A screenshot is asked for in all cases, including those that must not open a display.
        // Whether the file appears then tells if the editor's screen was used.
        const ShellRun run = run_shell(where, c.arguments,
                                       (c.in_maps ? no_data + " " : std::string()) + "VORLEX_SCREENSHOT='" +
                                           (folder / "screen.png").string() + "'");
        EXPECT_EQ(run.status, c.status);
        expect_text(run.out, c.out, "standard output");
        expect_text(run.err, c.err, "standard error");
        // Only a scenario opened in the editor shows a screen.
        EXPECT_EQ(fs::exists(folder / "screen.png"), c.status == 3) << "a display was opened";
        // Without this, a picture from one case would count as an opened display in the next.
        fs::remove(folder / "screen.png");
        if (std::string(c.arguments) == "--help") {
            // The table compares just the beginning of the help text, so the options and the
            // variable it must explain are looked up one by one.
            for (const char* mode : {"--render", "--check", "--pack", "--new", "-h", "--version", "VORLEX_DATA"})
                EXPECT_NE(run.out.find(mode), std::string::npos) << mode;
        }
    }
    // These checks look back over the whole table: the good render wrote its picture, while the
    // ones refused for a missing data set or an unknown option wrote none.
    EXPECT_TRUE(fs::exists(folder / "picture.png"));
    EXPECT_FALSE(fs::exists(maps / "picture.png")) << "a picture was written without the data set";
    EXPECT_FALSE(fs::exists(folder / "typo.png")) << "a picture was written despite an unknown option";
}

TEST_F(ProgramFolder, AMissingFontStopsStartUpNamingTheFile) {
    fs::remove(folder / "vorlex.fnt");
    const ProgramRun run = run_vorlex(folder, "scg01ea.ini");
    EXPECT_EQ(run.status, 1);
    // The file name and the closing line are required; the wording between them is left open.
    EXPECT_NE(run.out.find("vorlex.fnt"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(no_support), std::string::npos) << run.out;
}

TEST_F(ProgramFolder, AScenarioNamedLikeItsLayerFileIsNotReadAsOne) {
    // The layer file's name is the scenario's with the ending .map, which here is the scenario
    // itself. The overlay file is supplied, so the map file is the one thing that can stop the
    // start.
    fs::copy_file(folder / "scg01ea.ini", folder / "demo.map");
    fs::copy_file(folder / "SCG01EA.OVL", folder / "demo.ovl");
    const ProgramRun run = run_vorlex(folder, "demo.map");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Could not open map file (demo.map)\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("rename the scenario first"), std::string::npos) << run.out;
}

// The packs section of a scenario's text, from its header to the next one.
std::string section_text(const std::string& text, const std::string& header) {
    // Without the header the result is empty. When no other section follows, the search gives
    // npos, the length becomes larger than the text and substr returns everything up to the end.
    const size_t at = text.find(header);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find("\n[", at + 1) - at);
}

TEST_F(ProgramFolder, ATheaterThatVorlexIniLacksIsDrawnAndEdited) {
    // A desert scenario: vorlex.ini has neither a mapping section nor a
    // fallback tile for it, or only the fallback tile.
    std::string text = read_text((folder / "scg01ea.ini").string());
    const size_t at = text.find("Theater=");
    ASSERT_NE(at, std::string::npos);
    // Replaces the entry up to its line end and leaves the line end in place.
    text.replace(at, text.find("\r\n", at) - at, "Theater=DESERT");
    const std::string original_config = read_text((folder / "vorlex.ini").string());
    std::string with_fallback = original_config;
    const size_t section = with_fallback.find("[UnknownTiles]\r\n");
    ASSERT_NE(section, std::string::npos);
    // The section header is 14 characters and its line end 2, so section + 16 is the start of the
    // first entry.
    with_fallback.insert(section + 16, "DESERT=./maptiles/temperat.bmp\r\n");
    for (const std::string& config : {original_config, with_fallback}) {
        SCOPED_TRACE(config == original_config ? "no entry" : "a fallback tile only");
        std::ofstream((folder / "vorlex.ini").string(), std::ios::binary) << config;
        // The run saves over its scenario, so the second round needs the text and both layer files
        // written again.
        std::ofstream((folder / "desert.ini").string(), std::ios::binary) << text;
        fs::copy_file(folder / "SCG01EA.MAP", folder / "desert.map", fs::copy_options::overwrite_existing);
        fs::copy_file(folder / "SCG01EA.OVL", folder / "desert.ovl", fs::copy_options::overwrite_existing);

        // Place a building on the current cell (the home waypoint's), save, exit.
        const ProgramRun run = run_vorlex(folder, "desert.ini", "key 0x52E0\nkey 0x3C00\nclick 20 566\n");
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.out, "Loading .ini file\nLoading graphics...\nNO SUPPORT IS GIVEN FOR THIS PROGRAM\n");
        const std::string saved = read_text((folder / "desert.ini").string());
        EXPECT_NE(saved.find(",4644,"), std::string::npos) << "the building placed on cell 4644 was not saved";
        // The terrain was not edited, so its packs come back as they were.
        for (const char* pack : {"[MapPack]", "[OverlayPack]"}) {
            // Two missing sections would compare as equal, so the pack must first be shown to
            // exist in the source text.
            EXPECT_NE(section_text(text, pack), "");
            EXPECT_EQ(section_text(saved, pack), section_text(text, pack)) << pack;
        }
    }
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
    // An empty reference has nothing to compare with, so the test ends here instead of reporting a
    // difference in the save.
    ASSERT_FALSE(expected.empty());
    // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print the scenario
    // texts.
    EXPECT_TRUE(saved == expected) << "the saved scenario differs from tests/app/data/scg01ea.saved.ini";
}

TEST_F(ProgramFolder, AScriptThatEndsBeforeExitEndsTheEditorWithStatusThree) {
    struct Case {
        const char* name;
        const char* script;
    };
    // The second case ends the script while a list is waiting for input. The end must be noticed
    // there as well, and must close the whole editor with the same status and message.
    const Case cases[] = {
        {"on the map", "key 0x4DE0\n"},
        {"with a picker open", "click 252 36\nclick 681 101\n"},  // the yard's Owner list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shot = folder / "last.png";
        // Clears the first case's picture, so that the second case has to write its own.
        fs::remove(shot);
        const ProgramRun run = run_vorlex(folder, "scg01ea.ini", c.script, shot.string());
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.out, "Loading .ini file\nLoading graphics...\nevent script ended before Exit\n");
        EXPECT_TRUE(fs::exists(shot) && fs::file_size(shot) > 0) << "no screenshot at the end";
    }
}

TEST_F(ProgramFolder, AScenarioThatIsNoRegularFileIsRefusedAtOnce) {
    // Opening a FIFO for reading normally blocks until something writes to it, and /dev/zero never
    // comes to an end. A program that tried to read them as scenarios would hang, so the test also
    // shows that the kind of file is checked first.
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

// Autosave sessions: a building placed on the home cell (4644), then time.
class Autosave : public ProgramFolder {
protected:
    std::string scenario() const { return (folder / "scg01ea.ini").string(); }
    // The autosave lies beside the scenario under the same name, with a dot in front and .autosave
    // behind.
    fs::path autosave() const { return folder / ".scg01ea.ini.autosave"; }
    // The interval is passed in the environment, in the same unit as the script's wait. 0 turns
    // autosaving off.
    ProgramRun run(const std::string& script, const std::string& seconds = "60") {
        return run_vorlex(folder, "scg01ea.ini", script, "", "VORLEX_AUTOSAVE_SECONDS=" + seconds);
    }
};

TEST_F(Autosave, IsWrittenOnlyWithChangesOnceTheIntervalHasPassed) {
    struct Case {
        const char* name;
        const char* script;
        const char* seconds;
        bool written;
    };
    // The interval counts as passed when it is exactly reached: 30 + 30 = 60 writes the file, 59
    // does not. Waiting alone is not enough, since there must be a change to keep.
    const Case cases[] = {
        {"after the interval", "key 0x52E0\nwait 61\n", "60", true},
        {"the interval in two waits", "key 0x52E0\nwait 30\nwait 30\n", "60", true},
        {"before the interval", "key 0x52E0\nwait 59\n", "60", false},
        {"without a change", "wait 600\n", "60", false},
        {"turned off", "key 0x52E0\nwait 86400\n", "0", false},
    };
    const std::string original = read_text(scenario());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the case before would be taken for one written in this case.
        fs::remove(autosave());
        // The script stops without Exit, so an autosave written during the run is still there to
        // be checked.
        EXPECT_EQ(run(c.script, c.seconds).status, 3);
        EXPECT_EQ(fs::exists(autosave()), c.written);
        if (c.written) {
            EXPECT_NE(read_text(autosave().string()).find(",4644,"), std::string::npos);
        }
        EXPECT_EQ(read_text(scenario()), original) << "an autosave never touches the scenario";
    }
}

// The first run leaves an autosave behind, as a crash would. The second starts with it on disk,
// does not restore it, and ends with a save and Exit or with Exit alone; either way the file must
// be gone.
TEST_F(Autosave, ASaveOrAnExitRemovesIt) {
    for (const char* ending : {"key 0x3C00\nclick 20 566\n", "click 20 566\n"}) {
        SCOPED_TRACE(ending);
        ASSERT_EQ(run("key 0x52E0\nwait 61\n").status, 3);
        ASSERT_TRUE(fs::exists(autosave()));
        EXPECT_EQ(run(ending).status, 0);
        EXPECT_FALSE(fs::exists(autosave()));
    }
}

TEST_F(Autosave, CtrlRRestoresANewerOneAndAnOlderOneIsIgnored) {
    // Three texts are told apart: original is the file as delivered, edited has the building
    // saved, and unedited was saved without a change. The last is needed because saving writes the
    // file anew, so its text need not equal the original.
    const std::string original = read_text(scenario());
    ASSERT_EQ(run("key 0x52E0\nkey 0x3C00\nclick 20 566\n").status, 0);
    const std::string edited = read_text(scenario());
    ASSERT_NE(edited, original);
    ASSERT_TRUE(write_file(scenario(), original));
    ASSERT_EQ(run("key 0x3C00\nclick 20 566\n").status, 0);
    const std::string unedited = read_text(scenario());
    ASSERT_TRUE(write_file(scenario(), original));
    const fs::path at_start = folder / "start.png";
    // The picture of a start without an autosave serves as the reference for whether the offer to
    // restore is shown.
    ASSERT_EQ(run_vorlex(folder, "scg01ea.ini", "", at_start.string()).status, 3);
    ASSERT_TRUE(write_file(scenario(), original));

    struct Case {
        const char* name;
        bool scenario_newer;
        bool restored;
    };
    const Case cases[] = {{"newer than the scenario", false, true}, {"older than the scenario", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run("key 0x52E0\nwait 61\n").status, 3);  // the "crash"
        if (c.scenario_newer) {
            // Dates the scenario ten seconds after the autosave, so the order does not depend on
            // how finely the file system records times.
            const auto later = fs::last_write_time(autosave()) + std::chrono::seconds(10);
            fs::last_write_time(scenario(), later);
        }
        const fs::path shot = folder / "offer.png";
        // The empty script ends without Exit, so this look at the start screen leaves the autosave
        // in place for the next run.
        ASSERT_EQ(run_vorlex(folder, "scg01ea.ini", "", shot.string()).status, 3);
        EXPECT_EQ(read_bytes(shot.string()) != read_bytes(at_start.string()), c.restored)
            << "the offer is on the screen exactly when the autosave is newer";
        // Tries to restore, saves and exits. With an outdated autosave Ctrl+R must change nothing,
        // so the save then gives the unedited text.
        EXPECT_EQ(run("key 0x1312\nkey 0x3C00\nclick 20 566\n").status, 0);
        EXPECT_EQ(read_text(scenario()) == edited, c.restored);
        EXPECT_EQ(read_text(scenario()) == unedited, !c.restored);
        // The next round needs the delivered scenario again, and its autosave must come out newer
        // than this file.
        ASSERT_TRUE(write_file(scenario(), original));
    }
}

TEST_F(Autosave, TheMapsTheaterAndBoundsComeBackWithCtrlRToo) {
    // Map mode (a): the Theater box (one down from TEMPERATE: SNOW), then
    // Width typed as 40. Saved at once, and after a "crash" restored and
    // saved, the scenario is the same.
    const std::string original = read_text(scenario());
    const std::string script = "key 0x1E61\nclick 700 75\nkey 0x50E0\nkey 0x1C0D\n"
                               "click 700 165\nkey 0x0534\nkey 0x0B30\nkey 0x1C0D\n";
    ASSERT_EQ(run(script + "key 0x3C00\nclick 20 566\n").status, 0);
    const std::string edited = read_text(scenario());
    const std::vector<GameSection> game = read_as_game(edited);
    const GameSection* map = game_section(game, "Map");
    // The entries are read through this pointer below, so a missing section has to end the test.
    ASSERT_NE(map, nullptr);
    std::string theater, width;
    for (const auto& [key, value] : map->entries) {
        if (key == "Theater") theater = value;
        if (key == "Width") width = value;
    }
    // Shows that the clicks and keys reached the intended boxes. Without it, edits that missed
    // would leave both saves alike and the final comparison would prove nothing.
    EXPECT_EQ(theater, "SNOW");
    EXPECT_EQ(width, "40");
    ASSERT_TRUE(write_file(scenario(), original));

    // The same edits without a save: the scenario on disk stays as it was, and the autosave alone
    // carries the new theater and width.
    ASSERT_EQ(run(script + "wait 61\n").status, 3);  // the "crash"
    ASSERT_TRUE(fs::exists(autosave()));
    EXPECT_EQ(run("key 0x1312\nkey 0x3C00\nclick 20 566\n").status, 0);
    EXPECT_EQ(read_text(scenario()), edited);
    ASSERT_TRUE(write_file(scenario(), original));
}

TEST_F(Autosave, PaintedLayersComeBackWithCtrlRToo) {
    // Ore laid on the home cell in Overlay mode: saved at once, and after a
    // "crash" restored from the autosave and saved, the scenario is the same.
    const std::string original = read_text(scenario());
    const std::string ovl = (folder / "SCG01EA.OVL").string(), map = (folder / "SCG01EA.MAP").string();
    const std::vector<uint8_t> ovl_bytes = read_bytes(ovl), map_bytes = read_bytes(map);
    // Puts back the scenario and both layer files, because a save in Overlay mode changes more
    // than the scenario. An assertion that fails in here leaves the lambda but not the test that
    // called it.
    auto put_back = [&] {
        ASSERT_TRUE(write_file(scenario(), original));
        ASSERT_TRUE(write_file(ovl, ovl_bytes));
        ASSERT_TRUE(write_file(map, map_bytes));
    };
    ASSERT_EQ(run("key 0x186F\nkey 0x52E0\nkey 0x3C00\nclick 20 566\n").status, 0);
    const std::string painted = read_text(scenario());
    const std::vector<uint8_t> painted_ovl = read_bytes(ovl);
    // Both the scenario's text and the overlay file must differ from before, or the comparisons at
    // the end would also hold if nothing had been painted.
    ASSERT_NE(painted, original);
    ASSERT_TRUE(painted_ovl != ovl_bytes);
    put_back();

    // Paints the same cell from the same starting files, but leaves the result in the autosave
    // alone.
    ASSERT_EQ(run("key 0x186F\nkey 0x52E0\nwait 61\n").status, 3);  // the "crash"
    ASSERT_TRUE(fs::exists(autosave()));
    EXPECT_EQ(run("key 0x1312\nkey 0x3C00\nclick 20 566\n").status, 0);
    EXPECT_EQ(read_text(scenario()), painted);
    // Compares the bytes too, since the overlay is stored twice, in the scenario's pack and in its
    // own file, and the restored layer has to reach both.
    EXPECT_TRUE(read_bytes(ovl) == painted_ovl) << "the overlay file holds the restored layer";
    put_back();
}

}  // namespace
