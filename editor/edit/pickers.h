#pragma once
// The modal pickers: a list of names to choose from and the number field.
// Each runs its own event loop until the user chooses or cancels; nothing
// else on the screen reacts meanwhile. An event for the application
// (is_application_event) ends either loop at once, as a cancel that draws
// nothing and leaves the window shown; the event is put back on the platform
// for the main loop.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"
#include "editor/edit/number_entry.h"

namespace vorlex::edit {

// Shows the picker's window and list, the highlight moved to entry start
// (when it is one of the list's), and takes events until an entry is chosen
// (a click on a row, or Enter) or the picker is cancelled (Esc, or a click
// outside its window). The keys (arrows, Page Up and Down, Home, End, a
// letter for the next entry that begins with it), the wheel and the mouse
// move the highlight, which stays where it was left. It becomes the
// picker's selection when an entry was chosen or the highlight left start.
// Answers the chosen entry's index in the list, or -1 when cancelled or when
// the window could not be shown (the failure is kept in the state).
int pick_from_list(EditContext& state, PickerId id, int start = -1);

// The same for a list made for this one choice (the logic modes' names
// and tables): nothing becomes a selection. Answers the chosen index, or
// -1 when cancelled, when items is empty or the window could not be shown.
int pick_from_items(EditContext& state, const std::vector<std::string>& items, int start = -1);

// Shows the number field with value and takes keys until Enter or Esc.
// Answers the typed value clamped to 0..maximum, or -1 when cancelled or when
// the window could not be shown (the failure is kept in the state).
int32_t enter_number(EditContext& state, int32_t value, int32_t maximum);

}  // namespace vorlex::edit
