#include "editor/app/message_line.h"

namespace vorlex::app {

void draw_message(EditorState& state, const std::string& text) {
    HiddenMouse hidden(*state.screen);
    state.font.draw(state.screen->display(), message_x, message_y, text, message_colour);
}

}  // namespace vorlex::app
