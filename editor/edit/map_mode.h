#pragma once
// Map mode: the map as a whole. Its property window shows the theater, the
// playable area (X, Y, Width, Height) and the scenario's name; the number
// boxes and the Name box edit them, and a left-button drag on the bounds'
// frame in the map view moves an edge, a corner or the whole area. Every
// change goes through the one change route as a change of the map's
// settings, and stays inside the 128 x 128 grid.
#include <string>

#include "editor/edit/edit_context.h"
#include "editor/ui/platform/event.h"

namespace vorlex::edit {

// The game keeps this many characters of [Basic] Name.
constexpr size_t name_limit = 43;

// The number boxes of the window, in box order after Theater.
enum class BoundsField { x, y, width, height };

// The settings with one bound set to value, kept inside the grid: the
// field's partner on its axis stays (clamped first to the grid itself:
// 0 <= X <= 127, 1 <= Width <= 128), and the field is clamped to what
// leaves room for it: X to 0..128 - Width, Width to 1..128 - X; the same
// for Y and Height.
MapSettings with_bound(MapSettings settings, BoundsField field, int32_t value);

// Asks the scenario's name ([Basic] Name, the map's settings) in the text
// field and commits it; false when cancelled. Map and Basic
// mode share it, so the name has one editor.
bool enter_map_name(EditContext& state);

// "Map bounds X,Y W x H", for the message line.
std::string bounds_message(const MapSettings& settings);

// The ObjectKind parts of the mode: nothing is placed on or taken off a
// cell; the window shows the map's settings with or without a current cell.
bool place_nothing(EditContext& state, CellIndex cell, MapEdit& edit);
void show_map_settings(EditContext& state, const CellContents* cell);
// A click on X, Y, Width or Height opens the number field, on Name the
// text field; Theater is the theater picker's. Answers what to redraw: the
// window and the whole map view after a change.
Redraw click_map_settings(EditContext& state, CellIndex cell, int x, int y);

// How near the frame's line, in pixels, a press grabs it: a few pixels,
// fewer when the view's cells are small.
int frame_grab_pixels(int cell_pixels);

// The sides of the bounds a press at screen pixel (x, y) of the map view
// grabs (BoundsSide bits): an edge or a corner of the frame within
// frame_grab_pixels of its line, the whole area (whole_area) inside it,
// 0 elsewhere (outside the frame, or outside the view).
int grabbed_sides(const EditContext& state, int x, int y);

// The settings that moving the sides of start by (columns, rows) cells
// gives, kept inside the grid with Width and Height at least 1: a moved
// left or top edge stops one cell before the opposite edge, the whole area
// stops at the grid's edge keeping its size.
MapSettings dragged_bounds(const MapSettings& start, int sides, int columns, int rows);

// A left press (without Shift, which selects) in Map mode at (x, y): begins
// a drag when it grabs the frame or the area; answers whether it did.
bool begin_bounds_drag(EditContext& state, const Event& press, int x, int y);
// True for the events a drag takes while one is going: motion and the
// release (and a motion without the left button, whose release went unseen).
bool is_bounds_drag_event(const EditContext& state, const Event& event);
// The drag for one event with the pointer at screen pixel (x, y): each
// motion moves the grabbed sides by the cells the pointer has gone from the
// press (rounded to the nearest), live, and the whole drag is one history
// step; the release ends it. Answers what to redraw.
Redraw bounds_drag_event(EditContext& state, const Event& event, int x, int y);

}  // namespace vorlex::edit
