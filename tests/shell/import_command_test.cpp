// `vorlex --import`: small game folders written with the archive writer (plain,
// extended and encrypted headers, nested archives, a SHA-1 trailer, names in
// any case) are imported as a user runs the command, and what it wrote is
// held against what was put in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/ui/gfx/bmp_file.h"
#include "tests/graphics/mix_writer.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"

namespace {

namespace fs = std::filesystem;
using vorlex::ini::IniFile;
using vorlex::ui::Surface;

// A shape of key frames, each stored as LCW literal runs.
std::vector<uint8_t> make_shape(int width, int height, const std::vector<std::vector<uint8_t>>& frames) {
    std::vector<uint8_t> out(14 + 8 * (frames.size() + 2), 0);
    auto u16 = [&](size_t at, int v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    u16(0, static_cast<int>(frames.size()));
    u16(6, width);
    u16(8, height);
    for (size_t f = 0; f <= frames.size(); ++f) {
        const uint32_t offset = static_cast<uint32_t>(out.size());
        const size_t entry = 14 + 8 * f;
        for (int b = 0; b < 3; ++b) out[entry + b] = static_cast<uint8_t>(offset >> (8 * b));
        if (f == frames.size()) break;
        out[entry + 3] = 0x80;
        const std::vector<uint8_t>& px = frames[f];
        for (size_t at = 0; at < px.size(); at += 63) {
            const size_t n = std::min<size_t>(63, px.size() - at);
            out.push_back(static_cast<uint8_t>(0x80 | n));
            out.insert(out.end(), px.begin() + static_cast<long>(at), px.begin() + static_cast<long>(at + n));
        }
        out.push_back(0x80);
    }
    return out;
}

// A frame whose pixel (x, y) is base + x + width * y, with index 0 (see-through)
// and 4 (the shadow) at the first two pixels.
std::vector<uint8_t> frame_pattern(int width, int height, int base) {
    std::vector<uint8_t> px(static_cast<size_t>(width * height));
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(base + static_cast<int>(i));
    px[0] = 0;
    px[1] = 4;
    return px;
}

std::vector<std::vector<uint8_t>> frames_of(int count, int width, int height, int base) {
    std::vector<std::vector<uint8_t>> frames;
    for (int f = 0; f < count; ++f) frames.push_back(frame_pattern(width, height, base + 8 * f));
    return frames;
}

// A template of width x height cells, tile i an image filled with colour + i
// and land value land[i].
std::vector<uint8_t> make_template(int width, int height, uint8_t colour, const std::vector<uint8_t>& land) {
    const size_t n = land.size(), images = 40, index = images + 576 * n, transparency = index + n,
                 land_at = transparency + n, size = land_at + n;
    std::vector<uint8_t> out(size, 0);
    auto u16 = [&](size_t at, size_t v) {
        out[at] = static_cast<uint8_t>(v);
        out[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto u32 = [&](size_t at, size_t v) {
        u16(at, v & 0xFFFF);
        u16(at + 2, v >> 16);
    };
    u16(0, 24);
    u16(2, 24);
    u16(4, n);
    u16(8, static_cast<size_t>(width));
    u16(10, static_cast<size_t>(height));
    u32(12, size);
    u32(16, images);
    u32(28, transparency);
    u32(32, land_at);
    u32(36, index);
    for (size_t i = 0; i < n; ++i) {
        std::fill_n(out.begin() + static_cast<long>(images + 576 * i), 576, static_cast<uint8_t>(colour + i));
        out[index + i] = static_cast<uint8_t>(i);
        out[land_at + i] = land[i];
    }
    return out;
}

// A palette whose entry i is (i, 63 - i, i / 2) in six bits, shifted by seed.
std::vector<uint8_t> make_palette(int seed) {
    std::vector<uint8_t> out(768);
    for (int i = 0; i < 256; ++i) {
        out[3 * i] = static_cast<uint8_t>((i + seed) & 63);
        out[3 * i + 1] = static_cast<uint8_t>((63 - i) & 63);
        out[3 * i + 2] = static_cast<uint8_t>((i / 2 + seed) & 63);
    }
    return out;
}

struct GameArt {
    std::vector<uint8_t> fact = make_shape(6, 5, frames_of(3, 6, 5, 20));
    std::vector<uint8_t> expansion_fact = make_shape(6, 5, frames_of(1, 6, 5, 120));
    std::vector<uint8_t> powr = make_shape(4, 4, frames_of(1, 4, 4, 60));
    // C2 is drawn through a recolour: 7 -> 209, 14 -> 12, others kept.
    std::vector<uint8_t> civilian = make_shape(3, 1, {{7, 14, 8}});
    std::vector<uint8_t> gun = make_shape(2, 3, frames_of(32, 2, 3, 40));
    std::vector<uint8_t> tank = make_shape(3, 3, frames_of(64, 3, 3, 9));
    std::vector<uint8_t> tree = make_shape(5, 7, frames_of(1, 5, 7, 100));
    std::vector<uint8_t> snow_tree = make_shape(5, 7, frames_of(1, 5, 7, 150));
    // 16 tiles, as clear ground is drawn: tile (x & 3) + 4 * (y & 3) by cell.
    std::vector<uint8_t> clear = make_template(1, 1, 30, std::vector<uint8_t>(16, 0));
    std::vector<uint8_t> water = make_template(2, 1, 50, {10, 10});
    std::vector<uint8_t> snow_water = make_template(2, 1, 70, {10, 6});
    std::vector<uint8_t> temperate_palette = make_palette(0), snow_palette = make_palette(7);
};

// The game folder: an encrypted main.mix with a SHA-1 trailer holding a plain
// CONQUER.MIX and the theater archives (extended, encrypted), and a loose
// lower-case expansion archive with the palettes and RULES.INI, whose FACT
// wins by the search order.
void write_game_folder(const std::string& dir, const GameArt& art) {
    const std::vector<uint8_t> conquer =
        make_mix({{"FACT.SHP", art.fact}, {"POWR.SHP", art.powr}, {"1TNK.SHP", art.tank}, {"C2.SHP", art.civilian}},
                 MixLayout::plain);
    const std::vector<uint8_t> temperate =
        make_mix({{"CLEAR1.TEM", art.clear}, {"W1.TEM", art.water}, {"T01.TEM", art.tree}}, MixLayout::extended);
    const std::vector<uint8_t> snow =
        make_mix({{"W1.SNO", art.snow_water}, {"T01.SNO", art.snow_tree}}, MixLayout::encrypted);
    ASSERT_TRUE(write_file(dir + "/main.mix",
                           make_mix({{"CONQUER.MIX", conquer}, {"TEMPERAT.MIX", temperate}, {"SNOW.MIX", snow}},
                                    MixLayout::encrypted, MixTrailer::sha1)));
    ASSERT_TRUE(write_file(dir + "/Expand.Mix", make_mix({{"TEMPERAT.PAL", art.temperate_palette},
                                                          {"SNOW.PAL", art.snow_palette},
                                                          {"FACT.SHP", art.expansion_fact},
                                                          {"RULES.INI", bytes_of("[APWR]\r\nImage=powr\r\n")}},
                                                         MixLayout::plain)));
    // A loose file, in small letters, wins over every archive.
    ASSERT_TRUE(write_file(dir + "/gun.shp", art.gun));
}

struct ImportRun {
    int status = -1;
    std::string err;
};

ImportRun run_vorlex(const std::vector<std::string>& arguments, const std::string& environment = "") {
    TempDir scratch;
    std::string command = environment + " " + VORLEX_PROGRAM;
    for (const std::string& a : arguments) command += " " + shell_quoted(a);
    ImportRun run;
    run.status = run_command(command + " 2>" + shell_quoted(scratch.file("err")));
    run.err = read_text(scratch.file("err"));
    return run;
}

Surface load_bmp(const std::string& path) {
    Surface s;
    EXPECT_EQ(vorlex::ui::bmp_load_file(path, s), vorlex::ui::BmpError::none) << path;
    return s;
}

// The picture is the frame (0 and the shadow see-through) with a spare
// transparent last row and column.
void expect_frame(const Surface& s, const std::vector<uint8_t>& frame, int width, int height, const std::string& what) {
    ASSERT_EQ(s.width(), width + 1) << what;
    ASSERT_EQ(s.height(), height + 1) << what;
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            uint8_t want = 0;
            if (x < width && y < height) want = frame[static_cast<size_t>(y * width + x)];
            if (want == 4) want = 0;
            ASSERT_EQ(s.pixel(x, y), want) << what << " at " << x << "," << y;
        }
}

void expect_palette(const Surface& s, const std::vector<uint8_t>& pal, const std::string& what) {
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(s.palette()[i].red, (pal[3 * i] & 63) << 2) << what << " entry " << i;
        ASSERT_EQ(s.palette()[i].green, (pal[3 * i + 1] & 63) << 2) << what << " entry " << i;
        ASSERT_EQ(s.palette()[i].blue, (pal[3 * i + 2] & 63) << 2) << what << " entry " << i;
    }
}

class ImportCommand : public testing::Test {
protected:
    void SetUp() override {
        game = dir.file("Game");
        into = dir.file("data");
        fs::create_directory(game);
        write_game_folder(game, art);
    }
    ImportRun import(std::vector<std::string> extra = {}) {
        std::vector<std::string> a = {"--import", game, "--into", into};
        a.insert(a.end(), extra.begin(), extra.end());
        return run_vorlex(a);
    }
    TempDir dir;
    GameArt art;
    std::string game, into;
};

TEST_F(ImportCommand, WritesTheStillFramesOfTheGameShapesInTheirTheaterPalettes) {
    const ImportRun run = import();
    ASSERT_EQ(run.status, 0) << run.err;

    struct Case {
        const char* path;
        std::vector<uint8_t> frame;
        int width, height;
        const std::vector<uint8_t>* palette;
    };
    const std::vector<Case> cases = {
        // The loose expansion archive comes before MAIN.MIX's CONQUER.MIX.
        {"bldgs/11.bmp", frame_pattern(6, 5, 120), 6, 5, &art.temperate_palette},
        {"base/11.bmp", frame_pattern(6, 5, 120), 6, 5, &art.temperate_palette},
        // APWR takes the art RULES.INI names for it.
        {"bldgs/18.bmp", frame_pattern(4, 4, 60), 4, 4, &art.temperate_palette},
        {"bldgs/17.bmp", frame_pattern(4, 4, 60), 4, 4, &art.temperate_palette},
        {"infantry/12.bmp", {209, 12, 8}, 3, 1, &art.temperate_palette},
        // A turret building facing north.
        {"bldgs/08.bmp", frame_pattern(2, 3, 40), 2, 3, &art.temperate_palette},
        {"terrain/t/01.bmp", frame_pattern(5, 7, 100), 5, 7, &art.temperate_palette},
        {"snow/terrain/t/01.bmp", frame_pattern(5, 7, 150), 5, 7, &art.snow_palette},
    };
    for (const Case& c : cases) {
        const Surface s = load_bmp(into + "/" + c.path);
        expect_frame(s, c.frame, c.width, c.height, c.path);
        expect_palette(s, *c.palette, c.path);
    }

    // A tank facing north: body frame 0 with turret frame 32 drawn over it.
    std::vector<uint8_t> tank = frame_pattern(3, 3, 9);
    const std::vector<uint8_t> turret = frame_pattern(3, 3, 9 + 8 * 32);
    for (size_t i = 0; i < tank.size(); ++i)
        if (turret[i] != 0 && turret[i] != 4) tank[i] = turret[i];
    expect_frame(load_bmp(into + "/units/03.bmp"), tank, 3, 3, "1TNK");

    expect_palette(load_bmp(into + "/maptiles/offmap.bmp"), art.temperate_palette, "offmap.bmp");
    expect_palette(load_bmp(into + "/palettes/SNOW.bmp"), art.snow_palette, "SNOW.bmp");
}

TEST_F(ImportCommand, CopiesTemplatesAndDescribesThemInVorlexIni) {
    const ImportRun run = import();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_bytes(into + "/templates/temperat/CLEAR1.TEM"), art.clear);
    EXPECT_EQ(read_bytes(into + "/templates/temperat/W1.TEM"), art.water);
    EXPECT_EQ(read_bytes(into + "/templates/snow/W1.SNO"), art.snow_water);

    const IniFile ini = IniFile::parse(read_text(into + "/vorlex.ini"));
    struct Entry {
        const char* section;
        const char* key;
        const char* value;  // nullptr: no such key
    };
    const std::vector<Entry> entries = {
        {"TemperateMappings", "00", "./templates/temperat/CLEAR1.TEM"},
        {"TemperateMappings", "01", "./templates/temperat/W1.TEM"},
        {"TemperateMappings", "FF", "./templates/temperat/CLEAR1.TEM"},
        {"TemperateMappings", "02", nullptr},  // W2 is not in the game folder
        {"SnowMappings", "01", "./templates/snow/W1.SNO"},
        {"SnowMappings", "00", nullptr},
        {"TemplateSizes", "00", "1,1"},
        {"TemplateSizes", "01", "2,1"},
        {"LandKinds", "0A", "Water"},
        {"LandKinds", "06", "Beach"},
        {"LandKinds", "0E", "Rough"},
        {"LandKinds", "0B", "River"},
        {"UnknownTiles", "SNOW", "./maptiles/SNOW.bmp"},
    };
    for (const Entry& e : entries) {
        const std::string_view* value = ini.value(e.section, e.key);
        if (!e.value) {
            EXPECT_EQ(value, nullptr) << e.section << " " << e.key;
        } else {
            ASSERT_NE(value, nullptr) << e.section << " " << e.key;
            EXPECT_EQ(*value, e.value) << e.section << " " << e.key;
        }
    }
    EXPECT_TRUE(ini.has_section("IniEditMessage"));
    // Every file the ini names is there.
    for (const char* section : {"TemperateMappings", "SnowMappings", "UnknownTiles"})
        for (const std::string_view key : *ini.keys(section))
            EXPECT_TRUE(file_exists(into + "/" + std::string(*ini.value(section, key)))) << section << " " << key;
}

TEST_F(ImportCommand, ReportsWhatWasReadAndWhatIsMissing) {
    // An add-on archive whose SHA-1 trailer does not match: read all the same.
    std::vector<uint8_t> addon = make_mix({{"BARR.SHP", art.powr}}, MixLayout::extended, MixTrailer::sha1);
    addon.back() ^= 1;
    ASSERT_TRUE(write_file(game + "/SC01.MIX", addon));
    const ImportRun run = import();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string report = read_text(into + "/IMPORTED.txt");
    for (const char* text :
         {"  Expand.Mix", "  main.mix", "  CONQUER.MIX", "  TEMPERAT.MIX", "  SNOW.MIX", "  ATEK.SHP (bldgs/00.bmp)",
          "  INTERIOR.PAL (the demo set's palette)", "  W2.TEM", "  bldgs/11.bmp", "  vorlex.fnt", "  IMPORTED.txt"})
        EXPECT_NE(report.find(std::string(text) + "\n"), std::string::npos) << text;
    EXPECT_NE(report.find("  SC01.MIX: SHA-1"), std::string::npos) << report;
    expect_frame(load_bmp(into + "/bldgs/21.bmp"), frame_pattern(4, 4, 60), 4, 4, "BARR from SC01.MIX");
    // A type the game lacks keeps the generator's picture, so the folder is whole.
    EXPECT_TRUE(file_exists(into + "/bldgs/00.bmp"));
    EXPECT_TRUE(file_exists(into + "/misc/window.bmp"));
}

// What the game has no art for is the generator's, in the game's colours:
// each pixel takes the game's colour nearest to the one it was drawn in.
TEST_F(ImportCommand, TheGeneratorsPicturesTakeTheNearestColoursOfTheGame) {
    ASSERT_EQ(import().status, 0);
    TempDir demo;
    ASSERT_EQ(run_command(std::string(MAKE_DEMO_DATA_PROGRAM) + " --fixture " + shell_quoted(demo.path())), 0);
    for (const char* file : {"misc/window.bmp", "misc/flag.bmp", "bldgs/00.bmp", "maptiles/SNOW.bmp"}) {
        const std::string demo_file = std::string(file) == "maptiles/SNOW.bmp" ? "maptiles/snow.bmp" : file;
        const Surface drawn = load_bmp(demo.file(demo_file)), imported = load_bmp(into + "/" + file);
        ASSERT_EQ(imported.width(), drawn.width()) << file;
        ASSERT_EQ(imported.height(), drawn.height()) << file;
        auto distance = [](const vorlex::ui::Rgb& a, const vorlex::ui::Rgb& b) {
            const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
            return dr * dr + dg * dg + db * db;
        };
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const uint8_t from = drawn.pixel(x, y), to = imported.pixel(x, y);
                if (from == 0) {
                    ASSERT_EQ(to, 0) << file;
                    continue;
                }
                ASSERT_NE(to, 0) << file;
                const vorlex::ui::Rgb want = drawn.palette()[from];
                for (int other = 1; other < 255; ++other)
                    ASSERT_LE(distance(imported.palette()[to], want), distance(imported.palette()[other], want))
                        << file << " at " << x << "," << y;
            }
    }
}

TEST_F(ImportCommand, ASecondImportRewritesItsOwnFolderAndAForeignOneOnlyWithForce) {
    ASSERT_EQ(import().status, 0);
    ASSERT_EQ(import().status, 0) << "its own folder";

    ASSERT_TRUE(write_file(into + "/notes.txt", "mine"));
    const auto before = snapshot(into);
    const ImportRun refused = import();
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "vorlex: " + into +
                               ": holds files vorlex --import did not write (such as notes.txt); give --force to "
                               "write into it all the same\n");
    EXPECT_EQ(snapshot(into), before);

    const ImportRun forced = import({"--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(read_text(into + "/notes.txt"), "mine");
}

TEST_F(ImportCommand, AWriteThatFailsLeavesTheFolderAsItWas) {
    ASSERT_EQ(import().status, 0);
    const auto before = snapshot(into);
    // The gun's picture changes and grows; no file larger than 2000 bytes can be written.
    ASSERT_TRUE(write_file(game + "/gun.shp", make_shape(30, 30, frames_of(32, 30, 30, 7))));
    const ProgramResult run = run_program(VORLEX_PROGRAM, {"--import", game, "--into", into}, dir.path(), 2000);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.standard_error.find("File too large"), std::string::npos) << run.standard_error;
    EXPECT_EQ(snapshot(into), before);

    // And a first import that fails leaves no folder behind.
    const std::string fresh = dir.file("fresh/data");
    const ProgramResult first = run_program(VORLEX_PROGRAM, {"--import", game, "--into", fresh}, dir.path(), 2000);
    EXPECT_EQ(first.exit_status, 1);
    EXPECT_FALSE(fs::exists(dir.file("fresh")));
}

TEST_F(ImportCommand, RefusesWhatItCannotReadAndWritesNothing) {
    std::vector<uint8_t> cut = read_bytes(game + "/main.mix");
    cut.resize(90);  // inside the encrypted header
    const std::vector<uint8_t> conquer_cut = [] {
        std::vector<uint8_t> c = make_mix({{"FACT.SHP", std::vector<uint8_t>(64, 1)}}, MixLayout::plain);
        c.resize(c.size() - 10);
        return c;
    }();
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::function<void()> damage;
        std::string error_start;
    };
    const std::vector<Case> cases = {
        {"no game folder",
         {"--import", game + "/none", "--into", into},
         [] {},
         "vorlex: " + game + "/none: no such folder\n"},
        {"a folder without archives",
         {"--import", into + "-empty", "--into", into},
         [&] { fs::create_directory(into + "-empty"); },
         "vorlex: " + into + "-empty: holds no .MIX archive"},
        {"a top-level archive cut short",
         {"--import", game, "--into", into},
         [&] { ASSERT_TRUE(write_file(game + "/main.mix", cut)); },
         "vorlex: main.mix: "},
        {"a nested archive cut short",
         {"--import", game, "--into", into},
         [&] {
             ASSERT_TRUE(write_file(game + "/main.mix", make_mix({{"CONQUER.MIX", conquer_cut}}, MixLayout::plain)));
         },
         "vorlex: "},
    };
    for (const Case& c : cases) {
        c.damage();
        const ImportRun run = run_vorlex(c.arguments);
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_EQ(run.err.substr(0, c.error_start.size()), c.error_start) << c.what << ": " << run.err;
        EXPECT_FALSE(fs::exists(into)) << c.what;
        if (c.error_start == "vorlex: ") {
            EXPECT_NE(run.err.find("CONQUER.MIX"), std::string::npos) << run.err;
        }
    }
}

// The editor's own drawing, headless, on nothing but the imported folder: a
// structure from the game's shape over the ground of the game's CLEAR1.
TEST_F(ImportCommand, TheEditorDrawsTheMapWithTheImportedArt) {
    ASSERT_EQ(import().status, 0);
    const std::string env = "VORLEX_DATA=" + shell_quoted(into) + " XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere";
    const std::string scenario = dir.file("maps/scen.ini");
    fs::create_directory(dir.file("maps"));
    const ImportRun made = run_vorlex({"--new", scenario, "--size", "10"}, env);
    ASSERT_EQ(made.status, 0) << made.err;
    constexpr int fact_x = 60, fact_y = 60;
    std::string text = read_text(scenario);
    text += "\r\n[STRUCTURES]\r\n0=Greece,FACT,256," + std::to_string(fact_y * 128 + fact_x) + ",0,None,1,0\r\n";
    constexpr int tank_x = 63, tank_y = 61;
    text += "\r\n[UNITS]\r\n0=Greece,1TNK,256," + std::to_string(tank_y * 128 + tank_x) + ",0,Guard,None\r\n";
    ASSERT_TRUE(write_file(scenario, text));

    const std::string picture = dir.file("map.png");
    const ImportRun rendered = run_vorlex({"--render", picture, scenario}, env);
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const StoredPng png = read_stored_png(picture);
    ASSERT_TRUE(png.read);
    ASSERT_EQ(png.width, 3072);

    // Clear ground: CLEAR1's tile (x & 3) + 4 * (y & 3), each filled with 30 + tile.
    for (const auto& [cx, cy] : {std::pair{62, 62}, std::pair{61, 63}}) {
        const uint8_t tile = static_cast<uint8_t>(30 + (cx & 3) + 4 * (cy & 3));
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) ASSERT_EQ(png.at(cx * 24 + x, cy * 24 + y), tile) << cx << "," << cy;
    }
    // The structure's frame over the ground; its see-through and shadow pixels show the ground.
    const std::vector<uint8_t> fact = frame_pattern(6, 5, 120);
    const uint8_t ground = static_cast<uint8_t>(30 + (fact_x & 3) + 4 * (fact_y & 3));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            uint8_t want = fact[static_cast<size_t>(y * 6 + x)];
            if (want == 0 || want == 4) want = ground;
            ASSERT_EQ(png.at(fact_x * 24 + x, fact_y * 24 + y), want) << x << "," << y;
        }
    // A unit's shape is centred on its cell, as the game draws it: the 3 x 3
    // tank from pixel (11, 11) of its cell, the ground around it.
    const Surface tank = load_bmp(into + "/units/03.bmp");
    const uint8_t tank_ground = static_cast<uint8_t>(30 + (tank_x & 3) + 4 * (tank_y & 3));
    for (int y = 10; y < 15; ++y)
        for (int x = 10; x < 15; ++x) {
            const bool on_tank = x >= 11 && x < 14 && y >= 11 && y < 14;
            uint8_t want = on_tank ? tank.pixel(x - 11, y - 11) : 0;
            if (want == 0) want = tank_ground;
            ASSERT_EQ(png.at(tank_x * 24 + x, tank_y * 24 + y), want) << "tank at " << x << "," << y;
        }
    // The picture's colours are the game's temperate palette.
    ASSERT_GE(png.palette_entries, 200);
    EXPECT_EQ(png.palette[3 * 120], (art.temperate_palette[3 * 120] & 63) << 2);
    EXPECT_EQ(png.palette[3 * 120 + 1], (art.temperate_palette[3 * 120 + 1] & 63) << 2);
}

// The imported theater art in use: a SNOW scenario on the imported folder is
// pictured with the snow variant of the tree and the snow palette, a
// TEMPERATE one with the common tree and the temperate palette.
TEST_F(ImportCommand, RenderTakesTheImportedArtOfTheScenariosTheater) {
    ASSERT_EQ(import().status, 0);
    const std::string env = "VORLEX_DATA=" + shell_quoted(into) + " XDG_DATA_HOME=/nowhere XDG_DATA_DIRS=/nowhere";
    fs::create_directory(dir.file("maps"));
    constexpr int tree_x = 62, tree_y = 60;
    struct Case {
        const char* theater;
        int frame_base;
        const std::vector<uint8_t>& palette;
    };
    const Case cases[] = {{"SNOW", 150, art.snow_palette}, {"TEMPERATE", 100, art.temperate_palette}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theater);
        const std::string scenario = dir.file(std::string("maps/") + c.theater + ".ini");
        const ImportRun made = run_vorlex({"--new", scenario, "--size", "10"}, env);
        ASSERT_EQ(made.status, 0) << made.err;
        std::string text = read_text(scenario);
        const size_t at = text.find("Theater=TEMPERATE");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 17, std::string("Theater=") + c.theater);
        text += "\r\n[TERRAIN]\r\n" + std::to_string(tree_y * 128 + tree_x) + "=T01\r\n";
        ASSERT_TRUE(write_file(scenario, text));

        const std::string picture = dir.file(std::string("map-") + c.theater + ".png");
        const ImportRun rendered = run_vorlex({"--render", picture, scenario}, env);
        ASSERT_EQ(rendered.status, 0) << rendered.err;
        const StoredPng png = read_stored_png(picture);
        ASSERT_TRUE(png.read);
        // The tree's frame where it is not see-through (index 0, and the shadow the import leaves out).
        const std::vector<uint8_t> tree = frame_pattern(5, 7, c.frame_base);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x) {
                const uint8_t want = tree[static_cast<size_t>(y * 5 + x)];
                if (want == 0 || want == 4) continue;
                ASSERT_EQ(png.at(tree_x * 24 + x, tree_y * 24 + y), want) << x << "," << y;
            }
        ASSERT_GE(png.palette_entries, 200);
        for (const int i : {3, 120, 199})
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(png.palette[3 * i + k], (c.palette[3 * i + k] & 63) << 2) << "entry " << i;
    }
}

TEST(ImportDefaultFolder, FollowsXdgDataHome) {
    TempDir home;
    const std::string game = home.file("game");
    fs::create_directory(game);
    write_game_folder(game, GameArt());
    const ImportRun run = run_vorlex({"--import", game}, "XDG_DATA_HOME= HOME=" + shell_quoted(home.path()));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(file_exists(home.file(".local/share/vorlex/vorlex.ini")));
    const ImportRun xdg = run_vorlex({"--import", game}, "XDG_DATA_HOME=" + shell_quoted(home.file("xdg")));
    ASSERT_EQ(xdg.status, 0) << xdg.err;
    EXPECT_TRUE(file_exists(home.file("xdg/vorlex/vorlex.ini")));
}

}  // namespace
