#pragma once
// Draws the visible cells of the map into the off-screen buffer and copies
// them to the screen in one piece.
#include <optional>
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"

#include "editor/scenario/clip.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/map_renderer.h"
#include "editor/view/minimap.h"
#include "editor/view/viewport.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;

// The lines that show the editor's symmetry over the view, about the centre
// of the playable area: the vertical axis (left-right), the horizontal one
// (top-bottom), or a cross on the centre alone (rotation, which has no axis).
struct SymmetryLines {
    bool vertical = false;
    bool horizontal = false;
    bool centre = false;
    bool any() const { return vertical || horizontal || centre; }
};

class MapView {
public:
    // tiles is null when the scenario's theater has no tiles: cells inside the
    // bounds are then drawn with the fallback tile image. place gives the
    // view's columns, rows and screen position (its origin is the map's view
    // origin, which the model keeps inside the grid for its 23 x 22 cells);
    // cells are drawn at full size (map_cell_pixels).
    MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen,
            const Viewport& place = Viewport{});

    // Redraws the whole view into the off-screen buffer; the screen is not touched.
    void draw_map_view();
    // Redraws only the view's pixels of the changed cells, exactly as the
    // whole redraw would draw them: the cells whose bitmaps can reach into
    // them are drawn too, aside, and just the changed cells' pixels are
    // copied in. For edits of a few cells, such as a paint stroke.
    void draw_map_cells(const CellRect& changed);
    // Copies the buffer's map area to the same place on the screen, and
    // redraws the minimap when one is attached: every move of the view and
    // every change of the map ends here.
    void present_map_view();
    // What the view shows now: its place, with the map's view origin.
    Viewport viewport() const { return place_.at(map_.view_origin()); }
    // The minimap drawn with the view from now on; null for none.
    void attach_minimap(Minimap* minimap) { minimap_ = minimap; }
    // The selected cells, outlined over everything by the next drawing; none: no outline.
    void set_selection(std::optional<CellRect> selection) { selection_ = selection; }
    const std::optional<CellRect>& selection() const { return selection_; }
    // The symmetry's lines, drawn over the objects by the next drawing; none by default.
    void set_symmetry_lines(const SymmetryLines& lines) { symmetry_lines_ = lines; }
    const SymmetryLines& symmetry_lines() const { return symmetry_lines_; }
    // The playable area's frame, drawn over the objects by the next drawing; off by default.
    void set_bounds_frame(bool shown) { bounds_frame_ = shown; }
    bool bounds_frame() const { return bounds_frame_; }
    // What the view and its minimap show from now on (the minimap follows
    // the land view only); the next drawing must be a whole one.
    void set_layers(const ViewLayers& layers);
    const ViewLayers& layers() const { return renderer_.layers(); }
    // The land view's colours from now on; the next drawing must be a whole one.
    void set_land_colours(const LandColours& land);

private:
    const ScenarioMap& map_;
    Screen& screen_;
    Viewport place_;
    MapRenderer renderer_;
    Minimap* minimap_ = nullptr;
    std::optional<CellRect> selection_;
    SymmetryLines symmetry_lines_;
    bool bounds_frame_ = false;
    LandColours land_;
    // How many cells left of and above a cell a bitmap drawn from another
    // cell can reach into it (bitmaps reach right and down from their cell).
    int reach_cells_ = 1;
    Surface scratch_;  // the buffer's size, for draw_map_cells

    void draw_symmetry_lines(Surface& buffer, const Viewport& view);
    void draw_bounds_frame(Surface& buffer, const Viewport& view);
    void draw_selection(Surface& buffer, const Viewport& view);
};

}  // namespace vorlex::view
