#pragma once
// The editor's event loop and its commands.
#include <array>
#include <cstdint>

#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"
#include "editor/view/viewport.h"

namespace vorlex::app {

using namespace vorlex::ui;
using namespace vorlex::view;

enum class Command {
    delete_object,
    place_object,
    scroll,
    save,
    switch_mode,
    help,
    restore_autosave,
    undo,
    redo,
    copy,
    cut,
    paste,
    drop_selection,
    full_screen,
    brush,  // argument -1: smaller, +1: larger
    toggle_layer,
    symmetry,
    zoom,  // argument 1: out (smaller cells), -1: in
};

// The arguments of toggle_layer: which of the view's layers a key switches.
enum ViewLayerKey { layer_grid, layer_terrain_objects, layer_overlay, layer_objects, layer_markers, layer_land };

struct KeyCommand {
    uint16_t key_code;
    Command command;
    int argument;  // the scroll direction, the mode, the layer or the zoom's
};

constexpr int key_command_count = 63;
// Searched front to back; the first equal code decides.
extern const std::array<KeyCommand, key_command_count> KeyCommandTable;

// The entry for a key code, or null when the code is not in the table.
const KeyCommand* find_key_command(uint16_t key_code);

// The cell under the screen pixel (x, y), which lies inside view.
CellIndex select_cell_at(const Viewport& view, int x, int y);

// Switches one of the view's layers (a ViewLayerKey) on or off, redraws the
// view and says which on the message line. Nothing is saved.
void toggle_view_layer(EditorState& state, int layer);

// Steps the editor's symmetry to the next mode, shows its lines over the
// view and names it on the message line. Nothing is saved.
void cycle_symmetry(EditorState& state);

// Hides the current mode's property window and shows the one of mode.
void switch_edit_mode(EditorState& state, int mode);

// Redraws the status panel for the current cell; no layer is read at -1.
void redraw_status_panel(EditorState& state);

// Draws what an edit asked for: the editors' part, then the status panel.
void redraw_after_edit(EditorState& state, const Redraw& redraw);

// Writes the scenario, with "Writing File..." on the screen meanwhile; a
// failure is shown as "Save failed: " and its reason at the top left.
void save_command(EditorState& state);

// Handles one event; answers false when it ended the loop (Exit was clicked
// with nothing unsaved, or right after the unsaved-changes warning).
bool handle_event(EditorState& state, const Event& event);

// Why the main loop ended.
enum class LoopEnd {
    exit,           // the Exit button
    window_closed,  // the user closed the window
    script_ended,   // the event script is used up and nothing more will come
    failed,         // an editor failed; the failure is in state.edit->failure
};

// Takes events until Exit is clicked or the window is closed (each with
// nothing unsaved, or the second time right after the warning), the event
// script is used up or an editor failed; answers which. Keeps the window
// title's modified mark up to date.
LoopEnd run_main_loop(EditorState& state);

}  // namespace vorlex::app
