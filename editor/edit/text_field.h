#pragma once
// The modal text fields: the one-line one in the text window over the
// screen, and the one of several lines over the map view (the briefing),
// each with a cursor, taking keys (TextEntry) until Enter or Esc. As in the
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

// The field of several lines over the map view: "@" in the text is shown as
// a line break, a longer line wraps at a blank; what it covered is put back
// when it ends. Answers as enter_text.
std::optional<std::string> enter_text_lines(EditContext& state, const std::string& text, size_t limit);

// Where the field of several lines stands, and its first line's top left.
constexpr Rect text_lines_box{16, 40, 566, 500};
constexpr int text_lines_text_x = 28;
constexpr int text_lines_text_y = 52;
constexpr uint8_t text_lines_frame_colour = 15;

}  // namespace vorlex::edit
