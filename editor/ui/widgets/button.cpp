/*
 * Keeps a label and the rectangle its text covers in step: take_label cuts and measures the text,
 * and filling and click tests both work from the result.
 */
#include "editor/ui/widgets/button.h"

#include <algorithm>

namespace vorlex::ui {

Button::Button(int x, int y, uint8_t background, uint8_t text_colour, std::string_view label, const Font& font)
    : x_(x), y_(y), background_(background), text_colour_(text_colour), font_(&font) {
    take_label(label);
}

void Button::take_label(std::string_view text) {
    // Trigger names come from the scenario file and may be of any length.
    label_.assign(text.substr(0, max_label_length));
    bounds_ = font_->text_bounds(x_, y_, label_);
}

Rect Button::click_area() const {
    if (label_.empty() || bounds_.empty()) return Rect{};
    Rect area = bounds_;
    // The edge only widens: bounds ending at 60 reach 200 with an edge of 200, and stay at 60 with
    // an edge of 0.
    area.right = std::max(area.right, click_edge_);
    return area;
}

void Button::draw(Screen& screen) const {
    HiddenMouse hidden(screen);
    fill_rect(screen.display(), bounds_, background_);
    font_->draw(screen.display(), x_, y_, label_, text_colour_);
}

void Button::set_label(Screen& screen, std::string_view text) {
    HiddenMouse hidden(screen);
    // This must come before take_label, which replaces the old bounds.
    fill_rect(screen.display(), bounds_, background_);
    take_label(text);
    font_->draw(screen.display(), x_, y_, label_, text_colour_);
}

}  // namespace vorlex::ui
