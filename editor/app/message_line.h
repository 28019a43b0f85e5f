#pragma once
// The message line at the top left of the map view: saves, refusals,
// warnings and the clipboard's news. It lies inside the map area, so the
// next presentation of the view removes it.
#include <string>

#include "editor/app/editor_state.h"

namespace vorlex::app {

void draw_message(EditorState& state, const std::string& text);

}  // namespace vorlex::app
