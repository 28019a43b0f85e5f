#include "editor/edit/text_field.h"

#include "editor/edit/text_entry.h"

namespace vorlex::edit {

namespace {

void draw_text_box(EditContext& state, const std::string& text) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    fill_rect(display, text_box, number_box_colour);
    // A text longer than the box (a long loaded one) shows its end, where
    // typing and Backspace work.
    const int room = text_box.right - text_text_x;
    size_t first = 0;
    while (first < text.size() && state.font.text_width(std::string_view(text).substr(first)) > room) ++first;
    state.font.draw(display, text_text_x, text_text_y, std::string_view(text).substr(first), number_text_colour);
}

}  // namespace

std::optional<std::string> enter_text(EditContext& state, const std::string& text, size_t limit) {
    Screen& screen = state.screen;
    Window& window = *state.layout.pickers.text_window;
    const ConsoleFailure shown = window.show(screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return std::nullopt;
    }
    TextEntry entry(text, limit);
    draw_text_box(state, entry.text());

    for (;;) {
        const Event event = screen.platform().next_event();
        if (is_application_event(event)) {
            screen.platform().put_back(event);
            return std::nullopt;
        }
        switch (entry.feed(key_code_of(event))) {
            case TextEntry::Step::ignored: break;
            case TextEntry::Step::changed: draw_text_box(state, entry.text()); break;
            case TextEntry::Step::accepted:
                window.hide(screen);
                if (!entry.edited()) return std::nullopt;
                return entry.value();
            case TextEntry::Step::cancelled: window.hide(screen); return std::nullopt;
        }
    }
}

}  // namespace vorlex::edit
