/*
 * Draws straight to the display, keeping a HiddenMouse alive until the text is on it.
 */
#include "editor/app/message_line.h"

namespace vorlex::app {

void draw_message(EditorState& state, const std::string& text, int line) {
    HiddenMouse hidden(*state.screen);
    state.font.draw(state.screen->display(), message_x, message_y + line * state.font.height(), text, message_colour);
}

}  // namespace vorlex::app
