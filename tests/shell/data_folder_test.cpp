// Where the editor finds its data set, and the program run from a folder
// that does not hold it.
#include "editor/shell/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scoped_work_dir.h"
#include "tests/support/test_files.h"

using namespace vorlex::shell;

namespace {

namespace fs = std::filesystem;

// Six candidate folders below a scratch folder that is the current one; each
// case puts vorlex.ini in some of them and names which one must win.
TEST(DataFolder, TheFirstPlaceThatHoldsVorlexIniWins) {
    ScopedWorkDir work;
    const std::string root = work.path().string();
    const std::string data = root + "/data", xdg_home = root + "/xdg-home", home = root + "/home",
                      dir_a = root + "/share-a", dir_b = root + "/share-b";
    struct Case {
        const char* name;
        std::vector<std::string> holding;  // folders given a vorlex.ini ("." the current one)
        // When false the variable is passed as an empty string, which counts as not set.
        bool xdg_home_set;
        std::string expected;  // "" the current folder
    };
    const Case cases[] = {
        {"the current folder first", {".", data, xdg_home + "/vorlex", dir_a + "/vorlex"}, true, ""},
        {"then VORLEX_DATA", {data, xdg_home + "/vorlex", dir_a + "/vorlex"}, true, data},
        {"then XDG_DATA_HOME/vorlex",
         {xdg_home + "/vorlex", home + "/.local/share/vorlex", dir_a + "/vorlex"},
         true,
         xdg_home + "/vorlex"},
        {"HOME/.local/share/vorlex without XDG_DATA_HOME",
         {home + "/.local/share/vorlex", dir_a + "/vorlex"},
         false,
         home + "/.local/share/vorlex"},
        {"XDG_DATA_HOME replaces the default",
         {home + "/.local/share/vorlex", dir_b + "/vorlex"},
         true,
         dir_b + "/vorlex"},
        {"then each of XDG_DATA_DIRS in order", {dir_a + "/vorlex", dir_b + "/vorlex"}, true, dir_a + "/vorlex"},
        {"the second of XDG_DATA_DIRS", {dir_b + "/vorlex"}, true, dir_b + "/vorlex"},
    };
    const std::string dirs = dir_a + "::" + dir_b;  // an empty entry names nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A vorlex.ini left from an earlier case would spoil the next one: the first case puts one
        // in the current folder, which would then win over all later candidates.
        fs::remove_all(work.path() / "vorlex.ini");
        for (const char* d : {"data", "xdg-home", "home", "share-a", "share-b"}) fs::remove_all(work.path() / d);
        // The current folder's file is written by its bare name, which works because the scratch
        // folder is the current one; the other folders are absolute paths and are created along
        // with their file.
        for (const std::string& folder : c.holding)
            ASSERT_TRUE(write_file(folder == "." ? "vorlex.ini" : folder + "/vorlex.ini", "[Basic]\n"));
        DataEnvironment env;
        // Set in all cases, also those that put no vorlex.ini there, so the search must pass over
        // a named folder that does not hold the file. The strings behind these pointers outlive
        // the call.
        env.vorlex_data = data.c_str();
        env.xdg_data_home = c.xdg_home_set ? xdg_home.c_str() : "";
        env.home = home.c_str();
        env.xdg_data_dirs = dirs.c_str();
        const DataFolder found = find_data_folder(env);
        EXPECT_TRUE(found.found);
        // The current folder comes back as an empty string, not as "." or its full path, so names
        // joined to it stay as written.
        EXPECT_EQ(found.folder, c.expected);
    }
}

// Compares the whole list of folders tried, so a missing, extra or misplaced one fails, and then
// checks that the message shown to the user names them too.
TEST(DataFolder, NoneFoundNamesEveryFolderTriedInOrder) {
    ScopedWorkDir work;
    // A folder named vorlex.ini is no configuration.
    fs::create_directory(work.path() / "vorlex.ini");
    struct Case {
        const char* name;
        DataEnvironment env;
        std::vector<std::string> tried;
    };
    // With XDG_DATA_HOME set, the folder under HOME is not tried at all. VORLEX_DATA is taken as
    // it stands, while the XDG entries get /vorlex added: /nowhere/a:/nowhere/b gives two folders.
    // In the second case null and empty both count as not set, so VORLEX_DATA adds no entry and
    // the standard defaults step in.
    const Case cases[] = {
        {"all set",
         {"/nowhere/data", "/nowhere/xdg", "/nowhere/home", "/nowhere/a:/nowhere/b"},
         {".", "/nowhere/data", "/nowhere/xdg/vorlex", "/nowhere/a/vorlex", "/nowhere/b/vorlex"}},
        {"the defaults",
         {nullptr, nullptr, "/nowhere/home", ""},
         {".", "/nowhere/home/.local/share/vorlex", "/usr/local/share/vorlex", "/usr/share/vorlex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataFolder found = find_data_folder(c.env);
        EXPECT_FALSE(found.found);
        EXPECT_EQ(found.tried, c.tried);
        const std::string text = data_folder_not_found_text(found);
        // The two spaces and the line break pin the folder to the end of a line of its own; a bare
        // "." would match any full stop in the message.
        for (const std::string& folder : c.tried) EXPECT_NE(text.find("  " + folder + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("VORLEX_DATA"), std::string::npos) << text;
    }
}

TEST(DataFolder, NamesFromTheDataSetAreTakenInTheFolderFound) {
    struct Case {
        std::string folder, relative, expected;
    };
    // Joining puts exactly one slash between folder and name, whether or not the folder ends in
    // one, and drops a leading "./" of the name. A leading "../" is kept and not resolved.
    const Case cases[] = {
        {"", "./bldgs/05.bmp", "./bldgs/05.bmp"},  // the current folder: names as written
        {"/usr/share/vorlex", "./bldgs/05.bmp", "/usr/share/vorlex/bldgs/05.bmp"},
        {"/usr/share/vorlex", "maptiles/temperat.bmp", "/usr/share/vorlex/maptiles/temperat.bmp"},
        {"/usr/share/vorlex/", "vorlex.fnt", "/usr/share/vorlex/vorlex.fnt"},
        {"/usr/share/vorlex", "/opt/art/x.bmp", "/opt/art/x.bmp"},  // absolute stays
        {"data", "../other/x.tem", "data/../other/x.tem"},
    };
    for (const Case& c : cases) {
        // Filled in by hand instead of by a search, so the answers do not depend on what is
        // installed on the machine.
        DataFolder data;
        data.found = true;
        data.folder = c.folder;
        EXPECT_EQ(data.path(c.relative), c.expected) << c.folder << " + " << c.relative;
    }
}

}  // namespace
