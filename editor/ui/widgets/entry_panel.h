#pragma once
// The panel that lists a logic mode's entries over the map view: one name
// per row with the selected one highlighted, and the buttons New, Copy,
// Delete and Rename below the rows. It draws what it is handed and answers
// what a click hits; which entries there are and what the buttons do are
// the caller's.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/gfx/font.h"
#include "editor/ui/widgets/button.h"
#include "editor/ui/widgets/screen.h"

namespace vorlex::ui {

enum EntryButton : int { entry_new = 0, entry_copy, entry_delete, entry_rename };
constexpr int entry_button_count = 4;
constexpr unsigned all_entry_buttons = (1u << entry_button_count) - 1;

constexpr uint8_t entry_panel_colour = 0;
constexpr uint8_t entry_panel_frame_colour = 139;
constexpr uint8_t entry_row_colour = 15;
constexpr uint8_t entry_selected_colour = 139;  // the selected row's fill
constexpr uint8_t entry_heading_colour = 103;

class EntryPanel {
public:
    // A panel over area; the font must outlive it.
    EntryPanel(Rect area, const Font& font);

    // Draws the panel: heading, the names from entry top on, the entry
    // selected (-1: none) on the highlight, and the buttons whose bit
    // (1 << EntryButton) is in shown_buttons; with no names, empty_text in
    // the first row.
    void draw(Screen& screen, const std::string& heading, const std::vector<std::string>& names, int top, int selected,
              const std::string& empty_text, unsigned shown_buttons = all_entry_buttons) const;

    // Rows of names the panel shows at once.
    int visible_rows() const { return visible_rows_; }
    // The row (0 = the first shown) that holds (x, y), or -1.
    int row_at(int x, int y) const;
    // The EntryButton that holds (x, y), or -1.
    int button_at(int x, int y) const;
    bool contains(int x, int y) const { return area_.contains(x, y); }
    Rect area() const { return area_; }
    // The text rectangle of shown row r (for tests and the mouse).
    Rect row_rect(int r) const;
    const Button& button(int b) const { return *buttons_[static_cast<size_t>(b)]; }

private:
    Rect area_;
    const Font* font_;
    int rows_top_ = 0;
    int row_height_ = 0;
    int visible_rows_ = 1;
    std::array<std::unique_ptr<Button>, entry_button_count> buttons_;
};

}  // namespace vorlex::ui
