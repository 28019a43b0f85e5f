#include "editor/app/history_keys.h"

#include "editor/app/theater_follow.h"
#include "editor/edit/placement.h"
#include "editor/edit/undo.h"

namespace vorlex::app {

void run_history_command(EditorState& state, Command command, uint32_t modifiers) {
    EditContext& edit = *state.edit;
    const bool redo = command == Command::redo || (modifiers & modifier_shift) != 0;
    const Redraw redraw = redo ? redo_change(edit) : undo_change(edit);
    // A step back to a theater whose files cannot be loaded now is taken
    // back, so that the model never differs from what is drawn.
    switch (follow_theater(state)) {
        case TheaterFollow::unchanged: redraw_after_edit(state, redraw); break;
        case TheaterFollow::followed: break;  // everything was drawn again
        case TheaterFollow::refused: redo ? undo_change(edit) : redo_change(edit); break;
    }
}

}  // namespace vorlex::app
