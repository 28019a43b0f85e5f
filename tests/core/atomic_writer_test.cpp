// The one writer of both programs: whole files or nothing, links followed,
// modes, owners and hard links kept, no temporary left behind.
#include "core/atomic_writer.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/temp_dir.h"

using namespace core;

namespace {

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Entries other than the two directory links all count, so a temporary whose name starts with a
// dot still shows up. The set makes comparisons independent of the order readdir gives.
std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// Follows links, so for a link it gives the mode of the target. The mask drops the file type and
// keeps the permission bits with setuid, setgid and sticky.
mode_t mode_of(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(AtomicWriter, ReplacesTheFileTheNameLeadsTo) {
    struct Case {
        const char* what;
        mode_t mode;          // of the old file; 0 when there is none
        const char* link;     // a link made in front of it, or ""
        const char* written;  // the name given to the writer
        const char* changed;  // the file that must hold the new text
    };
    const Case cases[] = {
        {"a new file", 0, "", "f", "f"},
        {"mode 600 kept", 0600, "", "f", "f"},
        {"mode 444 kept", 0444, "", "f", "f"},
        {"a link is followed, the link stays", 0640, "link", "link", "f"},
        {"a link whose target is gone makes the target anew", 0, "link", "link", "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.mode) {
            // The text goes in before the mode is set: with 0444 already in place, put could not
            // open the file for writing unless root runs the test. chmod is also not narrowed by
            // the umask.
            put(dir.file("f"), "old");
            chmod(dir.file("f").c_str(), c.mode);
        }
        if (*c.link) {
            // The bare name f is resolved from the link's own folder, not from the working
            // directory. symlink does not need the target to exist, so the last case gets a link
            // that leads nowhere.
            ASSERT_EQ(symlink("f", dir.file(c.link).c_str()), 0);
        }
        const WriteResult r = write_file_atomically(dir.file(c.written), "new text");
        ASSERT_TRUE(r.ok) << r.reason;
        EXPECT_EQ(get(dir.file(c.changed)), "new text");
        if (c.mode) {
            EXPECT_EQ(mode_of(dir.file(c.changed)), c.mode);
        }
        struct stat st {};
        if (*c.link) {
            // lstat looks at the link itself; stat would follow it and report the regular file f
            // even with the link intact.
            ASSERT_EQ(lstat(dir.file(c.link).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        }
        std::set<std::string> expected = {"f"};
        if (*c.link) expected.insert(c.link);
        EXPECT_EQ(names_in(dir.path()), expected) << "a temporary was left";
    }
}

TEST(AtomicWriter, ALinkToBeReplacedIsReplacedAndItsTargetLeftAlone) {
    TempDir dir;
    put(dir.file("other"), "someone else's");
    ASSERT_EQ(symlink("other", dir.file("scen.ini").c_str()), 0);
    const WriteResult r = write_files_atomically({FileContent{dir.file("scen.ini"), "mine", Links::replace}});
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(get(dir.file("other")), "someone else's");
    struct stat st {};
    ASSERT_EQ(lstat(dir.file("scen.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(get(dir.file("scen.ini")), "mine");
}

TEST(AtomicWriter, AFileWithOtherHardLinksIsWrittenInPlaceForEveryName) {
    TempDir dir;
    put(dir.file("a"), "old text");
    ASSERT_EQ(link(dir.file("a").c_str(), dir.file("b").c_str()), 0);
    // A rename onto a would give that name a new inode and leave b with the old text, so the link
    // count of 2 and the same text under both names show that the shared inode was written. The
    // file must also be cut: three bytes put over the eight of "old text" would leave "new text".
    const WriteResult r = write_file_atomically(dir.file("a"), "new");
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(get(dir.file("a")), "new");
    EXPECT_EQ(get(dir.file("b")), "new");
    struct stat st {};
    stat(dir.file("a").c_str(), &st);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"a", "b"})) << "the kept copy was left";
}

TEST(AtomicWriter, OwnerAndGroupAreKeptWhenRootWrites) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
    TempDir dir;
    put(dir.file("f"), "old");
    ASSERT_EQ(chown(dir.file("f").c_str(), 65534, 65534), 0);
    ASSERT_TRUE(write_file_atomically(dir.file("f"), "new").ok);
    struct stat st {};
    stat(dir.file("f").c_str(), &st);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

TEST(AtomicWriter, FilesWrittenTogetherChangeTogetherOrNotAtAll) {
    TempDir dir;
    put(dir.file("A.MAP"), "old map");
    // A folder under the second name makes that file fail while the first could be written alone,
    // so the old map found below shows that the first was held back or put back.
    ASSERT_EQ(mkdir(dir.file("A.OVL").c_str(), 0755), 0);
    const WriteResult r =
        write_files_atomically({FileContent{dir.file("A.MAP"), "new map"}, FileContent{dir.file("A.OVL"), "new"}});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.file, dir.file("A.OVL"));
    EXPECT_EQ(r.words, "Is a directory");
    EXPECT_EQ(get(dir.file("A.MAP")), "old map");
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"A.MAP", "A.OVL"}));

    // Both fine: both new.
    ASSERT_EQ(rmdir(dir.file("A.OVL").c_str()), 0);
    put(dir.file("A.OVL"), "old overlay");
    ASSERT_TRUE(
        write_files_atomically({FileContent{dir.file("A.MAP"), "new map"}, FileContent{dir.file("A.OVL"), "new"}}).ok);
    EXPECT_EQ(get(dir.file("A.MAP")), "new map");
    EXPECT_EQ(get(dir.file("A.OVL")), "new");
}

TEST(AtomicWriter, AStaleTemporaryOfAGoneProcessIsRemovedByTheNextWrite) {
    TempDir dir;
    // A process that has ended: its id names no running process now.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_GT(child, 0);
    // Until it is waited for, an ended child stays as a zombie and its id still counts as a
    // process; reaping it makes the id a gone one.
    waitpid(child, nullptr, 0);
    const std::string stale = dir.file(std::string(temporary_prefix) + std::to_string(child) + "-0badf00d");
    // The parent of the test is still running, so its id marks a temporary that is in use.
    const std::string alive = dir.file(std::string(temporary_prefix) + std::to_string(getppid()) + "-0badf00d");
    // Carries the same ended id as the stale name, so only its prefix can keep it from being
    // removed.
    const std::string kept = dir.file(std::string(keep_prefix) + std::to_string(child) + "-0badf00d");
    for (const std::string& p : {stale, alive, kept}) put(p, "left over");
    ASSERT_TRUE(write_file_atomically(dir.file("f"), "x").ok);
    EXPECT_EQ(access(stale.c_str(), F_OK), -1) << "the stale temporary is still there";
    EXPECT_EQ(access(alive.c_str(), F_OK), 0) << "a running writer's temporary was removed";
    EXPECT_EQ(access(kept.c_str(), F_OK), 0) << "a kept old text was removed";
}

TEST(AtomicWriter, AWritePastTheFileSizeLimitFailsWithItsReasonAndChangesNothing) {
    TempDir dir;
    put(dir.file("f"), "old");
    // In a child, so the limit binds nothing else; the programs ignore
    // SIGXFSZ as this child does, so the write fails instead of killing them.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const WriteResult r = write_file_atomically(dir.file("f"), std::string(5000, 'x'));
        // The verdict travels in the exit status, as a failed EXPECT in the child would not reach
        // the parent. _exit also skips the destructor of dir, which the parent still uses.
        _exit(!r.ok && r.words == "File too large" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with File too large";
    EXPECT_EQ(get(dir.file("f")), "old");
    // Part of the 5000 bytes may be on disk before the limit of 1000 stops the write, so this also
    // shows that a half-written temporary is removed.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"f"});
}

}  // namespace
