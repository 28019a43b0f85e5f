#pragma once
// Draws the visible cells of the map into the off-screen buffer and copies
// them to the screen in one piece.
#include <functional>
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
    // view's columns, rows and screen position at full size (map_cell_pixels;
    // its origin is the map's view origin, which the model keeps inside the
    // grid for the map's view size).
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
    // What the view shows now: its place at the current zoom, with the map's
    // view origin. Every mapping of the view's pixels to cells reads it.
    Viewport viewport() const { return place_.at(map_.view_origin()); }
    // Zooms the view to cells of cell_pixels (one of zoom_cell_pixels): its
    // pixels stay where they are, its columns and rows follow, up to the
    // grid's. The caller gives the map the new size in cells (see
    // ScenarioMap::set_view_size) and redraws.
    void set_cell_pixels(int cell_pixels);
    // The view at cells of cell_pixels, with the map's view origin.
    Viewport viewport_at(int cell_pixels) const;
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
    // Drawn over the view on the screen by every present (a panel that
    // covers the view); none by default.
    void set_overlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }
    bool has_overlay() const { return static_cast<bool>(overlay_); }
    bool bounds_frame() const { return bounds_frame_; }
    // What the view and its minimap show from now on (the minimap follows
    // the land view only); the next drawing must be a whole one.
    void set_layers(const ViewLayers& layers);
    const ViewLayers& layers() const { return renderer_.layers(); }
    // The theater's tiles from now on (null: none); the next drawing must be
    // a whole one. The minimap is handed its own.
    void set_tiles(const TheaterTiles* tiles) { renderer_.set_tiles(tiles); }
    // The land view's colours from now on; the next drawing must be a whole one.
    void set_land_colours(const LandColours& land);

private:
    const ScenarioMap& map_;
    Screen& screen_;
    Viewport full_place_;  // as given, at full size
    Viewport place_;       // at the current zoom
    MapRenderer renderer_;
    Minimap* minimap_ = nullptr;
    std::optional<CellRect> selection_;
    SymmetryLines symmetry_lines_;
    bool bounds_frame_ = false;
    std::function<void()> overlay_;
    LandColours land_;
    // How many cells left of and above a cell a bitmap drawn from another
    // cell can reach into it (bitmaps reach right and down from their cell).
    int reach_cells_ = 1;
    // How many cells right of and below a cell a sprite drawn left of or
    // above its own cell can reach into it.
    int reach_after_ = 1;
    Surface scratch_;  // the buffer's size, for draw_map_cells

    void draw_symmetry_lines(Surface& buffer, const Viewport& view);
    void draw_bounds_frame(Surface& buffer, const Viewport& view);
    void draw_selection(Surface& buffer, const Viewport& view);
};

}  // namespace vorlex::view
