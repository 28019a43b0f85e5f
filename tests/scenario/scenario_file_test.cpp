// A save looks at the file it is about to replace: a file changed or put in
// its place by someone else, or a read-only one, is only written by a second
// save right after the refusal.
#include "editor/scenario/scenario_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/input_file.h"
#include "tests/support/temp_dir.h"

using namespace core;
using namespace vorlex::scenario;

namespace {

const std::string changed = "the scenario changed on disk since it was loaded: F2 again overwrites it";
const std::string read_only = "the scenario is read-only: F2 again saves anyway";

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Folder {
    TempDir dir;
    std::string scenario = dir.file("scen.ini");
    std::string other = dir.file("other.ini");
};

TEST(ScenarioFile, ASaveRefusesOnceWhenTheFileIsNotAsLoaded) {
    struct Case {
        const char* what;
        std::function<void(Folder&)> before_load;  // or null
        std::function<void(Folder&)> after_load;   // what another program does
        std::string first_refusal;                 // "" when the first save writes
        const char* untouched;                     // a file that must keep "theirs", or null
    };
    const Case cases[] = {
        {"unchanged", nullptr, nullptr, "", nullptr},
        {"gone: written anew", nullptr, [](Folder& f) { unlink(f.scenario.c_str()); }, "", nullptr},
        {"its text changed", nullptr, [](Folder& f) { put(f.scenario, "theirs, and longer"); }, changed, nullptr},
        {"another file put in its place", nullptr,
         [](Folder& f) {
             put(f.other, "mine");  // same size and text: only the inode tells
             rename(f.other.c_str(), f.scenario.c_str());
         },
         changed, nullptr},
        {"swapped for a link", nullptr,
         [](Folder& f) {
             put(f.other, "theirs");
             unlink(f.scenario.c_str());
             symlink("other.ini", f.scenario.c_str());
         },
         changed, "other.ini"},
        {"made read-only", nullptr, [](Folder& f) { chmod(f.scenario.c_str(), 0444); }, read_only, nullptr},
        // A link present at load is written through, even when its target went.
        {"a link of the load whose target went",
         [](Folder& f) {
             unlink(f.scenario.c_str());
             put(f.other, "mine");
             symlink("other.ini", f.scenario.c_str());
         },
         [](Folder& f) { unlink(f.other.c_str()); }, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder f;
        put(f.scenario, "mine");
        if (c.before_load) c.before_load(f);
        const bool was_link = c.before_load != nullptr;
        ScenarioFile file;
        const InputFile input = read_input_file(f.scenario, 1024);
        ASSERT_EQ(input.error, InputError::none);
        file.loaded(f.scenario, &input.status);
        if (c.after_load) c.after_load(f);

        EXPECT_EQ(file.refusal(f.scenario), c.first_refusal);
        if (!c.first_refusal.empty()) {
            EXPECT_EQ(file.refusal(f.scenario), "") << "a second save right after must write";
        }
        ASSERT_TRUE(file.write(f.scenario, "saved").ok);
        EXPECT_EQ(get(f.scenario), "saved");
        if (c.untouched) {
            EXPECT_EQ(get(f.dir.file(c.untouched)), "theirs");
            struct stat st {};
            lstat(f.scenario.c_str(), &st);
            EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link that appeared was written through";
        }
        if (was_link) {
            EXPECT_EQ(get(f.other), "saved") << "the link of the load was not followed";
        }
        if (c.first_refusal == read_only) {
            struct stat st {};
            stat(f.scenario.c_str(), &st);
            EXPECT_EQ(st.st_mode & 0777, 0444u);
        }
        // Saved: the editor's own file is the known one now.
        EXPECT_EQ(file.refusal(f.scenario), c.first_refusal == read_only ? read_only : "");
    }
}

TEST(ScenarioFile, OnlyASaveRightAfterTheRefusalOverridesIt) {
    Folder f;
    put(f.scenario, "mine");
    ScenarioFile file;
    const InputFile input = read_input_file(f.scenario, 1024);
    file.loaded(f.scenario, &input.status);
    put(f.scenario, "theirs!");
    EXPECT_EQ(file.refusal(f.scenario), changed);
    file.forget_refusal();  // another key in between
    EXPECT_EQ(file.refusal(f.scenario), changed);
    // Changed again after the refusal: refused again.
    put(f.scenario, "theirs, again");
    EXPECT_EQ(file.refusal(f.scenario), changed);
    EXPECT_EQ(file.refusal(f.scenario), "");
}

}  // namespace
