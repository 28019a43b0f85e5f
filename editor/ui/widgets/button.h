#pragma once
// A text label on a filled rectangle: the command buttons and the value boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/ui/gfx/font.h"
#include "editor/ui/gfx/surface.h"
#include "editor/ui/widgets/screen.h"

namespace vorlex::ui {

// Most characters a label keeps; a longer text is cut to this length.
constexpr int max_label_length = 27;

class Button {
public:
    // A button whose label is drawn with font, its top-left at (x, y). Computes
    // the bounds; draws nothing. The font must outlive the button.
    Button(int x, int y, uint8_t background, uint8_t text_colour, std::string_view label, const Font& font);

    // Fills the bounds in the background colour and draws the label on them.
    void draw(Screen& screen) const;
    // Takes text (cut to max_label_length) as the label, fills the old bounds
    // in the background colour, then draws the new label and keeps its bounds.
    // A longer label is drawn past the filled rectangle, over what is there.
    void set_label(Screen& screen, std::string_view text);
    // True when the bounds hold (x, y), right and bottom excluded; with a
    // click edge, the bounds reach at least to it. An empty label is never hit.
    bool hit(int x, int y) const { return click_area().contains(x, y); }
    // Lets clicks right of the label up to right (exclusive) hit the button:
    // a value box takes them across its row.
    void set_click_edge(int right) { click_edge_ = right; }
    // What a click hits: the bounds, widened to the click edge.
    Rect click_area() const;
    // The right edge of the bounds (exclusive).
    int right() const { return bounds_.right; }

    const std::string& label() const { return label_; }
    int x() const { return x_; }
    int y() const { return y_; }
    // The label's text rectangle at (x, y) as last computed.
    Rect bounds() const { return bounds_; }
    uint8_t background() const { return background_; }
    uint8_t text_colour() const { return text_colour_; }

private:
    void take_label(std::string_view text);

    std::string label_;
    int x_ = 0, y_ = 0;
    Rect bounds_;
    uint8_t background_ = 0;
    uint8_t text_colour_ = 0;
    const Font* font_ = nullptr;
    int click_edge_ = 0;  // 0: the bounds alone
};

}  // namespace vorlex::ui
