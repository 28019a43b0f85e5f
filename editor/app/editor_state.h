#pragma once
// The editor's one global record: the documents, the model, the display, the
// resources and the widgets, created once at start-up and kept to the end.
#include <memory>
#include <optional>
#include <string>

#include "editor/shell/data_folder.h"
#include "editor/app/layer_save.h"
#include "editor/edit/edit_context.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/clip.h"
#include "editor/scenario/scenario_file.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/ui/gfx/font.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/map_view.h"
#include "editor/view/minimap.h"

namespace vorlex::app {

using namespace vorlex::ini;
using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace vorlex::view;
using namespace vorlex::edit;

// A drag of the map with the middle button: where it began and the view
// origin then.
struct MapDrag {
    bool active = false;
    int x = 0, y = 0;
    CellIndex origin = 0;
};

// The autosave's timer and what the files on disk hold, in steps of the
// change history.
struct AutosaveState {
    double interval_seconds = 0;  // 0: off
    double last_seconds = 0;      // the clock when the interval last began
    size_t written_steps = 0;     // history.done() the autosave holds
    bool offered = false;         // one newer than the scenario waits for Ctrl+R
};

// A theater's graphics as the editor draws them: its tiles (null when it has
// none), its fallback tile image and its own art, with the choice they were
// made for.
// The tiles point at SpriteSets::fallback_tile_image, where the fallback goes
// when they are put in use.
struct TheaterGraphics {
    TheaterChoice choice;
    std::unique_ptr<TheaterTiles> tiles;
    Surface fallback;
    // The theater's sprites and palette when its art is not that of the
    // sprites in use; null when they serve as they are.
    std::unique_ptr<SpriteSets> sprites;
};

struct EditorState {
    // The scenario file as found (the name as typed, or its capitals, or a
    // case variant), and what was seen of it at load and at each save.
    std::string scenario_path;
    ScenarioFile scenario_file;
    IniFile scenario_ini;
    IniFile config_ini;
    // The placement template and the entries kept as text.
    ScenarioState scenario;
    ScenarioMap map;

    std::unique_ptr<Screen> screen;
    Font font;
    SpriteSets sprites;
    std::unique_ptr<TheaterTiles> tiles;  // null when the theater has none
    // What the tiles and the fallback image were made for: the choice, and
    // the [Map] Theater value it was chosen by. A theater loaded for a switch
    // waits in ready until the change has been made.
    TheaterChoice drawn_theater;
    std::optional<std::string> drawn_for;
    std::unique_ptr<TheaterGraphics> ready_theater;
    ScreenLayout layout;
    std::unique_ptr<MapView> view;
    // edit_mode, infantry_sub_position and the references the editors use.
    std::unique_ptr<EditContext> edit;

    // Where vorlex.ini, the font and the bitmaps were found.
    shell::DataFolder data;
    MapDrag map_drag;
    // The key help is drawn over the map view.
    bool help_shown = false;
    AutosaveState autosave;
    // The first Exit or window close with unsaved changes was just refused
    // with a warning: the next one ends the editor.
    bool exit_warned = false;
    // Whether the window title shows the modified mark; unset before the
    // first title is given.
    std::optional<bool> title_marked;
    // The whole map at one pixel per cell, drawn with the view; and whether
    // a left-button drag that began on it is moving the view.
    std::unique_ptr<Minimap> minimap;
    bool minimap_drag = false;
    // The selected rectangle of cells, and the cell a Shift + left press
    // began a selection on (no_cell when none is being made).
    std::optional<CellRect> selection;
    CellIndex selection_press = no_cell;
    // The layers as the layer files hold them since the load or the last save.
    SavedLayers saved_layers;
};

}  // namespace vorlex::app
