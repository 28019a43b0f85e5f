/*
 * Runs the modal text fields: each entry point puts its field on the screen, hands a TextEntry and
 * a draw callback to take_keys, and clears up when that returns. take_keys draws once, then again
 * after each key that moved the cursor or changed the text, until the entry is accepted or
 * cancelled. Its ended_by_key flag tells the caller how the loop ended, because the screen is put
 * back after Enter or Esc but not when an application event cut in.
 */
#include "editor/edit/text_field.h"

#include <algorithm>

#include "editor/edit/text_entry.h"

namespace vorlex::edit {

namespace {

constexpr int text_lines_spacing = 2;
// Room kept below the lines for the hint.
constexpr int text_lines_hint_rows = 2;
constexpr const char* text_lines_hint = "@ breaks the line. Enter takes the text, Esc leaves it.";

TextFieldLook one_line_look() {
    TextFieldLook look;
    look.box = text_box;
    look.text_x = text_text_x;
    look.text_y = text_text_y;
    look.box_colour = number_box_colour;
    look.text_colour = look.cursor_colour = number_text_colour;
    return look;
}

// The widget's box is the outer box less one pixel on each side, so drawing it leaves the frame
// whole, and less the hint's rows at the bottom. With a font 8 high the bottom is 500 - (1 + 2 *
// (8 + 2)) = 479.
TextFieldLook lines_look(const Font& font) {
    TextFieldLook look;
    look.box = text_lines_box;
    look.box.left += 1;
    look.box.top += 1;
    look.box.right -= 1;
    look.box.bottom -= 1 + text_lines_hint_rows * (font.height() + text_lines_spacing);
    look.text_x = text_lines_text_x;
    look.text_y = text_lines_text_y;
    look.line_spacing = text_lines_spacing;
    look.box_colour = number_box_colour;
    look.text_colour = look.cursor_colour = number_text_colour;
    return look;
}

// How many characters a line of the field of several lines holds with font:
// one glyph's room stays free for the cursor after a full line.
size_t lines_columns(const Font& font) {
    // With glyphs 8 wide this gives (566 - 1 - 28) / 8 - 1 = 66 columns. The inner max avoids a
    // division by zero, the outer one keeps at least one column.
    const int glyph = std::max(1, font.glyph_width());
    return static_cast<size_t>(std::max(1, (text_lines_box.right - 1 - text_lines_text_x) / glyph - 1));
}

void draw_one_line(EditContext& state, const TextEntry& entry) {
    HiddenMouse hidden(state.screen);
    entry.field().draw(state.screen.display(), state.font, one_line_look());
}

void draw_lines(EditContext& state, const TextEntry& entry, size_t limit) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    // The whole box is filled first because the field's own box ends above the hint; without this
    // the old count would show through under the new one.
    fill_rect(display, text_lines_box, number_box_colour);
    outline_rect(display, text_lines_box, text_lines_frame_colour);
    const TextFieldLook look = lines_look(state.font);
    entry.field().draw(display, state.font, look);
    const int hint_y = look.box.bottom + text_lines_spacing;
    const std::string count = std::to_string(entry.text().size()) + "/" + std::to_string(limit);
    state.font.draw(display, text_lines_text_x, hint_y, count + "  " + text_lines_hint, number_text_colour);
}

// Feeds the events to entry until it ends; answers as enter_text.
template <typename Draw>
std::optional<std::string> take_keys(EditContext& state, TextEntry& entry, Draw draw, bool* ended_by_key) {
    Screen& screen = state.screen;
    draw();
    for (;;) {
        const Event event = screen.platform().next_event();
        if (is_application_event(event)) {
            // The event goes back before the return, so the main loop still gets it.
            screen.platform().put_back(event);
            *ended_by_key = false;
            return std::nullopt;
        }
        switch (entry.feed(key_code_of(event))) {
            case TextEntry::Step::ignored: break;
            case TextEntry::Step::changed: draw(); break;
            case TextEntry::Step::accepted:
                // Enter on an untouched text answers none, so the caller can't mistake it for a
                // new value.
                if (!entry.edited()) return std::nullopt;
                return entry.value();
            case TextEntry::Step::cancelled: return std::nullopt;
        }
    }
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
    // take_keys writes this flag only when an application event ends it, so it has to start as
    // true.
    bool by_key = true;
    std::optional<std::string> value = take_keys(
        state, entry, [&] { draw_one_line(state, entry); }, &by_key);
    if (by_key) window.hide(screen);
    return value;
}

std::optional<std::string> enter_text_lines(EditContext& state, const std::string& text, size_t limit) {
    Screen& screen = state.screen;
    // Saved before take_keys draws for the first time, or the field itself would be put back at
    // the end.
    const SavedArea beneath = save_area(screen.display(), text_lines_box);
    TextEntry entry(text, limit, TextLines::several, lines_columns(state.font));
    bool by_key = true;
    std::optional<std::string> value = take_keys(
        state, entry, [&] { draw_lines(state, entry, limit); }, &by_key);
    if (by_key) {
        HiddenMouse hidden(screen);
        restore_area(screen.display(), beneath);
    }
    return value;
}

}  // namespace vorlex::edit
