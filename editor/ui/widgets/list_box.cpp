/*
 * Scrolls a highlight over a fixed list of items. The position is two numbers, the first item
 * shown (top_) and the highlighted row below it (row_), whose sum is the current item. Most moves
 * paint nothing: they note the old values, and redraw_changes then either repaints the rows or
 * tells the caller that the top moved and a full draw is due. Painting also records the text
 * rectangles that the hit tests read, so rows must be painted before they can be hit.
 */
#include "editor/ui/widgets/list_box.h"

#include <algorithm>
#include <utility>

namespace vorlex::ui {

namespace {

constexpr uint8_t light_row_colour = 15;
constexpr uint8_t dark_row_colour = 0;
constexpr uint8_t selected_row_colour = 3;
// Room left below the arrows.
constexpr int below_arrows = 12;

}  // namespace

ListBox::ListBox(std::vector<std::string> items, int visible, int x, int y, int spacing, const Font& font,
                 RowShade shade, const Surface& arrow_up, const Surface& arrow_down)
    : x_(x),
      y_(y),
      items_(std::move(items)),
      font_height_(font.height()),
      spacing_(spacing),
      font_(&font),
      light_(shade == RowShade::light),
      arrow_up_bitmap_(&arrow_up),
      arrow_down_bitmap_(&arrow_down) {
    count_ = static_cast<int>(items_.size());
    // Fewer items than rows would scroll to a negative top; show what there is.
    visible_ = std::max(1, std::min(visible, count_));
    row_rects_.assign(static_cast<size_t>(visible_), Rect{});

    int widest = 0;
    for (const std::string& item : items_) widest = std::max(widest, font_->text_bounds(0, 0, item).right);
    width_ = 2 + widest;
    height_ = visible_ * (spacing_ + font_height_);

    has_arrows_ = count_ > visible_;
    if (has_arrows_) {
        // The arrows sit side by side at the right, in the last row's spacing.
        const int wu = arrow_up.width(), hu = arrow_up.height();
        const int wd = arrow_down.width(), hd = arrow_down.height();
        // With x_ 0, width_ 100 and both arrows 10 wide, the up arrow covers 82 to 92 and the down
        // arrow 94 to 104, a little past width_.
        up_rect_.left = x_ + width_ - 2 * (wu - 1);
        up_rect_.top = y_ + height_ - spacing_;
        up_rect_.right = up_rect_.left + wu;
        up_rect_.bottom = up_rect_.top + hu;
        down_rect_.left = up_rect_.right + 2;
        down_rect_.top = up_rect_.top;
        down_rect_.right = down_rect_.left + wd;
        down_rect_.bottom = down_rect_.top + hd;
        // Grows the height only now, because the arrows' top was derived from the height of the
        // rows alone.
        height_ = up_rect_.bottom + below_arrows - y_;
    }
}

// The largest top that still fills every row: 10 items in 4 rows give 6.
int ListBox::last_top() const { return std::max(0, count_ - visible_); }

int ListBox::current_index() const { return top_ + row_; }

bool ListBox::toggle_chosen() {
    const bool was = chosen_;
    chosen_ = !chosen_;
    return was;
}

// The highlight moves within the rows first; the list scrolls only once it stands on the first
// row.
bool ListBox::move_up() {
    if (row_ > 0) {
        previous_row_ = row_;
        --row_;
        return true;
    }
    if (top_ > 0) {
        previous_top_ = top_;
        --top_;
        return true;
    }
    return false;
}

bool ListBox::move_down() {
    if (row_ == visible_ - 1) {
        if (top_ + visible_ >= count_) return false;
        previous_top_ = top_;
        ++top_;
        return true;
    }
    if (top_ + row_ + 1 >= count_) return false;
    previous_row_ = row_;
    ++row_;
    return true;
}

bool ListBox::page_up() {
    if (top_ == 0) {
        previous_top_ = 0;
        if (row_ == 0) return false;
        previous_row_ = row_;
        row_ = 0;
        return true;
    }
    previous_top_ = top_;
    // A page is one row less than the window, so the old first row stays in view as the last. With
    // 5 rows, top 7 becomes 3 and the row stays; top 2 would become -2, so the top is 0 and the
    // row 2.
    top_ -= visible_ - 1;
    if (top_ < 0) {
        // The top stops at 0 and the row takes what the top fell short by,
        // whatever the row was before.
        row_ = -top_;
        top_ = 0;
    }
    return true;
}

bool ListBox::page_down() {
    if (top_ == last_top()) {
        if (row_ == visible_ - 1) return false;
        previous_row_ = row_;
        row_ = visible_ - 1;
        return true;
    }
    previous_top_ = top_;
    // With 20 items in 5 rows, top 12 stops at 15 instead of 16. The row stays, and a further call
    // moves it to the last one.
    top_ = std::min(top_ + visible_ - 1, last_top());
    return true;
}

void ListBox::set_top(int t) {
    previous_top_ = top_;
    top_ = std::max(0, std::min(t, last_top()));
}

int ListBox::top() const { return top_; }

void ListBox::set_row(int r) {
    // -1 stands for the last row; other values are clamped into the window.
    row_ = r == -1 ? visible_ - 1 : std::max(0, r);
    row_ = std::min(row_, visible_ - 1);
}

int ListBox::row() const { return row_; }

void ListBox::set_chosen(bool value) { chosen_ = value; }

void ListBox::paint_rows(Screen& screen, Rows which) {
    Surface& display = screen.display();
    const uint8_t row_colour = light_ ? light_row_colour : dark_row_colour;
    int ty = y_;
    for (int i = 0; i < visible_; ++i) {
        const int item = top_ + i;
        if (item >= 0 && item < count_) {
            const std::string& text = items_[static_cast<size_t>(item)];
            // The highlighted row is drawn in both modes. With Rows::changed, the only other row
            // drawn is previous_row_, which gets its plain colour back.
            if (i == row_)
                font_->draw(display, x_, ty, text, selected_row_colour);
            else if (which == Rows::all || i == previous_row_)
                font_->draw(display, x_, ty, text, row_colour);
            // Skipped rows still get their rectangles, so hit tests follow the top.
            row_rects_[static_cast<size_t>(i)] = font_->text_bounds(x_, ty, text);
        } else {
            row_rects_[static_cast<size_t>(i)] = Rect{};
        }
        ty += spacing_ + font_height_;
    }
}

void ListBox::draw(Screen& screen) {
    HiddenMouse hidden(screen);
    paint_rows(screen, Rows::all);
    if (has_arrows_) {
        Surface& display = screen.display();
        const Surface& up = *arrow_up_bitmap_;
        const Surface& down = *arrow_down_bitmap_;
        blit(up, Rect{0, 0, up.width(), up.height()}, display, up_rect_.left, up_rect_.top);
        blit(down, Rect{0, 0, down.width(), down.height()}, display, down_rect_.left, down_rect_.top);
    }
}

void ListBox::draw_rows(Screen& screen) {
    HiddenMouse hidden(screen);
    paint_rows(screen, Rows::all);
}

int ListBox::row_at(int x, int y) const {
    for (int i = 0; i < visible_; ++i) {
        const Rect& text = row_rects_[static_cast<size_t>(i)];
        // Rows without an item, or not painted yet, have an empty rectangle and take no click.
        if (text.empty()) continue;
        // The whole row takes the click, not only its text.
        const Rect row{std::min(text.left, x_), text.top, std::max(text.right, x_ + width_), text.bottom};
        if (row.contains(x, y)) return i;
    }
    return -1;
}

int ListBox::hover_at(Screen& screen, int x, int y) {
    const int i = row_at(x, y);
    if (i == -1) return -1;
    row_ = i;
    // Repaints all rows, so the row that loses the highlight need not be remembered.
    draw_rows(screen);
    return i;
}

// Unlike hover_at, this paints nothing; it marks the choice for the caller to act on.
int ListBox::choose_at(int x, int y) {
    const int i = row_at(x, y);
    if (i == -1) return -1;
    row_ = i;
    chosen_ = true;
    return i;
}

bool ListBox::move_to(int index) {
    if (index < 0 || index >= count_ || index == current_index()) return false;
    previous_top_ = top_;
    previous_row_ = row_;
    // Scrolls no further than needed. With 5 rows from top 3, index 10 gives top 6 and row 4,
    // while index 1 gives top 1 and row 0.
    if (index < top_) top_ = index;
    if (index >= top_ + visible_) top_ = std::min(index - visible_ + 1, last_top());
    row_ = index - top_;
    return true;
}

bool ListBox::scroll_by(int rows) {
    const int old_top = top_, old_row = row_;
    const int top = std::max(0, std::min(top_ + rows, last_top()));
    // What the top could not take moves the highlight instead. With 20 items in 5 rows, top 13 and
    // row 1, scrolling by 5 stops the top at 15 and leaves a rest of 3, so the row becomes 4.
    const int rest = top_ + rows - top;
    previous_top_ = top_;
    previous_row_ = row_;
    top_ = top;
    row_ = std::max(0, std::min(row_ + rest, std::min(visible_, count_ - top_) - 1));
    return top_ != old_top || row_ != old_row;
}

bool ListBox::move_to_letter(char letter) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Starts after the current item and wraps round, so repeated calls step through all items with
    // that letter. The current item is not tried, and an empty list never reaches the division by
    // count_.
    for (int step = 1; step < count_; ++step) {
        const int index = (current_index() + step) % count_;
        const std::string& item = items_[static_cast<size_t>(index)];
        if (!item.empty() && lower(item[0]) == lower(letter)) return move_to(index);
    }
    return false;
}

int ListBox::arrow_at(int x, int y) const {
    if (!has_arrows_) return 0;
    if (up_rect_.contains(x, y)) return 1;
    if (down_rect_.contains(x, y)) return 2;
    return 0;
}

int ListBox::width() const { return width_; }

int ListBox::height() const { return height_; }

int ListBox::arrows_top() const { return up_rect_.top; }

bool ListBox::redraw_changes(Screen& screen) {
    if (previous_top_ != top_) {
        // Marks the scroll as reported, so the next call does not ask for a full draw again.
        previous_top_ = top_;
        return true;
    }
    HiddenMouse hidden(screen);
    paint_rows(screen, Rows::changed);
    return false;
}

Rect ListBox::row_rect(int i) const {
    if (i < 0 || i >= visible_) return Rect{};
    return row_rects_[static_cast<size_t>(i)];
}

}  // namespace vorlex::ui
