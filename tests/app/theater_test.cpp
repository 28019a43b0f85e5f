// Theaters the data set does not know, a known one named in another case,
// and cleared ground, each opened in the editor, pictured by --render and
// checked by --check from one data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "decoder/pack_encoder.h"
#include "editor/app/autosave.h"
#include "editor/shell/command_line_modes.h"
#include "editor/app/main_loop.h"
#include "editor/shell/offline_scenario.h"
#include "editor/graphics/built_in_tile.h"
#include "editor/view/map_renderer.h"
#include "tests/app/editor_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_png.h"
#include "tests/support/test_screen.h"

using namespace vorlex::app;
using namespace vorlex::shell;
using namespace vorlex::view;
using namespace decoder;

namespace {

namespace fs = std::filesystem;

const std::string realdata = VORLEX_REALDATA;
constexpr int cell_pixels = map_cell_pixels;

// The demo's vorlex.ini, and the same without the lines that map cleared
// ground (0xFF), so that clear ground falls back to template 0.
std::string demo_config() { return read_text(demo_folder("app-test") + "/vorlex.ini"); }
std::string config_without_cleared_ground() {
    std::string config = demo_config(), out;
    size_t start = 0;
    while (start < config.size()) {
        size_t end = config.find('\n', start);
        end = end == std::string::npos ? config.size() : end + 1;
        const std::string line = config.substr(start, end - start);
        if (line.rfind("FF=", 0) != 0) out += line;
        start = end;
    }
    return out;
}

// A data folder of its own: the demo folder's files linked in, with the
// vorlex.ini given; also where the fixture scenarios are written.
struct DataFolder {
    TempDir dir;
    explicit DataFolder(const std::string& config) {
        for (const auto& entry : fs::directory_iterator(demo_folder("app-test")))
            if (entry.path().filename() != "vorlex.ini")
                fs::create_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
        EXPECT_TRUE(write_file(dir.file("vorlex.ini"), config));
    }
    std::string file(const std::string& name) const { return dir.file(name); }
};

// A 20 x 20 playable rectangle at (10, 10) of the demo's clear ground, each
// cell with the tile of its place.
struct Layers {
    std::vector<uint8_t> map = std::vector<uint8_t>(49152, 0);
    std::vector<uint8_t> overlay = std::vector<uint8_t>(16384, 255);
    Layers() {
        for (int cell = 0; cell < map_cells; ++cell)
            set(cell, 0, static_cast<uint8_t>(cell_column(cell) % 4 + 4 * (cell_row(cell) % 4)));
    }
    void set(int cell, uint16_t template_number, uint8_t tile) {
        map[2 * static_cast<size_t>(cell)] = static_cast<uint8_t>(template_number);
        map[2 * static_cast<size_t>(cell) + 1] = static_cast<uint8_t>(template_number >> 8);
        map[32768 + static_cast<size_t>(cell)] = tile;
    }
};

const CellIndex home = cell_at(15, 15);
const CellIndex power_plant = cell_at(12, 12);

std::string pack_text(PackKind kind, const std::vector<uint8_t>& layer) {
    std::string text = kind == PackKind::map ? "[MapPack]\r\n" : "[OverlayPack]\r\n";
    for (const std::string& line : encode_pack_lines(kind, layer)) text += line + "\r\n";
    return text;
}

// A scenario with the [Map] lines given (a theater or none), a power plant,
// the home waypoint and the layers in its packs only.
void write_scenario(const std::string& path, const std::string& theater_line, const Layers& layers = Layers()) {
    const std::string text = "[Map]\r\n" + theater_line + "X=10\r\nY=10\r\nWidth=20\r\nHeight=20\r\n\r\n" +
                             "[Structures]\r\n0=Greece,POWR,256," + std::to_string(power_plant) +
                             ",0,None,0,0\r\n\r\n[Waypoints]\r\n98=" + std::to_string(home) + "\r\n\r\n" +
                             pack_text(PackKind::map, layers.map) + pack_text(PackKind::overlay, layers.overlay);
    ASSERT_TRUE(write_file(path, text));
}

// The top left of the screen as the message line draws the lines of text
// over the map view, one under the other.
bool shows_message(EditorState& s, const std::vector<std::string>& lines) {
    Surface expected = s.screen->buffer();
    for (size_t i = 0; i < lines.size(); ++i)
        s.font.draw(expected, message_x, message_y + static_cast<int>(i) * s.font.height(), lines[i], message_colour);
    const Rect area{0, 0, s.view->viewport().pixel_rect().right, s.font.height() * 3};
    return pixels_of(s.screen->display(), area) == pixels_of(expected, area);
}
bool shows_message(EditorState& s, const std::string& text) { return shows_message(s, std::vector{text}); }

// The first cell of the view's area whose pixels are not tile's, as "column,row"; "" when none.
std::string first_cell_unlike(const Surface& drawn, const Viewport& view, const Surface& tile,
                              const std::function<bool(CellIndex)>& which) {
    for (int r = 0; r < view.rows; ++r)
        for (int c = 0; c < view.columns; ++c) {
            if (!which(view.cell_of(c, r))) continue;
            const Rect cell{view.column_left(c), view.row_top(r), view.column_left(c) + cell_pixels,
                            view.row_top(r) + cell_pixels};
            Surface shown(cell_pixels, cell_pixels);
            blit(drawn, cell, shown, 0, 0);
            if (shown.pixels() != tile.pixels())
                return std::to_string(cell_column(view.cell_of(c, r))) + "," +
                       std::to_string(cell_row(view.cell_of(c, r)));
        }
    return "";
}

struct CommandRun {
    int status = -1;
    std::string out, err;
};
CommandRun check_in(const DataFolder& data, const std::string& scenario) {
    CommandRun run;
    if (chdir(data.dir.path().c_str()) != 0) return run;
    run.status = run_check({scenario}, run.out, run.err);
    return run;
}
CommandRun render_in(const DataFolder& data, const std::string& scenario, const std::string& out_png) {
    CommandRun run;
    if (chdir(data.dir.path().c_str()) != 0) return run;
    run.status = run_render({out_png, scenario}, run.err);
    return run;
}

// Theaters vorlex.ini does not know: named in any case, or missing.
struct UnknownCase {
    const char* name;
    std::string theater_line;
    std::string message;
};
const UnknownCase unknown_cases[] = {
    {"desert", "Theater=DESERT\r\n", "Theater DESERT is not in vorlex.ini: terrain drawn as unknown"},
    {"winter in mixed case", "Theater=Winter\r\n", "Theater WINTER is not in vorlex.ini: terrain drawn as unknown"},
    {"no theater", "", "The scenario names no theater: terrain drawn as unknown"},
};

TEST(UnknownTheater, OpensWithTheBuiltInTileAndAMessageAndItsObjectsAreEdited) {
    const DataFolder data(demo_config());
    for (const UnknownCase& c : unknown_cases) {
        SCOPED_TRACE(c.name);
        write_scenario(data.file("scen.ini"), c.theater_line);
        EditorSession session(data.file("scen.ini"), data.dir.path());
        ASSERT_TRUE(session.started) << session.startup_text;
        EditorState& s = *session.state;
        EXPECT_EQ(s.tiles, nullptr);
        EXPECT_TRUE(shows_message(s, c.message));

        // Every cell of the playable map shows the built-in tile (but for
        // the power plant's and the current cell's marker), the others the
        // off-map tile; the land characters stay the default.
        const Surface built_in = built_in_unknown_tile(s.screen->display());
        const Viewport view = s.view->viewport();
        auto on_map = [&](CellIndex cell) {
            return s.map.in_bounds(cell) && cell != s.map.current_cell() && s.map.structure_at(cell) == -1;
        };
        EXPECT_EQ(first_cell_unlike(s.screen->buffer(), view, built_in, on_map), "");
        EXPECT_EQ(first_cell_unlike(s.screen->buffer(), view, s.sprites.offmap_tile,
                                    [&](CellIndex cell) { return !s.map.in_bounds(cell); }),
                  "");
        for (CellIndex cell = 0; cell < map_cells; ++cell)
            ASSERT_EQ(s.map.land_char_at(cell), default_land_char) << "cell " << cell;

        // The power plant is there and deleted like any other.
        ASSERT_EQ(s.map.current_cell(), home);
        s.map.set_current_cell(power_plant);
        EXPECT_NE(s.map.structure_at(power_plant), -1);
        session.key(0x53E0);  // Delete
        EXPECT_EQ(s.map.structure_at(power_plant), -1);

        // Tiles mode has no template to place; Delete and the right button
        // still write clear ground's numbers.
        session.key(0x1970);  // p
        ASSERT_EQ(s.edit->edit_mode, mode_tiles);
        s.map.set_current_cell(home);
        session.key(0x52E0);  // Insert
        EXPECT_EQ(s.map.template_at(home), 0);
        session.key(0x53E0);  // Delete
        EXPECT_EQ(s.map.template_at(home), 0xFF);
        int c0 = 0, r0 = 0;
        ASSERT_TRUE(view.shows(cell_at(17, 17), c0, r0));
        for (const int what : {event_mouse_down, event_mouse_move, event_mouse_up}) {
            const int x = view.column_left(what == event_mouse_down ? c0 : c0 + 3) + 5, y = view.row_top(r0) + 5;
            session.platform->move_mouse(x, y);
            Event e;
            e.what = what;
            e.message = mouse_right;
            e.modifiers = what == event_mouse_up ? 0 : modifier_right_button;
            handle_event(s, e);
        }
        for (int column = 17; column <= 20; ++column)
            EXPECT_EQ(s.map.template_at(cell_at(column, 17)), 0) << "the right button placed a tile from no template";
        EXPECT_EQ(first_cell_unlike(s.screen->buffer(), view, built_in, on_map), "");
    }
}

TEST(UnknownTheater, AnAutosaveOfferKeepsTheMessageReadableOnTheLineBelow) {
    const DataFolder data(demo_config());
    write_scenario(data.file("scen.ini"), "Theater=DESERT\r\n");
    const std::string autosave = autosave_path(data.file("scen.ini"));
    ASSERT_TRUE(write_file(autosave, read_text(data.file("scen.ini"))));
    fs::last_write_time(autosave, fs::last_write_time(data.file("scen.ini")) + std::chrono::seconds(10));
    EditorSession session(data.file("scen.ini"), data.dir.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    const std::vector<std::string> lines = {"Autosave found: Ctrl+R restores it",
                                            "Theater DESERT is not in vorlex.ini: terrain drawn as unknown"};
    EXPECT_TRUE(shows_message(*session.state, lines));
}

TEST(UnknownTheater, RendersWithTheBuiltInTileAndIsCheckedOnce) {
    const DataFolder data(demo_config());
    for (const UnknownCase& c : unknown_cases) {
        SCOPED_TRACE(c.name);
        write_scenario(data.file("scen.ini"), c.theater_line);
        const CommandRun render = render_in(data, "scen.ini", data.file("scen.png"));
        ASSERT_EQ(render.status, 0) << render.err;
        EXPECT_EQ(render.err, "");
        const StoredPng png = read_stored_png(data.file("scen.png"));
        ASSERT_TRUE(png.read);
        ASSERT_EQ(png.width, map_columns * cell_pixels);
        // The picture is what the editor's view draws: the built-in tile on the map.
        OfflineScenario s;
        ASSERT_FALSE(load_offline_scenario("scen.ini", s).failed());
        ASSERT_FALSE(load_offline_graphics(s, OfflineGraphics::bitmaps_and_tiles).failed());
        EXPECT_EQ(s.tiles, nullptr);
        const Surface whole = render_cells(s.map, *s.sprites, nullptr, Viewport{0, map_columns, map_rows});
        EXPECT_TRUE(png.pixels == whole.pixels());
        Surface display(1, 1);
        display.set_palette(s.sprites->offmap_tile.palette().data(), 256, 0);
        const Surface built_in = built_in_unknown_tile(display);
        for (int y = 0; y < cell_pixels; ++y)
            for (int x = 0; x < cell_pixels; ++x)
                ASSERT_EQ(png.at(10 * cell_pixels + x, 29 * cell_pixels + y), built_in.pixel(x, y)) << x << "," << y;

        // One line for the whole map, a finding like any other.
        const CommandRun check = check_in(data, "scen.ini");
        EXPECT_EQ(check.out, "scen.ini: " + c.message + "\n");
        EXPECT_EQ(check.err, "");
        EXPECT_EQ(check.status, 1);
    }
}

TEST(KnownTheater, NamedInAnotherCaseLoadsItsTiles) {
    const DataFolder data(demo_config());
    struct Case {
        const char* theater;
        const char* section;
    };
    const Case cases[] = {{"snow", "SnowMappings"}, {"sNOW", "SnowMappings"}, {"temperate", "TemperateMappings"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theater);
        write_scenario(data.file("scen.ini"), std::string("Theater=") + c.theater + "\r\n");
        EditorSession session(data.file("scen.ini"), data.dir.path());
        ASSERT_TRUE(session.started) << session.startup_text;
        EditorState& s = *session.state;
        ASSERT_NE(s.tiles, nullptr);
        EXPECT_EQ(s.tiles->entry_count(), s.config_ini.key_count(c.section));
        EXPECT_GT(s.tiles->entry_count(), 0);
        // Clear ground's own land character, and no message.
        EXPECT_NE(s.map.land_char_at(home), default_land_char);
        const Rect line{0, 0, 552, 2 * s.font.height()};
        EXPECT_EQ(pixels_of(s.screen->display(), line), pixels_of(s.screen->buffer(), line));
        const CommandRun check = check_in(data, "scen.ini");
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.status, 0);
    }
}

// Cleared ground, with and without vorlex.ini mapping 0xFF: drawn in the
// view, on the minimap and in the picture exactly as the map that holds
// template 0 with each cell's own tile, and never reported.
TEST(ClearGround, DrawsAsTemplateZeroForItsPlaceAndIsNeverReported) {
    Layers cleared;
    std::vector<CellIndex> cells;
    for (int row = 12; row < 20; ++row)
        for (int column = 11; column < 17; ++column) cells.push_back(cell_at(column, row));
    for (size_t i = 0; i < cells.size(); ++i)
        cleared.set(cells[i], i % 2 ? 0xFFFF : 0x00FF, static_cast<uint8_t>(i * 37 % 256));

    const DataFolder data(config_without_cleared_ground());
    write_scenario(data.file("cleared.ini"), "Theater=TEMPERATE\r\n", cleared);
    write_scenario(data.file("ground.ini"), "Theater=TEMPERATE\r\n");

    struct Drawn {
        std::vector<uint8_t> view, minimap, picture;
        std::vector<uint8_t> land_chars;
    };
    auto draw = [&](const std::string& name) {
        Drawn d;
        EditorSession session(data.file(name), data.dir.path());
        EXPECT_TRUE(session.started) << session.startup_text;
        if (!session.started) return d;
        EditorState& s = *session.state;
        s.map.set_current_cell(no_cell);
        s.map.set_view_origin(6, 6);
        s.view->draw_map_view();
        s.view->present_map_view();
        d.view = pixels_of(s.screen->buffer(), s.view->viewport().pixel_rect());
        d.minimap = pixels_of(s.screen->display(), minimap_rect);
        for (const CellIndex cell : cells) d.land_chars.push_back(s.map.land_char_at(cell));
        const CommandRun render = render_in(data, name, data.file("picture.png"));
        EXPECT_EQ(render.status, 0) << render.err;
        d.picture = read_stored_png(data.file("picture.png")).pixels;
        return d;
    };
    const Drawn shown = draw("cleared.ini"), expected = draw("ground.ini");
    ASSERT_FALSE(expected.view.empty());
    EXPECT_TRUE(shown.view == expected.view);
    EXPECT_TRUE(shown.minimap == expected.minimap);
    EXPECT_TRUE(shown.picture == expected.picture);
    EXPECT_EQ(shown.land_chars, expected.land_chars);

    for (const std::string& config : {config_without_cleared_ground(), demo_config()}) {
        const DataFolder with(config);
        write_scenario(with.file("cleared.ini"), "Theater=TEMPERATE\r\n", cleared);
        const CommandRun check = check_in(with, "cleared.ini");
        EXPECT_EQ(check.out, "");
        EXPECT_EQ(check.status, 0);
    }
}

// A real desert map: opened, pictured and checked, its theater reported once.
TEST(UnknownTheater, TheRealDesertMapOpensRendersAndIsChecked) {
    const std::string real = realdata + "/skirmish-desert-a.mpr";
    if (!fs::exists(real)) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    const DataFolder data(demo_config());
    fs::copy_file(real, data.file("desert.mpr"));
    const std::string message = "Theater DESERT is not in vorlex.ini: terrain drawn as unknown";
    {
        EditorSession session(data.file("desert.mpr"), data.dir.path());
        ASSERT_TRUE(session.started) << session.startup_text;
        EXPECT_TRUE(shows_message(*session.state, message));
    }
    const CommandRun render = render_in(data, "desert.mpr", data.file("desert.png"));
    EXPECT_EQ(render.status, 0) << render.err;
    EXPECT_TRUE(read_stored_png(data.file("desert.png")).read);
    const CommandRun check = check_in(data, "desert.mpr");
    EXPECT_NE(check.status, 2) << check.err;
    size_t count = 0;
    for (size_t at = check.out.find(message); at != std::string::npos; at = check.out.find(message, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << check.out;
    EXPECT_EQ(check.out.find("template "), std::string::npos) << check.out;
}

}  // namespace
