#pragma once
// The message line at the top left of the map view: saves, refusals,
// warnings and the clipboard's news. It lies inside the map area, so the
// next presentation of the view removes it.
#include <string>

#include "editor/app/editor_state.h"

namespace vorlex::app {

// Draws text on the message line, or with line 1 on the line below it (for
// a second message at start-up).
void draw_message(EditorState& state, const std::string& text, int line = 0);

}  // namespace vorlex::app
