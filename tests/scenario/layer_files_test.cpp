/*
 * Checks where the overlay and map layers of a scenario are looked for and how their bytes reach a
 * ScenarioMap. overlay_file_name and map_file_name build the names from the scenario's path;
 * read_overlay_file and read_map_file read the files and answer with an error, the name and words.
 * The tests on disk put layer files beside a scenario in a temporary directory, read them and look
 * at single cells.
 */
#include "editor/scenario/layer_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

TEST(LayerFiles, NamesReplaceTheLastExtension) {
    const struct {
        const char* scenario;
        const char* overlay;
        const char* map;
    } cases[] = {
        {"scg01ea.ini", "scg01ea.ovl", "scg01ea.map"},
        {"SCG01EA.INI", "SCG01EA.ovl", "SCG01EA.map"},
        {"maps/sub/x.mpr", "maps/sub/x.ovl", "maps/sub/x.map"},
        {"my.maps/x", "my.maps/x.ovl", "my.maps/x.map"},  // a "." in a directory is not an extension
        {"dir.d\\name", "dir.d\\name.ovl", "dir.d\\name.map"},
        {"a.b.c", "a.b.ovl", "a.b.map"},
        {"noext", "noext.ovl", "noext.map"},
        {"trailing.", "trailing.ovl", "trailing.map"},
        {"C:\\GAMES\\SCG01EA.INI", "C:\\GAMES\\SCG01EA.ovl", "C:\\GAMES\\SCG01EA.map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        EXPECT_EQ(overlay_file_name(c.scenario), c.overlay);
        EXPECT_EQ(map_file_name(c.scenario), c.map);
    }
}

// GoogleTest builds the fixture anew for each test, so dir and map start fresh: no layer read in
// one test can show up in another.
class LayerFilesOnDisk : public ::testing::Test {
protected:
    TempDir dir;
    ScenarioMap map;
    std::string scenario() const { return dir.file("scg01ea.ini"); }
    void SetUp() override { write_file(scenario(), "[Map]\n"); }
};

TEST_F(LayerFilesOnDisk, FindsTheDecodersCapitalNames) {
    std::string overlay(overlay_file_size, '\0');
    overlay[0] = 7;
    overlay[16383] = 9;
    // Templates take two bytes for each of the 16384 cells, so the tiles begin at byte 32768. Cell
    // 5 has its template in bytes 10 and 11 and its tile in byte 32773.
    std::string layers(map_file_size, '\0');
    layers[2 * 5] = 0x34;  // template of cell 5: 0x1234, low byte first
    layers[2 * 5 + 1] = 0x12;
    layers[32768 + 5] = 3;  // its tile
    write_file(dir.file("SCG01EA.OVL"), overlay);
    write_file(dir.file("SCG01EA.MAP"), layers);

    EXPECT_TRUE(read_overlay_file(map, scenario()).ok());
    EXPECT_TRUE(read_map_file(map, scenario()).ok());
    EXPECT_EQ(map.overlay_at(0), 7);
    EXPECT_EQ(map.overlay_at(16383), 9);
    EXPECT_EQ(map.template_at(5), 0x1234);
    EXPECT_EQ(map.icon_at(5), 3);
    EXPECT_EQ(map.template_at(6), 0);
}

TEST_F(LayerFilesOnDisk, ShortAndLongFiles) {
    // Ten bytes fill overlay cells 0 to 9 and leave the rest as they were. The map file has 500
    // bytes too many, which do not make the read fail; two bytes of 2 make template 0x0202.
    write_file(dir.file("scg01ea.ovl"), std::string(10, '\x01'));
    write_file(dir.file("scg01ea.map"), std::string(map_file_size + 500, '\x02'));
    ASSERT_TRUE(read_overlay_file(map, scenario()).ok());
    ASSERT_TRUE(read_map_file(map, scenario()).ok());
    EXPECT_EQ(map.overlay_at(9), 1);
    EXPECT_EQ(map.overlay_at(10), 255);  // beyond the data: initial value
    EXPECT_EQ(map.template_at(16383), 0x0202);
    EXPECT_EQ(map.icon_at(16383), 2);
}

TEST_F(LayerFilesOnDisk, MissingFilesGiveTheMessages) {
    // The reasons name the file as built; the program words them.
    const LayerFileResult overlay = read_overlay_file(map, scenario());
    EXPECT_EQ(overlay.error, LayerFileResult::Error::cannot_read);
    EXPECT_EQ(overlay.name, dir.file("scg01ea.ovl"));
    EXPECT_EQ(overlay.words, "");  // a missing file needs no words
    const LayerFileResult layers = read_map_file(map, scenario());
    EXPECT_EQ(layers.error, LayerFileResult::Error::cannot_read);
    EXPECT_EQ(layers.name, dir.file("scg01ea.map"));
}

TEST_F(LayerFilesOnDisk, WhatIsNoLayerFileIsWordedAndWhatIsMissingIsNot) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        // A std::string, so that it holds its own copy of the text strerror gives, which a later
        // strerror call may overwrite.
        std::string words;
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        // The lookup cannot tell it from a missing name, but opening it can.
        {"a link that leads to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         std::strerror(ELOOP)},
        {"a link that leads nowhere", [&](const std::string& p) { std::filesystem::create_symlink(p + ".gone", p); },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left under this name; on the first pass there is nothing,
        // which is no error. A link is removed itself, without being followed.
        std::filesystem::remove_all(dir.file("scg01ea.ovl"));
        c.make(dir.file("scg01ea.ovl"));
        const LayerFileResult r = read_overlay_file(map, scenario());
        EXPECT_EQ(r.error, LayerFileResult::Error::cannot_read);
        EXPECT_EQ(r.words, c.words);
    }
}

TEST_F(LayerFilesOnDisk, ScenarioNamedLikeItsLayerFileIsRefused) {
    const struct {
        const char* scenario_name;
        bool overlay_refused;
        bool map_refused;
    } cases[] = {
        {"small.map", false, true},
        {"SMALL.MAP", false, true},
        {"small.ovl", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario_name);
        // A directory for each case, so that small.map and SMALL.MAP do not lie side by side and a
        // lookup without regard to case has one candidate.
        TempDir d;
        const std::string path = d.file(c.scenario_name);
        // An x is 0x78, so a template read from the scenario itself would be 0x7878. The last
        // check expects 0xFFFF, the initial value, when the map file is refused, and 0 from the
        // sixteen zero bytes otherwise.
        write_file(path, std::string(map_file_size, 'x'));
        // The other layer file exists, so only the clash can fail.
        write_file(c.overlay_refused ? map_file_name(path) : overlay_file_name(path), std::string(16, '\0'));
        ScenarioMap m;
        const LayerFileResult overlay = read_overlay_file(m, path);
        const LayerFileResult layers = read_map_file(m, path);
        EXPECT_EQ(overlay.ok(), !c.overlay_refused);
        EXPECT_EQ(layers.ok(), !c.map_refused);
        const LayerFileResult& refused = c.map_refused ? layers : overlay;
        EXPECT_EQ(refused.error, LayerFileResult::Error::scenario_named_so);
        // Nothing of the scenario's own bytes reached the layers.
        EXPECT_EQ(m.template_at(0), c.map_refused ? 0xFFFF : 0);
    }
}

}  // namespace
