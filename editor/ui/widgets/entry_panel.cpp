/*
 * Lays out a list panel once, in the constructor, and afterwards only draws it and answers hit
 * tests from that layout. The panel keeps neither the names nor the scroll position: draw gets
 * both on each call, so a caller must add its own top to what row_at returns.
 */
#include "editor/ui/widgets/entry_panel.h"

#include <algorithm>

namespace vorlex::ui {

namespace {

constexpr int margin = 10;
// The message line stands over the panel's top: the heading starts below it.
constexpr int heading_gap = 4;
constexpr int row_spacing = 4;
constexpr int button_gap = 20;
constexpr uint8_t button_colour = 14;
constexpr uint8_t button_text_colour = 0;
constexpr std::array<const char*, entry_button_count> button_labels = {"New", "Copy", "Delete", "Rename"};

}  // namespace

EntryPanel::EntryPanel(Rect area, const Font& font) : area_(area), font_(&font) {
    const int line = std::max(font.height(), 1);
    row_height_ = line + row_spacing;
    // Message line, then the heading, then the rows.
    rows_top_ = area.top + line + heading_gap + line + heading_gap;
    // The layout works from both ends: buttons stand a margin above the bottom, and the rows get
    // what is left between them and the heading.
    const int buttons_y = area.bottom - margin - line;
    int x = area.left + margin;
    for (int b = 0; b < entry_button_count; ++b) {
        buttons_[static_cast<size_t>(b)] =
            std::make_unique<Button>(x, buttons_y, button_colour, button_text_colour, button_labels[b], font);
        x = buttons_[static_cast<size_t>(b)]->right() + button_gap;
    }
    // With an area from 0 to 200 and a font 8 high, rows start at 24 and buttons at 182, so (182 -
    // 10 - 24) / 12 gives 12 rows. A panel too low for any still counts one.
    visible_rows_ = std::max(1, (buttons_y - margin - rows_top_) / row_height_);
}

Rect EntryPanel::row_rect(int r) const {
    const int top = rows_top_ + r * row_height_;
    return Rect{area_.left + margin, top, area_.right - margin, top + row_height_};
}

void EntryPanel::draw(Screen& screen, const std::string& heading, const std::vector<std::string>& names, int top,
                      int selected, const std::string& empty_text, unsigned shown_buttons) const {
    HiddenMouse hidden(screen);
    Surface& display = screen.display();
    fill_rect(display, area_, entry_panel_colour);
    outline_rect(display, area_, entry_panel_frame_colour);
    const int line = font_->height();
    font_->draw(display, area_.left + margin, area_.top + line + heading_gap, heading, entry_heading_colour);
    if (names.empty()) font_->draw(display, area_.left + margin, rows_top_, empty_text, entry_row_colour);
    for (int r = 0; r < visible_rows_; ++r) {
        const int index = top + r;
        // A negative top ends the loop at once, so no row is drawn.
        if (index < 0 || index >= static_cast<int>(names.size())) break;
        const Rect row = row_rect(r);
        if (index == selected) fill_rect(display, row, entry_selected_colour);
        const std::string text = std::to_string(index) + "  " + names[static_cast<size_t>(index)];
        font_->draw(display, row.left + 2, row.top + row_spacing / 2, text, entry_row_colour);
    }
    for (int b = 0; b < entry_button_count; ++b)
        if (shown_buttons & (1u << b)) buttons_[static_cast<size_t>(b)]->draw(screen);
}

// Counts rows by place, whether or not a name was drawn there.
int EntryPanel::row_at(int x, int y) const {
    for (int r = 0; r < visible_rows_; ++r)
        if (row_rect(r).contains(x, y)) return r;
    return -1;
}

// Knows nothing of the shown_buttons given to draw, so a button left undrawn still answers here.
int EntryPanel::button_at(int x, int y) const {
    for (int b = 0; b < entry_button_count; ++b)
        if (buttons_[static_cast<size_t>(b)]->hit(x, y)) return b;
    return -1;
}

}  // namespace vorlex::ui
