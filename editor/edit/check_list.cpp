/*
 * Runs the two modal lists, checkboxes and a choice of one, over a single event loop. check_list
 * and choose_from each supply two callbacks: picture builds the texts to draw, activate acts on a
 * chosen row and says whether the list closes. run_list saves the area beneath, moves the
 * highlight, and draws the whole list again after each change. The drawing and the hit test share
 * the same row measures, so a click lands on the row seen there.
 */
#include "editor/edit/check_list.h"

#include <algorithm>

#include "editor/ui/platform/key_codes.h"

namespace vorlex::edit {

namespace {

constexpr uint16_t key_space = 0x3920;
constexpr uint8_t list_colour = 139, text_colour = 15, highlight_colour = 0, frame_colour = 15;
constexpr uint8_t heading_colour = 103;
constexpr int text_indent = 12;
constexpr int top_margin = 8;
// Rows above the first row (the heading) and below the last (the message).
constexpr int heading_rows = 1, footer_rows = 2;

int row_height(const Font& font) { return font.height() + check_list_row_spacing; }
// With a font 10 pixels high a row takes 16, so the first row's text starts at 40 + 8 + 16 = 64.
int first_row_top(const Font& font) { return check_list_top + top_margin + heading_rows * row_height(font); }

// The rows' texts with their marks, the highlight and the bottom line.
struct ListPicture {
    // A reference, not a copy: the heading must outlive the picture, as the callers' own parameter
    // does.
    const std::string& heading;
    std::vector<std::string> rows;
    int highlight;
    std::string footer;
};

void draw(EditContext& state, const ListPicture& p) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    const Font& font = state.font;
    const int count = static_cast<int>(p.rows.size());
    const Rect box = check_list_box(font, count);
    fill_rect(display, box, list_colour);
    outline_rect(display, box, frame_colour);
    font.draw(display, box.left + text_indent, check_list_top + top_margin, p.heading, heading_colour);
    for (int i = 0; i < count; ++i) {
        const int y = first_row_top(font) + i * row_height(font);
        // The bar reaches half the spacing above and below the text, so the bars of neighbouring
        // rows would meet without a gap.
        const int half = check_list_row_spacing / 2;
        if (i == p.highlight)
            fill_rect(display, Rect{box.left + 2, y - half, box.right - 2, y + font.height() + half}, highlight_colour);
        font.draw(display, box.left + text_indent, y, p.rows[static_cast<size_t>(i)], text_colour);
    }
    const int footer_y = first_row_top(font) + count * row_height(font) + check_list_row_spacing;
    font.draw(display, box.left + text_indent, footer_y, p.footer, text_colour);
}

enum class Activated { stay, close };

// The loop both lists share: activate(row) runs for a row chosen by key or
// click; picture() gives what to draw. Answers when the list closes.
template <typename Picture, typename Activate>
void run_list(EditContext& state, int count, int& highlight, Picture picture, Activate activate) {
    Screen& screen = state.screen;
    // The box is measured and saved once for count rows, so picture() must keep giving that many:
    // further rows would be drawn outside the saved area.
    const Rect box = check_list_box(state.font, count);
    const SavedArea beneath = save_area(screen.display(), box);
    draw(state, picture());
    for (;;) {
        const Event event = screen.platform().next_event();
        if (is_application_event(event)) {
            screen.platform().put_back(event);
            return;
        }
        int row = -1;
        bool close = false;
        if (event.what == event_mouse_down) {
            int x = 0, y = 0;
            screen.platform().mouse_position(x, y);
            if (!box.contains(x, y)) {
                close = true;
            } else if (event.message & mouse_left) {
                row = check_list_row_at(state.font, count, x, y);
            }
            // A click on the heading or the bottom line, or with another button inside the box,
            // changes nothing and needs no drawing.
            if (!close && row < 0) continue;
        } else {
            const uint16_t key = key_code_of(event);
            const int before = highlight;
            switch (key) {
                case key_escape: close = true; break;
                case key_up_grey:
                case key_up_keypad: highlight = std::max(0, highlight - 1); break;
                case key_down_grey:
                // count is at least 1 here, because both callers return early on an empty list.
                case key_down_keypad: highlight = std::min(count - 1, highlight + 1); break;
                case key_home_grey:
                case key_home_keypad: highlight = 0; break;
                case key_end_grey:
                case key_end_keypad: highlight = count - 1; break;
                case key_space:
                case key_enter:
                case key_enter_keypad: row = highlight; break;
                default: continue;
            }
            // An arrow key pressed at the end of the list leaves the highlight where it was, so
            // the drawing is skipped.
            if (!close && row < 0 && highlight == before) continue;
        }
        if (row >= 0) {
            // The highlight follows a click before activate runs, so the next drawing shows it on
            // the clicked row.
            highlight = row;
            if (activate(row) == Activated::close) close = true;
        }
        if (close) break;
        draw(state, picture());
    }
    HiddenMouse hidden(screen);
    restore_area(screen.display(), beneath);
}

}  // namespace

Rect check_list_box(const Font& font, int row_count) {
    const int height = top_margin + (heading_rows + row_count + footer_rows) * row_height(font);
    return Rect{check_list_left, check_list_top, check_list_left + check_list_width, check_list_top + height};
}

int check_list_row_at(const Font& font, int row_count, int x, int y) {
    const Rect box = check_list_box(font, row_count);
    // A row's band starts half the spacing above its text, matching the highlight. With a font 10
    // pixels high the first band covers y 61 to 76, and 77 is row 1. Anything above is refused
    // before the division, which would round a small negative distance to row 0.
    const int from = first_row_top(font) - check_list_row_spacing / 2;
    if (x < box.left || x >= box.right || y < from) return -1;
    const int row = (y - from) / row_height(font);
    return row < row_count ? row : -1;
}

int check_list(EditContext& state, const std::string& heading, const CheckRows& rows, const CheckToggle& toggle) {
    std::vector<CheckRow> shown = rows();
    if (shown.empty()) return 0;
    int highlight = 0, toggles = 0;
    std::string message;
    // Captures by reference, so each call sees the highlight as run_list has moved it and the rows
    // and message as activate left them.
    auto picture = [&] {
        ListPicture p{heading, {}, highlight, message.empty() ? "Space toggles, Esc closes" : message};
        // The fixed mark takes precedence over checked, so a fixed row does not show its value.
        for (const CheckRow& r : shown) p.rows.push_back((r.fixed ? "[=] " : r.checked ? "[x] " : "[ ] ") + r.label);
        return p;
    };
    auto activate = [&](int row) {
        const std::optional<std::string> refusal = toggle(row);
        // A refusal stays on the bottom line while the highlight moves; the next successful toggle
        // empties the message and the key help returns.
        message = refusal.value_or("");
        if (!refusal) ++toggles;
        // Fetched again after each toggle, since one toggle may change other rows as well.
        shown = rows();
        return Activated::stay;
    };
    run_list(state, static_cast<int>(shown.size()), highlight, picture, activate);
    return toggles;
}

int choose_from(EditContext& state, const std::string& heading, const std::vector<std::string>& choices, int current) {
    if (choices.empty()) return -1;
    const int count = static_cast<int>(choices.size());
    // A current outside the choices puts the highlight on the first row and marks none. chosen
    // stays -1 unless activate runs.
    int highlight = current >= 0 && current < count ? current : 0, chosen = -1;
    auto picture = [&] {
        ListPicture p{heading, {}, highlight, "Space chooses, Esc leaves"};
        for (int i = 0; i < count; ++i)
            p.rows.push_back((i == current ? "(o) " : "( ) ") + choices[static_cast<size_t>(i)]);
        return p;
    };
    auto activate = [&](int row) {
        chosen = row;
        return Activated::close;
    };
    run_list(state, count, highlight, picture, activate);
    return chosen;
}

}  // namespace vorlex::edit
