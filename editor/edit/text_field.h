#pragma once
// The modal one-line text field: the text window over the screen with the
// text in its box, taking keys (TextEntry) until Enter or Esc. As in the
// pickers, an event for the application ends it at once as a cancel that
// draws nothing; the event is put back for the main loop.
#include <optional>
#include <string>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// Shows the text field with text and takes keys until Enter or Esc.
// Answers TextEntry::value() when Enter was pressed after an edit; none
// when cancelled, when Enter came before any edit (nothing was changed),
// or when the window could not be shown (the failure is kept in the state).
std::optional<std::string> enter_text(EditContext& state, const std::string& text, size_t limit);

}  // namespace vorlex::edit
