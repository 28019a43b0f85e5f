#pragma once
// The two layer modes, Tiles and Overlay: what they put on a cell, what
// deleting leaves there, and their property windows, which show the
// selection (what the next placement puts) rather than the cell.
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Clear ground, what deleting in Tiles mode leaves.
constexpr uint16_t clear_template = 255;
constexpr uint8_t clear_tile = 0;

// The Template list's items: each template of the theater in the mapping
// section's order, its number in upper-case hexadecimal and its file's base
// name cut to 12 characters; "None" when the theater has no templates.
std::vector<std::string> template_items(const TheaterTiles* tiles);
// The Tile list's items for the template at index of the theater's list:
// "All", then the numbers of the tiles that the template has.
std::vector<std::string> tile_items(const TheaterTiles* tiles, int index);

// Tiles mode: the selected tile on the cell, or with "All" the whole
// template with its top-left there (tiles it lacks and cells past the map's
// edge are left alone). False when there is nothing to place.
bool place_tiles(EditContext& state, CellIndex cell, MapEdit& edit);
// Clear ground on the cell; false when it is clear already.
bool remove_tiles(EditContext& state, CellIndex cell, MapEdit& edit);
void show_tiles(EditContext& state, const CellContents* cell);
// A click on the Template or Tile box opens its list; a new template gives
// the Tile list its tiles, starting on "All".
Redraw click_tiles(EditContext& state, CellIndex cell, int x, int y);

// Overlay mode: the selected type on the cell; deleting leaves none.
bool place_overlay(EditContext& state, CellIndex cell, MapEdit& edit);
bool remove_overlay(EditContext& state, CellIndex cell, MapEdit& edit);
void show_overlay(EditContext& state, const CellContents* cell);
Redraw click_overlay(EditContext& state, CellIndex cell, int x, int y);

// True for the modes whose edits change the layers, which the status panel
// shows: their edits ask for it to be redrawn too.
bool is_layer_mode(int mode);

}  // namespace vorlex::edit
