#pragma once
// The theater's graphics follow the model: whenever a change (an edit, undo,
// redo, a restored autosave) leaves [Map] Theater choosing another theater
// than the one drawn, its tiles and fallback image (and its own sprites and
// palette, when the data folder has them) are loaded and handed to
// the view, the minimap, the renderer and the Tiles mode, and everything is
// drawn again. Start-up builds the first theater the same way.
#include "core/console_failure.h"
#include "editor/app/editor_state.h"

namespace vorlex::app {

// Loads the graphics of choice from the data folder: the fallback image (the
// file [UnknownTiles] names, or the built-in unknown tile for a theater
// vorlex.ini does not know), for a known one the tiles, and the sprites
// with their palette when the data folder has art of its own for this
// theater or the one whose sprites are in use. Needs the display. Answers
// the failure lines of the first file that cannot be loaded.
ConsoleFailure load_theater_graphics(const EditorState& state, const TheaterChoice& choice, TheaterGraphics& out);

// Puts graphics in use: the sprites with their palette on the display (when
// loaded), the fallback image, the tiles, and (when they exist)
// the view, the minimap and the edit context with the Tiles mode's lists.
// Draws nothing.
void install_theater(EditorState& state, TheaterGraphics&& graphics);

enum class TheaterFollow {
    unchanged,  // the drawn theater is the model's
    followed,   // the model's was loaded and everything drawn again, with its message
    refused,    // the model's could not be loaded: the old one stays, the message says why
};

// Brings the drawn theater to the model's.
TheaterFollow follow_theater(EditorState& state);

// Gives the edit context the theaters vorlex.ini maps and the loading of one
// ahead of a switch, so that a theater whose files fail is refused before
// the model changes.
void connect_theater_switch(EditorState& state);

}  // namespace vorlex::app
