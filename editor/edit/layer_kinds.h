#pragma once
// The two layer modes, Tiles and Overlay: what they put on a cell, what
// deleting leaves there, and their property windows, which show the
// selection (what the next placement puts) rather than the cell.
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Clear ground, what deleting in Tiles mode leaves: template 255 with the
// tile of the cell's place (clear_tile_at), which the game draws as clear
// ground whatever the tile, the editor too where no entry maps 255, and
// where one does (the demo data) its file's tile of that place. So a
// cleared area looks varied as in the game, and checks pass it over.
constexpr uint16_t clear_template = 255;
// The tile of clear ground on the cell: column mod 4 + 4 * (row mod 4).
uint8_t clear_tile_at(CellIndex cell);
// Template 0 and 255 paint as clear ground: each cell takes the tile of its
// place, whichever tile is chosen.
constexpr bool paints_as_clear_ground(uint16_t template_number) {
    return template_number == 0 || template_number == clear_template;
}

// Whether a painting command puts the selection or deletes.
enum class PaintAction { place, erase };

// The Template list's items: each template of the theater in the mapping
// section's order, its number in upper-case hexadecimal and its file's base
// name cut to 12 characters; "None" when the theater has no templates.
std::vector<std::string> template_items(const TheaterTiles* tiles);
// The Tile list's items for the template at index of the theater's list:
// "All", then the numbers of the tiles that the template has.
std::vector<std::string> tile_items(const TheaterTiles* tiles, int index);

// Tiles mode: the selected tile on the cell, or with "All" the whole
// template with its top-left there (tiles it lacks and cells past the map's
// edge are left alone); clear ground (paints_as_clear_ground) puts its
// place's tile on the cell instead. False when there is nothing to place.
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

// The brush: the selection (or with erase, deletion) on every cell of the
// area, clipped to the grid. In Tiles mode "All" lays whole templates side
// by side, the first with its top-left on the area's, until they cover it
// (the last ones reach past it, clipped at the map's edge). False when
// nothing changed.
bool paint_area(EditContext& state, CellRect area, PaintAction action, MapEdit& edit);

// The selection (or deletion) on one cell of a fill begun at origin; with
// "All" the cell takes the template's tile for its offset from origin, the
// template repeated side by side. False when nothing changed.
bool fill_cell(EditContext& state, CellIndex cell, CellIndex origin, PaintAction action, MapEdit& edit);
// Whether a fill that began on cell a spreads to cell b: in Tiles mode the
// same template and tile, all clear ground counting as one (template FFFF
// or 255 with any tile, template 0 on its place's tile), as it looks one;
// in Overlay mode the same overlay value.
bool fills_alike(const EditContext& state, CellIndex a, CellIndex b);

// True for the modes whose edits change the layers, which the status panel
// shows: their edits ask for it to be redrawn too.
bool is_layer_mode(int mode);

}  // namespace vorlex::edit
