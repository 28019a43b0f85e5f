#pragma once
// The trigger lists follow the triggers: a change written either way that
// adds, deletes, moves or renames one gives the pickers the map's trigger
// names again and renumbers the trigger the next placement takes, as the
// change renumbers the objects.
#include "editor/edit/edit_context.h"

namespace vorlex::edit {

void follow_triggers(EditContext& state, const MapChange& change, ChangeDirection direction);

}  // namespace vorlex::edit
