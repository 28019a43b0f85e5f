// The Tiles and Overlay modes of the real editor, run headless from event
// scripts in a folder with the demo data set. Every run ends in a save; the
// packs of the saved scenario are decoded and compared with the layers the
// script should have made, and so are the layer files written beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "editor/graphics/template_file.h"
#include "editor/ui/gfx/font.h"
#include "editor/view/viewport.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/support/test_files.h"

using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace vorlex::view;

namespace fs = std::filesystem;

namespace {

constexpr int side = 128;
constexpr int cells = side * side;

// The three layers of a map, as the packs and the layer files hold them.
struct Layers {
    std::vector<uint16_t> templates = std::vector<uint16_t>(cells, 0xFFFF);
    std::vector<uint8_t> tiles = std::vector<uint8_t>(cells, 0);
    std::vector<uint8_t> overlay = std::vector<uint8_t>(cells, 255);

    void set(int column, int row, uint16_t t, uint8_t tile) {
        templates[row * side + column] = t;
        tiles[row * side + column] = tile;
    }
    std::string map_file() const {
        std::string bytes;
        for (const uint16_t t : templates) {
            bytes += static_cast<char>(t & 0xFF);
            bytes += static_cast<char>(t >> 8);
        }
        for (const uint8_t t : tiles) bytes += static_cast<char>(t);
        return bytes;
    }
    std::string overlay_file() const { return std::string(overlay.begin(), overlay.end()); }
};

// The layer bytes the decoder makes of a scenario's pack; empty when it does
// not decode. The game must read the pack so too.
std::string decoded(const std::string& text, decoder::PackKind kind) {
    const decoder::PackResult pack = decoder::read_pack(text, kind);
    if (pack.error != decoder::DecodeError::none) return "";
    const decoder::LayerData layer = decoder::expand_pack(pack.bytes, kind);
    const bool map = kind == decoder::PackKind::map;
    const GameRead game = game_read_scenario_pack(text, map ? "MapPack" : "OverlayPack", map ? 49152 : 16384);
    EXPECT_TRUE(game.bytes == layer.bytes) << "the game reads the pack otherwise: " << game.fault;
    return std::string(layer.bytes.begin(), layer.bytes.end());
}

// The home cell: waypoint 98 of the scenario. The view starts one column
// left of and one row above it.
std::string scenario_with_home(int column, int row) {
    return "[Basic]\r\nName=Layer test\r\n\r\n"
           "[Map]\r\nTheater=TEMPERATE\r\nX=1\r\nY=1\r\nWidth=126\r\nHeight=126\r\n\r\n"
           "[Waypoints]\r\n98=" +
           std::to_string(row * side + column) + "\r\n\r\n";
}
constexpr int home_column = 10, home_row = 20;

std::string key(const char* code) { return std::string("key ") + code + "\n"; }
const std::string tiles_mode = key("0x1970");
const std::string overlay_mode = key("0x186F");
const std::string insert = key("0x52E0");
const std::string erase = key("0x53E0");
const std::string save_and_exit = key("0x3C00") + "click 16 561\n";
// A point on the text of the k-th value box of the shown window.
std::string click_box(int k) { return "click 681 " + std::to_string(71 + 30 * k) + "\n"; }

// A point inside the map cell (column, row) while the view's top-left cell is origin.
struct ViewAt {
    int origin_column, origin_row;
    std::string point(int column, int row) const {
        const Viewport view;
        return std::to_string(view.column_left(column - origin_column) + 5) + " " +
               std::to_string(view.row_top(row - origin_row) + 5);
    }
    std::string click(int column, int row) const { return "click " + point(column, row) + "\n"; }
};
const ViewAt home_view{home_column - 1, home_row - 1};

class LayerScripts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = fs::temp_directory_path() / ("vorlex-layer-scripts-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string make = std::string(VORLEX_MAKE_DEMO_DATA) + " '" + folder_.string() + "' > /dev/null";
        ASSERT_EQ(run_command(make), 0) << make;
        // The rough template (04) loses its size: it is then placed as one row.
        std::string config = read_text(folder_ / "vorlex.ini");
        const size_t rough = config.find("\n04=2,2\r\n");
        ASSERT_NE(rough, std::string::npos);
        config.erase(rough + 1, 8);
        write_file(folder_ / "vorlex.ini", config);

        std::string error;
        ASSERT_TRUE(font_.load_file((folder_ / "vorlex.fnt").string(), error)) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // The tiles that template file has, in order.
    static std::vector<int> present_tiles(const std::string& file) {
        Surface screen(1, 1);
        TemplateFile t;
        EXPECT_FALSE(load_template_file((folder_ / "templates/temperat" / file).string(), screen, nullptr, t).failed());
        std::vector<int> tiles;
        for (int i = 0; i < t.tile_count; ++i)
            if (t.index_table[static_cast<size_t>(i)] != absent_tile) tiles.push_back(i);
        return tiles;
    }

    // Row r of an open picker list.
    static std::string click_row(int r) {
        return "click 591 " + std::to_string(50 + r * (font_.height() + 2) + 1) + "\n";
    }

    // Runs the editor on the scenario with layer files of loaded; answers the saved text.
    // limit_kib: a file-size limit for the editor (ulimit -f), 0 for none.
    std::string run_editor(const std::string& name, const std::string& scenario, const Layers& loaded,
                           const std::string& script, const std::string& map_tail = "", int limit_kib = 0) {
        write_file(folder_ / (name + ".ini"), scenario);
        write_file(folder_ / (name + ".map"), loaded.map_file() + map_tail);
        write_file(folder_ / (name + ".ovl"), loaded.overlay_file());
        write_file(folder_ / (name + ".events"), script);
        const std::string limit = limit_kib ? "ulimit -f " + std::to_string(limit_kib) + " && " : "";
        const std::string command = "cd '" + folder_.string() + "' && " + limit +
                                    "VORLEX_BACKEND=headless VORLEX_EVENTS=" + name + ".events '" + VORLEX_EDITOR +
                                    "' " + name + ".ini > " + name + ".out 2>&1";
        EXPECT_EQ(run_command(command), 0) << read_text(folder_ / (name + ".out"));
        return read_text(folder_ / (name + ".ini"));
    }

    // The saved packs and the layer files both hold the expected layers; a
    // layer that stayed as loaded gets no pack (the fixtures have none).
    static void expect_layers(const std::string& name, const std::string& saved, const Layers& loaded,
                              const Layers& expected) {
        const bool map_changed = expected.map_file() != loaded.map_file();
        const bool overlay_changed = expected.overlay_file() != loaded.overlay_file();
        EXPECT_TRUE(decoded(saved, decoder::PackKind::map) == (map_changed ? expected.map_file() : ""))
            << "the saved [MapPack]";
        EXPECT_TRUE(decoded(saved, decoder::PackKind::overlay) == (overlay_changed ? expected.overlay_file() : ""))
            << "the saved [OverlayPack]";
        EXPECT_TRUE(read_text(folder_ / (name + ".map")) == expected.map_file()) << "the map file";
        EXPECT_TRUE(read_text(folder_ / (name + ".ovl")) == expected.overlay_file()) << "the overlay file";
    }

    static fs::path folder_;
    static Font font_;
};

fs::path LayerScripts::folder_;
Font LayerScripts::font_;

// Template list rows: the temperate mapping order, 00 to 07.
constexpr int shore_row = 2, rough_row = 4, cliff_row = 5;
constexpr uint16_t shore = 0x02, rough = 0x04, cliff = 0x05;

TEST_F(LayerScripts, SingleTileWholeTemplatesAndClearGround) {
    const std::vector<int> shore_tiles = present_tiles("shore1.tem");
    ASSERT_GE(shore_tiles.size(), 2u);
    const std::string script =
        tiles_mode + click_box(0) + click_row(cliff_row) + insert +  // all of the 3 x 2 cliff, whose tile 3 is absent
        click_box(0) + click_row(rough_row) + home_view.click(12, 30) + insert +  // no size: one row of 4
        click_box(0) + click_row(shore_row) + click_box(1) + click_row(2) +       // the shore's second tile
        home_view.click(20, 25) + insert +                                        //
        home_view.click(11, 21) + erase +                                         // a cliff tile cleared
        home_view.click(25, 35) + erase +                                         // a cell never set
        save_and_exit;
    Layers loaded;
    loaded.set(10, 21, 0x00, 7);  // where the cliff lacks its tile: left as it was
    loaded.set(25, 35, 0x01, 2);
    Layers expected = loaded;
    for (const int i : {0, 1, 2, 4, 5}) expected.set(10 + i % 3, 20 + i / 3, cliff, static_cast<uint8_t>(i));
    for (int i = 0; i < 4; ++i) expected.set(12 + i, 30, rough, static_cast<uint8_t>(i));
    expected.set(20, 25, shore, static_cast<uint8_t>(shore_tiles[1]));
    // Clear ground: 255 with the tile of the place, column mod 4 + 4 * (row mod 4).
    expected.set(11, 21, 255, 3 + 4 * 1);
    expected.set(25, 35, 255, 1 + 4 * 3);

    const std::string saved = run_editor("tiles", scenario_with_home(home_column, home_row), loaded, script);
    expect_layers("tiles", saved, loaded, expected);
    // The scenario had no packs: they follow every other section.
    EXPECT_GT(saved.find("[MapPack]\r\n1="), saved.find("[SMUDGE]"));
    EXPECT_GT(saved.find("[OverlayPack]\r\n1="), saved.find("[SMUDGE]"));
}

TEST_F(LayerScripts, AWholeTemplateStopsAtTheMapsEdge) {
    // The view of a home at (126, 126) shows the last column and row.
    const ViewAt edge_view{105, 106};
    const std::string script = tiles_mode + click_box(0) + click_row(cliff_row) + edge_view.click(126, 126) + insert +
                               edge_view.click(127, 127) + insert + save_and_exit;
    Layers expected;
    for (const int i : {0, 1, 4}) expected.set(126 + i % 3, 126 + i / 3, cliff, static_cast<uint8_t>(i));
    expected.set(127, 127, cliff, 0);  // the second cliff: only its top-left fits
    const std::string saved = run_editor("edge", scenario_with_home(126, 126), Layers{}, script);
    expect_layers("edge", saved, Layers{}, expected);
}

TEST_F(LayerScripts, OverlayPlacedAndDeleted) {
    constexpr int gold01 = 5, gem01 = 9, fence = 23;
    const std::string script = overlay_mode + click_box(0) + click_row(gold01) + insert +  // on the home cell
                               home_view.click(14, 22) + click_box(0) + click_row(gem01) + insert +
                               home_view.click(15, 22) + erase +  // the loaded fence
                               save_and_exit;
    Layers loaded;
    loaded.overlay[22 * side + 15] = fence;
    Layers expected;
    expected.overlay[home_row * side + home_column] = gold01;
    expected.overlay[22 * side + 14] = gem01;
    const std::string saved = run_editor("overlay", scenario_with_home(home_column, home_row), loaded, script);
    expect_layers("overlay", saved, loaded, expected);
}

TEST_F(LayerScripts, RightDragPaintsEveryCellOnTheWayAndShiftDragDeletes) {
    constexpr int gold02 = 6;
    const ViewAt& v = home_view;
    const int row = 25;
    std::string script = overlay_mode + click_box(0) + click_row(gold02);
    // 20 cells of one row: slow at first, then two jumps between events.
    script += "down " + v.point(10, row) + " right\n";
    script += "move " + v.point(11, row) + "\nmove " + v.point(12, row) + "\n";
    script += "move " + v.point(22, row) + "\nmove " + v.point(29, row) + "\n";
    script += "up " + v.point(29, row) + " right\n";
    // A diagonal jump in one event.
    script += "down " + v.point(10, 30) + " right\nmove " + v.point(15, 35) + "\nup " + v.point(15, 35) + " right\n";
    // Shift held by its key over a stroke deletes; and by the mouse lines' own word.
    script += "key 0x2A00\ndown " + v.point(14, row) + " right\nmove " + v.point(17, row) + "\nup " + v.point(17, row) +
              " right\nkeyup 0x2A00\n";
    script += "down " + v.point(25, row) + " right shift\nup " + v.point(25, row) + " right shift\n";
    // The right button outside the layer modes does nothing.
    script += key("0x3062") + "down " + v.point(12, 40) + " right\nup " + v.point(12, 40) + " right\n";
    script += save_and_exit;

    Layers expected;
    for (int column = 10; column <= 29; ++column)
        if ((column < 14 || column > 17) && column != 25) expected.overlay[row * side + column] = gold02;
    for (int k = 0; k <= 5; ++k) expected.overlay[(30 + k) * side + 10 + k] = gold02;
    const std::string saved = run_editor("drag", scenario_with_home(home_column, home_row), Layers{}, script);
    expect_layers("drag", saved, Layers{}, expected);
}

TEST_F(LayerScripts, ABrushStrokeAFillAndABrushOfClearGroundAreSaved) {
    constexpr int gold02 = 6, gem01 = 9;
    const ViewAt& v = home_view;
    const std::string larger = key("0x1B5D"), smaller = key("0x1A5B");
    std::string script = overlay_mode + click_box(0) + click_row(gold02);
    // Brush 2 (the extra column and row right and down) from (10, 25) to (14, 25):
    // columns 10..15 of rows 25 and 26, one step.
    script += larger + "down " + v.point(10, 25) + " right\nmove " + v.point(14, 25) + "\nup " + v.point(14, 25) +
              " right\n";
    // Brush 1: a cell touching that area at a corner only.
    script += smaller + "down " + v.point(16, 27) + " right\nup " + v.point(16, 27) + " right\n";
    // Ctrl + right click fills the brushed area with gems; the corner cell stays.
    script += click_box(0) + click_row(gem01) + "down " + v.point(12, 26) + " right ctrl\nup " + v.point(12, 26) +
              " right ctrl\n";
    // One brush serves both modes: 3 x 3 here, deleting clears with each place's tile.
    script += tiles_mode + larger + larger + "down " + v.point(30, 30) + " right shift\nup " + v.point(30, 30) +
              " right shift\n";
    // [ and ] in an object mode do nothing: back in Tiles mode the brush is still 3.
    script += key("0x3062") + smaller + smaller + tiles_mode + "down " + v.point(20, 35) + " right shift\nup " +
              v.point(20, 35) + " right shift\n";
    script += save_and_exit;

    Layers loaded;
    for (int r = 28; r <= 37; ++r)
        for (int c = 18; c <= 32; ++c) loaded.set(c, r, 0x01, 2);
    Layers expected = loaded;
    for (int r = 25; r <= 26; ++r)
        for (int c = 10; c <= 15; ++c) expected.overlay[r * side + c] = gem01;
    expected.overlay[27 * side + 16] = gold02;
    for (const auto& [c0, r0] : {std::pair{29, 29}, std::pair{19, 34}})
        for (int r = r0; r < r0 + 3; ++r)
            for (int c = c0; c < c0 + 3; ++c) expected.set(c, r, 255, static_cast<uint8_t>(c % 4 + 4 * (r % 4)));
    const std::string saved = run_editor("brush", scenario_with_home(home_column, home_row), loaded, script);
    expect_layers("brush", saved, loaded, expected);
}

TEST_F(LayerScripts, LayersBackAtTheirLoadedValuesKeepPacksAndFilesAsTheyWere) {
    // Packs of the loaded layers in lines of another cut than a fresh
    // encoding gives, and a map file with extra bytes at its end.
    Layers loaded;
    loaded.set(home_column, home_row, 0x00, 2);  // clear1 on its place's tile (10 mod 4 + 4 * (20 mod 4))
    loaded.overlay[home_row * side + home_column] = 7;
    auto recut = [](const char* name, const std::string& layer) {
        std::string joined;
        for (const std::string& line : decoder::encode_pack_lines(
                 std::string(name) == "MapPack" ? decoder::PackKind::map : decoder::PackKind::overlay,
                 std::vector<uint8_t>(layer.begin(), layer.end())))
            joined += line.substr(line.find('=') + 1);
        std::string out = std::string("[") + name + "]\r\n";
        for (size_t i = 0, key = 1; i < joined.size(); i += 40, ++key)
            out += std::to_string(key) + "=" + joined.substr(i, 40) + "\r\n";
        return out + "\r\n";
    };
    const std::string packs = recut("MapPack", loaded.map_file()) + recut("OverlayPack", loaded.overlay_file());
    const std::string scenario = scenario_with_home(home_column, home_row) + packs;
    const std::string script = overlay_mode + insert + erase + click_box(0) + click_row(7) + insert +  // 7 again
                               tiles_mode + erase + click_box(0) + click_row(0) + click_box(1) + click_row(4) +
                               insert +  // clear1 with tile 3 chosen lays its place's tile
                               save_and_exit;
    const std::string saved = run_editor("undone", scenario, loaded, script, "tail");
    EXPECT_NE(saved.find(packs), std::string::npos) << saved;
    EXPECT_TRUE(read_text(folder_ / "undone.map") == loaded.map_file() + "tail");
    EXPECT_TRUE(read_text(folder_ / "undone.ovl") == loaded.overlay_file());
}

TEST_F(LayerScripts, EverySaveWritesThePacksOfTheLayersAsTheyAre) {
    constexpr int gold01 = 5;
    const std::string save = key("0x3C00");
    const std::string undo = key("0x2C1A");
    const std::string paint = overlay_mode + click_box(0) + click_row(gold01) + insert;
    Layers painted;
    painted.overlay[home_row * side + home_column] = gold01;
    // Packs of other layers than the files hold: the files are what the
    // editor shows, so a save gives the packs their layers.
    Layers elsewhere;
    elsewhere.set(3, 3, 0x01, 2);
    elsewhere.overlay[5] = 9;
    std::string stale_packs;
    for (const auto& [name, kind, bytes] :
         {std::tuple{"MapPack", decoder::PackKind::map, elsewhere.map_file()},
          std::tuple{"OverlayPack", decoder::PackKind::overlay, elsewhere.overlay_file()}}) {
        stale_packs += std::string("[") + name + "]\r\n";
        for (const std::string& line :
             decoder::encode_pack_lines(kind, std::vector<uint8_t>(bytes.begin(), bytes.end())))
            stale_packs += line + "\r\n";
        stale_packs += "\r\n";
    }
    const struct {
        const char* what;
        std::string packs;  // of the loaded scenario
        std::string script;
        const Layers& expected;
        bool map_pack;  // a scenario without packs gets none for a layer that stayed as loaded
    } cases[] = {
        {"paint, save, save again", "", paint + save + save_and_exit, painted, false},
        {"paint, save, undo, save", "", paint + save + undo + save_and_exit, Layers{}, false},
        {"unedited, with packs the files disagree with", stale_packs, save_and_exit, Layers{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved =
            run_editor("resave", scenario_with_home(home_column, home_row) + c.packs, Layers{}, c.script);
        EXPECT_TRUE(decoded(saved, decoder::PackKind::map) == (c.map_pack ? c.expected.map_file() : ""))
            << "the saved [MapPack]";
        EXPECT_TRUE(decoded(saved, decoder::PackKind::overlay) == c.expected.overlay_file())
            << "the saved [OverlayPack]";
        EXPECT_TRUE(read_text(folder_ / "resave.map") == c.expected.map_file()) << "the map file";
        EXPECT_TRUE(read_text(folder_ / "resave.ovl") == c.expected.overlay_file()) << "the overlay file";
    }
}

TEST_F(LayerScripts, AFailedSaveLeavesTheScenarioAndBothLayerFilesAsTheyWere) {
    // The scenario fits under the limit, the new 48 KiB map file does not.
    Layers loaded;
    loaded.overlay[home_row * side + home_column] = 3;
    const std::string scenario = scenario_with_home(home_column, home_row);
    // The edits stay unsaved, so Exit warns once and ends the second time.
    const std::string script = tiles_mode + insert + overlay_mode + erase + save_and_exit + "click 16 561\n";
    const std::string saved = run_editor("failed", scenario, loaded, script, "", 40);
    EXPECT_EQ(saved, scenario);
    EXPECT_TRUE(read_text(folder_ / "failed.map") == loaded.map_file());
    EXPECT_TRUE(read_text(folder_ / "failed.ovl") == loaded.overlay_file());
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().rfind(".vorlex-", 0), std::string::npos) << entry.path();
}

}  // namespace
