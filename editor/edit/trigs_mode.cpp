/*
 * Shows the selected trigger's fields in the value boxes and edits one field per click. Everything
 * turns on field_use: from the trigger's present values it says which editor a field takes and
 * whether the field counts at all, and the text shown, the click and the editor opened all go by
 * it. A new control or type can therefore bring other boxes into use or put them out of it. Edits
 * are made on a copy of the trigger and reach the map through commit_logic. The list's buttons
 * pass trigger_kind to the general entry functions, which do the work.
 */
#include "editor/edit/trigs_mode.h"

#include <array>

#include "editor/edit/logic_editing.h"
#include "editor/edit/logic_list_buttons.h"
#include "editor/edit/object_kind.h"
#include "editor/edit/pickers.h"
#include "editor/edit/text_field.h"
#include "editor/scenario/logic_text.h"

namespace vorlex::edit {

namespace {

using F = TriggerField;

// In this list and the two below, an item's place is the value stored in the trigger, so the order
// must not change: "Linked" is 3, the value field_use tests for.
const std::vector<std::string> persistence_items = {"Volatile", "Semi-persistent", "Persistent"};
const std::vector<std::string> event_control_items = {"Only event 1", "Event 1 and 2", "Event 1 or 2", "Linked"};
const std::vector<std::string> action_control_items = {"Only action 1", "Both actions"};

// What a box edits.
enum class Editor { persistence, house, event_control, action_control, event, action, team, trigger, data };

// What field_use answers: the editor for a field, whether the field counts at present, and for the
// data editor which kind of data the number stands for.
struct FieldUse {
    Editor editor;
    bool used;
    LogicData data = LogicData::none;  // for Editor::data
};

// The fields of one event (which = 1, 2) or action, in box order.
F event_field(int which, int part) {
    // which counts from 1, hence the - 1 below; part is 0 for the type, 1 for the team and 2 for
    // the data.
    static constexpr F fields[2][3] = {{F::event1_type, F::event1_team, F::event1_data},
                                       {F::event2_type, F::event2_team, F::event2_data}};
    return fields[which - 1][part];
}
// As event_field, but an action has a trigger at part 2, which moves its data to part 3.
F action_field(int which, int part) {
    static constexpr F fields[2][4] = {{F::action1_type, F::action1_team, F::action1_trigger, F::action1_data},
                                       {F::action2_type, F::action2_team, F::action2_trigger, F::action2_data}};
    return fields[which - 1][part];
}

// How the trigger as it stands uses field: an event's or action's team,
// trigger and data only when its kind reads them, the second event and
// action only when the controls say the game looks at them.
FieldUse field_use(const Trigger& t, F field) {
    switch (field) {
        case F::persistence: return {Editor::persistence, true};
        // The house is handled like a data field of kind house, so showing and editing it share
        // the code for Editor::data.
        case F::house: return {Editor::house, true, LogicData::house};
        case F::event_control: return {Editor::event_control, true};
        // Linked events run each its own action: the control is not read.
        case F::action_control: return {Editor::action_control, t.get(F::event_control) != 3};
        default: break;
    }
    // Finds the field by comparing it with each part in turn: event2_team matches nothing when
    // which is 1, then part 1 when which is 2. It is in use only if the second event is looked at
    // and its type reads a team.
    for (int which = 1; which <= 2; ++which) {
        const bool looked_at = which == 1 || uses_event2(t);
        // Null when the table has no such type. The type's own box stays usable, so the number can
        // be seen and replaced, while team and data count as unused.
        const EventInfo* e = LogicTables::event(t.get(event_field(which, 0)));
        if (field == event_field(which, 0)) return {Editor::event, looked_at};
        if (field == event_field(which, 1)) return {Editor::team, looked_at && e && e->uses_team};
        if (field == event_field(which, 2))
            return {Editor::data, looked_at && e && e->data != LogicData::none, e ? e->data : LogicData::none};
    }
    for (int which = 1; which <= 2; ++which) {
        // The same rule for actions: the first one is always in use, the second only when
        // uses_action2 says so.
        const bool run = which == 1 || uses_action2(t);
        const ActionInfo* a = LogicTables::action(t.get(action_field(which, 0)));
        if (field == action_field(which, 0)) return {Editor::action, run};
        if (field == action_field(which, 1)) return {Editor::team, run && a && a->uses_team};
        if (field == action_field(which, 2)) return {Editor::trigger, run && a && a->uses_trigger};
        if (field == action_field(which, 3))
            return {Editor::data, run && a && a->data != LogicData::none, a ? a->data : LogicData::none};
    }
    return {Editor::data, false};
}

// A value outside the list is shown as its number instead of being hidden: a persistence of 2
// reads "Persistent", one of 7 reads "7".
std::string item_or_number(const std::vector<std::string>& items, int32_t value) {
    if (value >= 0 && value < static_cast<int32_t>(items.size())) return items[static_cast<size_t>(value)];
    return std::to_string(value);
}

// Names are taken in table order because the place in the list is used as the type number, both
// when showing a type and when one is picked.
std::vector<std::string> event_items() {
    std::vector<std::string> items;
    for (const EventInfo& e : LogicTables::events) items.emplace_back(e.name);
    return items;
}
std::vector<std::string> action_items() {
    std::vector<std::string> items;
    for (const ActionInfo& a : LogicTables::actions) items.emplace_back(a.name);
    return items;
}

// Tests use first, so a value left in a field that is out of use is not shown, though the trigger
// still holds it.
std::string field_text(const EditContext& state, const Trigger& t, F field) {
    const FieldUse use = field_use(t, field);
    if (!use.used) return unused_field_text;
    const int32_t v = t.get(field);
    const MissionLogic& logic = state.map.logic();
    switch (use.editor) {
        case Editor::persistence: return item_or_number(persistence_items, v);
        case Editor::event_control: return item_or_number(event_control_items, v);
        // Any value but 0 runs both.
        case Editor::action_control: return action_control_items[v != 0 ? 1 : 0];
        case Editor::event: return item_or_number(event_items(), v);
        case Editor::action: return item_or_number(action_items(), v);
        case Editor::team: return reference_text(team_names_of(logic), v);
        case Editor::trigger: return reference_text(trigger_names_of(logic), v);
        case Editor::house:
        case Editor::data: return data_box_text(state, v, use.data);
    }
    return {};
}

// The text cut where the value column ends.
void set_fitting_box(EditContext& state, int k, std::string text) {
    // Characters come off the end one at a time until the text fits; in a column too narrow for
    // even one, the text ends up empty.
    const Rect column = value_column(*state.layout.property_windows[mode_trigs]);
    while (!text.empty() && state.font.text_width(text) > column.right - column.left) text.pop_back();
    set_value_box(state, trigs_boxes, k, text);
}

// The new value of the field from its editor, or none when cancelled.
std::optional<int32_t> run_field_editor(EditContext& state, const Trigger& t, F field) {
    const FieldUse use = field_use(t, field);
    const int32_t v = t.get(field);
    const MissionLogic& logic = state.map.logic();
    // Turns the list's -1 for a cancel into none; any other answer is the chosen place and becomes
    // the field's new value.
    auto pick = [&](const std::vector<std::string>& items, int start) -> std::optional<int32_t> {
        const int chosen = pick_from_items(state, items, start);
        if (chosen == -1) return std::nullopt;
        return chosen;
    };
    switch (use.editor) {
        case Editor::persistence: return pick(persistence_items, v);
        case Editor::event_control: return pick(event_control_items, v);
        case Editor::action_control: {
            // A stored 5 opens the list on "Both actions". Choosing that again gives 5 back, which
            // click_trigger then sees as no change; choosing "Only action 1" gives 0.
            const std::optional<int32_t> both = pick(action_control_items, v != 0 ? 1 : 0);
            // Both again keeps whatever non-zero value was written.
            if (both && *both == 1 && v != 0) return v;
            return both;
        }
        case Editor::event: return pick(event_items(), v);
        case Editor::action: return pick(action_items(), v);
        case Editor::team: return pick_reference(state, team_names_of(logic), v);
        case Editor::trigger: return pick_reference(state, trigger_names_of(logic), v);
        case Editor::house:
        case Editor::data: return edit_data(state, v, use.data);
    }
    return std::nullopt;
}

// --- the list's buttons

Trigger new_trigger(EditContext& state, const std::string& name) {
    Trigger t;
    t.name = name;
    // Zero makes the new trigger "Volatile" with "Only event 1" and "Only action 1", and sets both
    // events and actions to type 0. The references and the house are set after this, or the fill
    // would wipe them out.
    t.fields.fill(0);
    // Nothing referred to yet.
    for (const F f :
         {F::event1_team, F::event2_team, F::action1_team, F::action1_trigger, F::action2_team, F::action2_trigger})
        t.set(f, -1);
    // With no house picked the selection may be negative; max turns that into house 0.
    t.set(F::house, std::max(0, state.selections.of(picker_houses)));
    return t;
}

// The entries are matched by position, so their order must follow the members of LogicEntryKind.
// new_trigger comes last and supplies the fields of an added trigger.
const LogicEntryKind<Trigger> trigger_kind = {
    "trigger",    &MissionLogic::triggers, max_triggers,     add_trigger, delete_trigger, rename_trigger,
    move_trigger, trigger_referrers,       trigger_names_of, new_trigger};

// These wrappers bind trigger_kind and give the buttons one signature, which is why New takes an
// index that it ignores.
Redraw new_button(EditContext& state, int) { return new_entry(state, trigger_kind); }
Redraw copy_button(EditContext& state, int selected) { return copy_entry(state, trigger_kind, selected); }
Redraw delete_button(EditContext& state, int selected) { return delete_entry(state, trigger_kind, selected); }
Redraw rename_button(EditContext& state, int selected) { return rename_entry(state, trigger_kind, selected); }
Redraw move_button(EditContext& state, int from, int to) { return move_entry(state, trigger_kind, from, to); }

std::vector<std::string> list_names(const EditContext& state) { return trigger_names_of(state.map.logic()); }

}  // namespace

const EntryListKind trigs_list = {"Triggers",
                                  "(no triggers: New adds one)",
                                  list_names,
                                  {new_button, copy_button, delete_button, rename_button},
                                  move_button};

// The boxes are cleared before the selection is looked up, so with no trigger selected they stay
// empty and keep nothing of the last one. Box k shows the field whose enum value is k, which ties
// the order of the boxes to that of TriggerField.
void show_trigger(EditContext& state, const CellContents*) {
    clear_value_boxes(state, trigs_boxes, trigger_field_count);
    const int index = selected_entry(state);
    if (index < 0) return;
    const Trigger& t = state.map.logic().triggers[static_cast<size_t>(index)];
    for (int k = 0; k < trigger_field_count; ++k) set_fitting_box(state, k, field_text(state, t, static_cast<F>(k)));
}

// Finds the box that was hit, runs its field's editor and commits the result. A click beside the
// boxes, on a field out of use or without a selected trigger changes nothing.
Redraw click_trigger(EditContext& state, CellIndex, int x, int y) {
    const int index = selected_entry(state);
    if (index < 0) return {};
    for (int k = 0; k < trigger_field_count; ++k) {
        if (!state.layout.value_boxes[static_cast<size_t>(trigs_boxes + k)]->hit(x, y)) continue;
        const F field = static_cast<F>(k);
        // A copy, so the map's trigger stays as it is while the editor is open and is replaced
        // only by the commit.
        Trigger t = state.map.logic().triggers[static_cast<size_t>(index)];
        if (!field_use(t, field).used) return {};
        const std::optional<int32_t> value = run_field_editor(state, t, field);
        // A cancel or the same value again ends here, so neither one reaches commit_logic.
        if (!value || *value == t.get(field)) return {};
        t.set(field, *value);
        return commit_logic(state, set_trigger(state.map.logic(), index, t));
    }
    return {};
}

}  // namespace vorlex::edit
