/*
 * Turns key codes into edits of one string and a cursor, and draws the result. feed asks field_key
 * for a command first and text_character only when there is none. Line moves and drawing both go
 * through shown_lines, which cuts the text afresh on each call, so no layout has to be kept in
 * step with the edits. The cursor is an index from 0 to the text's size, the end included.
 */
#include "editor/ui/widgets/text_field_widget.h"

#include <algorithm>
#include <string_view>

#include "editor/ui/platform/key_codes.h"

namespace vorlex::ui {

namespace {

// Cuts a value short in an INI reader.
constexpr char comment_start = ';';

}  // namespace

FieldKey field_key(uint16_t key_code) {
    switch (key_code) {
        case key_enter:
        case key_enter_keypad: return FieldKey::accept;
        case key_escape: return FieldKey::cancel;
        case key_backspace: return FieldKey::backspace;
        case key_delete_grey:
        case key_delete_keypad: return FieldKey::erase_at;
        case key_left_grey:
        case key_left_keypad: return FieldKey::left;
        case key_right_grey:
        case key_right_keypad: return FieldKey::right;
        case key_home_grey:
        case key_home_keypad: return FieldKey::home;
        case key_end_grey:
        case key_end_keypad: return FieldKey::end;
        case key_up_grey:
        case key_up_keypad: return FieldKey::up;
        case key_down_grey:
        case key_down_keypad: return FieldKey::down;
        default: return FieldKey::none;
    }
}

char text_character(uint16_t key_code) {
    // Where char is signed, 0xE0 becomes -32 and fails the lower bound below; where it is
    // unsigned, 224 fails the upper one.
    const char character = static_cast<char>(key_code & 0xFF);
    // Control characters (Enter, Esc, Backspace, Ctrl+letters) and the
    // cursor keys' 0 and 0xE0 fall outside this range.
    if (character < 0x20 || character > 0x7E || character == comment_start) return 0;
    return character;
}

TextFieldWidget::TextFieldWidget(std::string text, size_t limit, TextLines lines, size_t columns, char line_break)
    : text_(std::move(text)), limit_(limit), lines_(lines), columns_(columns), line_break_(line_break) {
    // Read from text_, because the parameter has been moved from by now.
    cursor_ = text_.size();
}

std::vector<TextFieldWidget::ShownLine> TextFieldWidget::shown_lines() const {
    if (lines_ == TextLines::one) return {ShownLine{0, text_.size(), false}};
    std::vector<ShownLine> out;
    size_t a = 0;
    for (;;) {
        const size_t found = text_.find(line_break_, a);
        const size_t b = found == std::string::npos ? text_.size() : found;
        // a is the start of the next shown line and b the end of the stretch up to the break. With
        // columns_ 5, "ab cd ef" gives {0, 3} "ab " and {3, 5} "cd ef": the blank stays on the
        // first line, so every position belongs to a line. columns_ 0 turns wrapping off.
        while (columns_ > 0 && b - a > columns_) {
            // Break after the last blank that still fits, else mid-word.
            size_t k = a + columns_;
            while (k > a && text_[k - 1] != ' ') --k;
            // Without a blank k has come back to a; a line of length 0 would leave a where it is
            // and the loop would never end.
            if (k == a) k = a + columns_;
            out.push_back(ShownLine{a, k - a, true});
            a = k;
        }
        // Also adds empty lines: "ab@" with '@' as the break gives {0, 2} and {3, 0}, and an empty
        // text gives {0, 0}. The result therefore has at least one line, which feed relies on when
        // it indexes it.
        out.push_back(ShownLine{a, b - a, false});
        if (found == std::string::npos) break;
        a = b + 1;
    }
    return out;
}

size_t TextFieldWidget::cursor_line() const {
    const std::vector<ShownLine> lines = shown_lines();
    size_t line = 0;
    // The last line starting at or before the cursor wins, so with {0, 3} wrapped and {3, 5},
    // cursor 3 is at the start of the second line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start <= cursor_) line = i;
    return line;
}

size_t TextFieldWidget::position_in(const ShownLine& line, size_t column) const {
    // A wrapped line's end is the next line's start: stop before it.
    const size_t last = line.wrapped && line.length > 0 ? line.length - 1 : line.length;
    // Column 9 on a line {0, 3} gives 2 when it is wrapped, 3 (after its last character) when it
    // is not.
    return line.start + std::min(column, last);
}

// Leaves cursor_ alone, so Backspace steps it back before calling; at the text's end there is
// nothing to erase and edited_ stays as it was.
bool TextFieldWidget::erase(size_t at) {
    if (at >= text_.size()) return false;
    text_.erase(at, 1);
    edited_ = true;
    return true;
}

// Does not check position: callers pass one from 0 to the text's size.
TextFieldWidget::Step TextFieldWidget::move_to(size_t position) {
    if (position == cursor_) return Step::ignored;
    cursor_ = position;
    return Step::moved;
}

TextFieldWidget::Step TextFieldWidget::feed(uint16_t key_code) {
    const FieldKey key = field_key(key_code);
    if (key == FieldKey::none) {
        const char character = text_character(key_code);
        // A text given longer than the limit can be shortened but takes no character until it is
        // below the limit.
        if (character == 0 || text_.size() >= limit_) return Step::ignored;
        text_.insert(cursor_, 1, character);
        ++cursor_;
        edited_ = true;
        return Step::changed;
    }
    switch (key) {
        case FieldKey::accept: return Step::accepted;
        case FieldKey::cancel: return Step::cancelled;
        case FieldKey::backspace:
            if (cursor_ == 0) return Step::ignored;
            --cursor_;
            erase(cursor_);
            return Step::changed;
        case FieldKey::erase_at: return erase(cursor_) ? Step::changed : Step::ignored;
        case FieldKey::left: return cursor_ == 0 ? Step::ignored : move_to(cursor_ - 1);
        // At the end the min gives the cursor's own position, which move_to answers as ignored.
        case FieldKey::right: return move_to(std::min(cursor_ + 1, text_.size()));
        default: break;
    }
    const std::vector<ShownLine> lines = shown_lines();
    const size_t line = cursor_line();
    // The column is not remembered between keys: going down from column 8 through an unwrapped
    // line of 3 characters continues at column 3.
    const size_t column = cursor_ - lines[line].start;
    switch (key) {
        case FieldKey::home: return move_to(lines[line].start);
        // The text's size is at least as large as any column, so position_in cuts it to the line's
        // last position.
        case FieldKey::end: return move_to(position_in(lines[line], text_.size()));
        case FieldKey::up: return line == 0 ? Step::ignored : move_to(position_in(lines[line - 1], column));
        case FieldKey::down:
            return line + 1 >= lines.size() ? Step::ignored : move_to(position_in(lines[line + 1], column));
        default: return Step::ignored;
    }
}

void TextFieldWidget::draw(Surface& dst, const Font& font, const TextFieldLook& look) const {
    fill_rect(dst, look.box, look.box_colour);
    const int glyph = font.glyph_width();
    // glyph is a divisor below; a font without a size still leaves the box filled.
    if (glyph <= 0 || font.height() <= 0) return;
    const int line_height = font.height() + look.line_spacing;
    // What fits the box, separate from columns_, the wrapping width: right 110, text_x 10 and
    // glyphs of 8 pixels give 12.
    const size_t columns = static_cast<size_t>(std::max(1, (look.box.right - look.text_x) / glyph));
    const int rows = std::max(1, (look.box.bottom - look.text_y) / line_height);

    const std::vector<ShownLine> lines = shown_lines();
    const size_t cursor_at = cursor_line();
    const size_t first_line = cursor_at >= static_cast<size_t>(rows) ? cursor_at + 1 - rows : 0;
    const std::string_view text(text_);
    for (size_t i = first_line; i < lines.size() && i < first_line + rows; ++i) {
        const ShownLine& line = lines[i];
        const int y = look.text_y + static_cast<int>(i - first_line) * line_height;
        size_t first_column = 0;
        if (i == cursor_at) {
            // A line longer than the box scrolls so that the cursor shows.
            const size_t column = cursor_ - line.start;
            // With 12 columns and the cursor at column 12, drawing starts at column 1 and the
            // cursor lands in the last column, 11.
            if (column >= columns) first_column = column + 1 - columns;
        }
        // The inner min keeps the unsigned subtraction from going below 0.
        const size_t shown = std::min(line.length - std::min(first_column, line.length), columns);
        font.draw(dst, look.text_x, y, text.substr(line.start + first_column, shown), look.text_colour);
        if (i == cursor_at) {
            // The bar stands in the blank column glyphs keep at their right.
            const int x = look.text_x + static_cast<int>(cursor_ - line.start - first_column) * glyph - 1;
            draw_line(dst, x, y, x, y + font.height() - 1, look.cursor_colour);
        }
    }
}

}  // namespace vorlex::ui
