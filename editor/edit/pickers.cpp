#include "editor/edit/pickers.h"
#include "editor/ui/platform/key_codes.h"

namespace vorlex::edit {

using namespace vorlex::ui;

namespace {

// What arrow_at answers for the two arrows.
constexpr int up_arrow = 1;
constexpr int down_arrow = 2;
// Rows a notch of the wheel scrolls a list, as it scrolls the map by cells.
constexpr int wheel_rows = 3;

// The letter a key code types, or 0: letters move the highlight by the
// items' first letters.
char typed_letter(uint16_t key_code) {
    const char c = static_cast<char>(key_code & 0xFF);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? c : 0;
}

bool outside(const Window& window, int x, int y) {
    return x < window.x() || x >= window.right_edge() || y < window.y() || y >= window.bottom_edge();
}

void draw_number_box(EditContext& state, const std::string& text) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    fill_rect(display, number_box, number_box_colour);
    state.font.draw(display, number_text_x, number_text_y, text, number_text_colour);
}

// Ends a modal loop on an event the application decides on: the event goes
// back to the platform for the main loop, and nothing is drawn, so an editor
// that ends there keeps the picture the user last saw.
int leave_for_application(Screen& screen, const Event& event) {
    screen.platform().put_back(event);
    return -1;
}

}  // namespace

namespace {

int run_list_picker(EditContext& state, ListPicker& picker) {
    Screen& screen = state.screen;
    ListBox& list = *picker.list;
    Window& window = *picker.window;
    const ConsoleFailure shown = window.show(screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return -1;
    }
    list.draw(screen);

    for (;;) {
        const Event event = screen.platform().next_event();
        if (is_application_event(event)) return leave_for_application(screen, event);
        uint16_t key = key_code_of(event);
        if (event.what == event_mouse_move) {
            int x = 0, y = 0;
            screen.platform().mouse_position(x, y);
            list.hover_at(screen, x, y);
        }
        bool moved = false;
        if (event.what == event_mouse_down) {
            int x = 0, y = 0;
            screen.platform().mouse_position(x, y);
            // A click beside the picker puts it away as Esc does.
            if (outside(window, x, y)) key = key_escape;
            // A click on an arrow pages like the keys; it does not close the list.
            const int arrow = list.arrow_at(x, y);
            if (arrow == up_arrow) key = key_page_up_keypad;
            if (arrow == down_arrow) key = key_page_down_keypad;
            if (list.choose_at(x, y) != -1) break;
        }
        // Turning the wheel away from the user goes towards the first entry.
        if (event.what == event_mouse_wheel) moved = list.scroll_by(-wheel_rows * wheel_dy(event));
        if (const char letter = typed_letter(key)) moved = list.move_to_letter(letter);

        switch (key) {
            case key_up_keypad:
            case key_up_grey: moved = list.move_up(); break;
            case key_down_keypad:
            case key_down_grey: moved = list.move_down(); break;
            case key_page_up_keypad:
            case key_page_up_grey: moved = list.page_up(); break;
            case key_page_down_keypad:
            case key_page_down_grey: moved = list.page_down(); break;
            case key_home_keypad:
            case key_home_grey: moved = list.move_to(0); break;
            case key_end_keypad:
            case key_end_grey: moved = list.move_to(list.count() - 1); break;
            case key_enter:
            case key_enter_keypad: window.hide(screen); return list.current_index();
            case key_escape:
                // The highlight stays: placement reads it as the selection.
                window.hide(screen);
                return -1;
            default: break;
        }
        // A scrolled list is drawn afresh on the window's own picture, since
        // rows are drawn over what is there.
        if (moved && list.redraw_changes(screen)) {
            window.show_part(screen, list.width() + picker_extra_width, list.arrows_top());
            list.draw(screen);
        }
    }
    window.hide(screen);
    return list.current_index();
}

}  // namespace

int pick_from_list(EditContext& state, PickerId id, int start) {
    ListPicker& picker = state.layout.pickers.lists[static_cast<size_t>(id)];
    picker.list->move_to(start);
    const int opened_on = picker.list->current_index();
    const int chosen = run_list_picker(state, picker);
    // The highlight is the selection, chosen or cancelled: placement takes
    // it. A list only looked at (opened on an object's value and cancelled
    // where it opened) leaves the selection as it was.
    if (chosen != -1 || picker.list->current_index() != opened_on)
        state.selections.set(id, picker.list->current_index());
    return chosen;
}

int pick_from_items(EditContext& state, const std::vector<std::string>& items, int start) {
    if (items.empty()) return -1;
    ListPicker picker;
    const ConsoleFailure made = make_ad_hoc_picker(picker, state.font, state.sprites.window_texture,
                                                   state.sprites.arrow_up, state.sprites.arrow_down, items);
    if (made.failed()) {
        state.note_failure(made);
        return -1;
    }
    picker.list->move_to(start);
    return run_list_picker(state, picker);
}

int32_t enter_number(EditContext& state, int32_t value, int32_t maximum) {
    Screen& screen = state.screen;
    Window& window = *state.layout.pickers.number_window;
    const ConsoleFailure shown = window.show(screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return -1;
    }
    NumberEntry entry(value);
    draw_number_box(state, entry.text());

    for (;;) {
        const Event event = screen.platform().next_event();
        if (is_application_event(event)) return leave_for_application(screen, event);
        // The mouse does nothing here: only keys give a code.
        switch (entry.feed(key_code_of(event))) {
            case NumberEntry::Step::ignored: break;
            case NumberEntry::Step::changed: draw_number_box(state, entry.text()); break;
            case NumberEntry::Step::accepted: window.hide(screen); return entry.value(maximum);
            case NumberEntry::Step::cancelled: window.hide(screen); return -1;
        }
    }
}

}  // namespace vorlex::edit
