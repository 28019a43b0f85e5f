// `vorlex --logic`: the mission logic as text, on a small mission, on bad
// calls, and on every real scenario.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/shell/logic_command.h"
#include "tests/support/test_files.h"

using namespace vorlex::shell;

namespace {

// Reads the same small scenario in two ways: run_logic_command is called directly, so its text and
// error strings can be searched, then the built program is run for its exit status and standard
// error.
TEST(LogicCommand, PrintsTheTriggersAndTeamsByNameAndFailsClearly) {
    TempDir dir;
    write_file(dir.file("m.ini"),
               crlf("[Basic]\nName=Two bridges\n[TeamTypes]\nraid=2,0,7,0,0,1,-1,1,3TNK:2,1,0:0\n"
                    "[Trigs]\nwin1=0,2,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1\n[Waypoints]\n0=1000\n"));
    std::string out, err;
    EXPECT_EQ(run_logic_command(dir.file("m.ini"), out, err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("trig win1"), std::string::npos) << out;
    EXPECT_NE(out.find("team raid"), std::string::npos) << out;
    EXPECT_NE(out.find("3TNK"), std::string::npos) << out;
    EXPECT_NE(out.find("Two bridges"), std::string::npos) << out;

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string error;
    };
    // The names are relative and resolve against the folder handed to run_program, so the message
    // carries the name just as it was typed. The last case shows that a good run leaves standard
    // error empty.
    const Case cases[] = {
        {"a missing scenario", {"--logic", "nosuch.ini"}, 1, "vorlex: nosuch.ini: File not found\n"},
        {"no scenario", {"--logic"}, 1, "vorlex: --logic: name the scenario file: vorlex --logic SCENARIO\n"},
        {"the scenario", {"--logic", "m.ini"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult run = run_program(VORLEX_PROGRAM, c.arguments, dir.path());
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_EQ(run.standard_error, c.error);
    }
}

TEST(LogicCommand, RunsOnEveryRealScenario) {
    const std::string realdata = VORLEX_REALDATA;
    std::ifstream list(realdata + "/EXPECTED.tsv");
    // Without the list of real files the test is skipped, not failed.
    if (!list) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        // The file name is what stands before the first tab. A line without a tab is taken whole,
        // because substr accepts npos as its length.
        const std::string file = line.substr(0, line.find('\t'));
        SCOPED_TRACE(file);
        std::string out, err;
        EXPECT_EQ(run_logic_command(realdata + "/" + file, out, err), 0) << err;
        EXPECT_FALSE(out.empty());
    }
}

}  // namespace
