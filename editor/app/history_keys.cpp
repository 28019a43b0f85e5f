#include "editor/app/history_keys.h"

#include "editor/edit/placement.h"
#include "editor/edit/undo.h"

namespace vorlex::app {

void run_history_command(EditorState& state, Command command, uint32_t modifiers) {
    EditContext& edit = *state.edit;
    const bool redo = command == Command::redo || (modifiers & modifier_shift) != 0;
    const Redraw redraw = redo ? redo_change(edit) : undo_change(edit);
    redraw_after_edit(state, redraw);
}

}  // namespace vorlex::app
