#pragma once
// A parsed INI document: ordered sections of ordered key/value entries.
// Lenient, as the game is: malformed lines are skipped, never an error.
// Lookups compare ASCII letters without regard to case and take the first match;
// a section that holds no entry is passed over, as the game drops it.
// Every physical line is one line however long it is, and every section header
// is taken, so that a document written back from its sections loses nothing.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii.h"

namespace vorlex::ini {

using namespace core;

// A read-only run of views in an array its document owns: a section's
// lines, keys or values. It compares equal to a vector of the same views and
// copies into one where a caller keeps its own list.
class ViewList {
public:
    using value_type = std::string_view;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using const_reference = const std::string_view&;
    using reference = const_reference;
    using const_iterator = const std::string_view*;
    using iterator = const_iterator;

    ViewList() = default;
    ViewList(const std::string_view* first, std::size_t count) : first_(first), count_(count) {}

    const_iterator begin() const { return first_; }
    const_iterator end() const { return first_ + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string_view& operator[](std::size_t i) const { return first_[i]; }
    const std::string_view& front() const { return first_[0]; }
    const std::string_view& back() const { return first_[count_ - 1]; }
    operator std::vector<std::string_view>() const { return {begin(), end()}; }

private:
    // Null when empty: begin() == end() holds all the same.
    const std::string_view* first_ = nullptr;
    std::size_t count_ = 0;
};

bool operator==(const ViewList& a, const ViewList& b);
bool operator==(const ViewList& a, const std::vector<std::string_view>& b);
inline bool operator==(const std::vector<std::string_view>& a, const ViewList& b) { return b == a; }
inline bool operator!=(const ViewList& a, const ViewList& b) { return !(a == b); }
inline bool operator!=(const ViewList& a, const std::vector<std::string_view>& b) { return !(a == b); }
inline bool operator!=(const std::vector<std::string_view>& a, const ViewList& b) { return !(b == a); }

// Every text of a section is a view into the text its document owns, and
// its lists are runs of the document's arrays: a section lives as long as
// the IniFile it came from (copies of the document share both).
struct IniSection {
    std::string_view name;
    ViewList keys;    // in file order, repeats kept
    ViewList values;  // parallel to keys
    // The header line and every line of the section up to its last one that
    // is not blank, as they stood, without their line ends: a section the
    // editor does not own is written back from these, comments, blank lines
    // and lines without "=" included, and the decoder reads a pack section's
    // lines whether they are entries or not.
    std::string_view header;
    ViewList lines;

    // False when no entry has a value: the game does not keep such a
    // section, so it is the same as an absent one.
    bool holds_entries() const;
};

class IniFile {
public:
    IniFile() = default;
    // Reads a file; one that cannot be opened, is no regular file or is
    // larger than a scenario may be gives an empty document.
    static IniFile read_file(const std::string& path);
    // Parses text as read from a file. Lines end at CR, LF or CR LF in any
    // mix, as the decoder reads them; a value keeps every byte, NUL included.
    static IniFile parse(std::string_view text);
    // The key and value of one line of a section as parse reads them; false
    // for a line that is no entry (a comment, a blank line, no "=").
    static bool entry_of_line(std::string_view line, std::string* key, std::string* value);

    // "The section of that name" below is the first one that holds entries;
    // a section without entries is the same as a missing one.
    bool has_section(std::string_view section) const;
    // The value of the first entry with that key in the section of that
    // name; nullptr when the section or the key is missing.
    const std::string_view* value(std::string_view section, std::string_view key) const;
    // The keys of the section of that name; nullptr when it is missing.
    const ViewList* keys(std::string_view section) const;
    // Entries of the section of that name; -1 when it is missing.
    int key_count(std::string_view section) const;
    std::vector<std::string> section_names() const;
    int section_count() const { return static_cast<int>(sections_.size()); }
    // Every section in file order, repeated names included.
    const std::vector<IniSection>& sections() const { return sections_; }
    // The first section of that name that holds entries, or nullptr.
    const IniSection* find_section(std::string_view section) const;
    // The first section of that name with entries or without, or nullptr.
    const IniSection* find_any_section(std::string_view section) const;
    // The comment lines (first non-blank ";") before the first section, as
    // they stand, without their line ends: a file's author and credit lines.
    const std::vector<std::string_view>& leading_comments() const { return leading_comments_; }

private:
    struct Text;
    // The bytes every view points into and the arrays of views the sections
    // are runs of, shared by copies of the document.
    std::shared_ptr<const Text> text_;
    std::vector<IniSection> sections_;
    std::vector<std::string_view> leading_comments_;
};

}  // namespace vorlex::ini
