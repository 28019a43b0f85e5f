#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "filecase/file_case.h"

using namespace filecase;

namespace {

// A folder tree on the real file system, removed afterwards:
//   Scen.ini  café.ini  Folder/
//   maps/Inner/a.INI
//   twins/abc  twins/ABC  twins/Abc        three case variants
//   mixed/Sub (a file)  mixed/sub/x        a variant that is no folder
class FileCase : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/filecase-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        for (const char* folder : {"/Folder", "/maps", "/maps/Inner", "/twins", "/mixed", "/mixed/sub"})
            ASSERT_EQ(mkdir((dir + folder).c_str(), 0777), 0);
        for (const char* file : {"/Scen.ini", "/café.ini", "/maps/Inner/a.INI", "/twins/abc", "/twins/ABC",
                                 "/twins/Abc", "/mixed/Sub", "/mixed/sub/x"})
            touch(dir + file, file);
        ASSERT_NE(getcwd(old_cwd, sizeof old_cwd), nullptr);
    }

    void TearDown() override {
        if (chdir(old_cwd) != 0) ADD_FAILURE() << "cannot return to " << old_cwd;
        nftw(
            dir.c_str(), [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
            FTW_DEPTH | FTW_PHYS);
    }

    static void touch(const std::string& path, const std::string& contents) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << path;
        std::fputs(contents.c_str(), f);
        std::fclose(f);
    }

    std::string dir;
    char old_cwd[4096] = {};
};

}  // namespace

TEST_F(FileCase, FindsEachComponentWithoutRegardToCase) {
    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {"/Scen.ini", "/Scen.ini"},
        {"/SCEN.INI", "/Scen.ini"},
        {"/scen.ini", "/Scen.ini"},
        {"/MAPS/INNER/A.ini", "/maps/Inner/a.INI"},
        {"//maps///INNER/a.ini", "/maps/Inner/a.INI"},
        {"/twins/abc", "/twins/abc"},      // the exact name wins
        {"/twins/aBc", "/twins/ABC"},      // otherwise the variant that sorts first
        {"/MIXED/SUB/X", "/mixed/sub/x"},  // a folder is wanted on the way,
        {"/mixed/Sub/x", "/mixed/sub/x"},  // even where a file has the exact name
        {"/MIXED/SUB", "/mixed/Sub"},      // the last component may be anything
        {"/CAFé.INI", "/café.ini"},        // only A to Z fold
        {"/CAFÉ.INI", "/CAFÉ.INI"},
        {"/nothing.ini", "/nothing.ini"},      // nothing matches: unchanged
        {"/MAPS/none.ini", "/MAPS/none.ini"},  // not even partly resolved
        {"/Scen.ini/x", "/Scen.ini/x"},
        // Folders that exist as written, the last name in another case or
        // the path written with extra slashes and dots.
        {"/maps/Inner/A.ini", "/maps/Inner/a.INI"},
        {"/maps//Inner/A.ini", "/maps/Inner/a.INI"},
        {"/maps/./Inner/a.ini", "/maps/./Inner/a.INI"},
        {"/maps/Inner/a.ini/", "/maps/Inner/a.INI"},
        {"/maps/Inner/a.INI/", "/maps/Inner/a.INI"},
        {"/maps/Inner/", "/maps/Inner/"},
        {"/twins/", "/twins/"},
        {"/maps/inner/", "/maps/Inner"},
        {"/Folder/none", "/Folder/none"},
        {"/mixed/sub/X", "/mixed/sub/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(find_file_nocase(dir + c.path), dir + c.found) << c.path;
}

TEST_F(FileCase, LocatingAsTypedAnswersTheStatusOfWhatItFound) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    struct Case {
        std::string path;
        std::string found;
        int stat_error;  // when nothing is found
    };
    const Case cases[] = {
        {"Scen.ini", "Scen.ini", 0},
        {"scen.ini", "Scen.ini", 0},
        {"twins/aBc", "twins/ABC", 0},
        {"twins/Abc", "twins/Abc", 0},
        {"maps/inner/a.ini", "maps/Inner/a.INI", 0},
        {"maps/Inner", "maps/Inner", 0},
        {"none.ovl", "none.ovl", ENOENT},
        {"MAPS/none.ovl", "MAPS/none.ovl", ENOENT},
        {"Scen.ini/x", "Scen.ini/x", ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FoundFile f = locate_file_as_typed(c.path);
        EXPECT_EQ(f.path, c.found);
        EXPECT_EQ(f.path, find_file_as_typed(c.path));
        struct stat st;
        const bool exists = stat(c.found.c_str(), &st) == 0;
        ASSERT_EQ(f.exists, exists);
        if (exists) {
            EXPECT_EQ(f.status.st_ino, st.st_ino);
            EXPECT_EQ(f.status.st_dev, st.st_dev);
            EXPECT_EQ(S_ISDIR(f.status.st_mode), S_ISDIR(st.st_mode));
        } else {
            EXPECT_EQ(f.stat_error, c.stat_error);
        }
    }
}

TEST_F(FileCase, ResolvesRelativePathsFromTheCurrentFolder) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(find_file_nocase("SCEN.INI"), "Scen.ini");
    EXPECT_EQ(find_file_nocase("maps/inner/A.INI"), "maps/Inner/a.INI");
    EXPECT_EQ(find_file_nocase("./MAPS/inner/A.INI"), "./maps/Inner/a.INI");
    EXPECT_EQ(find_file_nocase(""), "");
}

TEST_F(FileCase, OutputNamesReplaceAnExistingVariant) {
    struct Case {
        std::string path;
        std::string output;
    };
    const Case cases[] = {
        {"/SCEN.INI", "/Scen.ini"},                  // replaces the file that is there
        {"/SCEN.MAP", "/SCEN.MAP"},                  // a new file keeps the given name
        {"/MAPS/INNER/A.MAP", "/maps/Inner/A.MAP"},  // in the folder found
        {"/MAPS/INNER/A.ini", "/maps/Inner/a.INI"},
        {"/twins/aBC", "/twins/ABC"},
        {"/twins/Abc", "/twins/Abc"},
        {"/FOLDER", "/FOLDER"},  // a folder of that name is not replaced
        {"/NOFOLDER/X.MAP", "/NOFOLDER/X.MAP"},
    };
    for (const Case& c : cases) EXPECT_EQ(output_file_nocase(dir + c.path), dir + c.output) << c.path;

    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(output_file_nocase("scen.INI"), "Scen.ini");
    EXPECT_EQ(output_file_nocase("new.map"), "new.map");
}

TEST_F(FileCase, SameFileComparesFilesAndOtherwiseNames) {
    ASSERT_EQ(link((dir + "/Scen.ini").c_str(), (dir + "/hard.map").c_str()), 0);
    ASSERT_EQ(symlink((dir + "/Scen.ini").c_str(), (dir + "/soft.map").c_str()), 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {dir + "/Scen.ini", dir + "/SCEN.INI", true},
        {dir + "/Scen.ini", "scen.ini", true},
        {dir + "/Scen.ini", dir + "/HARD.MAP", true},
        {dir + "/Scen.ini", dir + "/soft.map", true},
        {dir + "/Scen.ini", dir + "/twins/abc", false},
        {dir + "/twins/abc", dir + "/twins/ABC", false},  // names alike, files apart
        {dir + "/none.map", dir + "/NONE.MAP", true},     // neither exists
        {"./none.map", dir + "//NONE.MAP", true},
        {dir + "/none.map", dir + "/none.ovl", false},
        {dir + "/Scen.ini", dir + "/Scen.map", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_file_nocase(c.a, c.b), c.same) << c.a << " and " << c.b;
        // The same answers for a file located first, either way round.
        EXPECT_EQ(same_file_nocase(locate_file_as_typed(c.a), c.b), c.same) << c.a << " located, and " << c.b;
        EXPECT_EQ(same_file_nocase(locate_file_as_typed(c.b), c.a), c.same) << c.b << " located, and " << c.a;
    }
}

TEST_F(FileCase, KeptFolderListingsFollowChangesAndTheCurrentFolder) {
    // Folders last changed an hour ago, so that their listings are kept.
    const auto age = [&](const std::string& folder) {
        const timespec times[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (dir + folder).c_str(), times, 0), 0) << folder;
    };
    ASSERT_EQ(mkdir((dir + "/one").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir + "/two").c_str(), 0777), 0);
    touch(dir + "/one/Old.ini", "1");
    touch(dir + "/two/old.INI", "2");
    age("/one");
    age("/two");
    age("/twins");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(find_file_nocase(dir + "/one/OLD.INI"), dir + "/one/Old.ini");
        EXPECT_EQ(find_file_nocase(dir + "/two/OLD.INI"), dir + "/two/old.INI");
        EXPECT_EQ(find_file_nocase(dir + "/twins/aBc"), dir + "/twins/ABC");
    }
    // The same relative name in another current folder is another folder's.
    ASSERT_EQ(chdir((dir + "/one").c_str()), 0);
    EXPECT_EQ(find_file_nocase("OLD.INI"), "Old.ini");
    ASSERT_EQ(chdir((dir + "/two").c_str()), 0);
    EXPECT_EQ(find_file_nocase("OLD.INI"), "old.INI");
    // A name added or taken away is seen at the next lookup.
    touch(dir + "/one/New.ini", "3");
    ASSERT_EQ(rename((dir + "/two/old.INI").c_str(), (dir + "/two/OLD.ini").c_str()), 0);
    EXPECT_EQ(find_file_nocase(dir + "/one/NEW.INI"), dir + "/one/New.ini");
    EXPECT_EQ(find_file_nocase(dir + "/two/old.ini"), dir + "/two/OLD.ini");
    ASSERT_EQ(std::remove((dir + "/twins/ABC").c_str()), 0);
    EXPECT_EQ(find_file_nocase(dir + "/twins/aBc"), dir + "/twins/Abc");
}

namespace {

// Long enough after a folder's last change for its listing to be trusted.
void let_settle() { std::this_thread::sleep_for(std::chrono::milliseconds(80)); }

}  // namespace

TEST_F(FileCase, KeptListingsAnswerMissingNamesOnlyWhileTheFolderIsUnchanged) {
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(mkdir("late", 0777), 0);
    ASSERT_EQ(mkdir("up", 0777), 0);
    ASSERT_EQ(mkdir("UP", 0777), 0);
    touch("UP/X.OVL", "u");
    let_settle();
    struct Case {
        const char* what;
        std::function<void()> change;  // done before the lookup
        std::string path;
        std::string found;  // the path itself when nothing is found
        bool exists;
    };
    const Case cases[] = {
        {"a first miss lists the folder", [] {}, "late/x.ovl", "late/x.ovl", false},
        {"a miss from the trusted listing", [] {}, "late/x.ovl", "late/x.ovl", false},
        {"a variant made after the listing", [&] { touch("late/X.OVL", "1"); }, "late/x.ovl", "late/X.OVL", true},
        // Listed within a moment of the change: the folder's times may not
        // show the next one.
        {"a miss from a listing not yet trusted", [] {}, "late/y.ovl", "late/y.ovl", false},
        {"made in that same moment", [&] { touch("late/y.ovl", "2"); }, "late/y.ovl", "late/y.ovl", true},
        {"a folder put in the place of another",
         [&] {
             ASSERT_EQ(rename("late", "gone"), 0);
             ASSERT_EQ(mkdir("late", 0777), 0);
             touch("late/Z.ovl", "3");
             let_settle();
         },
         "late/x.ovl", "late/x.ovl", false},
        {"the new folder's own names", [] {}, "late/z.OVL", "late/Z.ovl", true},
        {"a folder whose names changed with its times set back",
         [&] {
             struct stat before;
             ASSERT_EQ(stat("late", &before), 0);
             touch("late/W.OVL", "4");
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ASSERT_EQ(utimensat(AT_FDCWD, "late", times, 0), 0);
             let_settle();
         },
         "late/w.ovl", "late/W.OVL", true},
        // Upper-casing the folders names another folder than the one listed.
        {"the upper-cased name in another folder", [] {}, "up/x.ovl", "UP/X.OVL", true},
        {"again, with the listing kept", [] {}, "up/x.ovl", "UP/X.OVL", true},
        {"the upper-cased name beside", [&] { touch("late/V.OVL", "5"); }, "late/v.ovl", "late/V.OVL", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const FoundFile f = locate_file_as_typed(c.path);
        EXPECT_EQ(f.path, c.found);
        EXPECT_EQ(f.exists, c.exists);
        if (!c.exists) {
            EXPECT_EQ(f.stat_error, ENOENT);
        }
    }
}

// A folder that may be listed but not searched hides whether a name is in
// it: that is not the same as missing.
TEST_F(FileCase, AFolderThatCannotBeSearchedIsNotAnsweredMissing) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_EQ(mkdir("shut", 0777), 0);
    let_settle();
    EXPECT_FALSE(locate_file_as_typed("shut/x.ovl").exists);  // lists the folder while it is open
    ASSERT_EQ(chmod("shut", 0666), 0);
    for (int round = 0; round < 2; ++round) {
        const FoundFile f = locate_file_as_typed("shut/x.ovl");
        EXPECT_FALSE(f.exists);
        EXPECT_EQ(f.stat_error, EACCES);
    }
    ASSERT_EQ(chmod("shut", 0777), 0);
}
