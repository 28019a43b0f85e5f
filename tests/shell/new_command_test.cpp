// `vorlex --new`: a new scenario written from the shell, run as a user runs
// it in a copy of the demo data set, and read back the game's way, by the
// decoder and by the editor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editor/shell/shell_usage.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"
#include "tools/demo_data/demo_folder.h"

namespace {

namespace shell = vorlex::shell;

namespace fs = std::filesystem;

// Shell assignments put in front of the program's name, so they hold for that one run. They keep a
// data folder set up on the machine running the tests from being found, which the runs in bare/
// depend on.
const std::string no_data_folder = "VORLEX_DATA= XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere";
const std::string usage = "usage: vorlex --new FILE [--theater NAME] [--size W[xH]] [--name TEXT]";

// The layer files of clear ground as the game's tools write them: template
// FFFF (no template) and tile 0 in every cell, then no overlay (FF).
std::vector<uint8_t> clear_map_layer() {
    // Two bytes for each of the 128 x 128 = 16384 cells come first, all FF. The resize then only
    // appends, so the 32768 bytes of FF stay and 16384 zero bytes follow, 49152 in all.
    std::vector<uint8_t> bytes(2 * 16384, 0xFF);
    bytes.resize(3 * 16384, 0);
    return bytes;
}
std::vector<uint8_t> clear_overlay_layer() { return std::vector<uint8_t>(16384, 0xFF); }

struct ShellRun {
    int status = -1;
    std::string out, err;
};

// Runs vorlex in folder with the arguments, after the environment's settings.
ShellRun run_vorlex(const fs::path& folder, const std::vector<std::string>& arguments,
                    const std::string& environment = "") {
    // Standard error goes to a file so that it stays apart from the standard output that
    // run_command collects. The file lies in the very folder the tests take snapshots of, so it
    // has to be gone again before this function returns.
    const fs::path err_file = folder / "stderr.txt";
    // The environment is pasted in unquoted because the shell must see it as assignments, so its
    // values must hold no blanks or other characters special to the shell. The arguments are
    // quoted one by one, which lets cases such as "a;b.ini", "64 " or an empty string reach the
    // program unchanged.
    std::string command = "cd " + shell_quoted(folder.string()) + " && " + environment + " " + VORLEX_PROGRAM;
    for (const std::string& a : arguments) command += " " + shell_quoted(a);
    ShellRun run;
    run.status = run_command(command + " 2>" + shell_quoted(err_file.string()), run.out);
    run.err = read_text(err_file.string());
    fs::remove(err_file);
    return run;
}

// A private copy of the demo data set, with a folder maps/ in it and a folder
// bare/ where no data folder is found.
class NewCommand : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("vorlex-new-" + std::to_string(getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers have to go before the copy: without an overwrite option, fs::copy fails on a
        // file that is already there.
        fs::remove_all(folder);
        fs::copy(demo_data::demo_folder("app-test"), folder, fs::copy_options::recursive);
        fs::create_directory(folder / "maps");
        fs::create_directory(folder / "bare");
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(NewCommand, WritesTheScenarioAndItsLayerFilesAsAsked) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        bool bare;         // run where no data folder is found
        std::string file;  // the scenario written, relative to where it ran
        std::string name;
        std::string map;  // the values of [Map] Theater, X, Y, Width and Height
    };
    // The expected X and Y centre the area on the 128 x 128 map: a side of 96 starts at (128 - 96)
    // / 2 = 16, and the default side of 126 starts at 1. The cases share one folder, so each needs
    // a file name of its own, or --new would refuse it as existing.
    const Case cases[] = {
        {"the defaults", {"--new", "scen.ini"}, false, "scen.ini", "scen", "TEMPERATE,1,1,126,126"},
        {"a theater in any case", {"--new", "--theater", "Snow", "s.ini"}, false, "s.ini", "s", "SNOW,1,1,126,126"},
        {"a square size", {"--new", "sq.ini", "--size", "64"}, false, "sq.ini", "sq", "TEMPERATE,32,32,64,64"},
        {"width and height", {"--new", "--size", "126x64", "w.ini"}, false, "w.ini", "w", "TEMPERATE,1,32,126,64"},
        // (128 - 125) / 2 rounds down to 1; a single cell sits at 63.
        {"odd sides round down", {"--new", "--size", "1X125", "t.ini"}, false, "t.ini", "t", "TEMPERATE,63,1,1,125"},
        {"a name, its blanks trimmed",
         {"--new", "--name", "  Twin Rivers ", "--theater", "interior", "named.ini"},
         false,
         "named.ini",
         "Twin Rivers",
         "INTERIOR,1,1,126,126"},
        {"the name from the file in a folder",
         {"--new", "maps/Coast.v2.ini", "--size", "96"},
         false,
         "maps/Coast.v2.ini",
         "Coast.v2",
         "TEMPERATE,16,16,96,96"},
        // No data folder: no banner, and no list of theaters to refuse one by.
        {"without a data folder",
         {"--new", "bare.ini", "--theater", "desert"},
         true,
         "bare.ini",
         "bare",
         "DESERT,1,1,126,126"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path where = c.bare ? folder / "bare" : folder;
        // Taken anew for each case, so the files of earlier cases count as already there and only
        // this run's files show up as added.
        const auto before = snapshot(where.string());
        const ShellRun run = run_vorlex(where, c.arguments, c.bare ? no_data_folder : "");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");

        // Exactly the scenario and its two layer files are new.
        const std::string stem = c.file.substr(0, c.file.rfind('.'));
        // The vectors are compared in order, so the expected names are sorted to match the order
        // in which snapshot lists its paths. Capitals sort before small letters: scen.MAP,
        // scen.OVL, scen.ini.
        std::vector<std::string> added;
        for (const auto& [path, bytes] : snapshot(where.string()))
            if (!before.count(path)) added.push_back(path);
        std::vector<std::string> expected{c.file, stem + ".MAP", stem + ".OVL"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes.
        EXPECT_TRUE(read_bytes((where / (stem + ".MAP")).string()) == clear_map_layer());
        EXPECT_TRUE(read_bytes((where / (stem + ".OVL")).string()) == clear_overlay_layer());

        // The text as the game reads it.
        const std::string text = read_text((where / c.file).string());
        const std::vector<GameSection> game = read_as_game(text);
        const GameSection* basic = game_section(game, "Basic");
        ASSERT_NE(basic, nullptr);
        // The whole list of entries is compared, so a second key in [Basic] would fail the test as
        // surely as a wrong name.
        EXPECT_EQ(basic->entries, (std::vector<std::pair<std::string, std::string>>{{"Name", c.name}}));
        const GameSection* map = game_section(game, "Map");
        ASSERT_NE(map, nullptr);
        // Joining the entries into one string checks their number and order as well as their
        // values: a missing, extra or moved key changes the joined text.
        std::string keys, values;
        for (const auto& [key, value] : map->entries) {
            keys += (keys.empty() ? "" : ",") + key;
            values += (values.empty() ? "" : ",") + value;
        }
        EXPECT_EQ(keys, "Theater,X,Y,Width,Height");
        EXPECT_EQ(values, c.map);
        // The sizes are those of the unpacked layers: 3 x 16384 = 49152 bytes for the map and
        // 16384 for the overlay. The packs must hold the same bytes as the layer files checked
        // above, since the two are written as copies of each other.
        const GameRead map_pack = game_read_scenario_pack(text, "MapPack", 49152);
        const GameRead overlay_pack = game_read_scenario_pack(text, "OverlayPack", 16384);
        EXPECT_EQ(map_pack.fault, "");
        EXPECT_EQ(overlay_pack.fault, "");
        EXPECT_TRUE(map_pack.bytes == clear_map_layer());
        EXPECT_TRUE(overlay_pack.bytes == clear_overlay_layer());
        // The editor's banner comes from vorlex.ini, so only with a data folder.
        const std::string banner = ";Written by vorlex, the scenario editor.\r\n";
        // Both sides are true or false together: the banner must be there with a data folder and
        // must be absent without one.
        EXPECT_EQ(text.compare(0, banner.size(), banner) == 0, !c.bare) << text.substr(0, 80);
        EXPECT_EQ(text.find("[Digest]"), std::string::npos) << "a digest the game would check against nothing";
    }
}

// Each case must end with status 1, its exact message and an unchanged folder, whether the fault
// lies in the arguments or in a file that is already there.
TEST_F(NewCommand, BadValuesAndFilesInTheWayWriteNothing) {
    // In the way: a layer file of lone.ini in small letters, a link to nothing.
    ASSERT_TRUE(write_file((folder / "lone.map").string(), std::string("not ours")));
    // The link itself exists though its target does not. A check that follows links would call the
    // name free, so this case needs the link to be noticed for itself.
    fs::create_symlink("gone.ini", folder / "link.ini");
    // The part the messages of one option share. When a value was given, the case adds it in
    // quotes, as in (not "127"); when the value is missing, the message ends here.
    const std::string size_words = "vorlex: --size: takes W or WxH, each a number from 1 to 126";
    const std::string theater_words =
        "vorlex: --theater: takes the theater's name, in letters and digits (TEMPERATE, SNOW, ...)";
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string err;
        // False unless a case says otherwise, so only the case run without a data folder has to
        // set it.
        bool bare = false;
    };
    // Many values sit just past a limit: 0 and 127 around the range 1 to 126, and a name of 123
    // bytes where 122 are allowed. "0064" is refused although it would read as 64, because it has
    // more than three digits.
    const Case cases[] = {
        {"no file", {"--new"}, "vorlex: --new: name the scenario file: " + usage + "\n"},
        {"only options", {"--new", "--size", "64"}, "vorlex: --new: name the scenario file: " + usage + "\n"},
        {"an unknown option", {"--new", "a.ini", "--bogus"}, "vorlex: unknown option --bogus\n" + shell::usage_text()},
        {"two files", {"--new", "a.ini", "b.ini"}, "vorlex: b.ini: one scenario only: " + usage + "\n"},
        {"--size without its value", {"--new", "a.ini", "--size"}, size_words + "\n"},
        {"a side of 0", {"--new", "a.ini", "--size", "0"}, size_words + " (not \"0\")\n"},
        {"a side past 126", {"--new", "a.ini", "--size", "127"}, size_words + " (not \"127\")\n"},
        {"a height of 0", {"--new", "a.ini", "--size", "64x0"}, size_words + " (not \"64x0\")\n"},
        {"no height after x", {"--new", "a.ini", "--size", "64x"}, size_words + " (not \"64x\")\n"},
        {"no width", {"--new", "a.ini", "--size", "x64"}, size_words + " (not \"x64\")\n"},
        {"three sides", {"--new", "a.ini", "--size", "4x4x4"}, size_words + " (not \"4x4x4\")\n"},
        {"a sign", {"--new", "a.ini", "--size", "+64"}, size_words + " (not \"+64\")\n"},
        {"a blank", {"--new", "a.ini", "--size", "64 "}, size_words + " (not \"64 \")\n"},
        {"leading zeros past three digits", {"--new", "a.ini", "--size", "0064"}, size_words + " (not \"0064\")\n"},
        {"--theater without its value", {"--new", "a.ini", "--theater"}, theater_words + "\n"},
        {"an empty theater", {"--new", "a.ini", "--theater", ""}, theater_words + " (not \"\")\n"},
        {"a theater with a blank", {"--new", "a.ini", "--theater", "de sert"}, theater_words + " (not \"de sert\")\n"},
        {"a theater with a bracket", {"--new", "a.ini", "--theater", "SNOW]"}, theater_words + " (not \"SNOW]\")\n"},
        {"a theater vorlex.ini lacks",
         {"--new", "a.ini", "--theater", "desert"},
         "vorlex: --theater: DESERT is not in vorlex.ini, which knows TEMPERATE, SNOW, INTERIOR\n"},
        {"--name without its value", {"--new", "a.ini", "--name"}, "vorlex: --name: takes the scenario's name\n"},
        {"an empty name", {"--new", "a.ini", "--name", ""}, "vorlex: --name: the name is empty\n"},
        {"a name of blanks", {"--new", "a.ini", "--name", " \t "}, "vorlex: --name: the name is empty\n"},
        {"a name with a comment",
         {"--new", "a.ini", "--name", "A;B"},
         "vorlex: --name: the name cannot hold \";\" or control characters\n"},
        {"a name with a line break",
         {"--new", "a.ini", "--name", "A\nB"},
         "vorlex: --name: the name cannot hold \";\" or control characters\n"},
        {"a name the game cuts",
         {"--new", "a.ini", "--name", std::string(123, 'n')},
         "vorlex: --name: the name is longer than 122 bytes, which the game cannot read\n"},
        {"a file name that is no scenario name",
         {"--new", "a;b.ini"},
         "vorlex: a;b.ini: its file name cannot be the scenario's name (the name cannot hold \";\" or control "
         "characters): give one with --name\n"},
        {"an existing scenario", {"--new", "scg01ea.ini"}, "vorlex: scg01ea.ini: already exists\n"},
        {"an existing scenario in other letters",
         {"--new", "SCG01EA.INI"},
         "vorlex: SCG01EA.INI: already exists (as scg01ea.ini)\n"},
        {"a link to nothing", {"--new", "link.ini"}, "vorlex: link.ini: already exists\n"},
        {"a folder", {"--new", "maps"}, "vorlex: maps: already exists\n"},
        {"a layer file in the way",
         {"--new", "lone.ini"},
         "vorlex: lone.map: already exists: it would be the new scenario's layer file\n"},
        {"named like its map file",
         {"--new", "x.map"},
         "vorlex: x.map: a scenario cannot have the name of its layer file; name it .ini\n"},
        {"named like its overlay file",
         {"--new", "x.OVL"},
         "vorlex: x.OVL: a scenario cannot have the name of its layer file; name it .ini\n"},
        {"a folder that is not there",
         {"--new", "nowhere/x.ini"},
         "vorlex: nowhere/x.ini: Cannot write the file (No such file or directory)\n"},
        {"without a data folder too", {"--new", "a.ini", "--size", "0"}, size_words + " (not \"0\")\n", true},
    };
    // One snapshot serves all the cases because none of them may change anything. It is taken
    // after lone.map and link.ini are made, so these count as part of the folder, and it covers
    // bare/ too, which lies inside it.
    const auto before = snapshot(folder.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShellRun run = run_vorlex(c.bare ? folder / "bare" : folder, c.arguments, c.bare ? no_data_folder : "");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(snapshot(folder.string()) == before) << "a file was written or changed";
    }
}

// Takes one new scenario through the check, the renderer, two saves in the editor and the separate
// decoder. Each step works on the file --new wrote, so a failure to create it ends the test at
// once.
TEST_F(NewCommand, TheNewScenarioOpensSavesUneditedAsWrittenAndDecodes) {
    struct Case {
        const char* theater;
        const char* size;
        int width, height;
    };
    // The largest area, one with unequal sides and the smallest, a single cell. The theater in
    // small letters goes through the same steps as the others.
    const Case cases[] = {{"TEMPERATE", "126", 126, 126}, {"snow", "63x40", 63, 40}, {"INTERIOR", "1", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theater);
        // The size makes the names differ (new-126, new-63x40, new-1), so no case meets a file
        // left by the one before it.
        const std::string base = std::string("new-") + c.size;
        const std::string file = base + ".ini";
        ASSERT_EQ(run_vorlex(folder, {"--new", file, "--theater", c.theater, "--size", c.size}).status, 0);
        const std::string text = read_text((folder / file).string());
        // The state right after --new, which both saves must reproduce. Whatever the steps below
        // add to the folder has to be removed, or left out of the comparison, for this to match.
        const auto written = snapshot(folder.string());

        // Nothing to report: clear ground is never an unknown template.
        const ShellRun check = run_vorlex(folder, {"--check", file});
        EXPECT_EQ(check.status, 0);
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.err, "");

        // The editor reads the playable area as written.
        const fs::path picture = folder / "bounds.png";
        ASSERT_EQ(run_vorlex(folder, {"--render", picture.string(), "--bounds", file}).status, 0);
        const StoredPng png = read_stored_png(picture.string());
        // The picture has 24 pixels to a cell, so the 63 x 40 area must come out as 1512 x 960.
        EXPECT_EQ(png.width, c.width * 24);
        EXPECT_EQ(png.height, c.height * 24);
        // The picture was not there when the snapshot was taken, so leaving it would look like a
        // change made by the save.
        fs::remove(picture);

        // Opened, saved with F2 and left by Exit, twice: every file as written.
        const fs::path events = folder / "save.events";
        // The stream is a temporary that closes at the end of this statement, so the events are
        // fully on disk before the editor starts.
        std::ofstream(events.string()) << "key 0x3C00\nclick 20 566\n";
        // The second round opens what the first one saved, so a change that only appears when a
        // saved file is saved again is caught as well.
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            // The path of the events file reaches the shell unquoted as part of the environment,
            // so the temporary folder's path must not contain blanks.
            const ShellRun edit =
                run_vorlex(folder, {file}, "VORLEX_BACKEND=headless VORLEX_EVENTS=" + events.string());
            EXPECT_EQ(edit.status, 0) << edit.out << edit.err;
            EXPECT_EQ(edit.out, "Loading .ini file\nLoading graphics...\nNO SUPPORT IS GIVEN FOR THIS PROGRAM\n");
            EXPECT_EQ(read_text((folder / file).string()), text);
            // A copy that can be changed: the events file is still in the folder during the run
            // but is missing from the earlier snapshot, so it is dropped before the two are
            // compared.
            auto now = snapshot(folder.string());
            now.erase("save.events");
            EXPECT_TRUE(now == written) << "the save changed a file";
        }
        fs::remove(events);

        // The decoder writes the same layer files from the packs alone.
        TempDir alone;
        // Only the scenario's text is put in this folder, without the .MAP and .OVL files, so the
        // decoder has nothing but the packs to work from.
        ASSERT_TRUE(write_file(alone.file(file), text));
        const ProgramResult decode = run_program(ULVANE_PROGRAM, {ULVANE_GUARD + file}, alone.path());
        EXPECT_EQ(decode.exit_status, 0) << decode.standard_error;
        // The decoder's layer files are looked for under the name in capitals, NEW-63X40.MAP for
        // new-63x40.ini, while --new keeps the letters of the name as given.
        std::string capitals = base;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold.
        for (char& ch : capitals) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(read_bytes(alone.file(capitals + ".MAP")) == clear_map_layer());
        EXPECT_TRUE(read_bytes(alone.file(capitals + ".OVL")) == clear_overlay_layer());
    }
}

}  // namespace
