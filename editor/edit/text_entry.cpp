#include "editor/edit/text_entry.h"

namespace vorlex::edit {

namespace {

// Cuts a value short in the game's INI reader.
constexpr char comment_start = ';';

}  // namespace

char typed_character(uint16_t key_code) {
    const char character = static_cast<char>(key_code & 0xFF);
    // Control characters (Enter, Esc, Backspace, Ctrl+letters) and the
    // cursor keys' 0 and 0xE0 fall outside this range.
    if (character < 0x20 || character > 0x7E || character == comment_start) return 0;
    return character;
}

TextEntry::TextEntry(std::string text, size_t limit) : text_(std::move(text)), limit_(limit) {}

TextEntry::Step TextEntry::feed(uint16_t key_code) {
    switch (entry_key(key_code)) {
        case EntryKey::erase:
            if (text_.empty()) return Step::ignored;
            text_.pop_back();
            edited_ = true;
            return Step::changed;
        case EntryKey::accept: return Step::accepted;
        case EntryKey::cancel: return Step::cancelled;
        case EntryKey::other: break;
    }
    const char character = typed_character(key_code);
    if (character == 0 || text_.size() >= limit_) return Step::ignored;
    text_.push_back(character);
    edited_ = true;
    return Step::changed;
}

std::string TextEntry::value() const {
    if (!edited_ || text_.size() <= limit_) return text_;
    return text_.substr(0, limit_);
}

}  // namespace vorlex::edit
