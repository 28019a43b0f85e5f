#pragma once
// A list of text rows with one selected row, scrolled a row or a page at a
// time, with two arrow bitmaps below the rows when not every item fits.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/gfx/font.h"
#include "editor/ui/gfx/surface.h"
#include "editor/ui/widgets/screen.h"

namespace vorlex::ui {

// Whether rows are drawn in the light or the dark text colour.
enum class RowShade { dark, light };

class ListBox {
public:
    // A list of items (copied) showing visible rows, the first row's text at
    // (x, y), spacing extra pixels between rows. The list is expected to hold
    // at least visible items; visible is taken as at least 1 and at most the
    // number of items. The font and the arrow bitmaps must outlive the list.
    ListBox(std::vector<std::string> items, int visible, int x, int y, int spacing, const Font& font, RowShade shade,
            const Surface& arrow_up, const Surface& arrow_down);
    virtual ~ListBox() = default;

    // The operations, in their fixed slot order. "Moved" answers true when the
    // top or the selected row changed.

    // Slot 0: the selected item, top + row.
    virtual int current_index() const;
    // Slot 1: flips chosen; answers true when it was set.
    virtual bool toggle_chosen();
    // Slot 2: the row above, scrolling by one at the first row.
    virtual bool move_up();
    // Slot 3: the row below, scrolling by one at the last row.
    virtual bool move_down();
    // Slot 4: a page up; on the first page, to the first row.
    virtual bool page_up();
    // Slot 5: a page down, keeping the row; on the last page, to the last row.
    virtual bool page_down();
    // Slot 6: makes t the top, at most the top of the last page.
    virtual void set_top(int t);
    // Slot 7: the item in the first row.
    virtual int top() const;
    // Slot 8: selects row r; -1 means the last row, larger values give the last row.
    virtual void set_row(int r);
    // Slot 9: the selected row.
    virtual int row() const;
    // Slot 10: sets or clears chosen.
    virtual void set_chosen(bool value);
    // Slot 11: draws the rows, then the arrows if there are any.
    virtual void draw(Screen& screen);
    // Slot 12: draws the rows over what is on the screen, without clearing.
    virtual void draw_rows(Screen& screen);
    // Slot 13: selects the row that holds (x, y) (its text's height, the
    // list's width) and redraws the rows; answers the row, or -1 (nothing drawn).
    virtual int hover_at(Screen& screen, int x, int y);
    // Slot 14: selects the row that holds (x, y), as hover_at, and sets
    // chosen, drawing nothing; answers the row, or -1.
    virtual int choose_at(int x, int y);
    // Slot 15: 1 on the up arrow, 2 on the down arrow, else 0 (always 0
    // without arrows).
    virtual int arrow_at(int x, int y) const;
    // Slot 16: 2 + the widest item's text width.
    virtual int width() const;
    // Slot 17: the height of the rows, with the arrows when there are any.
    virtual int height() const;
    // Slot 18: the top of the up arrow (0 without arrows).
    virtual int arrows_top() const;
    // Slot 19: after a move: answers true, drawing nothing, when the top
    // changed since the last call (and notes the new top); otherwise redraws
    // the previous and the new selected row and answers false.
    virtual bool redraw_changes(Screen& screen);

    // Highlights item index, scrolling no further than brings it into view;
    // an index outside the list changes nothing. Answers moved.
    bool move_to(int index);
    // Scrolls by rows (negative: towards the first item), the highlight
    // staying on its row; what the list cannot scroll moves the highlight
    // instead, up to the first or last item. Answers moved.
    bool scroll_by(int rows);
    // Highlights the next item after the highlighted one whose text begins
    // with letter (either case), going round past the end; answers moved
    // (false when no item begins so, or only the highlighted one).
    bool move_to_letter(char letter);

    int count() const { return count_; }
    int visible() const { return visible_; }
    int previous_top() const { return previous_top_; }
    int previous_row() const { return previous_row_; }
    bool chosen() const { return chosen_; }
    int x() const { return x_; }
    int y() const { return y_; }
    bool has_arrows() const { return has_arrows_; }
    Rect up_rect() const { return up_rect_; }
    Rect down_rect() const { return down_rect_; }
    // The text rectangle of row i as last drawn; empty for a row without an item.
    Rect row_rect(int i) const;
    const std::vector<std::string>& items() const { return items_; }

private:
    // Which rows a paint draws.
    enum class Rows { all, changed };
    void paint_rows(Screen& screen, Rows which);
    // The top of the last page; never below 0.
    int last_top() const;
    // The row that takes a click at (x, y), or -1: a row with an item, from
    // the list's left to its width, over its text's height.
    int row_at(int x, int y) const;

    int count_ = 0;
    int visible_ = 1;
    int top_ = 0;
    int previous_top_ = 0;
    int previous_row_ = 0;
    int row_ = 0;
    int x_ = 0, y_ = 0;
    bool chosen_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> items_;
    int font_height_ = 0;
    int spacing_ = 0;
    std::vector<Rect> row_rects_;
    const Font* font_ = nullptr;
    bool light_ = false;
    const Surface* arrow_up_bitmap_ = nullptr;
    const Surface* arrow_down_bitmap_ = nullptr;
    Rect up_rect_;
    Rect down_rect_;
    bool has_arrows_ = false;
};

}  // namespace vorlex::ui
