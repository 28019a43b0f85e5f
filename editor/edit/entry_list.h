#pragma once
// The list of a logic mode's entries over the map view: which entry is
// selected (its fields fill the property window), scrolling with the wheel
// and the cursor keys as the pickers do, and the New, Copy, Delete and
// Rename buttons. A mode fills an EntryListKind with its names and what
// each button does; the list keeps the cursor and draws the panel.
#include <array>
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"
#include "editor/ui/platform/event.h"
#include "editor/ui/widgets/entry_panel.h"

namespace vorlex::edit {

struct EntryListKind {
    const char* heading;     // over the names
    const char* empty_text;  // in the first row when there are none
    std::vector<std::string> (*names)(const EditContext& state);
    // What each EntryButton does with the selected entry (-1: there is
    // none); null: the button does nothing. An action may move the cursor
    // (select_entry) to the entry it made. Answers what to redraw. The
    // panel shows the buttons that do something.
    std::array<Redraw (*)(EditContext& state, int selected), entry_button_count> buttons;
    // Moves entry from to position to (Shift + Up or Down); null: entries
    // keep their places.
    Redraw (*move)(EditContext& state, int from, int to) = nullptr;
};

// The list of mode, or null when the mode has none.
const EntryListKind* entry_list_of(int mode);
// The current mode's cursor.
EntryCursor& entry_cursor(EditContext& state);
// The current mode's selected entry, kept inside the list; -1 when the
// list is empty or the mode has none.
int selected_entry(EditContext& state);
// Selects entry index (clamped to the list), scrolling no further than
// brings it into view; a Delete that waited for its second press is
// forgotten when the entry changes.
void select_entry(EditContext& state, int index);

// Draws the current mode's panel over the map view (nothing when the mode
// has no list).
void draw_entry_list(EditContext& state);

// Takes an event for the current mode's list: the wheel over the panel,
// Up, Down, Page Up, Page Down, Home, End, Shift + Up or Down (moves the
// selected entry one place), and a left click on the panel (a row selects
// its entry, a button runs its action). Answers whether the
// event was taken; redraw says what to draw again then.
bool entry_list_event(EditContext& state, const Event& event, int x, int y, Redraw& redraw);

}  // namespace vorlex::edit
