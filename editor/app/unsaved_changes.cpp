#include "editor/app/unsaved_changes.h"

#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"

namespace vorlex::app {

namespace {

// What counts as a command between two Exits: a key the editor acts on, a
// press of any button or a turn of the wheel. Moving the mouse, releasing a
// button and the modifier keys on their own are not.
bool is_command(const Event& event) {
    if (event.what == event_mouse_down || event.what == event_mouse_wheel) return true;
    return find_key_command(key_code_of(event)) != nullptr;
}

}  // namespace

bool has_unsaved_changes(const EditorState& state) { return state.edit && !state.edit->history.at_saved(); }

std::string window_title(const EditorState& state) {
    const std::string& path = state.scenario_path;
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return "vorlex - " + name + (has_unsaved_changes(state) ? "*" : "");
}

void show_modified_mark(EditorState& state) {
    const bool marked = has_unsaved_changes(state);
    if (state.title_marked && *state.title_marked == marked) return;
    state.title_marked = marked;
    state.screen->platform().set_title(window_title(state));
}

bool exit_confirmed(EditorState& state) {
    if (!has_unsaved_changes(state) || state.exit_warned) return true;
    state.exit_warned = true;
    draw_message(state, unsaved_exit_warning);
    return false;
}

void forget_exit_warning(EditorState& state, const Event& event) {
    if (!state.exit_warned || !is_command(event)) return;
    state.exit_warned = false;
    // The warning lies inside the map area, so presenting the view removes it.
    state.view->present_map_view();
}

}  // namespace vorlex::app
