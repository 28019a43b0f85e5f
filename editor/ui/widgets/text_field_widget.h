#pragma once
// A text field with a cursor, in one line or in several: fed one key code at
// a time, it keeps the text and the cursor and says what a key did, so its
// logic is tested without a screen; draw shows it in a box. It types
// printable ASCII only, never ";" (an INI reader cuts a value there), up to a
// length limit. In the several-lines form one character of the text stands
// for a line break (it is not drawn), and lines longer than the box's
// columns wrap at a blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/ui/gfx/font.h"
#include "editor/ui/gfx/surface.h"

namespace vorlex::ui {

enum class TextLines { one, several };

// The character a key code types into a text field (0x20..0x7E but not
// ";"), or 0 when it types none.
char text_character(uint16_t key_code);

// What a key does in a field where text or a number is typed, the
// character keys aside.
enum class FieldKey { none, accept, cancel, backspace, erase_at, left, right, home, end, up, down };
FieldKey field_key(uint16_t key_code);

// Where and how a field is drawn.
struct TextFieldLook {
    Rect box;                    // filled, then the text drawn inside it
    int text_x = 0, text_y = 0;  // the first line's top left
    int line_spacing = 0;        // extra pixels between lines
    uint8_t box_colour = 0, text_colour = 15, cursor_colour = 15;
};

class TextFieldWidget {
public:
    // What one key did.
    enum class Step {
        ignored,    // nothing changed
        moved,      // the cursor moved; the text is the same
        changed,    // the text changed
        accepted,   // Enter
        cancelled,  // Esc
    };

    // One line of the field as shown: text()[start, start + length).
    struct ShownLine {
        size_t start = 0, length = 0;
        // The line ends by wrapping, not at a line break or the text's end.
        bool wrapped = false;
    };

    // The text is kept whole even when longer than limit or holding
    // characters that cannot be typed; the cursor starts at its end.
    // columns (several lines only) is the most characters a shown line has.
    TextFieldWidget(std::string text, size_t limit, TextLines lines = TextLines::one, size_t columns = 0,
                    char line_break = '@');

    // A typed character is inserted at the cursor while the text is shorter
    // than the limit; Backspace erases before the cursor, Delete at it;
    // Left/Right move by a character, Home/End to the shown line's ends, and
    // in several lines Up/Down to the line above or below; Enter accepts, Esc
    // cancels; every other code is ignored.
    Step feed(uint16_t key_code);

    const std::string& text() const { return text_; }
    size_t cursor() const { return cursor_; }
    // Whether a key has changed the text since it was given.
    bool edited() const { return edited_; }

    // The lines as shown: one for the one-line form; at least one.
    std::vector<ShownLine> shown_lines() const;
    // The shown line that holds the cursor.
    size_t cursor_line() const;

    // Fills the box and draws the lines that fit it (scrolled so that the
    // cursor's line and column show) and the cursor as a bar before its
    // character.
    void draw(Surface& dst, const Font& font, const TextFieldLook& look) const;

private:
    bool erase(size_t at);
    Step move_to(size_t position);
    // The cursor position in line at column, kept on that line.
    size_t position_in(const ShownLine& line, size_t column) const;

    std::string text_;
    size_t limit_;
    TextLines lines_;
    size_t columns_;
    char line_break_;
    size_t cursor_ = 0;
    bool edited_ = false;
};

}  // namespace vorlex::ui
