#pragma once
// Switching the map's theater: the picker of the theaters vorlex.ini maps,
// the one change that a switch makes, and what the message line says of the
// cells the new theater cannot show.
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"
#include "editor/ini/ini_file.h"

namespace vorlex::edit {

using namespace vorlex::ini;

// The theaters config maps: each [<Name>Mappings] section with entries, by
// its name in capitals (as the game writes [Map] Theater), in file order.
std::vector<std::string> mapped_theaters(const IniFile& config);

// The edit that switches map to theater (capitals), whose tiles are tiles
// (null: it has none): the theater in the settings and, for each cell whose
// land character those tiles give otherwise, its land-character layer.
// Template and tile numbers stay as they are.
MapEdit theater_switch(const ScenarioMap& map, const std::string& theater, const TheaterTiles* tiles);

// The message line for map drawn in theater with tiles: how many cells in
// the bounds use a template the tiles do not map (clear ground never
// counts), "412 cells use templates SNOW does not have", and how many terrain
// objects the theater lacks, "3 terrain objects SNOW does not have", joined
// by "; " when both; "Theater SNOW" when neither.
std::string theater_message(const ScenarioMap& map, const std::string& theater, const TheaterTiles* tiles);

// Switches to theater as one undo step, once the application has made its
// tiles ready (EditContext::prepare_theater). Nothing when the map has that
// theater already or its files cannot be loaded.
Redraw switch_theater(EditContext& state, const std::string& theater);

// Opens the theater picker on the map's theater; switches to the one chosen.
Redraw open_theater_picker(EditContext& state);

}  // namespace vorlex::edit
