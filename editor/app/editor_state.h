#pragma once
// The editor's one global record: the documents, the model, the display, the
// resources and the widgets, created once at start-up and kept to the end.
#include <memory>
#include <string>

#include "editor/app/layer_save.h"
#include "editor/edit/edit_context.h"
#include "editor/graphics/sprite_sets.h"
#include "editor/graphics/theater_tiles.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_file.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/ui/gfx/font.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/widgets/screen.h"
#include "editor/view/map_view.h"

namespace vorlex::app {

using namespace vorlex::ini;
using namespace vorlex::scenario;
using namespace vorlex::ui;
using namespace vorlex::graphics;
using namespace vorlex::view;
using namespace vorlex::edit;

struct EditorState {
    // The scenario file as found (the name as typed, or its capitals, or a
    // case variant), and what was seen of it at load and at each save.
    std::string scenario_path;
    ScenarioFile scenario_file;
    IniFile scenario_ini;
    IniFile config_ini;
    // Waypoints, the placement template, the trigger names and the theater.
    ScenarioState scenario;
    ScenarioMap map;

    std::unique_ptr<Screen> screen;
    Font font;
    SpriteSets sprites;
    std::unique_ptr<TheaterTiles> tiles;  // null when the theater has none
    ScreenLayout layout;
    std::unique_ptr<MapView> view;
    // edit_mode, infantry_sub_position and the references the editors use.
    std::unique_ptr<EditContext> edit;
    // The layers as the layer files hold them since the load or the last save.
    SavedLayers saved_layers;
};

}  // namespace vorlex::app
