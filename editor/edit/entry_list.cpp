/*
 * Keeps the selection and scroll position of a logic mode's list of entries and turns wheel, click
 * and key events into changes of them. The names come from the mode's EntryListKind at each use,
 * so the cursor may be out of date whenever the entries have changed; it is therefore clamped
 * before it is used or drawn. Buttons and moves are passed on to the kind's functions, and what
 * they want redrawn is joined into the caller's Redraw. entry_list_event answers true when it has
 * used up the event, even if nothing changed.
 */
#include "editor/edit/entry_list.h"

#include <algorithm>

#include "editor/edit/object_kind.h"
#include "editor/ui/platform/key_codes.h"

namespace vorlex::edit {

namespace {

// Rows a notch of the wheel scrolls, as in the pickers.
constexpr int wheel_rows = 3;

int entry_count(const EditContext& state, const EntryListKind& kind) {
    return static_cast<int>(kind.names(state).size());
}

int visible_rows(const EditContext& state) {
    // One row stands in when there is no panel, so the clamping still works.
    return state.layout.entry_panel ? state.layout.entry_panel->visible_rows() : 1;
}

// The cursor kept inside a list of count entries.
void clamp_cursor(EntryCursor& cursor, int count, int rows) {
    // The order matters: the selection is put in range first, then top, and last top is pulled
    // until the selection is visible. With 20 entries, 8 rows, top 3 and selected 15, top becomes
    // 15 - 8 + 1 = 8. An empty list is handled apart because std::clamp needs a low bound no
    // greater than the high one.
    cursor.selected = count == 0 ? 0 : std::clamp(cursor.selected, 0, count - 1);
    cursor.top = std::clamp(cursor.top, 0, std::max(0, count - rows));
    if (cursor.selected < cursor.top) cursor.top = cursor.selected;
    if (cursor.selected >= cursor.top + rows) cursor.top = cursor.selected - rows + 1;
}

Redraw selection_redraw() {
    Redraw redraw;
    redraw.values = redraw.list = true;
    return redraw;
}

}  // namespace

const EntryListKind* entry_list_of(int mode) {
    if (mode < 0 || mode >= edit_mode_count) return nullptr;
    return object_kind(mode).entry_list;
}

// Does not check edit_mode; the callers here first make sure through entry_list_of that the mode
// has a list.
EntryCursor& entry_cursor(EditContext& state) { return state.entry_cursors[static_cast<size_t>(state.edit_mode)]; }

int selected_entry(EditContext& state) {
    const EntryListKind* kind = entry_list_of(state.edit_mode);
    if (!kind) return -1;
    const int count = entry_count(state, *kind);
    EntryCursor& cursor = entry_cursor(state);
    clamp_cursor(cursor, count, visible_rows(state));
    // An empty list answers -1 although the cursor itself rests at 0.
    return count == 0 ? -1 : cursor.selected;
}

void select_entry(EditContext& state, int index) {
    const EntryListKind* kind = entry_list_of(state.edit_mode);
    if (!kind) return;
    EntryCursor& cursor = entry_cursor(state);
    // A Delete waiting for its second press concerns the old entry, so selecting another one drops
    // it.
    if (index != cursor.selected) cursor.delete_asked = -1;
    cursor.selected = index;
    clamp_cursor(cursor, entry_count(state, *kind), visible_rows(state));
}

void draw_entry_list(EditContext& state) {
    const EntryListKind* kind = entry_list_of(state.edit_mode);
    if (!kind || !state.layout.entry_panel) return;
    const std::vector<std::string> names = kind->names(state);
    EntryCursor& cursor = entry_cursor(state);
    clamp_cursor(cursor, static_cast<int>(names.size()), visible_rows(state));
    state.layout.entry_panel->draw(state.screen, kind->heading, names, cursor.top, names.empty() ? -1 : cursor.selected,
                                   kind->empty_text);
}

bool entry_list_event(EditContext& state, const Event& event, int x, int y, Redraw& redraw) {
    const EntryListKind* kind = entry_list_of(state.edit_mode);
    const EntryPanel* panel = state.layout.entry_panel.get();
    if (!kind || !panel) return false;
    EntryCursor& cursor = entry_cursor(state);
    const int count = entry_count(state, *kind);
    const int rows = panel->visible_rows();
    // selected_entry also clamps the cursor, so it has to run before top_before is taken.
    const int before = selected_entry(state);
    const int top_before = cursor.top;

    if (event.what == event_mouse_wheel) {
        if (!panel->contains(x, y)) return false;
        // Away from the user goes towards the first entry; the highlight
        // stays on its row while the list can scroll.
        const int by = -wheel_rows * wheel_dy(event);
        // With 20 entries, 8 rows, top 10 and selected 12, a step of 3 stops at top 12; moved is 2
        // and the selection goes to 14, still the third row shown. Once top cannot move, the full
        // step goes to the selection, so the wheel can reach the first and last entries.
        const int top = std::clamp(cursor.top + by, 0, std::max(0, count - rows));
        const int moved = top - cursor.top;
        cursor.top = top;
        select_entry(state, before + (moved != 0 ? moved : by));
        if (cursor.top != top_before || selected_entry(state) != before) redraw |= selection_redraw();
        return true;
    }
    if (event.what == event_mouse_down && (event.modifiers & modifier_left_button)) {
        if (!panel->contains(x, y)) return false;
        const int button = panel->button_at(x, y);
        if (button != -1) {
            // Delete itself keeps delete_asked, so that its action can recognise the second press.
            if (button != entry_delete) cursor.delete_asked = -1;
            // before is -1 when the list is empty, and the action must accept that. A button
            // without an action still uses up the click.
            if (auto action = kind->buttons[static_cast<size_t>(button)]) redraw |= action(state, before);
            return true;
        }
        const int row = panel->row_at(x, y);
        // Rows below the last entry are blank; a click there selects nothing.
        if (row != -1 && cursor.top + row < count) {
            select_entry(state, cursor.top + row);
            if (selected_entry(state) != before) redraw |= selection_redraw();
        }
        return true;
    }
    const uint16_t key = key_code_of(event);
    const bool up = key == key_up_grey || key == key_up_keypad;
    const bool down = key == key_down_grey || key == key_down_keypad;
    if ((up || down) && (event.modifiers & modifier_shift)) {
        const int to = before + (up ? -1 : 1);
        cursor.delete_asked = -1;
        // Moves by one place and not past either end. The key is used up regardless, so Shift with
        // an arrow never just moves the selection.
        if (kind->move && before >= 0 && to >= 0 && to < count) redraw |= kind->move(state, before, to);
        return true;
    }
    int target = -1;
    switch (key) {
        case key_up_grey:
        case key_up_keypad: target = before - 1; break;
        case key_down_grey:
        case key_down_keypad: target = before + 1; break;
        case key_page_up_grey:
        case key_page_up_keypad: target = before - rows; break;
        case key_page_down_grey:
        case key_page_down_keypad: target = before + rows; break;
        case key_home_grey:
        case key_home_keypad: target = 0; break;
        case key_end_grey:
        case key_end_keypad: target = count - 1; break;
        default: return false;
    }
    if (count > 0) {
        // Targets may overshoot: Page Up from entry 3 with 8 rows gives -5, which becomes 0.
        select_entry(state, std::clamp(target, 0, count - 1));
        if (selected_entry(state) != before || cursor.top != top_before) redraw |= selection_redraw();
    }
    return true;
}

}  // namespace vorlex::edit
