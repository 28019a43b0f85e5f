/*
 * Wraps the text field widget for the modal fields, folding its cursor moves and text changes into
 * one step, since both need the field drawn again.
 */
#include "editor/edit/text_entry.h"

namespace vorlex::edit {

TextEntry::TextEntry(std::string text, size_t limit, ui::TextLines lines, size_t columns)
    : field_(std::move(text), limit, lines, columns, '@'), limit_(limit) {}

TextEntry::Step TextEntry::feed(uint16_t key_code) {
    switch (field_.feed(key_code)) {
        case ui::TextFieldWidget::Step::ignored: return Step::ignored;
        case ui::TextFieldWidget::Step::moved:
        case ui::TextFieldWidget::Step::changed: return Step::changed;
        case ui::TextFieldWidget::Step::accepted: return Step::accepted;
        case ui::TextFieldWidget::Step::cancelled: return Step::cancelled;
    }
    return Step::ignored;
}

std::string TextEntry::value() const {
    const std::string& text = field_.text();
    // With a limit of 40, a given text of 50 comes back whole while unedited; after one Backspace
    // its 49 characters are cut to 40.
    if (!field_.edited() || text.size() <= limit_) return text;
    return text.substr(0, limit_);
}

}  // namespace vorlex::edit
