#pragma once
// The undo and redo keys of the main loop.
#include <cstdint>

#include "editor/app/editor_state.h"
#include "editor/app/main_loop.h"

namespace vorlex::app {

// Command::undo undoes the last step, or redoes with Shift held (Ctrl+Shift+Z);
// Command::redo redoes. Redraws the view, the status panel and the property
// window when a step was written; with nothing to undo or redo, nothing.
void run_history_command(EditorState& state, Command command, uint32_t modifiers);

}  // namespace vorlex::app
