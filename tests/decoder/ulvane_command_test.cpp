// The ulvane program as the user runs it: in a folder of its own, checking
// its files, its standard error and its exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "decoder/pack_reader.h"
#include "tests/decoder/support/scenario_text.h"
#include "tests/support/test_files.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, std::string>;

const std::string guard = ULVANE_GUARD;

// Changes ASCII letters only. Lowering a whole scenario also alters its Base64 text, but the case
// that does so expects the search for the header to fail before any of it is decoded.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The guard word with its first letter changed.
std::string wrong_guard() { return std::string(1, guard[0] == 'A' ? 'B' : 'A') + guard.substr(1); }

// Keeps every byte, zeros included, so a layer can be compared with the file contents held in a
// snapshot.
std::string as_text(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The layers every scenario here holds; the map layer has the bytes of line
// ends and Ctrl-Z in it, which a text-mode write would change.
const Bytes& map_layer() {
    // Built on first use and then shared, so the scenario text and the expected file contents come
    // from the same bytes.
    static const Bytes layer = [] {
        Bytes l = game_like_map_layer(1);
        // The step of 997 leaves remainder 1 when divided by 3, so the three values take turns:
        // position 100 gets 10, 1097 gets 26 and 2094 gets 13.
        for (size_t i = 100; i < 40000; i += 997) l[i] = static_cast<uint8_t>(i % 3 == 0 ? 13 : i % 3 == 1 ? 10 : 26);
        return l;
    }();
    return layer;
}
const Bytes& overlay_layer() {
    static const Bytes layer = game_like_overlay_layer(1);
    return layer;
}

std::string scenario(const std::string& line_end = "\r\n") {
    return scenario_with_packs(map_layer(), overlay_layer(), line_end);
}

// A scenario whose packs are given as decoded bytes, for damaged packs.
std::string scenario_with_pack_bytes(const Bytes& map_pack, const Bytes& overlay_pack) {
    // The pack bytes bypass the encoder, so a chunk can carry a wrong length or a command that
    // goes too far.
    return "[Map]\r\nX=1\r\n\r\n" + pack_section(PackKind::map, map_pack) + "\r\n" +
           pack_section(PackKind::overlay, overlay_pack) + "\r\n[Units]\r\n";
}

// The scenario with a stray empty header before its map pack, as real maps
// have, and an overlay section of lines the game keeps no entry of.
std::string with_empty_packs_before(std::string text) {
    // The added header stands directly before the real one, which leaves its section without a
    // single line. The text must already hold both headers, as insert throws when find gives npos.
    text.insert(text.find("[MapPack]"), "[MapPack]\r\n");
    // The lines are an entry without a value, a value without a key and a comment. AAAA is valid
    // Base64 for three zero bytes, so taking either of the last two would shift the real pack and
    // spoil the layer.
    text.insert(text.find("[OverlayPack]"), "[OverlayPack]\r\n1=\r\n=AAAA\r\n;2=AAAA\r\n\r\n");
    return text;
}

// Six chunks of the end command alone.
Bytes empty_pack(size_t chunks) {
    Bytes pack;
    // Each chunk has a compressed length of 1, an uncompressed size of 0x2000 = 8192 and the end
    // command. Six of them cover the 49152 bytes of a map layer and two the 16384 of an overlay.
    for (size_t k = 0; k < chunks; ++k) pack.insert(pack.end(), {0x01, 0x00, 0x00, 0x20, 0x80});
    return pack;
}

// Replaces "@" by the folder's path.
std::string in_dir(std::string s, const std::string& dir) {
    // Only the first @ is replaced, and an argument without one is passed on as it is.
    const size_t at = s.find('@');
    return at == std::string::npos ? s : s.replace(at, 1, dir);
}

ProgramResult ulvane(const std::vector<std::string>& arguments, const TempDir& dir) {
    std::vector<std::string> args;
    // The folder's path is known only once the case runs, so the tables write @ and it is filled
    // in here.
    for (const std::string& a : arguments) args.push_back(in_dir(a, dir.path()));
    return run_program(ULVANE_PROGRAM, args, dir.path());
}

void create(const TempDir& dir, const Files& files) {
    // A name may include folders, as in maps/scen.ini; the cases rely on write_file to make them.
    for (const auto& [name, contents] : files) write_file(dir.file(name), contents);
}

}  // namespace

// Each case runs in a folder of its own and is judged by three things: the exit status, the exact
// text on standard error, and a snapshot of the folder that must be the same before and after.
TEST(UlvaneCommand, FailuresPrintTheirWordsAndWriteNothing) {
    // Stale layer files beside the scenario must survive every failure.
    const Files stale = {{"SCEN.MAP", "old map"}, {"SCEN.OVL", "old overlay"}};
    const std::string good = scenario();
    auto with = [&](Files files) {
        // insert keeps entries that are already there, so a case that brings its own SCEN.MAP
        // would not lose it to the stale one.
        files.insert(stale.begin(), stale.end());
        return files;
    };
    // The fill command writes 0x2001 = 8193 bytes, one more than a chunk may give. Its compressed
    // length of 5 is correct, so the expansion is the only thing wrong with it.
    Bytes too_long_fill = {0x05, 0x00, 0x00, 0x20, 0xFE, 0x01, 0x20, 0x00, 0x80};
    const Bytes five_chunks = empty_pack(5);
    // Five good chunks follow, which gives the pack the six a map layer needs, so the error must
    // come from chunk 1 and not from a short pack.
    too_long_fill.insert(too_long_fill.end(), five_chunks.begin(), five_chunks.end());
    // The length of 2 covers only 0x81, 0x41, a literal of one byte. The 0x80 after it lies
    // outside the chunk and must not be taken as its end.
    const Bytes no_end = {0x02, 0x00, 0x00, 0x20, 0x81, 0x41, 0x80};

    struct Case {
        const char* name;
        Files files;
        std::vector<std::string> args;
        int exit_status;
        // All of standard error, line end included; an empty string demands silence. Messages
        // about the argument show it in capitals, while the refusals show the name as it is on
        // disk: Y.ovl is reported as y.OvL.
        std::string message;
    };
    // The first three cases lack the guard word and must end with status 0 and no message; the
    // others have it and must fail with 1. In the case with a blank, a file whose name starts with
    // that blank exists, so the error cannot come from a missing file.
    const Case cases[] = {
        {"no argument", with({{"scen.ini", good}}), {}, 0, ""},
        {"a wrong guard word does nothing", with({{"scen.ini", good}}), {wrong_guard() + "scen.ini"}, 0, ""},
        {"shorter than the guard word", with({{"scen.ini", good}}), {guard.substr(0, 3)}, 0, ""},
        {"the guard word alone", with({{"scen.ini", good}}), {guard}, 1, "ulvane: Illegal function call\n"},
        {"a path shorter than four characters",
         with({{"a.i", good}}),
         {guard + "a.i"},
         1,
         "ulvane: A.I: Illegal function call\n"},
        {"a blank after the guard word",
         with({{"scen.ini", good}, {" scen.ini", good}}),
         {guard, "scen.ini"},
         1,
         "ulvane:  SCEN.INI: Bad file name\n"},
        {"no such file", with({{"scen.ini", good}}), {guard + "other.ini"}, 1, "ulvane: OTHER.INI: File not found\n"},
        {"no such folder",
         with({{"scen.ini", good}}),
         {guard + "maps/scen.ini"},
         1,
         "ulvane: MAPS/SCEN.INI: File not found\n"},
        {"a folder on the way is a file",
         with({{"scen.ini", good}}),
         {guard + "scen.ini/scen.ini"},
         1,
         "ulvane: SCEN.INI/SCEN.INI: File not found\n"},
        {"no map pack",
         with({{"scen.ini", "[Map]\r\nX=1\r\n"}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.INI: [MapPack]: Input past end of file\n"},
        {"no overlay pack: the map pack is not written either",
         with({{"scen.ini", "[Map]\r\nX=1\r\n" + pack_section(PackKind::map, empty_pack(6)) + "[Units]\r\n"}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.INI: [OverlayPack]: Input past end of file\n"},
        {"a map pack without entries",
         with({{"scen.ini", "[Map]\r\nX=1\r\n[MapPack]\r\n1=\r\n;AAAA\r\n" +
                                pack_section(PackKind::overlay, empty_pack(2)) + "[Units]\r\n"}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.INI: [MapPack]: Input past end of file\n"},
        {"a header in other letters' case",
         with({{"scen.ini", lower(good)}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.INI: [MapPack]: Input past end of file\n"},
        {"an overlay pack shorter than its chunk headers",
         with({{"scen.ini", scenario_with_pack_bytes(empty_pack(6), empty_pack(1))}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.OVL: chunk 2: Illegal function call\n"},
        {"a map chunk that expands too far",
         with({{"scen.ini", scenario_with_pack_bytes(too_long_fill, empty_pack(2))}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.MAP: chunk 1: Malformed chunk: expands past 8192 bytes\n"},
        {"an overlay chunk whose end lies past its length",
         with({{"scen.ini", scenario_with_pack_bytes(empty_pack(6),
                                                     [&] {
                                                         // A good chunk goes first, so the message must name
                                                         // chunk 2, which shows that chunks are counted from
                                                         // 1 across the pack.
                                                         Bytes p = empty_pack(1);
                                                         p.insert(p.end(), no_end.begin(), no_end.end());
                                                         return p;
                                                     }())}}),
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.OVL: chunk 2: Malformed chunk: no end command within the chunk's bytes\n"},
        {"a scenario named .map would be overwritten",
         {{"x.map", good}},
         {guard + "x.map"},
         1,
         "ulvane: x.map: Refused: this layer file would overwrite the scenario itself; nothing written\n"},
        {"a scenario named .ovl would be overwritten",
         {{"y.OvL", good}},
         {guard + "Y.ovl"},
         1,
         "ulvane: y.OvL: Refused: this layer file would overwrite the scenario itself; nothing written\n"},
        {"the layer file's name is a folder",
         {{"scen.ini", good}, {"SCEN.MAP/keep", "kept"}},
         {guard + "scen.ini"},
         1,
         "ulvane: SCEN.MAP: Cannot write the file (Is a directory)\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        create(dir, c.files);
        // Taken after the set-up and before the run, so it holds the stale layer files too and any
        // change to them is seen.
        const Files before = snapshot(dir.path());
        const ProgramResult result = ulvane(c.args, dir);
        EXPECT_EQ(result.exit_status, c.exit_status) << c.name;
        EXPECT_EQ(result.standard_error, c.message) << c.name;
        EXPECT_TRUE(snapshot(dir.path()) == before) << c.name << ": the folder changed";
    }
}

TEST(UlvaneCommand, HostileInputsAndWriteFailuresChangeNothing) {
    const std::string good = scenario();
    const Files old_layers = {{"SCEN.MAP", "old map"}, {"SCEN.OVL", "old overlay"}};
    // An ordinary open of a FIFO for reading waits for a writer, so a program that opened it that
    // way would hang here instead of failing.
    auto fifo = [](const TempDir& dir) { ASSERT_EQ(mkfifo(dir.file("scen.ini").c_str(), 0600), 0); };
    struct Case {
        const char* name;
        Files files;
        std::function<void(const TempDir&)> make;  // more set-up, or null
        std::string argument;                      // after the guard word
        // In bytes; cases that need no limit give 0. The 20000 used below lies between the
        // overlay's 16384 bytes and the map's 49152, so the map file alone is too large for it.
        size_t file_size_limit;
        std::string message;
    };
    const Case cases[] = {
        // The .MAP is written first, so a failing .OVL must undo nothing.
        {"the overlay file's name is a folder",
         {{"scen.ini", good}, {"SCEN.MAP", "old map"}, {"SCEN.OVL/keep", "x"}},
         nullptr,
         "scen.ini",
         0,
         "ulvane: SCEN.OVL: Cannot write the file (Is a directory)\n"},
        {"a size limit below the map file",
         [&] {
             // Works on a copy, since the cases after this one use the old layers without a
             // scenario.
             Files f = old_layers;
             f["scen.ini"] = good;
             return f;
         }(),
         nullptr, "scen.ini", 20000, "ulvane: SCEN.MAP: Cannot write the file (File too large)\n"},
        {"a folder as the scenario",
         {{"scen.ini/x", good}},
         nullptr,
         "scen.ini",
         0,
         "ulvane: SCEN.INI: Cannot read the file (not a regular file)\n"},
        {"a FIFO nobody writes", old_layers, fifo, "scen.ini", 0,
         "ulvane: SCEN.INI: Cannot read the file (not a regular file)\n"},
        {"a device that never ends", old_layers, nullptr, "/dev/zero", 0,
         "ulvane: /DEV/ZERO: Cannot read the file (not a regular file)\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        create(dir, c.files);
        // Runs before the snapshot, so that what it makes counts as part of the folder's first
        // state.
        if (c.make) c.make(dir);
        const Files before = snapshot(dir.path());
        // Calls run_program directly because the ulvane helper has no way to pass on a size limit.
        const ProgramResult result = run_program(ULVANE_PROGRAM, {guard + c.argument}, dir.path(), c.file_size_limit);
        EXPECT_EQ(result.exit_status, 1) << c.name;
        EXPECT_EQ(result.standard_error, c.message) << c.name;
        EXPECT_TRUE(snapshot(dir.path()) == before) << c.name << ": the folder changed";
    }
}

// A disk with room for the new .MAP but not for the .OVL beside it.
TEST(UlvaneCommand, ADiskThatHoldsTheMapFileOnlyChangesNothing) {
    TempDir dir;
    const std::string disk = dir.file("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    // 14 pages: the old files (one page each) and the new .MAP (12 pages).
    if (geteuid() != 0 || mount("vorlex-test", disk.c_str(), "tmpfs", 0, "size=57344") != 0)
        GTEST_SKIP() << "needs root and a tmpfs mount";
    // The scenario itself stays outside the small disk, so it uses none of the pages counted
    // above.
    write_file(dir.file("scen.ini"), scenario());
    // These two files take two pages and the new map file twelve, which fills all 14. The
    // overlay's 16384 bytes need four more and find no room.
    write_file(disk + "/SCEN.MAP", std::string("old map"));
    write_file(disk + "/SCEN.OVL", std::string("old overlay"));
    // The scenario is read through a link, so the layer files go on the small disk.
    EXPECT_EQ(symlink(dir.file("scen.ini").c_str(), (disk + "/scen.ini").c_str()), 0);
    const Files before = snapshot(disk);
    const ProgramResult result = run_program(ULVANE_PROGRAM, {guard + "scen.ini"}, disk);
    // Must come before umount, which takes the contents of the tmpfs with it.
    const Files after = snapshot(disk);
    // Nothing between mount and this line is an ASSERT, because a failed one would leave the test
    // with the disk still mounted inside the temporary folder. The results are kept and checked
    // afterwards.
    umount(disk.c_str());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.standard_error, "ulvane: SCEN.OVL: Cannot write the file (No space left on device)\n");
    EXPECT_TRUE(after == before) << "the disk changed";
}

TEST(UlvaneCommand, LayerFilesKeepTheirLinksAndModes) {
    TempDir dir;
    write_file(dir.file("scen.ini"), scenario());
    write_file(dir.file("layers/real.map"), std::string("old"));
    write_file(dir.file("SCEN.OVL"), std::string("old"));
    // The target is relative, so it is resolved from the folder that holds the link and leads to
    // layers/real.map.
    ASSERT_EQ(symlink("layers/real.map", dir.file("SCEN.MAP").c_str()), 0);
    ASSERT_EQ(chmod(dir.file("layers/real.map").c_str(), 0600), 0);
    // The old overlay file is read-only, yet the run must give it new contents and leave the mode
    // at 0444.
    ASSERT_EQ(chmod(dir.file("SCEN.OVL").c_str(), 0444), 0);
    const ProgramResult result = ulvane({guard + "scen.ini"}, dir);
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;
    struct stat st {};
    // lstat describes the link itself, where stat would follow it and report the file behind it.
    ASSERT_EQ(lstat(dir.file("SCEN.MAP").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    // The new bytes must arrive in the file behind the link.
    EXPECT_EQ(read_bytes(dir.file("layers/real.map")), map_layer());
    ASSERT_EQ(stat(dir.file("layers/real.map").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read_bytes(dir.file("SCEN.OVL")), overlay_layer());
    ASSERT_EQ(stat(dir.file("SCEN.OVL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST(UlvaneCommand, DecodesTheEncodersPacksIntoTheLayerFiles) {
    const std::string good = scenario();
    struct Case {
        const char* name;
        Files files;
        std::vector<std::string> args;
        // The names the layers must have on disk after the run. They differ from the capitals of
        // the argument where a file or folder of another case is already there, as with scen.map.
        std::string map_file;
        std::string overlay_file;
    };
    // Where two files differ only in case, the wrong one holds just a [Map] header. Choosing it
    // would fail for want of a pack, so success shows that the right file was read. In the case
    // without an extension, taking four characters from scen leaves nothing, and the layer files
    // are called .MAP and .OVL.
    const Case cases[] = {
        {"CR LF line ends", {{"scen.ini", good}}, {guard + "scen.ini"}, "SCEN.MAP", "SCEN.OVL"},
        {"LF line ends", {{"scen.ini", scenario("\n")}}, {guard + "scen.ini"}, "SCEN.MAP", "SCEN.OVL"},
        {"CR line ends", {{"scen.ini", scenario("\r")}}, {guard + "scen.ini"}, "SCEN.MAP", "SCEN.OVL"},
        {"the guard word typed in small letters",
         {{"scen.ini", good}},
         {lower(guard) + "scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
        {"blanks around the argument", {{"scen.ini", good}}, {"  " + guard + "scen.ini  "}, "SCEN.MAP", "SCEN.OVL"},
        {"the argument ends at a CR", {{"scen.ini", good}}, {guard + "scen.ini\rjunk"}, "SCEN.MAP", "SCEN.OVL"},
        {"arguments joined by a space",
         {{"my scen.ini", good}},
         {guard + "my", "scen.ini"},
         "MY SCEN.MAP",
         "MY SCEN.OVL"},
        // The name as typed wins over its case variants, then its capitals.
        {"the exact name wins over a case variant",
         {{"scen.ini", good}, {"Scen.ini", "[Map]\r\n"}},
         {guard + "scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
        {"the other exact name wins too",
         {{"Scen.ini", good}, {"scen.ini", "[Map]\r\n"}},
         {guard + "Scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
        {"capitals before other variants",
         {{"SCEN.INI", good}, {"Scen.ini", "[Map]\r\n"}},
         {guard + "scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
        {"the folder named is the one written",
         {{"maps/scen.ini", good}, {"Maps/scen.ini", "[Map]\r\n"}},
         {guard + "maps/scen.ini"},
         "maps/SCEN.MAP",
         "maps/SCEN.OVL"},
        {"and the other one",
         {{"Maps/scen.ini", good}, {"maps/scen.ini", "[Map]\r\n"}},
         {guard + "Maps/scen.ini"},
         "Maps/SCEN.MAP",
         "Maps/SCEN.OVL"},
        {"layer files of other case are replaced, not joined",
         {{"scen.ini", good}, {"scen.map", "old"}, {"Scen.Ovl", "old"}},
         {guard + "scen.ini"},
         "scen.map",
         "Scen.Ovl"},
        {"folders found without regard to case",
         {{"Maps/Scen.ini", good}},
         {guard + "maps/scen.ini"},
         "Maps/SCEN.MAP",
         "Maps/SCEN.OVL"},
        {"an absolute path", {{"scen.ini", good}}, {guard + "@/scen.ini"}, "SCEN.MAP", "SCEN.OVL"},
        {"a path without extension still loses four characters", {{"scen", good}}, {guard + "scen"}, ".MAP", ".OVL"},
        {"empty pack sections before the full ones are passed over",
         {{"scen.ini", with_empty_packs_before(good)}},
         {guard + "scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
        {"a Ctrl-Z after the packs ends the file",
         {{"scen.ini", good + "\x1a[MapPack]\r\n1=AAAA\r\n"}},
         {guard + "scen.ini"},
         "SCEN.MAP",
         "SCEN.OVL"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        create(dir, c.files);
        // The expected folder is the first state with two entries set. Setting one replaces an old
        // layer file or adds a new name, and everything else, the scenario included, must stay as
        // it was.
        Files expected = snapshot(dir.path());
        expected[c.map_file] = as_text(map_layer());
        expected[c.overlay_file] = as_text(overlay_layer());
        const ProgramResult result = ulvane(c.args, dir);
        EXPECT_EQ(result.exit_status, 0) << c.name;
        EXPECT_EQ(result.standard_error, "") << c.name;
        // Exactly the two layer files are new or changed: no temporary file is
        // left and no second case variant is made.
        const Files after = snapshot(dir.path());
        // Compared as a bool, since EXPECT_EQ would print the whole contents of both folders on a
        // failure. The loop below names files that should not be there.
        EXPECT_TRUE(after == expected) << c.name;
        for (const auto& [name, contents] : after)
            if (!expected.count(name)) ADD_FAILURE() << c.name << ": unexpected file " << name;
    }
}

namespace {

struct Printed {
    // Stays -1 until a command has run, so a result that was never filled in cannot pass for
    // success.
    int status = -1;
    std::string out, err;
};

// Runs ulvane in dir with the arguments (each quoted for the shell),
// keeping what it printed on each stream.
Printed ulvane_printing(const std::vector<std::string>& arguments, const TempDir& dir) {
    std::string command = "cd '" + dir.path() + "' && " + ULVANE_PROGRAM;
    // Single quotes keep blanks and special characters from the shell. An argument must not hold a
    // single quote itself, as that would end the quoting.
    for (const std::string& a : arguments) command += " '" + a + "'";
    // run_command hands back one stream only, so standard error goes through a file in the folder.
    command += " 2>'" + dir.file("err.txt") + "'";
    Printed p;
    p.status = run_command(command, p.out);
    p.err = read_text(dir.file("err.txt"));
    // Removed before returning, so the caller's snapshot of the folder does not show it as a
    // change.
    std::remove(dir.file("err.txt").c_str());
    return p;
}

}  // namespace

// Both options count only as the sole argument and spelled exactly. Everything else here lacks the
// guard word, so it must end with status 0, print nothing and write no layer file.
TEST(UlvaneCommand, HelpAndVersionPrintOnStandardOutputAndAnythingElseStaysSilent) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out_begins;  // "" for nothing printed
    };
    const Case cases[] = {
        {"--help", {"--help"}, "usage: ulvane " + guard + "SCENARIO\n"},
        {"--version", {"--version"}, "ulvane "},
        {"--help with more", {"--help", "scen.ini"}, ""},
        {"another case", {"--HELP"}, ""},
        {"a single dash", {"-help"}, ""},
        {"--version glued", {"--versionx"}, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // A complete scenario lies ready, so a run that decoded it by mistake would show up as new
        // files in the snapshot.
        ASSERT_TRUE(write_file(dir.file("scen.ini"), scenario()));
        const Files before = snapshot(dir.path());
        const Printed p = ulvane_printing(c.args, dir);
        EXPECT_EQ(p.status, 0) << c.name;
        EXPECT_EQ(p.err, "") << c.name;
        // Compares only the beginning, so the rest of the help and the version number may change
        // freely.
        EXPECT_EQ(p.out.substr(0, c.out_begins.size()), c.out_begins) << c.name;
        // An empty beginning matches any output, so the silent cases need this second check.
        if (c.out_begins.empty()) {
            EXPECT_EQ(p.out, "") << c.name;
        }
        EXPECT_TRUE(snapshot(dir.path()) == before) << c.name << ": the folder changed";
    }
    TempDir dir;
    const Printed version = ulvane_printing({"--version"}, dir);
    // Asks for some digit and not for a certain version, so a new release needs no change here.
    EXPECT_NE(version.out.find_first_of("0123456789"), std::string::npos) << version.out;
    EXPECT_EQ(version.out.back(), '\n');
}
