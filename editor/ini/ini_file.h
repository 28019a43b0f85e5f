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

// Every text of a section is a view into the text its document owns: a
// section lives as long as the IniFile it came from (copies of the document
// share the text).
struct IniSection {
    std::string_view name;
    std::vector<std::string_view> keys;    // in file order, repeats kept
    std::vector<std::string_view> values;  // parallel to keys
    // The header line and every line of the section up to its last one that
    // is not blank, as they stood, without their line ends: a section the
    // editor does not own is written back from these, comments, blank lines
    // and lines without "=" included, and the decoder reads a pack section's
    // lines whether they are entries or not.
    std::string_view header;
    std::vector<std::string_view> lines;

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
    const std::vector<std::string_view>* keys(std::string_view section) const;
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
    // The bytes every view points into, shared by copies of the document.
    std::shared_ptr<const std::string> text_;
    std::vector<IniSection> sections_;
    std::vector<std::string_view> leading_comments_;
};

}  // namespace vorlex::ini
