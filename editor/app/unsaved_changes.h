#pragma once
// What keeps unsaved edits in sight: the modified mark in the window title
// and the warning that stops the first Exit or window close.
#include <string>

#include "editor/app/editor_state.h"
#include "editor/ui/platform/event.h"

namespace vorlex::app {

using namespace vorlex::ui;

constexpr const char* unsaved_exit_warning = "Unsaved changes: Exit again to discard, F2 to save";

// True while the map differs from the scenario as last loaded or saved.
bool has_unsaved_changes(const EditorState& state);

// "vorlex - NAME", NAME the scenario's file name without its folder, and a
// trailing "*" while there are unsaved changes.
std::string window_title(const EditorState& state);

// Gives the window the title of the moment when the mark changed since the
// title was last set (the first call always sets it).
void show_modified_mark(EditorState& state);

// Exit or a window close: true when the editor may end now, that is with
// nothing unsaved or right after the warning. Otherwise draws the warning at
// the top left and answers false.
bool exit_confirmed(EditorState& state);

// Any command other than Exit takes a shown warning back: the next Exit
// warns again. The view is presented over the warning.
void forget_exit_warning(EditorState& state, const Event& event);

}  // namespace vorlex::app
