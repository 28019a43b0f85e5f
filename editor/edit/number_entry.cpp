#include "editor/edit/number_entry.h"

#include <algorithm>

#include "editor/scenario/decimal_text.h"
#include "editor/ui/platform/key_codes.h"
#include "editor/ui/widgets/text_field_widget.h"

namespace vorlex::edit {

using namespace vorlex::scenario;
using namespace vorlex::ui;

char main_keyboard_digit(uint16_t key_code) {
    if (key_code == key_zero) return '0';
    // The digits 1 to 9 sit on scan codes 2 to 10, in order.
    const int scan = key_code >> 8;
    const int character = key_code & 0xFF;
    if (scan >= 2 && scan <= 10 && character == '0' + scan - 1) return static_cast<char>(character);
    return 0;
}

NumberEntry::NumberEntry(int32_t value) : text_(std::to_string(value)) {}

NumberEntry::Step NumberEntry::feed(uint16_t key_code) {
    switch (ui::field_key(key_code)) {
        // Both erase the last character: the number field has no cursor.
        case ui::FieldKey::backspace:
        case ui::FieldKey::erase_at:
            if (text_.empty()) return Step::ignored;
            text_.pop_back();
            shown_value_ = false;
            return Step::changed;
        case ui::FieldKey::accept: return Step::accepted;
        case ui::FieldKey::cancel: return Step::cancelled;
        default: break;
    }
    const char digit = main_keyboard_digit(key_code);
    if (digit == 0) return Step::ignored;
    // Typing a number over the one shown is what the user means, not
    // appending to it (256, then 128, gives 128).
    if (shown_value_) {
        shown_value_ = false;
        text_.assign(1, digit);
        return Step::changed;
    }
    if (text_.size() >= typing_limit) return Step::ignored;
    text_.push_back(digit);
    return Step::changed;
}

int32_t NumberEntry::value(int32_t maximum) const {
    const int32_t typed = std::min(decimal_value(text_), maximum);
    return typed < 0 ? 0 : typed;
}

}  // namespace vorlex::edit
