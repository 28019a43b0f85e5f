// `vorlex --pack`: the packs encoded afresh from the layer files, run as a
// user runs it, on small scenarios and on the real files of the game's players.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/scenario/scenario_digest.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/support/test_files.h"

using namespace decoder;

namespace {

// The layer the decoder makes of the text's pack; empty when it does not decode.
std::vector<uint8_t> decoded(const std::string& text, PackKind kind) {
    // Callers compare the result with a layer of full size or check its length, so the empty
    // vector returned for an unreadable pack shows up as a failure there.
    const PackResult pack = read_pack(text, kind);
    if (pack.error != DecodeError::none) return {};
    return expand_pack(pack.bytes, kind).bytes;
}

// Layers with runs, repeats and noise, as the game's maps have.
std::vector<uint8_t> sample_layer(size_t size, unsigned seed) {
    std::vector<uint8_t> bytes(size);
    unsigned v = seed;
    for (size_t i = 0; i < size; ++i) {
        // Unsigned arithmetic wraps around by definition, so a seed gives the same bytes on every
        // platform and a failure can be repeated.
        v = v * 1103515245u + 12345u;
        // Blocks of 97 bytes take turns: one of FF, then two of values from 0 to 6. Bytes 0 to 96
        // are FF, 97 to 290 vary, and FF starts again at 291.
        bytes[i] = (i / 97) % 3 == 0 ? static_cast<uint8_t>(0xFF) : static_cast<uint8_t>((v >> 16) % 7);
    }
    return bytes;
}

TEST(PackCommand, EncodesBothPacksFromTheLayerFilesAndKeepsTheRestOfTheText) {
    TempDir dir;
    const std::vector<uint8_t> map = sample_layer(49152, 1), overlay = sample_layer(16384, 2);
    // The text around the packs is kept in two pieces so that each can be compared on its own
    // after the run. The stale lines are no valid packs, which shows that the command works from
    // the layer files and not from the old packs.
    const std::string before = "; made by hand\n[Basic]\nName=x\n\n[MapPack]\n1=stale\n\n";
    const std::string after = "[Trigs]\nt=1\n";
    write_file(dir.file("scen.ini"), before + "[OverlayPack]\n1=stale\n\n" + after);
    write_file(dir.file("SCEN.MAP"), map);
    write_file(dir.file("SCEN.OVL"), overlay);

    const ProgramResult run = run_program(VORLEX_PROGRAM, {"--pack", "scen.ini"}, dir.path());
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_EQ(run.standard_error, "");
    const std::string text = read_text(dir.file("scen.ini"));
    EXPECT_TRUE(decoded(text, PackKind::map) == map);
    EXPECT_TRUE(decoded(text, PackKind::overlay) == overlay);
    // These lines must keep their bare line feeds, though the new pack lines below are expected to
    // end in CR LF.
    EXPECT_EQ(text.substr(0, text.find("[MapPack]")), "; made by hand\n[Basic]\nName=x\n\n");
    EXPECT_EQ(text.substr(text.find("[Trigs]")), after);
    // The packs' lines are the encoder's own.
    std::string expected_map_pack;
    for (const std::string& line : encode_pack_lines(PackKind::map, map)) expected_map_pack += line + "\r\n";
    // Searching for the section's header, all its lines and the closing blank line as one string
    // also proves that no stale line was left among them.
    EXPECT_NE(text.find("[MapPack]\r\n" + expected_map_pack + "\r\n"), std::string::npos);
}

TEST(PackCommand, ErrorsNameTheFileAndChangeNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool with_map, with_overlay;
        std::string message;
        // An overlay that cannot be packed is the only case that needs special bytes; the others
        // leave this false.
        bool irregular_overlay = false;  // its second half bytes without repetition
    };
    const Case cases[] = {
        {"no scenario named",
         {"--pack"},
         true,
         true,
         "vorlex: --pack: name the scenario file: vorlex --pack SCENARIO\n"},
        {"a scenario that is not there", {"--pack", "other.ini"}, true, true, "vorlex: other.ini: File not found\n"},
        {"no map file", {"--pack", "scen.ini"}, false, true, "vorlex: scen.map: File not found\n"},
        {"no overlay file", {"--pack", "scen.ini"}, true, false, "vorlex: scen.ovl: File not found\n"},
        {"a scenario named like its layer file",
         {"--pack", "scen.map"},
         true,
         true,
         "vorlex: scen.map: the scenario has the name of its layer file; rename it first (for example to .ini)\n"},
        // Bytes with no repetition cannot be compressed enough for the game
        // to expand them in place.
        {"an overlay too irregular to pack",
         {"--pack", "scen.ini"},
         true,
         true,
         "vorlex: scen.ovl: cannot be packed for the game: chunk 2 is too irregular\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a layer file written for one case cannot stand in for the
        // file missing from the next.
        TempDir dir;
        write_file(dir.file("scen.ini"), "[MapPack]\n1=stale\n");
        if (c.with_map) write_file(dir.file("scen.map"), sample_layer(49152, 3));
        std::vector<uint8_t> overlay = sample_layer(16384, 4);
        if (c.irregular_overlay) {
            unsigned v = 7;
            // Bytes 8192 to 16383 are overwritten, and the expected message names chunk 2, because
            // the first half keeps its runs and can still be packed. The shift takes the byte from
            // the high bits of the generator, since its low bits repeat after short periods.
            for (size_t i = 8192; i < overlay.size(); ++i) overlay[i] = static_cast<uint8_t>((v = v * 1103515245u + 12345u) >> 23);
        }
        if (c.with_overlay) write_file(dir.file("scen.ovl"), overlay);
        const auto files = snapshot(dir.path());
        const ProgramResult run = run_program(VORLEX_PROGRAM, c.arguments, dir.path());
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_EQ(run.standard_error, c.message);
        // The whole folder is compared, so the scenario must still hold its stale pack even when
        // the map could be packed and only the overlay failed.
        EXPECT_TRUE(snapshot(dir.path()) == files);
    }
}

// Decoded, re-encoded by the command and decoded again, every real scenario
// gives back its layers.
TEST(PackCommand, RealScenariosRoundTrip) {
    const std::string realdata = VORLEX_REALDATA;
    std::ifstream list(realdata + "/EXPECTED.tsv");
    if (!list) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    std::string line;
    // Counts the scenarios tried, so that a list without entries fails at the end instead of
    // passing with nothing tested.
    int files = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string file = line.substr(0, line.find('\t'));
        SCOPED_TRACE(file);
        const std::string original = read_text(realdata + "/" + file);
        const std::vector<uint8_t> map = decoded(original, PackKind::map);
        const std::vector<uint8_t> overlay = decoded(original, PackKind::overlay);
        // The sizes are checked first because decoded gives an empty vector on failure, and two
        // empty vectors would count as equal in the comparisons below.
        ASSERT_EQ(map.size(), 49152u);
        ASSERT_EQ(overlay.size(), 16384u);
        TempDir dir;
        write_file(dir.file("real.ini"), original);
        write_file(dir.file("REAL.MAP"), map);
        write_file(dir.file("REAL.OVL"), overlay);
        const ProgramResult run = run_program(VORLEX_PROGRAM, {"--pack", "real.ini"}, dir.path());
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        const std::string packed = read_text(dir.file("real.ini"));
        EXPECT_TRUE(decoded(packed, PackKind::map) == map);
        EXPECT_TRUE(decoded(packed, PackKind::overlay) == overlay);
        // And the game reads them so too.
        EXPECT_TRUE(game_read_scenario_pack(packed, "MapPack", 49152).bytes == map);
        // These reads use the tests' model of the game instead of the decoder, so a mistake shared
        // by the project's encoder and decoder would not go unnoticed.
        EXPECT_TRUE(game_read_scenario_pack(packed, "OverlayPack", 16384).bytes == overlay);
        // New packs, so a new digest: the game refuses a stale one.
        if (vorlex::scenario::stored_digest(original)) {
            // Only scenarios that came with a digest are checked. The expected value is worked out
            // from the packed text, so a digest carried over from the old packs would not match.
            EXPECT_EQ(vorlex::scenario::stored_digest(packed), vorlex::scenario::expected_digest(packed));
        }
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
