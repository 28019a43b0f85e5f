// Switching the map's theater in the editor: the one change it makes, what
// the message line counts, the drawn tiles following undo and redo, a
// theater whose files fail, and what a save writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/app/history_keys.h"
#include "editor/app/main_loop.h"
#include "editor/app/theater_follow.h"
#include "editor/edit/theater_switch.h"
#include "editor/edit/undo.h"
#include "editor/scenario/type_tables.h"
#include "tests/app/editor_session.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "tools/demo_data/theater_templates.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own: the demo's files linked in, the temperate
// scenario and its layer files copied (a save writes them), vorlex.ini with
// extra text appended, and a theater DESERT whose one template file is a
// copy that a test may remove.
struct Folder {
    TempDir dir;
    explicit Folder(const std::string& extra_config = "", const std::string& unknown_tile = "") {
        const fs::path demo = demo_folder("app-test");
        for (const auto& entry : fs::directory_iterator(demo)) {
            const std::string name = entry.path().filename().string();
            const fs::path to = fs::path(dir.path()) / name;
            if (name == "scg01ea.ini" || name == "SCG01EA.MAP" || name == "SCG01EA.OVL")
                fs::copy_file(entry.path(), to);
            else if (name != "vorlex.ini")
                fs::create_symlink(entry.path(), to);
        }
        fs::copy_file(demo / "templates/temperat/clear1.tem", fs::path(dir.path()) / "desert.tem");
        std::string config = read_text((demo / "vorlex.ini").string());
        const std::string unknown = "[UnknownTiles]\r\n";
        const size_t at = config.find(unknown);
        EXPECT_NE(at, std::string::npos);
        if (!unknown_tile.empty() && at != std::string::npos) config.insert(at + unknown.size(), unknown_tile);
        EXPECT_TRUE(write_file(dir.file("vorlex.ini"), config + extra_config));
    }
    std::string path() const { return dir.path(); }
};

const std::string desert_mappings = "\r\n[DesertMappings]\r\n00=./desert.tem\r\n";
const std::string desert_unknown_tile = "DESERT=./maptiles/temperat.bmp\r\n";

int terrain_type(const char* name) { return TypeTables::terrain.find_exact(name); }

// The first cell in the bounds with that template.
CellIndex cell_with(const ScenarioMap& map, uint16_t template_number) {
    for (CellIndex cell = 0; cell < map_cells; ++cell)
        if (map.in_bounds(cell) && map.template_at(cell) == template_number) return cell;
    return no_cell;
}

std::vector<uint8_t> layer_values(const ScenarioMap& map, bool land) {
    std::vector<uint8_t> out;
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        if (land) {
            out.push_back(map.land_char_at(cell));
        } else {
            out.push_back(static_cast<uint8_t>(map.template_at(cell)));
            out.push_back(static_cast<uint8_t>(map.template_at(cell) >> 8));
            out.push_back(map.icon_at(cell));
        }
    }
    return out;
}

// The 24 x 24 pixels the view shows of a cell it shows.
std::vector<uint8_t> cell_pixels(EditorState& s, CellIndex cell) {
    const Viewport v = s.view->viewport();
    int column = 0, row = 0;
    EXPECT_TRUE(v.shows(cell, column, row));
    std::vector<uint8_t> out;
    const Surface& display = s.screen->display();
    for (int y = 0; y < map_cell_pixels; ++y)
        for (int x = 0; x < map_cell_pixels; ++x)
            out.push_back(display.pixel(v.left + column * map_cell_pixels + x, v.top + row * map_cell_pixels + y));
    return out;
}

TEST(TheaterSwitch, TheTheatersAreTheMappingSectionsInCapitals) {
    struct Case {
        const char* config;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"[TemperateMappings]\n00=a\n[SnowMappings]\n00=b\n[InteriorMappings]\n20=c\n",
         {"TEMPERATE", "SNOW", "INTERIOR"}},
        // Without entries a section maps nothing; case is the reader's own.
        {"[desertMAPPINGS]\n00=a\n[JungleMappings]\n[Mappings]\n00=x\n[UnknownTiles]\nX=y\n", {"DESERT"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(mapped_theaters(IniFile::parse(c.config)), c.names) << c.config;
}

TEST(TheaterSwitch, OneStepChangesTheTheaterAndLandCharactersAndKeepsTheNumbers) {
    Folder folder;
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    EditContext& edit = *s.edit;
    EXPECT_EQ(edit.theaters, (std::vector<std::string>{"TEMPERATE", "SNOW", "INTERIOR"}));
    const CellIndex water = cell_with(s.map, 1);
    ASSERT_NE(water, no_cell);
    const uint8_t water_land = s.map.land_char_at(water);
    EXPECT_EQ(water_land, demo_data::land::water);
    const std::vector<uint8_t> numbers = layer_values(s.map, false);
    const std::vector<uint8_t> land_before = layer_values(s.map, true);
    const size_t steps = edit.history.size();

    // The interior maps none of the outdoor templates: no land character is known.
    redraw_after_edit(s, switch_theater(edit, "INTERIOR"));
    EXPECT_EQ(edit.history.size(), steps + 1);
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("INTERIOR"));
    EXPECT_EQ(layer_values(s.map, false), numbers);
    EXPECT_EQ(s.map.land_char_at(water), default_land_char);
    EXPECT_EQ(s.drawn_theater.name, "INTERIOR");
    EXPECT_EQ(edit.tiles, s.tiles.get());
    ASSERT_TRUE(s.tiles);
    EXPECT_EQ(s.tiles->entry_count(), 7);
    EXPECT_EQ(s.layout.pickers.lists[picker_templates].list->count(), 7);

    // The same theater again is no step.
    EXPECT_FALSE(switch_theater(edit, "INTERIOR").any());
    EXPECT_EQ(edit.history.size(), steps + 1);

    run_history_command(s, Command::undo, 0);
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("TEMPERATE"));
    EXPECT_EQ(layer_values(s.map, true), land_before);
    EXPECT_EQ(layer_values(s.map, false), numbers);
    EXPECT_EQ(s.drawn_theater.name, "TEMPERATE");
    EXPECT_EQ(s.layout.pickers.lists[picker_templates].list->count(), 9);

    run_history_command(s, Command::redo, 0);
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("INTERIOR"));
    EXPECT_EQ(s.map.land_char_at(water), default_land_char);
    EXPECT_EQ(s.drawn_theater.name, "INTERIOR");
    EXPECT_EQ(edit.tiles, s.tiles.get());
}

TEST(TheaterSwitch, TheMessageCountsCellsInTheBoundsAndTerrainObjectsTheTheaterLacks) {
    Folder folder;
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const int x = s.map.x(), y = s.map.y();
    MapEdit setup(s.map);
    // Three cells of an interior template in the bounds, one outside (never
    // shown, so not counted) and cleared ground (always shown as such).
    for (int i = 0; i < 3; ++i) setup.layers(cell_at(x + i, y)).template_number = demo_data::tmpl::floor;
    setup.layers(cell_at(x - 1, y)).template_number = demo_data::tmpl::floor;
    setup.layers(cell_at(x + 5, y)).template_number = demo_data::tmpl::cleared;
    setup.contents(cell_at(x, y + 2)).terrain.type = terrain_type("BOXES03");
    setup.contents(cell_at(x + 1, y + 2)).terrain.type = terrain_type("ICE01");
    setup.contents(cell_at(x + 2, y + 2)).terrain.type = terrain_type("ICE05");
    setup.contents(cell_at(x - 1, y + 2)).terrain.type = terrain_type("T01");  // off the map: still placed
    ASSERT_TRUE(commit(*s.edit, setup));

    struct Case {
        const char* theater;
        std::string message;
    };
    const Case cases[] = {
        {"SNOW", "3 cells use templates SNOW does not have; 1 terrain object SNOW does not have"},
        {"TEMPERATE", "3 cells use templates TEMPERATE does not have; 3 terrain objects TEMPERATE does not have"},
    };
    for (const Case& c : cases) {
        const std::string name = c.theater;
        const TheaterChoice choice = choose_theater(s.config_ini, &name);
        TheaterGraphics graphics;
        ASSERT_FALSE(load_theater_graphics(s, choice, graphics).failed());
        EXPECT_EQ(theater_message(s.map, c.theater, graphics.tiles.get()), c.message);
    }

    // One of each, and none at all.
    MapEdit fewer(s.map);
    for (int i = 1; i < 3; ++i) fewer.layers(cell_at(x + i, y)).template_number = 0;
    fewer.contents(cell_at(x + 1, y + 2)).terrain.type = -1;
    fewer.contents(cell_at(x + 2, y + 2)).terrain.type = -1;
    ASSERT_TRUE(commit(*s.edit, fewer));
    EXPECT_EQ(theater_message(s.map, "TEMPERATE", s.tiles.get()),
              "1 cell uses a template TEMPERATE does not have; 1 terrain object TEMPERATE does not have");
    MapEdit none(s.map);
    none.layers(cell_at(x, y)).template_number = 0;
    none.contents(cell_at(x, y + 2)).terrain.type = -1;
    ASSERT_TRUE(commit(*s.edit, none));
    EXPECT_EQ(theater_message(s.map, "SNOW", s.tiles.get()), "Theater SNOW");

    // The switch keeps the numbers the new theater lacks.
    MapEdit interior(s.map);
    interior.layers(cell_at(x, y)).template_number = demo_data::tmpl::floor;
    ASSERT_TRUE(commit(*s.edit, interior));
    EXPECT_TRUE(switch_theater(*s.edit, "SNOW").map);
    EXPECT_EQ(s.map.template_at(cell_at(x, y)), demo_data::tmpl::floor);
}

TEST(TheaterSwitch, TheViewDrawsTheOldTheatersTilesAgainAfterUndo) {
    Folder folder;
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    // A clear ground cell the view shows below the message line, with
    // nothing on it.
    CellIndex cell = no_cell;
    const Viewport v = s.view->viewport();
    for (CellIndex c = 0; c < map_cells && cell == no_cell; ++c) {
        int column = 0, row = 0;
        const CellContents& on = s.map.contents(c);
        if (s.map.template_at(c) == demo_data::tmpl::clear && s.map.in_bounds(c) && v.shows(c, column, row) && row >= 2 && on.terrain.type == -1 &&
            on.structure.type == -1 && s.map.overlay_at(c) == no_overlay && s.map.current_cell() != c)
            cell = c;
    }
    ASSERT_NE(cell, no_cell);
    const std::vector<uint8_t> temperate = cell_pixels(s, cell);

    ASSERT_TRUE(switch_theater(*s.edit, "SNOW").map);
    redraw_after_edit(s, Redraw{});
    const std::vector<uint8_t> snow = cell_pixels(s, cell);
    EXPECT_NE(snow, temperate);

    run_history_command(s, Command::undo, 0);
    EXPECT_EQ(cell_pixels(s, cell), temperate);
    run_history_command(s, Command::redo, 0);
    EXPECT_EQ(cell_pixels(s, cell), snow);
}

TEST(TheaterSwitch, TheTheaterPickerOpensOnTheMapsTheaterAndSwitchesToTheOneChosen) {
    Folder folder;
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    // Enter on the highlight the picker opens with: the theater the map has.
    session.platform->add_script("key 0x1C0D\n");
    EXPECT_FALSE(open_theater_picker(*s.edit).any());
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("TEMPERATE"));
    // One down from TEMPERATE: SNOW. Esc changes nothing.
    session.platform->add_script("key 0x50E0\nkey 0x011B\n");
    EXPECT_FALSE(open_theater_picker(*s.edit).any());
    session.platform->add_script("key 0x50E0\nkey 0x1C0D\n");
    redraw_after_edit(s, open_theater_picker(*s.edit));
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("SNOW"));
    EXPECT_EQ(s.drawn_theater.name, "SNOW");
}

TEST(TheaterSwitch, ATheaterWhoseFilesFailIsRefusedAndTheModelKept) {
    Folder folder(desert_mappings, desert_unknown_tile);
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    EditContext& edit = *s.edit;
    ASSERT_EQ(edit.theaters.back(), "DESERT");

    // Loaded when asked: the switch goes ahead. Its file then goes away.
    EXPECT_TRUE(switch_theater(edit, "DESERT").map);
    redraw_after_edit(s, Redraw{});
    EXPECT_EQ(s.drawn_theater.name, "DESERT");
    ASSERT_TRUE(fs::remove(folder.dir.file("desert.tem")));
    EXPECT_TRUE(switch_theater(edit, "SNOW").map);
    redraw_after_edit(s, Redraw{});

    const std::vector<uint8_t> land = layer_values(s.map, true);
    const size_t steps = edit.history.size(), done = edit.history.done();
    const TheaterTiles* tiles = s.tiles.get();
    // Going to it again, by a switch or by undo, is refused.
    EXPECT_FALSE(switch_theater(edit, "DESERT").any());
    run_history_command(s, Command::undo, 0);
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("SNOW"));
    EXPECT_EQ(layer_values(s.map, true), land);
    EXPECT_EQ(edit.history.size(), steps);
    EXPECT_EQ(edit.history.done(), done);
    EXPECT_EQ(s.drawn_theater.name, "SNOW");
    EXPECT_EQ(s.tiles.get(), tiles);
    EXPECT_FALSE(edit.failure.failed());
    // The editor goes on: back to the start is still there.
    EXPECT_TRUE(switch_theater(edit, "TEMPERATE").map);
}

TEST(TheaterSwitch, ASaveWritesTheTheaterTheGameReads) {
    Folder folder;
    EditorSession session("scg01ea.ini", folder.path());
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    ASSERT_TRUE(switch_theater(*s.edit, "INTERIOR").map);
    save_command(s);
    const std::vector<GameSection> game = read_as_game(read_text(folder.dir.file("scg01ea.ini")));
    const GameSection* map = game_section(game, "Map");
    ASSERT_TRUE(map);
    std::vector<std::string> theaters;
    for (const auto& [key, value] : map->entries)
        if (key == "Theater") theaters.push_back(value);
    EXPECT_EQ(theaters, std::vector<std::string>{"INTERIOR"});
}

}  // namespace
