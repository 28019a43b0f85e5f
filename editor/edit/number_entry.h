#pragma once
// The text logic of the number field, without any drawing: fed one key code
// at a time, it keeps the text shown in the field and says when the field
// has been accepted or cancelled.
#include <cstdint>
#include <string>

namespace vorlex::edit {

class NumberEntry {
public:
    // What one key did.
    enum class Step {
        ignored,    // nothing changed; the field stays open
        changed,    // the text changed; redraw the field
        accepted,   // Enter: the field ends with the text's value
        cancelled,  // Esc: the field ends without a value
    };

    // Typed digits are appended only while the text is shorter than this.
    static constexpr size_t typing_limit = 4;

    // The text starts as value in decimal, with its minus sign, kept whole
    // even when it is longer than the typing limit.
    explicit NumberEntry(int32_t value);

    // The first main-keyboard digit replaces the value shown, later ones
    // append (below the typing limit); Backspace and Delete remove the last
    // character; Enter accepts, Esc cancels; every other code, the keypad
    // digits among them, is ignored.
    Step feed(uint16_t key_code);

    const std::string& text() const { return text_; }

    // The text read as a decimal integer (optional sign, then digits; an
    // empty text or a lone "-" gives 0), at most maximum and at least 0.
    int32_t value(int32_t maximum) const;

private:
    std::string text_;
    // Until the first edit the text is the value given, which a digit replaces.
    bool shown_value_ = true;
};

// The digit a main-keyboard key code types ('0'..'9'), or 0 for any other code.
char main_keyboard_digit(uint16_t key_code);

}  // namespace vorlex::edit
