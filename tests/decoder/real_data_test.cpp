// The real scenario files of the game's players, decoded by the program and
// compared with the digests an independent decoder gave.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/decoder/support/sha256.h"
#include "tests/support/test_files.h"

namespace {

const std::string realdata = VORLEX_REALDATA;
const std::string guard = ULVANE_GUARD;

struct Expected {
    std::string file;
    std::string map_digest;
    std::string overlay_digest;
};

// Fields are split at tabs in the order file, map digest, overlay digest. Blank lines and lines
// starting with # are passed over. A file that cannot be opened gives an empty list, which the
// caller's ASSERT_FALSE turns into a failure, and a row with a field missing keeps an empty string
// there.
std::vector<Expected> read_expected() {
    std::vector<Expected> rows;
    std::ifstream in(realdata + "/EXPECTED.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Expected row;
        std::getline(fields, row.file, '\t');
        std::getline(fields, row.map_digest, '\t');
        std::getline(fields, row.overlay_digest, '\t');
        rows.push_back(row);
    }
    return rows;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool have_realdata() { return access((realdata + "/EXPECTED.tsv").c_str(), R_OK) == 0; }

}  // namespace

TEST(RealData, EachScenarioDecodesToTheKnownLayers) {
    if (!have_realdata()) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    const std::vector<Expected> rows = read_expected();
    ASSERT_FALSE(rows.empty()) << "EXPECTED.tsv has no rows";
    for (const Expected& row : rows) {
        // A new folder for each row, so layer files left by one scenario cannot pass for the
        // output of the next.
        TempDir dir;
        // A name ending in .map or .ovl would be refused as its own layer
        // file, so such a scenario is copied as .ini.
        std::string name = row.file;
        // Names in the table need at least four characters, because the subtraction is unsigned.
        // The capitals let .map and .Map be recognised as well as .MAP.
        const std::string extension = upper(name.substr(name.size() - 4));
        if (extension == ".MAP" || extension == ".OVL") name = name.substr(0, name.size() - 4) + ".ini";
        write_file(dir.file(name), read_text(realdata + "/" + row.file));

        const ProgramResult result = run_program(ULVANE_PROGRAM, {guard + name}, dir.path());
        // A failed ASSERT leaves the whole test, so the rows after this one are not tried. The
        // EXPECT checks below let the loop go on.
        ASSERT_EQ(result.exit_status, 0) << row.file << ": " << result.standard_error;
        const std::string base = upper(name.substr(0, name.size() - 4));
        const std::vector<uint8_t> map = read_bytes(dir.file(base + ".MAP"));
        const std::vector<uint8_t> overlay = read_bytes(dir.file(base + ".OVL"));
        // The map layer takes three bytes for each of 16384 cells, a two-byte template and a
        // one-byte tile: 16384 * 3 = 49152. The overlay takes one byte for each cell.
        EXPECT_EQ(map.size(), 49152u) << row.file;
        EXPECT_EQ(overlay.size(), 16384u) << row.file;
        EXPECT_EQ(sha256_hex(map.data(), map.size()), row.map_digest) << row.file << " .MAP";
        EXPECT_EQ(sha256_hex(overlay.data(), overlay.size()), row.overlay_digest) << row.file << " .OVL";
    }
}

TEST(RealData, AScenarioNamedLikeItsMapFileIsLeftAlone) {
    if (!have_realdata()) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    const std::string name = "small-temperate-lf.map";
    if (access((realdata + "/" + name).c_str(), R_OK) != 0) GTEST_SKIP() << name << " is not in " << realdata;
    TempDir dir;
    const std::string original = read_text(realdata + "/" + name);
    write_file(dir.file(name), original);
    const ProgramResult result = run_program(ULVANE_PROGRAM, {guard + name}, dir.path());
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_NE(result.standard_error.find("Refused"), std::string::npos) << result.standard_error;
    EXPECT_EQ(read_text(dir.file(name)), original);
    // The one entry is the scenario itself, so a layer file or a leftover temporary file would
    // make the count larger.
    EXPECT_EQ(snapshot(dir.path()).size(), 1u) << "nothing written beside it";
}
