#pragma once
// The text logic of the modal text field, without any drawing: fed one key
// code at a time like the number field, it keeps the text shown and its
// cursor (the text field widget's) and says when the field has been
// accepted or cancelled. It takes printable ASCII only, never ";" (the
// game's INI reader cuts a value there), up to a length limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/edit/number_entry.h"
#include "editor/ui/widgets/text_field_widget.h"

namespace vorlex::edit {

class TextEntry {
public:
    using Step = NumberEntry::Step;

    // The text starts as text, kept whole even when it is longer than the
    // limit or holds characters that could not be typed; the cursor at its
    // end. The several-lines form shows "@" as a line break and wraps lines
    // of more than columns characters.
    TextEntry(std::string text, size_t limit, ui::TextLines lines = ui::TextLines::one, size_t columns = 0);

    // The widget's keys: a printable character (0x20..0x7E, but not ";") is
    // inserted at the cursor while the text is shorter than the limit;
    // Backspace erases before the cursor, Delete at it; the arrows, Home and
    // End move the cursor (changed: the field is drawn again); Enter
    // accepts, Esc cancels; every other code is ignored.
    Step feed(uint16_t key_code);

    const std::string& text() const { return field_.text(); }
    size_t cursor() const { return field_.cursor(); }
    const ui::TextFieldWidget& field() const { return field_; }
    // Whether a key has changed the text since it was given.
    bool edited() const { return field_.edited(); }
    // What accepting gives: the text as given while unedited, else the text
    // cut to the limit (a long given text stays long until it is edited).
    std::string value() const;

private:
    ui::TextFieldWidget field_;
    size_t limit_;
};

}  // namespace vorlex::edit
