#pragma once
// Draws the visible cells of the map into the off-screen buffer and copies
// them to the screen in one piece.
#include <optional>
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"

#include "editor/scenario/clip.h"
#include "editor/scenario/scenario_map.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/viewport.h"

namespace vorlex::view {

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;

class MapView {
public:
    // tiles is null when the scenario's theater has no tiles: cells inside the
    // bounds are then drawn with the fallback tile image. place gives the
    // view's columns, rows and screen position (its origin is the map's view
    // origin); cells are drawn at full size (map_cell_pixels), and a view
    // shows at most the model's 23 x 22 cells.
    MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen,
            const Viewport& place = Viewport{});

    // Redraws the whole view into the off-screen buffer; the screen is not touched.
    void draw_map_view();
    // Copies the buffer's map area to the same place on the screen.
    void present_map_view();
    // What the view shows now: its place, with the map's view origin.
    Viewport viewport() const { return place_.at(map_.view_origin()); }
    // The selected cells, outlined over everything by the next drawing; none: no outline.
    void set_selection(std::optional<CellRect> selection) { selection_ = selection; }
    const std::optional<CellRect>& selection() const { return selection_; }

private:
    const ScenarioMap& map_;
    const SpriteSets& sprites_;
    const TheaterTiles* tiles_;
    Screen& screen_;
    Viewport place_;
    std::optional<CellRect> selection_;
};

}  // namespace vorlex::view
