#pragma once
// Area selection and the clipboard: Shift + left-drag in the map view
// selects a rectangle of cells; Ctrl+C copies it, Ctrl+X cuts it, Ctrl+V
// pastes the clip with its top-left on the current cell. The clip is kept
// in a file of its own (so it outlives the editor and reaches another
// scenario) and, with a window, on the system clipboard too.
#include <string>

#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

// The clip file: $VORLEX_CLIP, else $XDG_STATE_HOME/vorlex/clip.ini, else
// ~/.local/state/vorlex/clip.ini.
std::string clip_file_path();

// Mouse events that select: a Shift + left press in the map view starts a
// selection (and makes the cell current, as a plain press does), its
// release ends it; a plain press in the view drops the selection. Answers
// whether the view must be drawn again.
bool track_selection(EditorState& state, const Event& event, int x, int y);
// Esc: the selection goes.
void drop_selection(EditorState& state);

void copy_command(EditorState& state);
void cut_command(EditorState& state);
// Pastes the clip at the current cell. Cells whose template this theater
// does not map keep their ground, and the message line says how many.
void paste_command(EditorState& state);
// The message line after a paste that kept the ground of cells cells.
std::string paste_kept_terrain_message(int cells);

}  // namespace vorlex::app
