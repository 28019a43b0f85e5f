// The demo data set: complete, readable by the editor, and its scenarios
// decode back to the landscapes they were made from.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/land_kinds.h"
#include "editor/scenario/type_tables.h"
#include "tools/demo_data/demo_data_set.h"
#include "tools/demo_data/scenario_design.h"

#ifdef VORLEX_HAVE_GRAPHICS
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/ui/gfx/font.h"
#include "editor/ui/platform/event_script.h"
#endif

using namespace decoder;
using namespace vorlex::ini;
using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace demo_data;

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector rather than an error. The parsers below turn
// that into a message, because their first check is the minimum size.
std::vector<uint8_t> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string read_text(const fs::path& p) {
    const std::vector<uint8_t> b = read_bytes(p);
    return std::string(b.begin(), b.end());
}

// Reads a little-endian number of up to 4 bytes: 34 12 with bytes = 2 gives 0x1234. There is no
// bounds check, so a caller must first know that at + bytes lies inside b.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// An independent strict reading of the one BMP form the data set uses.
struct Bmp {
    std::string error;  // empty when valid
    int width = 0, height = 0;
    std::vector<uint8_t> palette;  // 256 x (B, G, R, 0)
    std::vector<uint8_t> pixels;   // top row first
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Checks the headers field by field and gives the first mismatch as text in error. The size check
// comes first because the reads after it go up to byte 49 and the palette up to byte 1077. A valid
// 5 x 3 bitmap has a stride of 8, so it must be exactly 1078 + 24 = 1102 bytes long.
Bmp parse_bmp(const std::vector<uint8_t>& b) {
    Bmp out;
    auto fail = [&](const char* why) {
        out.error = why;
        return out;
    };
    if (b.size() < 54 + 1024) return fail("shorter than headers and palette");
    if (b[0] != 'B' || b[1] != 'M') return fail("no BM signature");
    if (le(b, 2, 4) != b.size()) return fail("file size field differs from the size");
    if (le(b, 14, 4) != 40) return fail("info header is not 40 bytes");
    out.width = static_cast<int>(le(b, 18, 4));
    // A top-down bitmap stores a negative height, which fails the test below, so only bottom-up
    // files get through.
    out.height = static_cast<int>(le(b, 22, 4));
    if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096) return fail("bad dimensions");
    if (le(b, 26, 2) != 1 || le(b, 28, 2) != 8) return fail("not 8 bits per pixel");
    if (le(b, 30, 4) != 0) return fail("compressed");
    if (le(b, 46, 4) != 256) return fail("colour table is not 256 entries");
    const uint32_t offset = le(b, 10, 4);
    const size_t stride = (static_cast<size_t>(out.width) + 3) & ~size_t(3);
    if (offset != 54 + 1024 || offset + stride * out.height != b.size()) return fail("pixel data size mismatch");
    out.palette.assign(b.begin() + 54, b.begin() + 54 + 1024);
    for (int y = 0; y < out.height; ++y) {
        // The file's last row is the top of the picture: with a height of 3, y = 0 reads stored
        // row 2. Only width bytes are copied, so the padding stays out of pixels.
        const size_t row = offset + (out.height - 1 - y) * stride;  // bottom-up
        out.pixels.insert(out.pixels.end(), b.begin() + row, b.begin() + row + out.width);
    }
    return out;
}

// Every bitmap the editor loads, in its load order.
std::vector<std::string> editor_bitmap_paths() {
    std::vector<std::string> p;
    // Both ends are included and the number has at least two digits, so range("terrain/t", 1, 15)
    // gives terrain/t/01.bmp to terrain/t/15.bmp. Names that do not fit this pattern, such as
    // terrain/0.bmp, are added by hand.
    auto range = [&](const char* folder, int first, int last) {
        for (int i = first; i <= last; ++i) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s/%02d.bmp", folder, i);
            p.push_back(buf);
        }
    };
    range("terrain/t", 1, 15);
    range("terrain/tc", 1, 5);
    p.push_back("terrain/0.bmp");
    range("terrain/boxes", 0, 8);
    range("terrain/ice", 0, 4);
    p.push_back("misc/flag.bmp");
    range("bldgs", 0, 86);
    range("units", 0, 21);
    range("infantry", 0, 25);
    p.push_back("misc/selected.bmp");
    p.push_back("misc/celltrig.bmp");
    p.push_back("maptiles/offmap.bmp");
    range("ships", 0, 6);
    range("base", 0, 86);
    p.push_back("misc/window.bmp");
    p.push_back("misc/up.bmp");
    p.push_back("misc/down.bmp");
    range("smudge", 0, 11);
    range("overlay", 0, 24);
    return p;
}

// Sprites drawn without their last row and column: those folders.
bool is_sprite(const std::string& path) {
    // rfind with position 0 matches only at the start of the path. "misc/flag" has no slash
    // because it stands for one file; the other misc pictures are not sprites.
    for (const char* f :
         {"terrain/", "bldgs/", "units/", "infantry/", "ships/", "base/", "smudge/", "overlay/", "misc/flag"})
        if (path.rfind(f, 0) == 0) return true;
    return false;
}

// Relative luminance and contrast ratio, as accessibility guidelines define them.
double luminance(const uint8_t* bgr) {
    // Takes one palette entry, stored blue first, so bgr[2] is red. Each channel is made linear
    // before weighting; the weights add up to 1, so black gives 0 and white 1.
    auto lin = [](uint8_t c) {
        const double s = c / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(bgr[2]) + 0.7152 * lin(bgr[1]) + 0.0722 * lin(bgr[0]);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in{std::string(s)};
    while (std::getline(in, item, sep)) out.push_back(item);
    // getline reports no empty item after a final separator, so it is added here: "a,b," gives
    // three fields. The tests compare field counts, so a lost one would matter. An empty text
    // gives no fields at all.
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

// Spelled exactly as the table spells it.
bool in_table(const NameTable& table, std::string_view name) {
    for (int i = 0; i < table.count; ++i)
        if (name == table.names[i]) return true;
    return false;
}

// Generates the full data set and the fixture scenario once for the whole suite and shares them
// through static members. Tests therefore must not change the files that others read; the one that
// generates again writes to a folder of its own. The paths and the error are pointers, created in
// SetUpTestSuite and deleted in TearDownTestSuite.
class DemoDataSet : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("vorlex-demo-" + std::to_string(getpid())));
        fixture_root_ = new fs::path(*root_ / "fixture");
        std::string error;
        ok_ = write_demo_data(root_->string(), DemoDataOptions{}, error);
        DemoDataOptions fixture;
        fixture.scenarios = ScenarioSet::fixture;
        // If the first write failed, the second is skipped and error keeps the first message. The
        // fixture folder lies inside the root folder, so removing the root clears both.
        ok_ = ok_ && write_demo_data(fixture_root_->string(), fixture, error);
        error_ = new std::string(error);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(*root_, ec);
        delete root_;
        delete fixture_root_;
        delete error_;
    }
    // A fatal failure in SetUp keeps the test body from running, so after a failed generation each
    // test reports the generator's message instead of many missing files.
    void SetUp() override { ASSERT_TRUE(ok_) << *error_; }

    static const fs::path& root() { return *root_; }
    static const fs::path& fixture_root() { return *fixture_root_; }

    static IniFile config() { return IniFile::read_file((root() / "vorlex.ini").string()); }

    static std::vector<ScenarioDesign> all_scenarios() {
        std::vector<ScenarioDesign> s = demo_scenarios();
        s.push_back(fixture_scenario());
        return s;
    }
    // The fixture scenario is told apart by its file name alone, so no demo scenario may use the
    // same name. Otherwise its file would be looked for in the fixture folder.
    static fs::path scenario_path(const ScenarioDesign& d) {
        return (d.file_name == fixture_scenario().file_name ? fixture_root() : root()) / d.file_name;
    }

private:
    static fs::path* root_;
    static fs::path* fixture_root_;
    static std::string* error_;
    static bool ok_;
};

fs::path* DemoDataSet::root_ = nullptr;
fs::path* DemoDataSet::fixture_root_ = nullptr;
std::string* DemoDataSet::error_ = nullptr;
bool DemoDataSet::ok_ = false;

TEST_F(DemoDataSet, EveryBitmapIsAnEightBitBmpWithTheEditorPalette) {
    const Bmp offmap = parse_bmp(read_bytes(root() / "maptiles/offmap.bmp"));
    ASSERT_EQ(offmap.error, "");
    std::vector<std::string> paths = editor_bitmap_paths();
    // The fallback tile pictures are named in vorlex.ini and not in the fixed list, so their paths
    // are read from there.
    const IniFile cfg = config();
    for (const char* key : {"TEMPERATE", "SNOW", "INTERIOR"}) {
        const std::string_view* v = cfg.value("UnknownTiles", key);
        ASSERT_NE(v, nullptr) << key;
        paths.emplace_back(*v);
    }
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(fs::is_regular_file(root() / p));
        const Bmp bmp = parse_bmp(read_bytes(root() / p));
        ASSERT_EQ(bmp.error, "");
        EXPECT_EQ(bmp.palette, offmap.palette);
    }
}

TEST_F(DemoDataSet, SpritesFollowTheirFootprintAndKeepTheLastRowAndColumnTransparent) {
    for (const std::string& p : editor_bitmap_paths()) {
        SCOPED_TRACE(p);
        const Bmp bmp = parse_bmp(read_bytes(root() / p));
        ASSERT_EQ(bmp.error, "");
        if (!is_sprite(p)) {
            // Markers and tiles are drawn as whole 24 x 24 cells.
            if (p == "misc/selected.bmp" || p == "misc/celltrig.bmp" || p == "maptiles/offmap.bmp") {
                EXPECT_EQ(bmp.width, 24);
                EXPECT_EQ(bmp.height, 24);
            }
            continue;
        }
        bool last_clear = true, drawn = false;
        // Index 0 counts as transparent. The corner pixel is looked at by both loops, and one
        // coloured pixel in either edge clears the flag.
        for (int x = 0; x < bmp.width; ++x) last_clear = last_clear && bmp.at(x, bmp.height - 1) == 0;
        for (int y = 0; y < bmp.height; ++y) last_clear = last_clear && bmp.at(bmp.width - 1, y) == 0;
        for (uint8_t px : bmp.pixels) drawn = drawn || px != 0;
        EXPECT_TRUE(last_clear) << "the row and column the map view never draws hold pixels";
        EXPECT_TRUE(drawn) << "nothing to see";
        if (p.rfind("infantry/", 0) == 0) {
            // Sub-positions are 8 pixels apart: a soldier wider than two steps
            // would cover his neighbours.
            EXPECT_LE(bmp.width - 1, 16);
            EXPECT_LE(bmp.height - 1, 16);
        } else if (p != "misc/flag.bmp") {
            // Without its clear last column a sprite covers whole cells: a building two cells wide
            // is 49 pixels, and (49 - 1) % 24 is 0. The same holds for the height. The flag is
            // held to no size here.
            EXPECT_EQ((bmp.width - 1) % 24, 0) << bmp.width;
            EXPECT_EQ((bmp.height - 1) % 24, 0) << bmp.height;
        }
    }
    // A base entry is drawn over the same cells as its building.
    for (int t = 0; t < 87; ++t) {
        char b[32], s[32];
        std::snprintf(b, sizeof b, "base/%02d.bmp", t);
        std::snprintf(s, sizeof s, "bldgs/%02d.bmp", t);
        const Bmp base = parse_bmp(read_bytes(root() / b)), building = parse_bmp(read_bytes(root() / s));
        EXPECT_EQ(base.width, building.width) << b;
        EXPECT_EQ(base.height, building.height) << b;
    }
}

TEST_F(DemoDataSet, UiColoursReadWellTogether) {
    const Bmp offmap = parse_bmp(read_bytes(root() / "maptiles/offmap.bmp"));
    const Bmp texture = parse_bmp(read_bytes(root() / "misc/window.bmp"));
    ASSERT_EQ(offmap.error, "");
    ASSERT_EQ(texture.error, "");
    auto lum = [&](int index) { return luminance(&offmap.palette[index * 4]); };
    // The worst case over every colour the window texture uses.
    auto on_texture = [&](int index) {
        double worst = 1e9;
        for (uint8_t px : texture.pixels) worst = std::min(worst, contrast(lum(index), lum(px)));
        return worst;
    };
    struct Case {
        const char* what;
        // The least allowed ratio depends on the pair: 3.0 for text on the uneven texture, 4.5 for
        // text on a flat colour. The highlighted row needs only 1.1 against other rows, because
        // the hue check after the loop covers the rest.
        double ratio, at_least;
    } cases[] = {
        {"labels (0) on the window texture", on_texture(0), 3.0},
        {"list rows (15) on the window texture", on_texture(15), 3.0},
        {"the highlighted row (3) on the window texture", on_texture(3), 3.0},
        {"headings (103) on the window texture", on_texture(103), 3.0},
        {"value text (15) on value boxes (139)", contrast(lum(15), lum(139)), 4.5},
        {"button text (0) on the background (14)", contrast(lum(0), lum(14)), 4.5},
        {"status text (139) on the background (14)", contrast(lum(139), lum(14)), 4.5},
        {"the highlighted row (3) against other rows (15)", contrast(lum(3), lum(15)), 1.1},
    };
    for (const Case& c : cases) EXPECT_GE(c.ratio, c.at_least) << c.what;
    // The highlight must differ in hue too: compare the colours, not only brightness.
    EXPECT_NE(std::vector<uint8_t>(&offmap.palette[3 * 4], &offmap.palette[3 * 4 + 3]),
              std::vector<uint8_t>(&offmap.palette[15 * 4], &offmap.palette[15 * 4 + 3]));
}

// Reads a template file as the layout says and reports what is wrong.
struct TemplateInfo {
    std::string error;
    int count = 0;
    // One entry per tile: index is the number of the tile's image, or 255 when it has none; land
    // is its land character.
    std::vector<uint8_t> index, land;
};

// Reads the tile count at byte 4 and the positions of the land and index tables at bytes 32 and
// 36; each table has one byte per tile. Images are 24 x 24 = 576 bytes each and follow the 40-byte
// header, so image 2 ends at 40 + 3 * 576 = 1768, which must not pass the start of the nearer
// table. An overlap sets error but leaves the tables filled, so error must be checked before they
// are used.
TemplateInfo parse_template(const std::vector<uint8_t>& b) {
    TemplateInfo t;
    if (b.size() < 40) {
        t.error = "shorter than the header";
        return t;
    }
    t.count = static_cast<int>(le(b, 4, 2));
    const size_t land_at = le(b, 32, 4), index_at = le(b, 36, 4);
    if (land_at + t.count > b.size() || index_at + t.count > b.size()) {
        t.error = "tables outside the file";
        return t;
    }
    t.index.assign(b.begin() + index_at, b.begin() + index_at + t.count);
    t.land.assign(b.begin() + land_at, b.begin() + land_at + t.count);
    for (uint8_t k : t.index)
        if (k != 255 && 40 + 576 * (static_cast<size_t>(k) + 1) > std::min(land_at, index_at))
            t.error = "image overlaps the tables";
    return t;
}

TEST_F(DemoDataSet, MappingsNameTemplateFilesThatParse) {
    const IniFile cfg = config();
    for (const char* section : {"TemperateMappings", "SnowMappings", "InteriorMappings"}) {
        SCOPED_TRACE(section);
        const ViewList* keys = cfg.keys(section);
        ASSERT_NE(keys, nullptr);
        ASSERT_FALSE(keys->empty());
        // Numbers are compared, not key texts: "A" and "0A" are two different texts but the same
        // template.
        std::set<unsigned long> numbers;
        bool some_absent = false;
        for (const std::string_view key_view : *keys) {
            const std::string key(key_view);
            char* end = nullptr;
            // end must stop at the closing NUL, since strtoul would otherwise accept "1G" as 1. An
            // empty key also ends there with 0, so it is ruled out separately.
            const unsigned long number = std::strtoul(key.c_str(), &end, 16);
            EXPECT_TRUE(*end == '\0' && !key.empty()) << "key " << key << " is not hexadecimal";
            EXPECT_TRUE(numbers.insert(number).second) << "template " << key << " mapped twice";
            const std::string path(*cfg.value(section, key));
            SCOPED_TRACE(path);
            ASSERT_TRUE(fs::is_regular_file(root() / path));
            const TemplateInfo t = parse_template(read_bytes(root() / path));
            ASSERT_EQ(t.error, "");
            EXPECT_GT(t.count, 0);
            for (int i = 0; i < t.count; ++i) {
                EXPECT_NE(t.land[i], 0) << "tile " << i << " has no land character";
                some_absent = some_absent || t.index[i] == 255;
            }
        }
        EXPECT_TRUE(some_absent) << "no template lacks a tile, so the fallback image never shows";
    }
    ASSERT_GE(cfg.key_count("IniEditMessage"), 2);
}

// A save writes each banner value as a comment line; a ";" inside one would
// start the reader's own comment and cut the banner there.
TEST_F(DemoDataSet, TheSaveBannerReachesTheEditorWhole) {
    const IniFile cfg = config();
    const std::string text = read_text(root() / "vorlex.ini");
    // Searches the raw file rather than the parsed one, so the written text can be compared with
    // what the editor's reader makes of it. The section is taken to end at the first blank line;
    // if there is none, the text runs to the end of the file.
    const size_t start = text.find("[IniEditMessage]\r\n");
    ASSERT_NE(start, std::string::npos);
    const size_t end = text.find("\r\n\r\n", start);
    std::istringstream lines(text.substr(start, end - start));
    int values = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        SCOPED_TRACE(line);
        // The part before the first "=" is the key. A value cut at ";" would come back shorter
        // than the raw text and fail the comparison below.
        const std::string_view* value = cfg.value("IniEditMessage", line.substr(0, equals));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, line.substr(equals + 1));
        ++values;
    }
    EXPECT_GE(values, 2);
}

// Deleting in Tiles mode writes template FF: each theater maps it to the
// file of its own clear ground (template 0 outdoors, the floor indoors), so
// a deleted tile looks like the ground around it.
TEST_F(DemoDataSet, ClearedGroundTakesTheFileOfEachTheatersClearGround) {
    const IniFile cfg = config();
    struct Case {
        const char* section;
        const char* clear_ground_key;
    };
    const Case cases[] = {{"TemperateMappings", "00"}, {"SnowMappings", "00"}, {"InteriorMappings", "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        const std::string_view* cleared = cfg.value(c.section, "FF");
        const std::string_view* clear = cfg.value(c.section, c.clear_ground_key);
        ASSERT_NE(cleared, nullptr);
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(*cleared, *clear);
    }
    ASSERT_NE(cfg.value("TemplateSizes", "FF"), nullptr);
    EXPECT_EQ(*cfg.value("TemplateSizes", "FF"), *cfg.value("TemplateSizes", "00"));
}

// vorlex --check reads what the land characters mean from [LandKinds]:
// every character a demo tile has must be there, with the water templates'
// as Water and no other.
TEST_F(DemoDataSet, LandKindsNameEveryLandCharacterOfTheTiles) {
    const IniFile cfg = config();
    const LandKinds kinds = LandKinds::from_config(cfg);
    for (const char* section : {"TemperateMappings", "SnowMappings", "InteriorMappings"}) {
        SCOPED_TRACE(section);
        for (const std::string_view key : *cfg.keys(section)) {
            const unsigned long number = std::strtoul(std::string(key).c_str(), nullptr, 16);
            const TemplateInfo t = parse_template(read_bytes(root() / *cfg.value(section, key)));
            for (int i = 0; i < t.count; ++i) {
                const LandKind kind = kinds.of(t.land[i]);
                EXPECT_NE(kind, LandKind::unknown) << "template " << key << " tile " << i;
                // The shore's tiles are water, beach or clear by their corners.
                const bool outdoors = std::string(section) != "InteriorMappings";
                // The template numbers for water and shore count only outdoors; an interior
                // template with the same number must not hold water at all. Outdoors, a water
                // template must be water in each tile, a shore template may mix, and the others
                // may have none.
                const bool water = outdoors && number == tmpl::water;
                const bool maybe_water = water || (outdoors && number == tmpl::shore);
                if (water) {
                    EXPECT_EQ(kind, LandKind::water) << "template " << key << " tile " << i;
                } else if (!maybe_water) {
                    EXPECT_NE(kind, LandKind::water) << "template " << key << " tile " << i;
                }
            }
        }
    }
}

// Every mapped template has a size that holds all its tiles, and the
// temperate demo has a multi-cell template with holes to paint with.
TEST_F(DemoDataSet, TemplateSizesHoldEveryTileOfTheirTemplate) {
    const IniFile cfg = config();
    bool multi_cell_with_hole = false;
    for (const char* section : {"TemperateMappings", "SnowMappings", "InteriorMappings"}) {
        SCOPED_TRACE(section);
        for (const std::string_view key : *cfg.keys(section)) {
            const std::string_view* size = cfg.value("TemplateSizes", key);
            ASSERT_NE(size, nullptr) << "no size for template " << key;
            int w = 0, h = 0;
            // Sizes are written as width,height: "3,2" stands for 6 tiles, and the template must
            // hold exactly that many, holes included.
            ASSERT_EQ(std::sscanf(std::string(*size).c_str(), "%d,%d", &w, &h), 2) << *size;
            const TemplateInfo t = parse_template(read_bytes(root() / *cfg.value(section, key)));
            EXPECT_EQ(w * h, t.count) << "template " << key;
            bool hole = false;
            for (int i = 0; i < t.count; ++i) hole = hole || t.index[i] == 255;
            multi_cell_with_hole = multi_cell_with_hole || (hole && w > 1 && h > 1);
        }
    }
    EXPECT_TRUE(multi_cell_with_hole);
}

TEST_F(DemoDataSet, EveryCellInBoundsShowsATileOfAMappedTemplate) {
    const IniFile cfg = config();
    // Indexed by the number behind d.theater, so this order must stay that of the Theater enum.
    const char* sections[] = {"TemperateMappings", "SnowMappings", "InteriorMappings"};
    for (const ScenarioDesign& d : all_scenarios()) {
        SCOPED_TRACE(d.file_name);
        const char* section = sections[static_cast<int>(d.theater)];
        std::map<unsigned long, TemplateInfo> templates;
        for (const std::string_view key : *cfg.keys(section))
            templates[std::strtoul(std::string(key).c_str(), nullptr, 16)] =
                parse_template(read_bytes(root() / *cfg.value(section, key)));
        int absent_shown = 0;
        for (int y = d.y; y < d.y + d.height; ++y)
            for (int x = d.x; x < d.x + d.width; ++x) {
                const int c = cell_at(x, y);
                const auto it = templates.find(d.layers.templates[c]);
                ASSERT_NE(it, templates.end()) << "cell " << x << "," << y << " template " << d.layers.templates[c];
                // This assertion stops the test before an icon number past the template's tiles is
                // used as an index in the next line.
                ASSERT_LT(d.layers.icons[c], it->second.count) << "cell " << x << "," << y;
                absent_shown += it->second.index[d.layers.icons[c]] == 255;
                const uint8_t o = d.layers.overlay[c];
                // 0 to 24 are the overlay bitmaps in editor_bitmap_paths; 255 is let through
                // without one.
                EXPECT_TRUE(o == 255 || o < 25) << "overlay " << int(o) << " has no sprite";
            }
        EXPECT_GT(absent_shown, 0) << "the fallback image shows nowhere";
    }
}

TEST_F(DemoDataSet, PacksDecodeToTheDesignedLayers) {
    for (const ScenarioDesign& d : all_scenarios()) {
        SCOPED_TRACE(d.file_name);
        const std::string text = read_text(scenario_path(d));
        // Decoding takes two steps with an error each: read_pack gets the packed bytes from the
        // text and expand_pack turns them into the layer. The result must equal the design byte
        // for byte, which covers the writer and the decoder together.
        const PackResult map = read_pack(text, PackKind::map);
        ASSERT_EQ(map.error, DecodeError::none);
        const LayerData map_layer = expand_pack(map.bytes, PackKind::map);
        ASSERT_EQ(map_layer.error, DecodeError::none);
        EXPECT_EQ(map_layer.bytes, d.layers.map_layer());
        const PackResult ovl = read_pack(text, PackKind::overlay);
        ASSERT_EQ(ovl.error, DecodeError::none);
        const LayerData ovl_layer = expand_pack(ovl.bytes, PackKind::overlay);
        ASSERT_EQ(ovl_layer.error, DecodeError::none);
        EXPECT_EQ(ovl_layer.bytes, d.layers.overlay_layer());
    }
}

TEST_F(DemoDataSet, ScenarioFilesUseCrLfLineEnds) {
    std::vector<fs::path> files = {root() / "vorlex.ini"};
    for (const ScenarioDesign& d : all_scenarios()) files.push_back(scenario_path(d));
    for (const fs::path& f : files) {
        const std::string text = read_text(f);
        size_t bare = 0;
        // Counts each half of a line end that lacks its partner: "a\nb" counts 1 and "\n\r" counts
        // 2, because the order matters as well.
        for (size_t i = 0; i < text.size(); ++i)
            if ((text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ||
                (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
                ++bare;
        EXPECT_EQ(bare, 0u) << f;
        EXPECT_TRUE(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) << f;
    }
}

// Every object line in the value formats the loader reads, with names from
// the type tables exactly as spelled there.
TEST_F(DemoDataSet, ObjectLinesUseTheTableNamesAndCellsInsideTheMap) {
    for (const ScenarioDesign& d : all_scenarios()) {
        SCOPED_TRACE(d.file_name);
        const IniFile ini = IniFile::read_file(scenario_path(d).string());
        ASSERT_NE(ini.value("Map", "Theater"), nullptr);
        const int mx = std::atoi(std::string(*ini.value("Map", "X")).c_str()), my = std::atoi(std::string(*ini.value("Map", "Y")).c_str());
        const int mw = std::atoi(std::string(*ini.value("Map", "Width")).c_str()),
                  mh = std::atoi(std::string(*ini.value("Map", "Height")).c_str());
        EXPECT_TRUE(mw > 0 && mh > 0 && mw < 128 && mh < 128 && mx >= 0 && my >= 0 && mx + mw <= 128 && my + mh <= 128);
        // A cell number is y * 128 + x, so 1290 is x = 10, y = 10. The range check comes first, as
        // 16384 is one past the last cell.
        auto inside = [&](std::string_view cell_text) {
            const int c = std::atoi(std::string(cell_text).c_str());
            return c >= 0 && c < 16384 && c % 128 >= mx && c % 128 < mx + mw && c / 128 >= my && c / 128 < my + mh;
        };
        // "None" is the name objects use when they have no trigger, so it is valid without an
        // entry in Trigs.
        std::set<std::string> triggers = {"None"};
        for (const std::string_view k : *ini.keys("Trigs")) triggers.emplace(k);

        struct Kind {
            const char* section;
            size_t fields;
            // Positions in the comma-separated value, counted from 0; -1 means the section has no
            // such field, as Structures has no action.
            int type_field, cell_field, action_field, trigger_field;
            std::function<bool(const std::string&)> type_ok;
        } kinds[] = {
            {"Structures", 8, 1, 3, -1, 5, [](std::string_view n) { return in_table(TypeTables::structures, n); }},
            {"Units", 7, 1, 3, 5, 6, [](std::string_view n) { return in_table(TypeTables::vehicles, n); }},
            {"Ships", 7, 1, 3, 5, 6, [](std::string_view n) { return in_table(TypeTables::ships, n); }},
            {"Infantry", 8, 1, 3, 5, 7, [](std::string_view n) { return in_table(TypeTables::infantry, n); }},
        };
        for (const Kind& k : kinds) {
            ASSERT_NE(ini.find_any_section(k.section), nullptr) << k.section;
            const ViewList* keys = &ini.find_any_section(k.section)->keys;
            for (const std::string_view key : *keys) {
                const std::vector<std::string> f = split(*ini.value(k.section, key), ',');
                SCOPED_TRACE(std::string(k.section) + " " + std::string(key));
                // Has to stop the test on a wrong count, because the lines below index f without
                // further checks.
                ASSERT_EQ(f.size(), k.fields);
                EXPECT_TRUE(in_table(TypeTables::houses, f[0])) << f[0];
                EXPECT_TRUE(k.type_ok(f[k.type_field])) << f[k.type_field];
                EXPECT_TRUE(inside(f[k.cell_field])) << f[k.cell_field];
                if (k.action_field >= 0) {
                    EXPECT_TRUE(in_table(TypeTables::actions, f[k.action_field])) << f[k.action_field];
                }
                EXPECT_EQ(triggers.count(f[k.trigger_field]), 1u) << f[k.trigger_field];
                if (std::string(k.section) == "Infantry") {
                    // Five places in a cell, written as one digit from 0 to 4; "04" fails.
                    EXPECT_TRUE(f[4].size() == 1 && f[4][0] >= '0' && f[4][0] <= '4') << "sub-position " << f[4];
                }
            }
        }
        for (const std::string_view key : *ini.keys("Terrain")) {
            EXPECT_TRUE(inside(key)) << key;
            EXPECT_TRUE(in_table(TypeTables::terrain, *ini.value("Terrain", key))) << *ini.value("Terrain", key);
        }
        for (const std::string_view key : *ini.keys("Smudge")) {
            const std::vector<std::string> f = split(*ini.value("Smudge", key), ',');
            ASSERT_EQ(f.size(), 3u);
            EXPECT_TRUE(in_table(TypeTables::smudge, f[0])) << f[0];
            // A smudge line gives its cell twice, as the key and as the second field, and the two
            // texts must be the same.
            EXPECT_EQ(f[1], key);
        }
        for (const std::string_view key : *ini.keys("CellTriggers")) {
            EXPECT_TRUE(inside(key)) << key;
            EXPECT_EQ(triggers.count(std::string(*ini.value("CellTriggers", key))), 1u);
        }
        int base_entries = 0;
        for (const std::string_view key : *ini.keys("Base")) {
            // These two keys describe the base itself; the other keys each name one building, and
            // Count must equal their number.
            if (key == "Player" || key == "Count") continue;
            ++base_entries;
            const std::vector<std::string> f = split(*ini.value("Base", key), ',');
            ASSERT_EQ(f.size(), 2u);
            EXPECT_TRUE(in_table(TypeTables::structures, f[0])) << f[0];
            EXPECT_TRUE(inside(f[1])) << f[1];
        }
        EXPECT_GT(base_entries, 0);
        EXPECT_EQ(std::atoi(std::string(*ini.value("Base", "Count")).c_str()), base_entries);
        EXPECT_TRUE(in_table(TypeTables::houses, *ini.value("Base", "Player")));
        const std::string_view* home = ini.value("Waypoints", "98");
        ASSERT_NE(home, nullptr) << "no waypoint 98 to open the view on";
        EXPECT_TRUE(inside(*home));
        // Copied sections ride along.
        EXPECT_TRUE(ini.has_section("Basic"));
    }
}

TEST_F(DemoDataSet, ShipsFloatOnOpenWater) {
    for (const ScenarioDesign& d : all_scenarios()) {
        const IniSectionText* ships = d.section("SHIPS");
        // Interior scenarios are not required to have ships, so they are passed over before the
        // section is checked.
        if (d.theater == Theater::interior) continue;
        ASSERT_NE(ships, nullptr);
        EXPECT_FALSE(ships->entries.empty()) << d.file_name;
        for (const IniEntryText& e : ships->entries) {
            const int cell = std::atoi(split(e.value, ',')[3].c_str());
            EXPECT_EQ(d.layers.templates[cell], tmpl::water) << d.file_name << " ship " << e.value;
        }
    }
}

// The clicks of the demo's event script land on what its comments say,
// given the view that waypoint 98 places and the scrolls before them.
TEST_F(DemoDataSet, DemoScriptClicksHitTheObjectsItNames) {
    const ScenarioDesign d = demo_scenarios()[0];
    const IniFile ini = IniFile::read_file((root() / d.file_name).string());
    const int home = std::atoi(std::string(*ini.value("Waypoints", "98")).c_str());
    // The view opens one cell up and left of the waypoint. It shows 23 x 22 cells (552 / 24 and
    // 528 / 24), so its corner can go no further than 128 - 23 = 105 and 128 - 22 = 106.
    int col = std::clamp(home % 128 - 1, 0, 105), row = std::clamp(home / 128 - 1, 0, 106);
    std::ifstream script(VORLEX_DEMO_EVENTS);
    ASSERT_TRUE(script.good());
    std::map<std::string, std::vector<std::pair<int, std::string>>> objects;  // kind -> (cell, type)
    for (const char* kind : {"Structures", "Units", "Ships", "Infantry"}) {
        // Objects are grouped by the word the script's comments use, such as "vehicle" for the
        // Units section, so a comment can be looked up directly.
        const char* name = std::string(kind) == "Units"        ? "vehicle"
                           : std::string(kind) == "Ships"      ? "ship"
                           : std::string(kind) == "Structures" ? "structure"
                                                               : "infantry";
        for (const std::string_view key : *ini.keys(kind)) {
            const std::vector<std::string> f = split(*ini.value(kind, key), ',');
            objects[name].push_back({std::atoi(f[3].c_str()), f[1]});
        }
    }
    int expectations = 0;
    bool exit_clicked = false;
    std::string line;
    while (std::getline(script, line)) {
        const size_t hash = line.find('#');
        const std::string comment = hash == std::string::npos ? "" : line.substr(hash + 1);
        // Without a "#", hash is npos and the whole line is kept. Lines that hold only a comment
        // yield no verb and are skipped.
        std::istringstream in(line.substr(0, hash));
        std::string verb;
        if (!(in >> verb)) continue;
        if (verb == "key") {
            std::string code;
            in >> code;
            const long k = std::strtol(code.c_str(), nullptr, 0);
            // These four keys scroll the view by one cell and stop at the same limits as the
            // opening position. They have to be followed in script order, because each later click
            // depends on where the view then is.
            if (k == 0x4DE0) col = std::min(col + 1, 105);
            if (k == 0x4BE0) col = std::max(col - 1, 0);
            if (k == 0x50E0) row = std::min(row + 1, 106);
            if (k == 0x48E0) row = std::max(row - 1, 0);
        } else if (verb == "click") {
            int x = 0, y = 0;
            in >> x >> y;
            EXPECT_FALSE(exit_clicked) << "a click after Exit: " << line;
            // The Exit button: its label starts at x = 15 and is four glyphs of 6 pixels wide, so
            // it ends before 39.
            if (x >= 15 && x < 39 && y >= 560 && y < 572) exit_clicked = true;
            std::istringstream c(comment);
            std::string word, kind, type;
            // Clicks are matched with an object only when the comment reads like "expect vehicle
            // TYPE"; others still count for the Exit check above.
            if (!(c >> word >> kind >> type) || word != "expect") continue;
            ASSERT_TRUE(x < 552 && y < 528) << line;
            // Turns the pixel into a cell: with row 10 and col 20, a click at (50, 30) is 2 cells
            // right and 1 down, so (10 + 1) * 128 + 20 + 2 = 1430.
            const int cell = (row + y / 24) * 128 + col + x / 24;
            bool found = false;
            for (const auto& [at, t] : objects[kind]) found = found || (at == cell && t == type);
            EXPECT_TRUE(found) << line << " lands on cell " << cell;
            ++expectations;
        }
    }
    // Guards against a script whose expect comments have gone, which would let the loop pass
    // without checking any object.
    EXPECT_GT(expectations, 0);
    EXPECT_TRUE(exit_clicked) << "the script never clicks Exit, so the headless run would not end cleanly";
}

TEST_F(DemoDataSet, FontIsTheDecompressedConsoleFont) {
    // Needs the default console font to be present on the machine, since the expected bytes are
    // unpacked from it and not kept with the test.
    gzFile in = gzopen(default_console_font, "rb");
    ASSERT_NE(in, nullptr);
    std::vector<uint8_t> expected;
    uint8_t buf[4096];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) expected.insert(expected.end(), buf, buf + n);
    gzclose(in);
    EXPECT_EQ(read_bytes(root() / "vorlex.fnt"), expected);
}

TEST_F(DemoDataSet, GenerationIsRepeatable) {
    const fs::path again = root() / "again";
    std::string error;
    ASSERT_TRUE(write_demo_data(again.string(), DemoDataOptions{}, error)) << error;
    // Walks the new copy and not the root, because the root also holds the fixture folder and the
    // copy itself. The test compares bytes, so anything that changed from run to run, such as a
    // time, would show.
    for (const auto& entry : fs::recursive_directory_iterator(again)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), again);
        EXPECT_EQ(read_bytes(entry.path()), read_bytes(root() / rel)) << rel;
    }
}

// Stands outside the DemoDataSet suite, because it needs generation to fail rather than to
// succeed. Both cases must name the font's path in the message and leave no vorlex.ini behind.
TEST(DemoDataFont, MissingOrWrongFontStopsWithAMessageNamingIt) {
    const fs::path dir = fs::temp_directory_path() / ("vorlex-demo-font-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path not_font = dir / "notes.txt.gz";
    {
        // A proper gzip file with the wrong content, so the failure comes from looking at the
        // unpacked bytes. gzclose has to come before the generator runs, since it writes out what
        // is still buffered.
        gzFile out = gzopen(not_font.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        gzputs(out, "just some text, no font");
        gzclose(out);
    }
    struct Case {
        fs::path font;
        const char* says;
    } cases[] = {
        {dir / "missing.psf.gz", "not found"},
        {not_font, "not a gzip-compressed PSF font"},
    };
    for (const Case& c : cases) {
        DemoDataOptions options;
        options.console_font = c.font.string();
        std::string error;
        EXPECT_FALSE(write_demo_data((dir / "out").string(), options, error));
        EXPECT_NE(error.find(c.font.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "out" / "vorlex.ini")) << "wrote a data set without a font";
    }
    fs::remove_all(dir);
}

#ifdef VORLEX_HAVE_GRAPHICS
// Runs a test body with the data set folder as the current directory, as the
// editor runs.
class InFolder {
public:
    // Changes the directory of the whole process, so two of these must not overlap in different
    // threads. The destructor puts the old one back even when a failed ASSERT leaves the test
    // early.
    explicit InFolder(const fs::path& dir) : before_(fs::current_path()) { fs::current_path(dir); }
    ~InFolder() { fs::current_path(before_); }

private:
    fs::path before_;
};

TEST_F(DemoDataSet, TheEditorLoadsEveryBitmapAndTheTilesOfEachTheater) {
    // The bitmaps are opened by relative path, so the data folder must be current before anything
    // is loaded.
    InFolder here(root());
    const IniFile cfg = IniFile::read_file("vorlex.ini");
    struct Case {
        const char* theater;
        const char* section;
    } cases[] = {{"TEMPERATE", "TemperateMappings"}, {"SNOW", "SnowMappings"}, {"INTERIOR", "InteriorMappings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theater);
        Surface display(800, 600), buffer(799, 599);
        auto sets = std::make_unique<SpriteSets>();
        const std::string theater = c.theater;
        const TheaterChoice choice = choose_theater(cfg, &theater);
        ASSERT_TRUE(choice.known);
        EXPECT_EQ(choice.mapping_section, c.section);
        const ConsoleFailure loaded = load_sprite_sets(display, buffer, choice, *sets);
        ASSERT_FALSE(loaded.failed()) << loaded.text();
        TheaterTiles tiles;
        // The tiles come second because they take the fallback picture from the sets loaded above.
        const ConsoleFailure built = build_theater_tiles(cfg, display, c.section, &sets->fallback_tile_image, tiles);
        ASSERT_FALSE(built.failed()) << built.text();
        EXPECT_EQ(tiles.entry_count(), cfg.key_count(c.section));
        // The second expansion's types come from the set's own files, not the built-in sprites.
        const struct {
            const char* file;
            const Surface& sprite;
        } late[] = {
            {"units/17.bmp", sets->vehicle_sprites[17]},     {"units/21.bmp", sets->vehicle_sprites[21]},
            {"infantry/24.bmp", sets->infantry_sprites[24]}, {"infantry/25.bmp", sets->infantry_sprites[25]},
            {"ships/05.bmp", sets->ship_sprites[5]},         {"ships/06.bmp", sets->ship_sprites[6]},
        };
        // Compares the loaded sprites pixel by pixel with this test's own BMP reader. The sizes
        // are checked first, so that neither side is read outside its picture.
        for (const auto& l : late) {
            const Bmp bmp = parse_bmp(read_bytes(root() / l.file));
            ASSERT_EQ(l.sprite.width(), bmp.width) << l.file;
            ASSERT_EQ(l.sprite.height(), bmp.height) << l.file;
            for (int y = 0; y < bmp.height; ++y)
                for (int x = 0; x < bmp.width; ++x) ASSERT_EQ(l.sprite.pixel(x, y), bmp.at(x, y)) << l.file;
        }
    }
}

TEST(DemoScript, TheHeadlessBackendAcceptsEveryLine) {
    std::ifstream in(VORLEX_DEMO_EVENTS, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(parse_event_script(text, events, error)) << error;
    EXPECT_FALSE(events.empty());
}

TEST_F(DemoDataSet, CommandButtonsInTheFontEndLeftOfTheStatusPanel) {
    Font font;
    std::string error;
    ASSERT_TRUE(font.load_file((root() / "vorlex.fnt").string(), error)) << error;
    EXPECT_EQ(font.glyph_width(), 6);
    // x is the left edge of the next button. Each label is followed by a gap of 15, so "Exit" at 6
    // pixels per glyph runs from 15 to 39 and "Save" starts at 54; the last gap is taken off again
    // before the comparison.
    int x = 15;
    for (const char* label : {"Exit", "Save", "Buildings", "Vehicles", "Infantry", "Ships", "Base", "CellTrigger",
                              "Waypoints", "Terrain", "Smudge"})
        x += font.text_width(label) + 15;
    EXPECT_LE(x - 15, 700);
    // The second row, the layer modes.
    x = 15;
    for (const char* label : {"Tiles", "Overlay"}) x += font.text_width(label) + 15;
    EXPECT_LE(x - 15, 700);
}
#endif

}  // namespace
