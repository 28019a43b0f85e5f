// The whole-map picture (vorlex --render) against the editor's own map view,
// and the minimap, on the demo data set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/shell/command_line_modes.h"
#include "editor/app/main_loop.h"
#include "editor/app/minimap_input.h"
#include "editor/shell/offline_scenario.h"
#include "editor/scenario/land_kinds.h"
#include "editor/ui/gfx/majority_colour.h"
#include "editor/view/land_colours.h"
#include "editor/view/change_marks.h"
#include "editor/view/map_renderer.h"
#include "tests/app/editor_session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "tests/support/test_png.h"

using namespace vorlex::app;
using namespace vorlex::shell;
using namespace vorlex::view;

namespace {

// The literal sizes further down rest on this value being 24: the whole picture is 128 cells by
// 24, or 3072 pixels a side, and a click at +12 lands in the middle of a cell. If the cell size
// changes, those literals have to change with it.
constexpr int cell_pixels = map_cell_pixels;

// The first pixel of the view area at which the picture differs from the
// buffer, as "x,y: view V, picture P"; "" when none does.
std::string first_difference(const Surface& buffer, const Surface& picture, Rect area) {
    // The buffer is read in screen coordinates and the picture from its own 0,0, so the area's
    // corner is taken off for the picture. The scan goes row by row and stops at the first
    // mismatch, which puts a usable position into the failure message.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (buffer.pixel(x, y) != picture.pixel(x - area.left, y - area.top))
                return std::to_string(x) + "," + std::to_string(y) + ": view " + std::to_string(buffer.pixel(x, y)) +
                       ", picture " + std::to_string(picture.pixel(x - area.left, y - area.top));
    return "";
}

// How many pixels of the surface are not the colour.
int pixels_other_than(const Surface& s, uint8_t colour) {
    // The count is taken over the raw pixel array, so position plays no part; the cast brings the
    // iterator difference type down to int.
    return static_cast<int>(
        std::count_if(s.pixels().begin(), s.pixels().end(), [&](uint8_t p) { return p != colour; }));
}

// Each case draws the same cells twice, once through the editor's view into the screen buffer and
// once through render_cells with the view's own Viewport, then compares the two pixel by pixel. A
// change to how either one paints shows up here as a difference.
TEST(MapPicture, TheCellsOfAnyViewArePaintedAsTheViewPaintsThem) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    // The demo map's busy parts, its corners (the view's edge cells and the
    // grid's) and a view with the home waypoint's current cell.
    struct Case {
        const char* name;
        // Counted from 0, as grid columns and rows are.
        int column, row;  // the view origin
        bool current_cell;
    };
    // 105,106 is the furthest origin the view can take: it shows 23 by 22 cells, and 128 - 23 =
    // 105, 128 - 22 = 106.
    const Case cases[] = {
        {"top left of the grid", 0, 0, false},   {"bottom right of the grid", 105, 106, false},
        {"the demo's town", 40, 40, false},      {"the demo's shore", 30, 60, false},
        {"with the current cell", 40, 40, true},
    };
    for (const Case& c : cases) {
        // set_view_origin counts from 1, so grid column 0 is passed as 1.
        s.map.set_view_origin(c.column + 1, c.row + 1);
        // Five columns right and seven rows down from the view's corner, which puts the cell well
        // inside the view. With origin 40,40 it is cell 45,47.
        const CellIndex current = cell_at(c.column + 5, c.row + 7);
        // Without the reset to no_cell, a current cell left from elsewhere would put its marker in
        // the buffer, and the exact comparison below would fail.
        s.map.set_current_cell(c.current_cell ? current : no_cell);
        s.view->draw_map_view();
        const Viewport view = s.view->viewport();
        const Surface picture = render_cells(s.map, s.sprites, s.tiles.get(), view);
        ASSERT_EQ(picture.width(), view.columns * cell_pixels) << c.name;
        ASSERT_EQ(picture.height(), view.rows * cell_pixels) << c.name;
        const Rect area = view.pixel_rect();
        // With no current cell the two must match completely; an empty string is the "no
        // difference" answer, and otherwise the failure shows the first pixel that is off.
        if (!c.current_cell) {
            EXPECT_EQ(first_difference(s.screen->buffer(), picture, area), "") << c.name;
            continue;
        }
        // The picture leaves the marker out, and only the marker.
        const Rect marker{5 * cell_pixels, 7 * cell_pixels, 6 * cell_pixels, 8 * cell_pixels};
        // Two counts are needed: differences at all, and those outside the marker's cell.
        int differing = 0, outside_marker = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (s.screen->buffer().pixel(x, y) != picture.pixel(x, y)) {
                    ++differing;
                    if (!marker.contains(x, y)) ++outside_marker;
                }
        // This keeps the next check from passing for nothing: if the view drew no marker, nothing
        // would differ and outside_marker would be 0 as well.
        EXPECT_GT(differing, 0) << c.name;
        EXPECT_EQ(outside_marker, 0) << c.name;
    }
}

// --render in the demo folder, into a fresh folder.
struct RenderRun {
    // Stays -1 when the demo folder can't be entered, which matches neither the 0 nor the 1 the
    // tests expect, so such a run fails in success and refusal tests alike.
    int status = -1;
    std::string err;
    StoredPng png;
};
// Runs the command in this process, not as a child. It changes the working directory to the demo
// folder so that bare names such as scg01ea.ini resolve, and does not change it back. The
// arguments come by value because the word OUT is replaced in them by the path of map.png in
// out_dir.
RenderRun render(const TempDir& out_dir, std::vector<std::string> arguments) {
    RenderRun run;
    const std::string& data = demo_folder("app-test");
    if (chdir(data.c_str()) != 0) return run;
    for (std::string& a : arguments)
        if (a == "OUT") a = out_dir.file("map.png");
    run.status = run_render(arguments, run.err);
    // Read after failed runs too: png.read is then how a test sees that no picture was written.
    // The file is read before returning, so a second run into the same folder can replace map.png
    // without touching the first result.
    run.png = read_stored_png(out_dir.file("map.png"));
    return run;
}

// The picture the renderer makes of the demo scenario, loaded as --render loads it.
struct DemoPicture {
    // Kept as a member because the tests go on using its map, sprites, tiles and config after the
    // picture is made.
    OfflineScenario scenario;
    Surface whole;
    // Uses EXPECT and not ASSERT, since a fatal googletest assertion returns from the function and
    // can't be used in a constructor. The object is therefore built even when loading fails, with
    // the failure already recorded.
    DemoPicture(const std::string& name) {
        EXPECT_EQ(chdir(demo_folder("app-test").c_str()), 0);
        EXPECT_FALSE(load_offline_scenario(name, scenario).failed());
        EXPECT_FALSE(load_offline_graphics(scenario, OfflineGraphics::bitmaps_and_tiles).failed());
        // A viewport that starts at cell 0 and spans all columns and rows covers the whole grid,
        // including the cells outside the playable bounds.
        whole = render_cells(scenario.map, *scenario.sprites, scenario.tiles.get(), Viewport{0, map_columns, map_rows});
    }
};

TEST(RenderCommand, WritesTheWholeMapAsAnIndexedPngWithThePalette) {
    DemoPicture demo("scg01ea.ini");
    TempDir dir;
    const RenderRun run = render(dir, {"OUT", "scg01ea.ini"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_TRUE(run.png.read);
    // 128 columns of 24 pixels.
    EXPECT_EQ(run.png.width, 3072);
    EXPECT_EQ(run.png.height, 3072);
    EXPECT_EQ(run.png.colour_type, 3);  // palette
    EXPECT_EQ(run.png.bit_depth, 8);
    ASSERT_EQ(run.png.palette_entries, 256);
    const Palette& palette = demo.scenario.sprites->offmap_tile.palette();
    // The palette is a flat run of red, green and blue bytes, three to an entry, so entry 2 sits
    // at bytes 6, 7 and 8. Entries 0 to 254 are compared.
    for (int i = 0; i < 255; ++i) {
        EXPECT_EQ(run.png.palette[3 * i], palette[i].red) << "entry " << i;
        EXPECT_EQ(run.png.palette[3 * i + 1], palette[i].green) << "entry " << i;
        EXPECT_EQ(run.png.palette[3 * i + 2], palette[i].blue) << "entry " << i;
    }
    EXPECT_TRUE(run.png.pixels == demo.whole.pixels()) << "the file's pixels are not the renderer's";
    // A busy map: the picture is not one colour, and the off-map tile
    // frames the playable rectangle.
    EXPECT_GT(pixels_other_than(demo.whole, demo.whole.pixel(0, 0)), 3072 * 3072 / 4);
}

// The expected picture is worked out here from the unscaled whole map, so the command's cutting
// and shrinking are checked against a separate calculation and not against another run of the
// command.
TEST(RenderCommand, BoundsAndScaleCutAndShrinkTheSamePicture) {
    DemoPicture demo("scg01ea.ini");
    const ScenarioMap& m = demo.scenario.map;
    // The bounds' x and y are grid columns and rows counted from 0, so multiplying by the cell
    // size gives the pixel corner directly.
    const int bx = m.x() * cell_pixels, by = m.y() * cell_pixels;
    const int bw = m.width() * cell_pixels, bh = m.height() * cell_pixels;
    // Empty bounds would make the bounds cases compare nothing.
    ASSERT_GT(bw, 0);
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool bounds;
        int scale;
    };
    const Case cases[] = {
        {"bounds", {"OUT", "--bounds", "scg01ea.ini"}, true, 1},
        {"scale 2", {"--scale", "2", "OUT", "scg01ea.ini"}, false, 2},
        {"scale 5, blocks cut at the edges", {"OUT", "--scale", "5", "scg01ea.ini"}, false, 5},
        {"bounds at scale 7", {"OUT", "scg01ea.ini", "--bounds", "--scale", "7"}, true, 7},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const RenderRun run = render(dir, c.arguments);
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        // The expected picture: the whole map's, cut to the bounds, then shrunk.
        Surface expected = demo.whole;
        // The cut has to come before the shrinking. Blocks are counted from the picture's corner,
        // so shrinking the whole map first would group other pixels whenever the bounds' corner is
        // not a multiple of the scale.
        if (c.bounds) {
            Surface cut(bw, bh);
            blit(demo.whole, Rect{bx, by, bx + bw, by + bh}, cut, 0, 0);
            expected = cut;
        }
        // Rounded up so that leftover pixels get a block of their own: at scale 5, (3072 + 4) / 5
        // = 615, while 614 full blocks cover only 3070 pixels.
        const int width = (expected.width() + c.scale - 1) / c.scale,
                  height = (expected.height() + c.scale - 1) / c.scale;
        ASSERT_EQ(run.png.width, width) << c.name;
        ASSERT_EQ(run.png.height, height) << c.name;
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The last block may reach past the picture: at scale 5, x = 614 spans pixels 3070
                // to 3074, of which only 3070 and 3071 exist. It is passed on unclipped, so
                // majority_colour has to cope with such a block.
                const Rect block{x * c.scale, y * c.scale, (x + 1) * c.scale, (y + 1) * c.scale};
                const uint8_t want = c.scale == 1 ? expected.pixel(x, y) : majority_colour(expected, block);
                // wrong goes up only on a mismatch, because && skips the increment otherwise. Only
                // the first mismatch is reported in detail; the total is checked after the loop,
                // so a bad picture doesn't flood the log.
                if (run.png.at(x, y) != want && wrong++ == 0)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y << " is " << int(run.png.at(x, y))
                                  << ", expected " << int(want);
            }
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

// Each option is checked by flipping the one matching switch from its default and rendering the
// scenario directly with those layers; the command must produce the same pixels.
TEST(RenderCommand, LayerOptionsDrawAsTheViewWithTheSameSwitches) {
    DemoPicture demo("scg01ea.ini");
    // Built from the scenario's own config and palette, and passed to each expected render here,
    // whether or not the land layer is on.
    const LandColours land(LandKinds::from_config(demo.scenario.config_ini),
                           demo.scenario.sprites->offmap_tile.palette());
    struct Case {
        const char* option;
        // A pointer to member, so one loop can flip whichever switch the case names.
        bool ViewLayers::*layer;
    };
    const Case cases[] = {
        {"--grid", &ViewLayers::grid},
        {"--land", &ViewLayers::land},
        {"--no-terrain-objects", &ViewLayers::terrain_objects},
        {"--no-overlay", &ViewLayers::overlay},
        {"--no-objects", &ViewLayers::objects},
        {"--no-markers", &ViewLayers::markers},
    };
    const Viewport whole{0, map_columns, map_rows};
    // Starts from the defaults and collects the flipped switches as the loop goes, so after the
    // last case it holds all six and describes the combined run below.
    ViewLayers all;
    for (const Case& c : cases) {
        TempDir dir;
        const RenderRun run = render(dir, {"OUT", c.option, "scg01ea.ini"});
        ASSERT_EQ(run.status, 0) << c.option << ": " << run.err;
        ASSERT_TRUE(run.png.read) << c.option;
        ViewLayers layers;
        // Inverts the default instead of setting true or false, so the same line serves options
        // that add a layer and options that take one away.
        layers.*c.layer = !(layers.*c.layer);
        all.*c.layer = layers.*c.layer;
        const Surface expected =
            render_cells(demo.scenario.map, *demo.scenario.sprites, demo.scenario.tiles.get(), whole, layers, land);
        EXPECT_TRUE(run.png.pixels == expected.pixels()) << c.option;
        // An option that was accepted but ignored, or a layer with nothing to show on this map,
        // would be caught here.
        EXPECT_FALSE(run.png.pixels == demo.whole.pixels()) << c.option << " changed nothing on the demo map";
    }
    // All of them at once, with the other options, in any order.
    TempDir dir;
    const RenderRun run = render(dir, {"--no-markers", "OUT", "--grid", "--no-objects", "--land", "--no-overlay",
                                       "--bounds", "scg01ea.ini", "--no-terrain-objects"});
    ASSERT_EQ(run.status, 0) << run.err;
    const ScenarioMap& m = demo.scenario.map;
    // Here the bounds are rendered as a viewport of their own, not cut from the whole picture. The
    // command's result has to agree with that too.
    const Surface expected = render_cells(m, *demo.scenario.sprites, demo.scenario.tiles.get(),
                                          Viewport{cell_at(m.x(), m.y()), m.width(), m.height()}, all, land);
    EXPECT_TRUE(run.png.pixels == expected.pixels());
}

// Each refusal must give status 1, exactly the listed message including its newline, and no
// picture. A changed wording or usage line therefore has to be changed here as well.
TEST(RenderCommand, RefusalsNameTheFileAndEndWithStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string err;  // "@" stands for the output file
    };
    const Case cases[] = {
        {"no scenario",
         {"OUT"},
         "vorlex: --render: usage: vorlex --render OUT.png [--bounds] [--scale N] [--diff OLD] [LAYERS] SCENARIO\n"},
        {"no arguments",
         {},
         "vorlex: --render: usage: vorlex --render OUT.png [--bounds] [--scale N] [--diff OLD] [LAYERS] SCENARIO\n"},
        {"scale too large", {"OUT", "--scale", "9", "scg01ea.ini"}, "vorlex: --scale: takes a number from 2 to 8\n"},
        {"scale 1", {"OUT", "--scale", "1", "scg01ea.ini"}, "vorlex: --scale: takes a number from 2 to 8\n"},
        {"scale without a number", {"OUT", "scg01ea.ini", "--scale"}, "vorlex: --scale: takes a number from 2 to 8\n"},
        {"two scenarios",
         {"OUT", "scg01ea.ini", "scs01ea.ini"},
         "vorlex: scs01ea.ini: one scenario only: usage: vorlex --render OUT.png [--bounds] [--scale N] [--diff OLD] [LAYERS] SCENARIO\n"},
        {"no such scenario", {"OUT", "nosuch.ini"}, "vorlex: nosuch.ini: File not found\n"},
        {"a folder as the scenario", {"OUT", "bldgs"}, "vorlex: bldgs: cannot read the file (not a regular file)\n"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so a picture found there can only come from that case's
        // run.
        TempDir dir;
        const RenderRun run = render(dir, c.arguments);
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_FALSE(run.png.read) << c.name << ": a picture was written";
    }
    // An output that cannot be written: a folder in its place.
    TempDir dir;
    // A folder can't be opened as a file for writing, whatever the user's permissions, so the
    // write is certain to fail.
    ASSERT_EQ(mkdir(dir.file("map.png").c_str(), 0700), 0);
    const RenderRun run = render(dir, {"OUT", "scg01ea.ini"});
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The rest
    // of the message, the reason, is left open.
    EXPECT_EQ(run.err.rfind("vorlex: " + dir.file("map.png") + ": ", 0), 0u) << run.err;
}

// A review picture is NEW's picture with the changed cells outlined and the
// cell an object left crossed out; nothing else differs.
TEST(RenderCommand, DiffOutlinesWhatChangedAndCrossesOutWhatLeft) {
    // The older file is a copy of the demo scenario and the newer one has a single tank moved, so
    // the exact set of marked pixels can be predicted and each other pixel compared with a plain
    // render of the newer file.
    TempDir dir;
    const std::string& data = demo_folder("app-test");
    std::string text = read_text(data + "/scg01ea.ini");
    // Only the cell number differs. With 128 cells to a row, 5423 is row 42, column 47, and 5430
    // is row 42, column 54: seven columns apart, so the two outlines don't touch.
    const std::string from = "1=Greece,2TNK,256,5423,", to = "1=Greece,2TNK,256,5430,";
    // If the demo file no longer held this entry, the replace below would be given npos and throw.
    ASSERT_NE(text.find(from), std::string::npos);
    const std::string old_path = dir.file("old.ini"), new_path = dir.file("new.ini");
    // Written before the replace, so it keeps the tank at its old cell.
    ASSERT_TRUE(write_file(old_path, text));
    text.replace(text.find(from), from.size(), to);
    ASSERT_TRUE(write_file(new_path, text));

    const RenderRun plain = render(dir, {"OUT", new_path});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const RenderRun marked = render(dir, {"OUT", "--diff", old_path, new_path});
    ASSERT_EQ(marked.status, 0) << marked.err;
    ASSERT_TRUE(plain.png.read && marked.png.read);
    // Both cells of the move are groups of one cell: a line round each, and
    // a cross from corner to corner on the one the tank left.
    auto marked_at = [](int x, int y) {
        for (const CellIndex cell : {CellIndex{5423}, CellIndex{5430}}) {
            const int cx = cell_column(cell) * cell_pixels, cy = cell_row(cell) * cell_pixels;
            // The pixel's offset inside the cell; the line below passes over a cell that doesn't
            // contain it.
            const int dx = x - cx, dy = y - cy;
            if (dx < 0 || dy < 0 || dx >= cell_pixels || dy >= cell_pixels) continue;
            if (dx == 0 || dy == 0 || dx == cell_pixels - 1 || dy == cell_pixels - 1) return true;
            // The two diagonals, on the cell the tank left: offsets 0,0 to 23,23, and those whose
            // sum is 23.
            if (cell == 5423 && (dx == dy || dx + dy == cell_pixels - 1)) return true;
        }
        return false;
    };
    int marks = 0;
    for (int y = 0; y < 3072; ++y)
        for (int x = 0; x < 3072; ++x) {
            const uint8_t p = marked.png.at(x, y);
            if (marked_at(x, y)) {
                ASSERT_EQ(p, change_mark_colour) << x << "," << y;
                ++marks;
            } else {
                ASSERT_EQ(p, plain.png.at(x, y)) << x << "," << y;
            }
        }
    // With 24 pixel cells, each outline is 4 * 24 - 4 = 92 pixels, as the corners belong to two
    // sides. The cross has 2 * 24 = 48, less the 4 ends already on the outline; the diagonals
    // share no pixel because 24 is even. Together 184 + 44 = 228.
    EXPECT_EQ(marks, 2 * (4 * cell_pixels - 4) + 2 * cell_pixels - 4);

    // An older file that cannot be read draws nothing.
    const RenderRun missing = render(dir, {"OUT", "--diff", dir.file("nosuch.ini"), new_path});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nosuch.ini: File not found"), std::string::npos) << missing.err;
}

// The minimap's pixel for a cell.
uint8_t minimap_pixel(EditorState& s, int column, int row) {
    // One pixel stands for one cell. It is read from the display and not the buffer, so a test
    // sees what has reached the screen.
    return s.screen->display().pixel(minimap_rect.left + column, minimap_rect.top + row);
}

// Works out the expected colour of each of the 128 by 128 pixels from the map's contents and
// compares it with the screen. Outlines are decided first, then the mark, and terrain only where
// no mark applies.
TEST(Minimap, ShowsTerrainMarksAndOutlinesOfTheDemoMap) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const ScenarioMap& m = s.map;
    s.map.set_view_origin(50, 50);
    s.view->present_map_view();
    // Read back from the map and not taken as 50, because set_view_origin counts from 1 and these
    // are grid positions counted from 0.
    const int vc = cell_column(m.view_origin()), vr = cell_row(m.view_origin());
    int checked_marks = 0;
    for (int row = 0; row < map_rows; ++row)
        for (int column = 0; column < map_columns; ++column) {
            const CellIndex cell = cell_at(column, row);
            // The outline lies on the outermost cells inside the bounds, not around them, hence
            // the - 1 for the right and bottom sides.
            const bool on_bounds_edge = m.in_bounds(cell) && (column == m.x() || column == m.x() + m.width() - 1 ||
                                                              row == m.y() || row == m.y() + m.height() - 1);
            const bool on_view_edge =
                column >= vc && column < vc + view_columns && row >= vr && row < vr + view_rows &&
                (column == vc || column == vc + view_columns - 1 || row == vr || row == vr + view_rows - 1);
            const uint8_t shown = minimap_pixel(s, column, row);
            // Outlines cover whatever the cell holds, so these cells are checked for the outline
            // colour alone.
            if (on_bounds_edge || on_view_edge) {
                EXPECT_EQ(shown, minimap_outline_colour) << column << "," << row;
                continue;
            }
            const CellContents& c = m.contents(cell);
            bool unit = c.vehicle.type != -1 || c.ship.type != -1;
            for (int sub = 0; sub < infantry_sub_positions; ++sub) unit = unit || c.infantry[sub].type != -1;
            // The order below is the order of precedence: a unit hides a structure, a structure
            // hides an overlay, and terrain shows only when there is none of them. A type of -1
            // means nothing of that kind is there.
            uint8_t expected = 0;
            if (unit)
                expected = minimap_unit_colour;
            else if (c.structure.type != -1)
                expected = minimap_structure_colour;
            else if (m.overlay_at(cell) != no_overlay)
                expected = minimap_overlay_colour;
            else {
                // A cell outside the bounds shows the off-map tile whatever its template is.
                const Surface& tile = !m.in_bounds(cell) ? s.sprites.offmap_tile
                                                         : s.tiles->tile_image(m.template_at(cell), m.icon_at(cell));
                expected = majority_colour(tile, Rect{0, 0, tile.width(), tile.height()});
            }
            // Counts each cell, terrain included, whose colour is not the off-map tile's. Without
            // it, a minimap and an expectation that were both nearly blank would still pass.
            if (expected != majority_colour(s.sprites.offmap_tile, Rect{0, 0, 24, 24})) ++checked_marks;
            ASSERT_EQ(shown, expected) << column << "," << row;
        }
    EXPECT_GT(checked_marks, 500) << "the demo map should fill much of the minimap";
}

TEST(Minimap, ClickAndDragMoveTheViewClampedAsScrollingIs) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    const int left = minimap_rect.left, top = minimap_rect.top;
    auto origin = [&] { return std::make_pair(cell_column(s.map.view_origin()), cell_row(s.map.view_origin())); };
    // The event is given no position, so the pointer has to be moved on the platform before the
    // event is handled.
    auto send = [&](int what, int x, int y, uint32_t modifiers) {
        session.platform->move_mouse(x, y);
        Event e;
        e.what = what;
        e.message = mouse_left;
        e.modifiers = modifiers;
        handle_event(s, e);
    };
    struct Case {
        const char* name;
        int x, y;                // the click, in minimap pixels
        int origin_x, origin_y;  // where the view's top-left cell ends up
    };
    // The view centres on the clicked cell by going back 11 both ways, then is held inside the
    // grid. Click 12,13 gives 1,2. Click 127,40 gives 116,29, and 116 is clamped to 105. A click
    // at 0,0 would give -11 and is held at 0.
    const Case clicks[] = {
        {"the middle", 64, 64, 64 - 11, 64 - 11}, {"the top left corner", 0, 0, 0, 0},
        {"near the top left", 12, 13, 1, 2},      {"the bottom right corner", 127, 127, 105, 106},
        {"the right edge", 127, 40, 105, 29},     {"the bottom edge", 70, 127, 59, 106},
    };
    for (const Case& c : clicks) {
        send(event_mouse_down, left + c.x, top + c.y, modifier_left_button);
        // The release ends the drag the press began; otherwise the next case would start in the
        // middle of it.
        send(event_mouse_up, left + c.x, top + c.y, 0);
        EXPECT_EQ(origin(), std::make_pair(c.origin_x, c.origin_y)) << c.name;
        // The cell under the pointer is at the view's centre unless clamped.
        EXPECT_EQ(minimap_pixel(s, c.origin_x, c.origin_y), minimap_outline_colour) << c.name << ": view outline";
    }
    // The click draws the view at its new place.
    EXPECT_EQ(s.view->viewport().origin, cell_at(59, 106));

    // A drag that begins on the minimap follows the pointer, also past its edge.
    send(event_mouse_down, left + 30, top + 30, modifier_left_button);
    EXPECT_EQ(origin(), std::make_pair(19, 19));
    send(event_mouse_move, left + 50, top + 40, modifier_left_button);
    EXPECT_EQ(origin(), std::make_pair(39, 29));
    // The pointer is now left of the minimap, yet the drag still steers the view: the column goes
    // far below 0 and is held at 0, while the row is 40 - 11 = 29 as before.
    send(event_mouse_move, left - 200, top + 40, modifier_left_button);
    EXPECT_EQ(origin(), std::make_pair(0, 29));
    send(event_mouse_up, left - 200, top + 40, 0);
    send(event_mouse_move, left + 90, top + 90, 0);
    EXPECT_EQ(origin(), std::make_pair(0, 29)) << "moves after the drag ended must not scroll";

    // A drag that begins elsewhere does not move the view when it crosses the minimap.
    const CellIndex current = s.map.current_cell();
    send(event_mouse_down, 700, 200, modifier_left_button);
    send(event_mouse_move, left + 90, top + 90, modifier_left_button);
    EXPECT_EQ(origin(), std::make_pair(0, 29));
    send(event_mouse_up, left + 90, top + 90, 0);
    // And a click on the minimap does not change the current cell.
    send(event_mouse_down, left + 64, top + 64, modifier_left_button);
    EXPECT_EQ(s.map.current_cell(), current);
}

// Uses the editor's own Insert and Delete keys, so it checks that an edit refreshes the minimap
// without the test asking for a redraw.
TEST(Minimap, FollowsEveryEditOfTheMap) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    // An empty cell in the view: place a building there with Insert.
    const Viewport view = s.view->viewport();
    CellIndex empty = no_cell;
    // Both loops stop once a cell is found. The two outermost rows and columns are left out; on
    // the view's edge the outline would cover the structure colour this test looks for.
    for (int r = 2; r < view.rows - 2 && empty == no_cell; ++r)
        for (int c = 2; c < view.columns - 2 && empty == no_cell; ++c) {
            const CellIndex cell = view.cell_of(c, r);
            const CellContents& contents = s.map.contents(cell);
            bool unit = contents.vehicle.type != -1 || contents.ship.type != -1;
            for (int sub = 0; sub < infantry_sub_positions; ++sub) unit = unit || contents.infantry[sub].type != -1;
            if (!unit && contents.structure.type == -1 && s.map.in_bounds(cell)) empty = cell;
        }
    ASSERT_NE(empty, no_cell);
    int c = 0, r = 0;
    ASSERT_TRUE(view.shows(empty, c, r));
    // A click in the middle of the cell makes it the current one, which is where Insert then
    // places the building.
    session.click(view.column_left(c) + 12, view.row_top(r) + 12);
    EXPECT_NE(minimap_pixel(s, cell_column(empty), cell_row(empty)), minimap_structure_colour);
    session.key(0x52E0);  // Insert
    // Checks the map itself first, so a building that was not placed is told apart from a minimap
    // that was not refreshed.
    ASSERT_NE(s.map.structure_at(empty), -1);
    EXPECT_EQ(minimap_pixel(s, cell_column(empty), cell_row(empty)), minimap_structure_colour);
    session.key(0x53E0);  // Delete
    EXPECT_NE(minimap_pixel(s, cell_column(empty), cell_row(empty)), minimap_structure_colour);
}

TEST(Minimap, APickerOpenedOverItGivesItBackWhenClosed) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& s = *session.state;
    // A building of the demo, made current, so that its Type box opens the
    // structure types picker, which reaches down over the minimap.
    CellIndex building = no_cell;
    // Takes the lowest numbered cell with a structure, so the test depends on no fixed place in
    // the demo map.
    for (CellIndex cell = 0; cell < map_cells && building == no_cell; ++cell)
        if (s.map.structure_at(cell) != -1) building = cell;
    ASSERT_NE(building, no_cell);
    // Brings the building into view, since it can only be clicked while shown. The view is drawn
    // and presented by hand because the origin was changed directly on the map.
    s.map.set_view_origin_to_cell(building);
    s.view->draw_map_view();
    s.view->present_map_view();
    const Viewport view = s.view->viewport();
    int c = 0, r = 0;
    ASSERT_TRUE(view.shows(building, c, r));
    session.click(view.column_left(c) + 2, view.row_top(r) + 2);
    ASSERT_EQ(s.map.current_cell(), building);

    // Taken after the building became current, so that the only thing between the two pictures is
    // the picker opening and closing.
    const SavedArea before = save_area(s.screen->display(), minimap_rect);
    bool covered = false;
    // Runs while the picker is open and notes whether the minimap's pixels have changed by then;
    // the result is read after the click has returned.
    session.platform->probes["open"] = [&] {
        covered = save_area(s.screen->display(), minimap_rect).pixels != before.pixels;
    };
    // Has to be queued before the click: the click returns only once the picker has closed, so the
    // script is what takes the shot and presses Esc meanwhile.
    session.platform->add_script("shot open\nkey 0x011B\n");  // Esc closes it
    const Rect type_box = s.layout.value_boxes[static_cast<size_t>(value_boxes_of(mode_buildings).first)]->bounds();
    session.click((type_box.left + type_box.right) / 2, (type_box.top + type_box.bottom) / 2);
    EXPECT_TRUE(covered) << "the picker should reach over the minimap";
    // Means something only together with the check above: had the picker never reached the
    // minimap, the pixels would be equal without having been restored.
    EXPECT_TRUE(save_area(s.screen->display(), minimap_rect).pixels == before.pixels);
}

}  // namespace
