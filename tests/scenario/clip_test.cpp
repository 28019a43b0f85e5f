/*
 * Checks the trip of a map region through a Clip: copied with copy_region, written and read back
 * as text, pasted with paste_clip, or cleared with clear_region. Loaded turns ini text into a map
 * to work on. Pastes and cuts go into a MapEdit, whose change the tests apply forward before they
 * look at the map. Triggers cross between scenarios by name, and what a theater knows of templates
 * and land characters comes in through two small interfaces, which the structs here answer with
 * fixed rules.
 */
#include "editor/scenario/clip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/scenario/type_tables.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

// A theater that knows no land character.
struct NoLand : LandCharSource {
    // 0 means the tile is not known, and a paste then stores default_land_char, as the land
    // character test below shows with template 9.
    uint8_t land_char(uint16_t, uint8_t) const override { return 0; }
} const no_land;

// A theater that maps every template, and one that maps only those listed.
struct EveryTemplate : TheaterTemplates {
    bool maps(uint16_t) const override { return true; }
} const every_template;
struct Templates : TheaterTemplates {
    explicit Templates(std::vector<uint16_t> n) : numbers(std::move(n)) {}
    bool maps(uint16_t t) const override { return std::find(numbers.begin(), numbers.end(), t) != numbers.end(); }
    std::vector<uint16_t> numbers;
};

// The initialiser list parses ini, and map and state are built after it in declaration order. The
// loading stays in the constructor's body because it needs all three members to exist.
struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    std::string saved() const { return ScenarioWriter(ini, IniFile(), map, state, 0).text(); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
};

// Every kind of object on a 3 x 2 block at column 10, row 20 (cells 2570..2572, 2698..2700).
const char source_text[] =
    "[Trigs]\nalpha=x\nbeta=x\n"
    "[Structures]\n0=USSR,POWR,200,2570,64,alpha,1,0\n"
    "[Units]\n0=Greece,JEEP,100,2571,32,Hunt,beta\n"
    "[Ships]\n0=Spain,DD,256,2572,0,Sleep,None\n"
    "[Infantry]\n0=USSR,E1,256,2698,0,Guard,0,None\n1=USSR,E2,256,2698,3,Guard,96,alpha\n"
    "[CellTriggers]\n2699=beta\n"
    "[Terrain]\n2700=T01\n"
    "[Smudge]\n2699=CR1,2699,3\n"
    "[Base]\nCount=2\n000=SILO,2700\n001=POWR,2570\n"
    "[Waypoints]\n4=2571\n";

// Triggers are looked up in the target's own trigger_names(), and every_template lets all ground
// through, so the test of kept ground calls paste_clip itself. The result is copied out only when
// the caller passes a place for it.
void paste(Loaded& target, const Clip& clip, CellIndex at, PasteResult* result = nullptr) {
    MapEdit edit(target.map);
    const PasteResult r = paste_clip(edit, clip, at, target.map.trigger_names(), no_land, every_template);
    if (result) *result = r;
    target.map.apply(edit.change(), ChangeDirection::forward);
}

TEST(Clip, CopyTextParsePasteGivesTheSameObjectsElsewhere) {
    Loaded source(source_text);
    source.map.set_template_at(2571, 7, 3);
    source.map.set_overlay_at(2699, 6);
    const Clip clip = copy_region(source.map, source.map.trigger_names(), CellRect{10, 20, 3, 2});
    ASSERT_EQ(clip.width, 3);
    ASSERT_EQ(clip.height, 2);

    Clip back;
    std::string error;
    ASSERT_TRUE(parse_clip(clip_text(clip), back, error)) << error;

    // Pasted into the same scenario 40 rows further down.
    Loaded target(source_text);
    paste(target, back, cell_at(10, 60));
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            CellContents want = source.map.contents(cell_at(10 + dx, 20 + dy));
            // The jeep's cell 2571 also holds waypoint 4, which a clip leaves behind, so the
            // expected contents must drop it.
            want.waypoint = -1;
            // A smudge record names its own cell and has to move with it: the one at 2699, column
            // 11 row 21, is expected at column 11 row 61, cell 7819. Where the type is -1 there is
            // no smudge, and its cell is left alone.
            if (want.smudge.type != -1) want.smudge.cell = cell_at(10 + dx, 60 + dy);
            EXPECT_TRUE(target.map.contents(cell_at(10 + dx, 60 + dy)) == want) << dx << "," << dy;
        }
    }
    EXPECT_EQ(target.map.template_at(cell_at(11, 60)), 7);
    EXPECT_EQ(target.map.icon_at(cell_at(11, 60)), 3);
    EXPECT_EQ(target.map.overlay_at(cell_at(11, 61)), 6);
    EXPECT_EQ(target.map.waypoint_cell(4), 2571);  // waypoints are not copied
    // The copied base entries follow the old ones, in the clip's build order.
    const std::vector<BaseListEntry> list = target.map.base_list();
    ASSERT_EQ(list.size(), 4u);
    // The source lists SILO at 2700 before POWR at 2570, so the silo's copy, offset 2,1 from the
    // corner, comes first although its cell is the later one.
    EXPECT_EQ(list[2].cell, cell_at(12, 61));
    EXPECT_EQ(list[3].cell, cell_at(10, 60));
}

TEST(Clip, TriggersMissingInTheTargetBecomeNone) {
    Loaded source(source_text);
    const Clip clip = copy_region(source.map, source.map.trigger_names(), CellRect{10, 20, 3, 2});
    // With alpha gone, beta moves from second entry to first, so a paste that carried numbers over
    // instead of names would give the wrong trigger here.
    Loaded target("[Trigs]\nbeta=x\n");
    PasteResult r;
    paste(target, clip, cell_at(0, 0), &r);
    EXPECT_EQ(r.missing_triggers, 1);  // alpha, on two objects, counts once
    EXPECT_EQ(target.map.contents(cell_at(0, 0)).structure.trigger, 0);
    EXPECT_EQ(target.map.contents(cell_at(1, 0)).vehicle.trigger, 1);  // beta is entry 1 here
    EXPECT_EQ(target.map.contents(cell_at(1, 1)).cell_trigger.trigger, 1);
}

TEST(Clip, PastingAtTheEdgeLeavesOutWhatFallsOff) {
    Loaded source(source_text);
    const Clip clip = copy_region(source.map, source.map.trigger_names(), CellRect{10, 20, 3, 2});
    Loaded target("");
    // Column 126 leaves room for two of the three columns and row 127 for one of the two rows, so
    // just the structure and the jeep land.
    paste(target, clip, cell_at(126, 127));
    EXPECT_NE(target.map.structure_at(cell_at(126, 127)), -1);
    EXPECT_NE(target.map.vehicle_at(cell_at(127, 127)), -1);
    // The ship (column 128) and the second row fell off; nothing wrapped round.
    EXPECT_EQ(target.map.ship_at(cell_at(0, 0)), -1);
    EXPECT_EQ(target.map.ship_at(cell_at(0, 1)), -1);
    // Rows 0 to 126 started empty and must still be so. ASSERT stops at the first bad cell instead
    // of printing thousands.
    for (CellIndex c = 0; c < cell_at(0, 127); ++c) ASSERT_TRUE(target.map.contents(c) == CellContents{}) << c;
}

TEST(Clip, CutClearsObjectsOverlayAndGroundButKeepsWaypoints) {
    Loaded s(source_text);
    s.map.set_overlay_at(2699, 6);
    MapEdit edit(s.map);
    clear_region(edit, CellRect{10, 20, 3, 2}, no_land);
    s.map.apply(edit.change(), ChangeDirection::forward);
    for (CellIndex c : {2570, 2571, 2572, 2698, 2699, 2700}) {
        CellContents empty;
        empty.waypoint = c == 2571 ? 4 : -1;
        EXPECT_TRUE(s.map.contents(c) == empty) << c;
        EXPECT_EQ(s.map.overlay_at(c), 255);
        // Cleared ground is template 255 with a tile that depends on the cell: 2570, column 10 row
        // 20, gets 2 + 4 * 0 = 2, and 2700, column 12 row 21, gets 0 + 4 * 1 = 4.
        EXPECT_EQ(s.map.template_at(c), 255);
        // The clear tile of the cell's place, as the game draws cleared ground.
        EXPECT_EQ(s.map.icon_at(c), (cell_column(c) & 3) + 4 * (cell_row(c) & 3));
    }
    EXPECT_TRUE(s.map.base_list().empty());
}

TEST(Clip, PastedTilesGetTheirLandCharactersAsALoadGivesThem) {
    // Template 7 is water (land character 5) in the target's theater; the
    // clip's other tile is one the theater does not know.
    struct Theater : LandCharSource {
        uint8_t land_char(uint16_t t, uint8_t) const override { return t == 7 ? 5 : 0; }
    } const theater;
    Loaded source("");
    source.map.set_template_at(cell_at(0, 0), 7, 1);
    source.map.set_template_at(cell_at(1, 0), 9, 0);
    // The 8 has to stay behind: the paste asks the target's theater again, gets 0 for template 9,
    // and stores the default.
    source.map.set_land_char_at(cell_at(1, 0), 8);  // what the source's own theater said
    const Clip clip = copy_region(source.map, source.map.trigger_names(), CellRect{0, 0, 2, 1});
    Loaded target("");
    MapEdit edit(target.map);
    paste_clip(edit, clip, cell_at(40, 40), target.map.trigger_names(), theater, every_template);
    target.map.apply(edit.change(), ChangeDirection::forward);
    EXPECT_EQ(target.map.land_char_at(cell_at(40, 40)), 5);
    EXPECT_EQ(target.map.land_char_at(cell_at(41, 40)), default_land_char);
}

TEST(Clip, CellsWhoseTemplateTheTargetTheaterLacksKeepTheirGround) {
    // The clip's row: templates 7 and 9, clear ground of both kinds,
    // template 0, and template 9 again under an overlay.
    struct Cell {
        uint16_t clip_template;
        uint8_t clip_tile;
        bool kept;  // the target theater maps 7 only
    };
    // Both kinds of clear ground and template 0 are pasted although Templates({7}) below does not
    // list them, so only columns 1 and 5, with template 9, keep their ground and kept_terrain is
    // 2.
    const Cell row[] = {{7, 3, false},      {9, 1, true},  {0xFFFF, 0, false},
                        {0x00FF, 0, false}, {0, 5, false}, {9, 2, true}};
    constexpr int width = static_cast<int>(std::size(row));
    Loaded source("");
    for (int dx = 0; dx < width; ++dx)
        source.map.set_template_at(cell_at(dx, 0), row[dx].clip_template, row[dx].clip_tile);
    source.map.set_overlay_at(cell_at(5, 0), 6);
    const Clip clip = copy_region(source.map, source.map.trigger_names(), CellRect{0, 0, width, 1});

    struct Land : LandCharSource {
        uint8_t land_char(uint16_t t, uint8_t) const override { return t == 7 ? 5 : 0; }
    } const land;
    Loaded target("");
    for (int dx = 0; dx < width; ++dx) {
        // Template 20 and tile 4 occur nowhere in the clip's row, so a kept cell cannot be
        // mistaken for a pasted one.
        target.map.set_template_at(cell_at(30 + dx, 30), 20, 4);  // ground the target has
        target.map.set_land_char_at(cell_at(30 + dx, 30), 9);
    }
    MapEdit edit(target.map);
    const PasteResult r = paste_clip(edit, clip, cell_at(30, 30), target.map.trigger_names(), land, Templates({7}));
    target.map.apply(edit.change(), ChangeDirection::forward);
    EXPECT_EQ(r.kept_terrain, 2);
    for (int dx = 0; dx < width; ++dx) {
        SCOPED_TRACE(dx);
        const CellIndex c = cell_at(30 + dx, 30);
        EXPECT_EQ(target.map.template_at(c), row[dx].kept ? 20 : row[dx].clip_template);
        EXPECT_EQ(target.map.icon_at(c), row[dx].kept ? 4 : row[dx].clip_tile);
        if (row[dx].kept) {
            EXPECT_EQ(target.map.land_char_at(c), 9);
        }
    }
    EXPECT_EQ(target.map.overlay_at(cell_at(35, 30)), 6);  // the overlay comes over all the same
}

TEST(Clip, DamagedTextIsRefusedWithAReason) {
    Loaded source(source_text);
    const std::string good = clip_text(copy_region(source.map, source.map.trigger_names(), CellRect{10, 20, 3, 2}));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"not a clip", "[Map]\nX=1\n"},
        {"size zero", "[Clip]\nWidth=0\nHeight=2\n"},
        {"size past the map", "[Clip]\nWidth=129\nHeight=2\n"},
        {"layers missing", "[Clip]\nWidth=3\nHeight=2\n"},
        {"a layer too short",
         [&] {
             std::string t = good;
             // Drops the first four characters of the value, since 5 is the length of the key with
             // its equals sign.
             t.replace(t.find("Tile=") + 5, 4, "");
             return t;
         }()},
        {"empty text", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clip out;
        // A mark that no case's width matches: a refused parse must leave out untouched, so 99 has
        // to survive.
        out.width = 99;
        std::string error;
        EXPECT_FALSE(parse_clip(c.text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out.width, 99);
    }
}

}  // namespace
