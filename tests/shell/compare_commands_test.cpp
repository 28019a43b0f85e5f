// vorlex --diff, --text and --merge as a user and git run them: statuses,
// messages, what is written and what is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_files.h"

namespace {

// Runs the built program through the shell in a scratch folder and judges it by exit status,
// standard output, standard error and the files it leaves. The missions are made from one template
// in which the width, height, units and rules vary, so a test controls exactly which parts differ.
// Merge results are compared through --diff, by meaning, while files that must stay untouched are
// compared byte for byte. The last test puts git in front of the same program, as its textconv and
// merge driver.
struct VorlexRun {
    int status = -1;
    std::string out, err;
};

// Changes into dir first, so tests can pass bare file names and the messages carry those same
// names. Arguments are quoted one by one for the shell. Standard error goes to stderr.txt in dir,
// which the next run there overwrites, so it is read back before returning.
VorlexRun run_vorlex(const std::string& dir, const std::vector<std::string>& arguments) {
    std::string command = "cd " + shell_quoted(dir) + " && " + VORLEX_PROGRAM;
    for (const std::string& a : arguments) command += " " + shell_quoted(a);
    VorlexRun run;
    run.status = run_command(command + " 2>" + shell_quoted(dir + "/stderr.txt"), run.out);
    run.err = read_text(dir + "/stderr.txt");
    return run;
}

// A small mission without packs: the game reads clear ground then.
std::string mission(const std::string& width, const std::string& units, const std::string& rules = "Crush=1.5",
                    const std::string& height = "64") {
    return crlf("[Basic]\nName=Test\nPlayer=Greece\n\n[Map]\nTheater=TEMPERATE\nX=1\nY=1\nWidth=" + width +
                "\nHeight=" + height + "\n\n[General]\n" + rules + "\n\n[UNITS]\n" + units + "\n\n");
}
// The fourth value is the cell, 128 to a row: 1100 = 8 * 128 + 76, which is (76,8).
const std::string tank = "0=Greece,1TNK,256,1100,0,Guard,None";
// A second unit one cell to the right: 1101 is (77,8), the position the git test looks for.
const std::string tanks = tank + "\n1=Greece,2TNK,256,1101,0,Guard,None";

// A value may hold a NUL (the game keeps it as a byte): the lines about it
// are printed whole, not cut at it.
TEST(CompareCommands, OutputKeepsEveryByteOfAValue) {
    TempDir dir;
    using namespace std::string_literals;
    // The s suffix makes a std::string of the literal's full length; as a plain C string it would
    // end at the NUL and the x after it would be lost.
    write_file(dir.file("a.ini"), mission("64", tank, "Crush=1\0x"s));
    write_file(dir.file("b.ini"), mission("64", tank, "Crush=2\0y"s));
    const VorlexRun diff = run_vorlex(dir.path(), {"--diff", "a.ini", "b.ini"});
    EXPECT_EQ(diff.status, 1);
    EXPECT_NE(diff.out.find("-Crush=1\0x\n"s), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("+Crush=2\0y\n"s), std::string::npos) << diff.out;
    const VorlexRun text = run_vorlex(dir.path(), {"--text", "a.ini"});
    EXPECT_NE(text.out.find("Crush=1\0x"s), std::string::npos);
    EXPECT_NE(text.out.find("UNITS"), std::string::npos) << "the text goes on after the NUL";
}

TEST(CompareCommands, StatusesAndMessages) {
    TempDir dir;
    write_file(dir.file("a.ini"), mission("64", tank));
    // 064 and 64 differ as bytes but are the same number, so --diff has nothing to print and
    // --text must give one text for both files.
    write_file(dir.file("same.ini"), mission("064", tank));
    write_file(dir.file("b.ini"), mission("96", tank));
    write_file(dir.file("bad.ini"), crlf("[MapPack]\n1=////\n"));
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        // --diff gives 0 for the same meaning, 1 for a difference and 2 for trouble, so a script
        // can tell a failure from a difference. --merge keeps 2 for trouble as well, since 1 means
        // conflicts; --text gives 1 for trouble.
        int status;
        std::string out, err;  // err: what standard error starts with, all of it when "" (nothing)
    };
    const Case cases[] = {
        {"the same meaning", {"--diff", "a.ini", "same.ini"}, 0, "", ""},
        {"a difference", {"--diff", "a.ini", "b.ini"}, 1, "[Map] Width: 64 -> 96\n", ""},
        {"a missing file", {"--diff", "a.ini", "nosuch.ini"}, 2, "", "vorlex: nosuch.ini: File not found\n"},
        {"one file", {"--diff", "a.ini"}, 2, "", "vorlex: --diff: name OLD NEW: vorlex --diff OLD NEW\n"},
        {"three files", {"--diff", "a.ini", "b.ini", "same.ini"}, 2, "", "vorlex: --diff: name OLD NEW: vorlex --diff OLD NEW\n"},
        {"a pack that does not decode", {"--diff", "a.ini", "bad.ini"}, 2, "", "vorlex: bad.ini: [MapPack]"},
        {"text of a missing file", {"--text", "nosuch.ini"}, 1, "", "vorlex: nosuch.ini: File not found\n"},
        {"text of two files", {"--text", "a.ini", "b.ini"}, 1, "",
         "vorlex: --text: name SCENARIO: vorlex --text SCENARIO\n"},
        {"merge of two files", {"--merge", "a.ini", "b.ini"}, 2, "",
         "vorlex: --merge: name BASE OURS THEIRS: vorlex --merge BASE OURS THEIRS\n"},
        {"merge with a missing file", {"--merge", "a.ini", "b.ini", "nosuch.ini"}, 2, "",
         "vorlex: nosuch.ini: File not found\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VorlexRun run = run_vorlex(dir.path(), c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // An empty expectation needs its own branch: as a prefix it would match whatever was
        // printed, and a stray message would go unnoticed.
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            // Comparing only the start lets a case leave the tail of a message open, as the pack
            // case does after [MapPack]. An error shorter than expected simply compares unequal.
            EXPECT_EQ(run.err.substr(0, c.err.size()), c.err);
        }
    }
    // The text of files of one meaning is one text.
    const VorlexRun a = run_vorlex(dir.path(), {"--text", "a.ini"}), same = run_vorlex(dir.path(), {"--text", "same.ini"});
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.out, same.out);
    // Two empty texts would also be equal, so this shows that the map was really printed, with the
    // width as a plain number.
    EXPECT_NE(a.out.find("Width=64\n"), std::string::npos) << a.out;
}

TEST(CompareCommands, MergeWritesOursOrOutAndLeavesOursOnConflicts) {
    TempDir dir;
    // Ours changes only the width and theirs only adds a unit, so the merge must hold width 96 and
    // both tanks.
    const std::string base = mission("64", tank), ours = mission("96", tank), theirs = mission("64", tanks);
    write_file(dir.file("base.ini"), base);
    write_file(dir.file("theirs.ini"), theirs);

    // -o: OUT holds both edits, OURS is left as it was.
    write_file(dir.file("ours.ini"), ours);
    VorlexRun run = run_vorlex(dir.path(), {"--merge", "base.ini", "ours.ini", "theirs.ini", "-o", "out.ini"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_text(dir.file("ours.ini")), ours);
    // The expected result is compared by meaning, because the merge writes packs that this mission
    // text does not have.
    write_file(dir.file("both.ini"), mission("96", tanks));
    run = run_vorlex(dir.path(), {"--diff", "both.ini", "out.ini"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    // Without -o the merge goes over OURS.
    run = run_vorlex(dir.path(), {"--merge", "base.ini", "ours.ini", "theirs.ini"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run_vorlex(dir.path(), {"--diff", "both.ini", "ours.ini"}).status, 0);

    // Conflicts: printed, OURS byte for byte as it was, no OUT.
    write_file(dir.file("ours.ini"), ours);
    // Now both sides change the same key from 64, one to 96 and the other to 80, so neither value
    // can be chosen.
    write_file(dir.file("theirs.ini"), mission("80", tank));
    run = run_vorlex(dir.path(), {"--merge", "base.ini", "ours.ini", "theirs.ini", "-o", "clash.ini"});
    EXPECT_EQ(run.status, 1);
    // Conflicts go to standard output, ours before theirs, while the note about the untouched file
    // goes to standard error.
    EXPECT_EQ(run.out, "ours: [Map] Width: 64 -> 96\ntheirs: [Map] Width: 64 -> 80\n");
    EXPECT_NE(run.err.find("ours.ini is left as it was"), std::string::npos) << run.err;
    EXPECT_EQ(read_text(dir.file("ours.ini")), ours);
    EXPECT_FALSE(file_exists(dir.file("clash.ini")));
    // Without -o the target is ours.ini itself, so this run shows that a conflict is found before
    // anything is written over it.
    run = run_vorlex(dir.path(), {"--merge", "base.ini", "ours.ini", "theirs.ini"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(read_text(dir.file("ours.ini")), ours);
}

TEST(CompareCommands, GitDiffsAndMergesScenariosThroughTheModes) {
    if (run_command("git --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "git is not installed";
    TempDir home;
    const std::string repo = home.file("repo");
    // The scratch HOME and GIT_CONFIG_NOSYSTEM keep the user's and the machine's git settings out
    // of the test, and git is kept from waiting at a password prompt.
    const std::string env = "cd " + shell_quoted(repo) + " && GIT_CONFIG_NOSYSTEM=1 HOME=" + shell_quoted(home.path()) +
                            " GIT_TERMINAL_PROMPT=0 ";
    // Returns git's exit status. Standard error is folded into the output, so a failed assertion
    // can print what git said.
    auto git = [&](const std::string& arguments, std::string* out = nullptr) {
        std::string ignored;
        return run_command(env + "git " + arguments + " 2>&1", out ? *out : ignored);
    };
    // Must come before the first git call: writing this file also creates the repo folder, which
    // those calls change into. It is committed with the base, so both branches carry it.
    ASSERT_TRUE(write_file(repo + "/.gitattributes", "*.ini diff=vorlex merge=vorlex\n"));
    ASSERT_TRUE(write_file(repo + "/m.ini", mission("64", tank)));
    // Quoted here for the shell that git starts later, and again inside the config commands for
    // the shell that runs git config.
    const std::string vorlex = shell_quoted(VORLEX_PROGRAM);
    // The order matters: init makes the repository that the settings are stored in, and they are
    // in place before the commits. Git passes base, ours and theirs as %O %A %B and takes the
    // result from the %A file, which is where --merge writes without -o.
    for (const std::string& setup :
         {std::string("init -q -b main"), std::string("config user.name Tester"),
          std::string("config user.email tester@example.org"), "config diff.vorlex.textconv " + shell_quoted(vorlex + " --text"),
          "config merge.vorlex.driver " + shell_quoted(vorlex + " --merge %O %A %B"), std::string("add ."),
          std::string("commit -q -m base")})
        ASSERT_EQ(git(setup), 0) << setup;

    // Two branches edit different parts: [Map] Width on one; Height, a unit
    // and a rule on the other. Width and Height are neighbouring lines, which
    // a merge of lines would take for a conflict.
    ASSERT_TRUE(write_file(repo + "/m.ini", mission("96", tank)));
    ASSERT_EQ(git("commit -q -am width"), 0);
    // HEAD~1 is the base commit, so side starts at width 64 and knows nothing of the width edit.
    ASSERT_EQ(git("checkout -q -b side HEAD~1"), 0);
    ASSERT_TRUE(write_file(repo + "/m.ini", mission("64", tanks, "Crush=2", "80")));
    std::string diff;
    ASSERT_EQ(git("diff --no-color", &diff), 0);
    // The raw file says 1101; only the --text form writes the cell as (77,8), so finding it proves
    // that git ran the textconv.
    EXPECT_NE(diff.find("+(77,8)=Greece,2TNK,256,0,Guard,None"), std::string::npos) << diff;
    EXPECT_NE(diff.find("-Crush=1.5"), std::string::npos) << diff;
    EXPECT_NE(diff.find("+Crush=2"), std::string::npos) << diff;
    EXPECT_NE(diff.find("+Height=80"), std::string::npos) << diff;
    ASSERT_EQ(git("commit -q -am unit"), 0);
    ASSERT_EQ(git("checkout -q main"), 0);
    std::string merge;
    // Both branches have a commit of their own, so git cannot fast-forward and has to call the
    // driver for m.ini. A conflict would make the status nonzero.
    ASSERT_EQ(git("merge -q --no-edit side", &merge), 0) << merge;

    // The driver's own writing: the packs are written afresh.
    EXPECT_NE(read_text(repo + "/m.ini").find("[MapPack]"), std::string::npos);
    write_file(home.file("expected.ini"), mission("96", tanks, "Crush=2", "80"));
    const VorlexRun run = run_vorlex(home.path(), {"--diff", "expected.ini", repo + "/m.ini"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

}  // namespace
