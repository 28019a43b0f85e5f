#pragma once
// Autosave: with unsaved changes, the scenario as a save would write it goes
// to ".NAME.autosave" beside the scenario every interval (60 s, or
// VORLEX_AUTOSAVE_SECONDS; 0 turns it off). A save or an Exit removes it; one
// newer than the scenario at start-up is offered, and Ctrl+R restores its
// objects and layers as one undoable change.
#include <string>

#include "editor/app/editor_state.h"

namespace vorlex::app {

constexpr double default_autosave_seconds = 60;

// ".NAME.autosave" in the scenario's folder, NAME the file name with its extension.
std::string autosave_path(const std::string& scenario_path);

// The interval VORLEX_AUTOSAVE_SECONDS names, or the default when it is
// unset or no whole number of seconds.
double autosave_interval_from_environment();

// Starts the timer, and says on the message line when an autosave newer
// than the scenario is waiting.
void start_autosave(EditorState& state, double interval_seconds);

// Writes the autosave when the interval has passed and there are changes it
// does not hold yet; a failure is shown on the message line.
void autosave_tick(EditorState& state);

// After a successful save: nothing is unsaved, and the autosave goes.
void scenario_saved(EditorState& state);

// Leaving without saving: the autosave goes with the edits.
void discard_autosave(EditorState& state);

// Ctrl+R: loads the waiting autosave's objects and layers into the map as
// one change; a failure is shown on the message line.
void restore_autosave(EditorState& state);

}  // namespace vorlex::app
