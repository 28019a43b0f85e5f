/*
 * Brings the trigger picker and its selection into line after a change to the triggers. It has to
 * run once the change is in state.map, because the new names and their count are read from there.
 */
#include "editor/edit/trigger_follow.h"

#include "editor/scenario/logic_references.h"

namespace vorlex::edit {

void follow_triggers(EditContext& state, const MapChange& change, ChangeDirection direction) {
    if (!change.logic.triggers_changed) return;
    // Picked before the change, the trigger keeps pointing at the same one (0: None).
    const int picked = renumbered_trigger(change.logic, state.selections.of(picker_triggers), direction, 0);
    ListPicker& picker = state.layout.pickers.lists[static_cast<size_t>(picker_triggers)];
    if (picker.list)
        state.note_failure(replace_list_picker(picker, picker_triggers, state.font, state.sprites.window_texture,
                                               state.sprites.arrow_up, state.sprites.arrow_down,
                                               state.map.trigger_names().names()));
    const int count = state.map.trigger_names().count();
    // A result outside the new list falls back to entry 0, so the selection can't point past a
    // shortened list.
    state.selections.set(picker_triggers, picked >= 0 && picked < count ? picked : 0);
}

}  // namespace vorlex::edit
