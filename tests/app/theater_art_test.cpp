// A data folder's own art for a theater (its palette in palettes/, variants
// of bitmaps in a folder of the theater's name): taken for a scenario of that
// theater in the editor and by --render, the common files otherwise, and
// followed by a theater switch and its undo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "decoder/pack_encoder.h"
#include "editor/app/history_keys.h"
#include "editor/app/main_loop.h"
#include "editor/edit/theater_switch.h"
#include "editor/graphics/built_in_tile.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/scenario/type_tables.h"
#include "editor/shell/command_line_modes.h"
#include "editor/ui/gfx/bmp_file.h"
#include "tests/app/editor_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_bmp.h"
#include "tests/support/test_png.h"

using namespace vorlex::app;
using namespace vorlex::shell;
using namespace decoder;

namespace {

namespace fs = std::filesystem;

constexpr int cell_pixels = map_cell_pixels;
// Objects are drawn from the cell's top left; the sprites' spare last row and
// column are never shown.
constexpr int sprite_size = cell_pixels + 1;

const CellIndex home = cell_at(15, 15);
const CellIndex tree_cell = cell_at(17, 16);
const CellIndex overlay_cell = cell_at(19, 18);
constexpr uint8_t overlay_value = 5;
// Terrain type 0 is the file terrain/t/01.bmp.
constexpr const char* tree_file = "terrain/t/01.bmp";
constexpr const char* overlay_file = "overlay/05.bmp";
// The variants are filled with an index of their own.
constexpr uint8_t tree_variant_index = 201, overlay_variant_index = 202;

// A palette none of the demo's: entry i is (i, 255 - i, 77).
Palette snow_palette() {
    Palette p{};
    for (int i = 0; i < 256; ++i)
        p[static_cast<size_t>(i)] = Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 77};
    return p;
}

std::vector<uint8_t> filled_sprite(uint8_t index) {
    return make_bmp8(sprite_size, sprite_size, std::vector<uint8_t>(sprite_size * sprite_size, index), snow_palette());
}

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    return write_file(path, std::string(bytes.begin(), bytes.end()));
}

std::string pack_text(PackKind kind, const std::vector<uint8_t>& layer) {
    std::string text = kind == PackKind::map ? "[MapPack]\r\n" : "[OverlayPack]\r\n";
    for (const std::string& line : encode_pack_lines(kind, layer)) text += line + "\r\n";
    return text;
}

enum class Art { common_only, with_snow_art, with_broken_snow_variant, with_broken_snow_palette };

// The demo's files linked in, and for SNOW a palette and variants of one
// terrain object and one overlay (or a broken one); the scenarios are
// written here too.
struct ArtFolder {
    TempDir dir;
    explicit ArtFolder(Art art) {
        for (const auto& entry : fs::directory_iterator(demo_folder("app-test")))
            fs::create_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
        if (art == Art::common_only) return;
        const Palette palette = snow_palette();
        EXPECT_TRUE(
            write_bytes(file("palettes/SNOW.bmp"), art == Art::with_broken_snow_palette
                                                       ? std::vector<uint8_t>{'B', 'M', 1, 2}
                                                       : make_bmp8(4, 4, std::vector<uint8_t>(16, 1), palette)));
        EXPECT_TRUE(write_bytes(file(std::string("snow/") + tree_file), art == Art::with_broken_snow_variant
                                                                            ? std::vector<uint8_t>{'B', 'M', 0}
                                                                            : filled_sprite(tree_variant_index)));
        EXPECT_TRUE(write_bytes(file(std::string("snow/") + overlay_file), filled_sprite(overlay_variant_index)));
    }
    std::string file(const std::string& name) const { return dir.file(name); }

    // A scenario of the theater with a tree, an overlay and the home
    // waypoint, its layers in its packs only, on the demo's clear ground.
    std::string scenario(const std::string& theater) const {
        std::vector<uint8_t> map(49152, 0), overlay(16384, 255);
        for (CellIndex cell = 0; cell < map_cells; ++cell)
            map[32768 + static_cast<size_t>(cell)] =
                static_cast<uint8_t>(cell_column(cell) % 4 + 4 * (cell_row(cell) % 4));
        overlay[static_cast<size_t>(overlay_cell)] = overlay_value;
        const std::string path = file(theater + ".ini");
        const std::string text = "[Map]\r\nTheater=" + theater + "\r\nX=10\r\nY=10\r\nWidth=20\r\nHeight=20\r\n\r\n" +
                                 "[Terrain]\r\n" + std::to_string(tree_cell) + "=" + TypeTables::terrain.name(0) +
                                 "\r\n\r\n[Waypoints]\r\n98=" + std::to_string(home) + "\r\n\r\n" +
                                 pack_text(PackKind::map, map) + pack_text(PackKind::overlay, overlay);
        EXPECT_TRUE(write_file(path, text));
        return path;
    }
};

Surface load(const std::string& path) {
    Surface s;
    EXPECT_EQ(bmp_load_file(path, s), BmpError::none) << path;
    return s;
}

// What a theater's art should be: the files its objects come from and its palette.
struct Expected {
    Surface tree, overlay;
    Palette palette{};
};
Expected expected_art(const ArtFolder& folder, bool own_art) {
    const std::string common = demo_folder("app-test") + "/";
    Expected e;
    e.tree = load(own_art ? folder.file(std::string("snow/") + tree_file) : common + tree_file);
    e.overlay = load(own_art ? folder.file(std::string("snow/") + overlay_file) : common + overlay_file);
    e.palette = own_art ? snow_palette() : load(common + "maptiles/offmap.bmp").palette();
    return e;
}

// The first shown pixel of sprite (not see-through) that pixel_at does not
// draw, as "x,y: drawn D, sprite S"; "" when every one is drawn (a sprite
// that shows nothing in the cell proves nothing, and says so).
template <typename PixelAt>
std::string first_pixel_unlike(const Surface& sprite, PixelAt pixel_at) {
    int shown = 0;
    for (int y = 0; y < std::min(cell_pixels, sprite.height() - 1); ++y)
        for (int x = 0; x < std::min(cell_pixels, sprite.width() - 1); ++x) {
            const uint8_t want = sprite.pixel(x, y);
            if (want == 0) continue;
            ++shown;
            if (pixel_at(x, y) != want)
                return std::to_string(x) + "," + std::to_string(y) + ": drawn " + std::to_string(pixel_at(x, y)) +
                       ", sprite " + std::to_string(want);
        }
    return shown ? "" : "the sprite shows nothing in its cell";
}

// The editor's view: the cell's pixel (x, y) on the display.
std::string editor_cell_unlike(EditorState& s, CellIndex cell, const Surface& sprite) {
    const Viewport v = s.view->viewport();
    int column = 0, row = 0;
    if (!v.shows(cell, column, row)) return "cell not shown";
    const Surface& display = s.screen->display();
    return first_pixel_unlike(sprite, [&](int x, int y) {
        return display.pixel(v.left + column * cell_pixels + x, v.top + row * cell_pixels + y);
    });
}

// The palette entries the editor takes (0..254) that differ, as "i"; "" when none.
std::string first_entry_unlike(const Palette& shown, const Palette& want) {
    for (int i = 0; i < editor_palette_entries; ++i) {
        const Rgb& a = shown[static_cast<size_t>(i)];
        const Rgb& b = want[static_cast<size_t>(i)];
        if (a.red != b.red || a.green != b.green || a.blue != b.blue) return std::to_string(i);
    }
    return "";
}

void expect_editor_draws(EditorState& s, const Expected& e) {
    EXPECT_EQ(editor_cell_unlike(s, tree_cell, e.tree), "") << "the tree";
    EXPECT_EQ(editor_cell_unlike(s, overlay_cell, e.overlay), "") << "the overlay";
    EXPECT_EQ(first_entry_unlike(s.screen->display().palette(), e.palette), "") << "the palette";
}

struct ArtCase {
    const char* name;
    Art art;
    const char* theater;
    bool own_art;  // the variants and the palette are drawn, not the common files
};
const ArtCase art_cases[] = {
    {"a SNOW scenario with SNOW art", Art::with_snow_art, "SNOW", true},
    {"a TEMPERATE scenario beside SNOW art", Art::with_snow_art, "TEMPERATE", false},
    {"a SNOW scenario in a folder without art of its own", Art::common_only, "SNOW", false},
    {"a theater named in small letters", Art::with_snow_art, "snow", true},
};

TEST(TheaterArt, TheEditorDrawsTheScenarioTheatersArtWhereThereIsSome) {
    for (const ArtCase& c : art_cases) {
        SCOPED_TRACE(c.name);
        const ArtFolder folder(c.art);
        EditorSession session(folder.scenario(c.theater), folder.dir.path());
        ASSERT_TRUE(session.started) << session.startup_text;
        expect_editor_draws(*session.state, expected_art(folder, c.own_art));
    }
}

TEST(TheaterArt, RenderDrawsTheScenarioTheatersArtWhereThereIsSome) {
    for (const ArtCase& c : art_cases) {
        SCOPED_TRACE(c.name);
        const ArtFolder folder(c.art);
        const std::string scenario = folder.scenario(c.theater);
        const std::string picture = folder.file("map.png");
        ASSERT_EQ(chdir(folder.dir.path().c_str()), 0);
        std::string err;
        ASSERT_EQ(run_render({picture, scenario}, err), 0) << err;
        const StoredPng png = read_stored_png(picture);
        ASSERT_TRUE(png.read);
        const Expected e = expected_art(folder, c.own_art);
        for (const auto& [cell, sprite] : {std::pair{tree_cell, &e.tree}, std::pair{overlay_cell, &e.overlay}})
            EXPECT_EQ(first_pixel_unlike(*sprite,
                                         [&, cell = cell](int x, int y) {
                                             return png.at(cell_column(cell) * cell_pixels + x,
                                                           cell_row(cell) * cell_pixels + y);
                                         }),
                      "")
                << "cell " << cell;
        ASSERT_GE(png.palette_entries, editor_palette_entries);
        Palette stored{};
        for (int i = 0; i < editor_palette_entries; ++i)
            stored[static_cast<size_t>(i)] =
                Rgb{png.palette[3 * static_cast<size_t>(i)], png.palette[3 * static_cast<size_t>(i) + 1],
                    png.palette[3 * static_cast<size_t>(i) + 2]};
        EXPECT_EQ(first_entry_unlike(stored, e.palette), "") << "the palette";
    }
}

TEST(TheaterArt, ASwitchAndItsUndoChangeTheSpritesAndThePaletteBothWays) {
    const ArtFolder folder(Art::with_snow_art);
    EditorSession session(folder.scenario("TEMPERATE"), folder.dir.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const Expected common = expected_art(folder, false), snow = expected_art(folder, true);
    {
        SCOPED_TRACE("switched to SNOW");
        redraw_after_edit(s, switch_theater(*s.edit, "SNOW"));
        EXPECT_EQ(s.drawn_theater.name, "SNOW");
        expect_editor_draws(s, snow);
    }
    {
        SCOPED_TRACE("undone");
        run_history_command(s, Command::undo, 0);
        EXPECT_EQ(s.drawn_theater.name, "TEMPERATE");
        expect_editor_draws(s, common);
    }
    {
        SCOPED_TRACE("redone");
        run_history_command(s, Command::redo, 0);
        EXPECT_EQ(s.drawn_theater.name, "SNOW");
        expect_editor_draws(s, snow);
    }
}

// Leaving a theater with its own palette for one vorlex.ini does not know:
// the built-in tile takes its nearest colours in the palette now shown.
TEST(TheaterArt, TheBuiltInTileTakesTheColoursOfThePaletteItIsDrawnIn) {
    const ArtFolder folder(Art::with_snow_art);
    EditorSession session(folder.scenario("DESERT"), folder.dir.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const std::vector<uint8_t> common_tile = s.sprites.fallback_tile_image.pixels();
    redraw_after_edit(s, switch_theater(*s.edit, "SNOW"));
    ASSERT_EQ(s.drawn_theater.name, "SNOW");
    run_history_command(s, Command::undo, 0);
    ASSERT_EQ(s.drawn_theater.name, "DESERT");
    EXPECT_EQ(first_entry_unlike(s.screen->display().palette(), expected_art(folder, false).palette), "");
    EXPECT_TRUE(s.sprites.fallback_tile_image.pixels() == common_tile);
    EXPECT_TRUE(s.sprites.fallback_tile_image.pixels() == built_in_unknown_tile(s.screen->display()).pixels());
}

TEST(TheaterArt, ArtThatFailsToLoadIsRefused) {
    struct Case {
        const char* name;
        Art art;
        const char* failing_file;
    };
    const Case cases[] = {
        {"a broken variant", Art::with_broken_snow_variant, "snow/terrain/t/01.bmp"},
        {"a broken palette", Art::with_broken_snow_palette, "palettes/SNOW.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArtFolder folder(c.art);
        {
            // A switch to the theater is refused and the model and drawing kept.
            EditorSession session(folder.scenario("TEMPERATE"), folder.dir.path());
            ASSERT_TRUE(session.started) << session.startup_text;
            EditorState& s = *session.state;
            const size_t steps = s.edit->history.size();
            EXPECT_FALSE(switch_theater(*s.edit, "SNOW").any());
            EXPECT_EQ(s.edit->history.size(), steps);
            EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("TEMPERATE"));
            EXPECT_EQ(s.drawn_theater.name, "TEMPERATE");
            expect_editor_draws(s, expected_art(folder, false));
        }
        {
            // A scenario of the theater does not open, naming the file.
            EditorSession session(folder.scenario("SNOW"), folder.dir.path());
            EXPECT_FALSE(session.started);
            EXPECT_NE(session.startup_text.find(c.failing_file), std::string::npos) << session.startup_text;
        }
    }
}

TEST(TheaterArt, TheVariantsFolderIsThePlainNameInSmallLetters) {
    struct Case {
        const char* theater;
        const char* folder;
    };
    const Case cases[] = {
        {"SNOW", "snow/"},
        {"Interior", "interior/"},
        {"", ""},
        // A name from a scenario file must not lead outside the data folder.
        {"..", ""},
        {"../SNOW", ""},
        {"A/B", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(theater_art_folder(c.theater), c.folder) << c.theater;
}

}  // namespace
