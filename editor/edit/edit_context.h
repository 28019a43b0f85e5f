#pragma once
// What the object editors work on: the model, the widgets, the view and the
// current mode. The application owns all of it and hands it in.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit/bounds_drag.h"
#include "editor/edit/entry_cursor.h"
#include "editor/edit/paint_stroke.h"
#include "editor/edit/selections.h"
#include "editor/edit/symmetry.h"
#include "editor/edit/template_sizes.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/scenario/clip.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/ui/gfx/font.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/map_view.h"

namespace vorlex::edit {

using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace vorlex::view;

struct EditContext {
    EditContext(ScenarioMap& map_, ScenarioState& scenario_, ScreenLayout& layout_, MapView& view_, Screen& screen_,
                const SpriteSets& sprites_, const Font& font_)
        : map(map_),
          scenario(scenario_),
          layout(layout_),
          view(view_),
          screen(screen_),
          sprites(sprites_),
          font(font_) {}

    ScenarioMap& map;
    ScenarioState& scenario;  // placement template, entries kept as text
    ScreenLayout& layout;
    MapView& view;
    Screen& screen;
    const SpriteSets& sprites;
    const Font& font;
    int edit_mode = mode_buildings;  // an EditMode
    int infantry_sub_position = 0;   // 0..4
    bool infantry_auto_select = true;
    Selections selections;
    // Every change made to the map, for undo.
    ChangeHistory history;
    // The first window that could not save the screen beneath it (exit
    // status 2). The editors carry on as if the window had been cancelled;
    // the application ends the editor when it sees the failure.
    ConsoleFailure failure = ConsoleFailure{};

    // Keeps the first failure only: it names what went wrong first.
    void note_failure(const ConsoleFailure& f) {
        if (f.failed() && !failure.failed()) failure = f;
    }

    // The theater's templates (null when it has none) and their sizes, for
    // the Tiles mode; the right-button stroke of the two layer modes and the
    // side of their square brush in cells (one of brush_sides).
    const TheaterTiles* tiles = nullptr;
    TemplateSizes template_sizes;
    PaintStroke stroke;
    int brush_side = 1;
    // Painting, fills and object edits are repeated in the mirrored parts.
    Symmetry symmetry = Symmetry::off;

    // The theaters vorlex.ini maps, in capitals, as the theater picker lists
    // them; and the application's loading of one before a switch to it:
    // false (the reason shown) when its files cannot be loaded, else its
    // tiles (null: it has none), kept ready for the switch that follows.
    std::vector<std::string> theaters;
    std::function<bool(const std::string& theater, const TheaterTiles*& tiles)> prepare_theater;
    // Map mode's left-button drag of the bounds' frame.
    BoundsDrag bounds_drag;
    // The logic modes' lists of entries, by EditMode (unused by the others).
    std::array<EntryCursor, edit_mode_count> entry_cursors;
};

// What an edit asks to be drawn again; the caller redraws once from it.
struct Redraw {
    bool values = false;  // the property window's value boxes
    bool map = false;     // the map view
    bool status = false;  // the status panel
    bool list = false;    // the logic mode's list of entries over the map view
    // A line for the message line (a refusal, a question), shown last.
    std::optional<std::string> message;
    // With map: only these cells changed, so only their pixels need drawing;
    // none: the whole view.
    std::optional<CellRect> map_cells;

    Redraw& operator|=(const Redraw& o) {
        // Two partial redraws of the map join into the rectangle round both.
        if (map && o.map && map_cells && o.map_cells) {
            const int c0 = std::min(map_cells->column, o.map_cells->column);
            const int r0 = std::min(map_cells->row, o.map_cells->row);
            const int c1 = std::max(map_cells->column + map_cells->width, o.map_cells->column + o.map_cells->width);
            const int r1 = std::max(map_cells->row + map_cells->height, o.map_cells->row + o.map_cells->height);
            map_cells = CellRect{c0, r0, c1 - c0, r1 - r0};
        } else if (o.map) {
            map_cells = map ? std::nullopt : o.map_cells;
        }
        values |= o.values;
        list |= o.list;
        if (o.message) message = o.message;
        map |= o.map;
        status |= o.status;
        return *this;
    }
    bool any() const { return values || map || status || list || message; }
};

// Applies the edit's change to the map and records it in the history;
// answers whether anything changed.
bool commit(EditContext& state, const MapEdit& edit);
// The same for a change already built.
bool commit_change(EditContext& state, MapChange change);
// Applies a change that belongs to a step still growing (a paint stroke, a
// bounds drag): the first records a step and notes its number in step, later
// ones join it while nothing else has been recorded or undone since. False
// when the change is empty.
bool commit_joining(EditContext& state, MapChange change, size_t& step);

}  // namespace vorlex::edit
