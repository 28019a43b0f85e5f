#pragma once
// The text logic of the one-line text field, without any drawing: fed one
// key code at a time like the number field, it keeps the text shown and
// says when the field has been accepted or cancelled. It takes printable
// ASCII only, never ";" (the game's INI reader cuts a value there), up to a
// length limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/edit/number_entry.h"

namespace vorlex::edit {

class TextEntry {
public:
    using Step = NumberEntry::Step;

    // The text starts as text, kept whole even when it is longer than the
    // limit or holds characters that could not be typed.
    TextEntry(std::string text, size_t limit);

    // A printable character (0x20..0x7E, but not ";") is appended while the
    // text is shorter than the limit; Backspace and Delete remove the last
    // character; Enter accepts, Esc cancels; every other code is ignored.
    Step feed(uint16_t key_code);

    const std::string& text() const { return text_; }
    // Whether a key has changed the text since it was given.
    bool edited() const { return edited_; }
    // What accepting gives: the text as given while unedited, else the text
    // cut to the limit (a long given text stays long until it is edited).
    std::string value() const;

private:
    std::string text_;
    size_t limit_;
    bool edited_ = false;
};

// The character a key code types into a text field, or 0 when it types none.
char typed_character(uint16_t key_code);

}  // namespace vorlex::edit
