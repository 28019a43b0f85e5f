#include "editor/ini/ini_file.h"

#include <algorithm>
#include <cstring>

#include "core/input_file.h"
#include "core/line_break.h"

namespace vorlex::ini {

using namespace core;

// Lenient reader: anything that is not a header or an entry is skipped.
//
// Two choices differ from the game's own reader, both so that a document read
// and written back loses nothing:
//  - a physical line is one line however long it is (no split into pieces of
//    a fixed buffer size);
//  - every section header is taken, not only the first 1024.

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Characters that close the meaningful text of a line.
bool ends_text(char c) { return c == '\r' || c == '\n' || c == ';'; }

// Whether a line may still hold a CR or LF: the parser's own lines do not.
enum class LineEnds { cut, maybe };

// The first character from i that ends the text, or the size: a fast scan
// for each of them beats a test of every character.
size_t text_end(std::string_view s, size_t i, LineEnds ends) {
    size_t end = s.size();
    for (const char c : {';', '\r', '\n'}) {
        if (c != ';' && ends == LineEnds::cut) break;
        if (i < end)
            if (const void* at = std::memchr(s.data() + i, c, end - i))
                end = static_cast<size_t>(static_cast<const char*>(at) - s.data());
    }
    return end;
}

size_t skip_blanks(std::string_view s, size_t i) {
    while (i < s.size() && is_blank(s[i])) ++i;
    return i;
}

// Rule for headers: first non-blank is "[", a "]" follows before CR, LF or ";".
bool parse_header(std::string_view line, std::string_view* name) {
    size_t i = skip_blanks(line, 0);
    if (i >= line.size() || line[i] != '[') return false;
    for (size_t j = i + 1; j < line.size(); ++j) {
        if (line[j] == ']') {
            if (name) *name = line.substr(i + 1, j - i - 1);
            return true;
        }
        if (ends_text(line[j])) return false;
    }
    return false;
}

// Rule for entries; the caller has already ruled out header lines.
bool parse_entry(std::string_view line, std::string_view* key, std::string_view* value, LineEnds ends) {
    size_t first = skip_blanks(line, 0);
    if (first >= line.size()) return false;
    char c = line[first];
    if (c == '\n' || c == '\r' || c == ';' || c == '=' || c == '[') return false;
    // Keys are short: a plain loop.
    size_t eq = first + 1;
    while (eq < line.size() && line[eq] != '=') {
        if (ends_text(line[eq])) return false;
        ++eq;
    }
    if (eq >= line.size()) return false;

    size_t key_end = eq;
    while (key_end > first && is_blank(line[key_end - 1])) --key_end;
    size_t v = skip_blanks(line, eq + 1);
    size_t v_end = std::max(v, text_end(line, v, ends));
    while (v_end > v && is_blank(line[v_end - 1])) --v_end;

    *key = line.substr(first, key_end - first);
    *value = line.substr(v, v_end - v);
    return true;
}

bool is_comment(std::string_view line) {
    const size_t i = skip_blanks(line, 0);
    return i < line.size() && line[i] == ';';
}

std::string_view without_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

bool is_blank_line(std::string_view line) { return skip_blanks(line, 0) >= line.size(); }

}  // namespace

bool operator==(const ViewList& a, const ViewList& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const ViewList& a, const std::vector<std::string_view>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool IniSection::holds_entries() const {
    for (const std::string_view v : values)
        if (!v.empty()) return true;
    return false;
}

IniFile IniFile::read_file(const std::string& path) {
    const InputFile file = read_input_file(path, scenario_file_limit);
    return file.error == InputError::none ? parse(file.bytes) : IniFile();
}

bool IniFile::entry_of_line(std::string_view line, std::string* key, std::string* value) {
    std::string_view name, k, v;
    if (parse_header(line, &name) || !parse_entry(line, &k, &v, LineEnds::maybe)) return false;
    key->assign(k);
    value->assign(v);
    return true;
}

// One allocation for the text and three for the views, whatever the number
// of sections: the sections' lists are runs of these arrays.
struct IniFile::Text {
    std::string bytes;
    std::vector<std::string_view> lines, keys, values;
};

IniFile IniFile::parse(std::string_view source) {
    IniFile doc;
    auto owned = std::make_shared<Text>();
    owned->bytes.assign(source);
    const std::string_view text = owned->bytes;
    std::vector<std::string_view>& lines = owned->lines;
    // First every line, and an upper bound on the headers (lines whose first
    // non-blank is "["). The keys and values are reserved for one entry a
    // line: they never move once sections keep runs of them.
    size_t header_bound = 0;
    // A scenario's lines average some 30 bytes: room for lines of 24 spares
    // most of the array's growth, and more lines only make it grow.
    lines.reserve(text.size() / 24 + 16);
    for (size_t pos = 0; pos < text.size();) {
        // A line ends at CR, LF or CR LF, as the decoder reads the same file:
        // a file with mixed or CR-only line ends must give the same lines to both.
        size_t end = first_line_break(text, pos);
        size_t next = end;
        if (end == std::string_view::npos) {
            end = next = text.size();
        } else {
            next = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
        const std::string_view line = text.substr(pos, end - pos);
        const size_t first = skip_blanks(line, 0);
        header_bound += first < line.size() && line[first] == '[';
        lines.push_back(line);
        pos = next;
    }
    owned->keys.reserve(lines.size());
    owned->values.reserve(lines.size());
    doc.sections_.reserve(header_bound);
    // The open section's first line and first entry.
    size_t body = 0, entries = 0;
    size_t first_header = lines.size();
    auto close_section = [&](size_t end) {
        if (doc.sections_.empty()) return;
        IniSection& section = doc.sections_.back();
        // Blank lines at a section's end separate it from the next one; the
        // writer puts its own there.
        while (end > body && is_blank_line(lines[end - 1])) --end;
        section.lines = ViewList(lines.data() + body, end - body);
        const size_t count = owned->keys.size() - entries;
        section.keys = ViewList(owned->keys.data() + entries, count);
        section.values = ViewList(owned->values.data() + entries, count);
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        std::string_view name;
        if (parse_header(line, &name)) {
            if (doc.sections_.empty()) first_header = i;
            close_section(i);
            IniSection& section = doc.sections_.emplace_back();
            section.name = name;
            section.header = line;
            body = i + 1;
            entries = owned->keys.size();
            continue;
        }
        if (doc.sections_.empty()) continue;
        std::string_view key, value;
        if (parse_entry(line, &key, &value, LineEnds::cut)) {
            owned->keys.push_back(key);
            owned->values.push_back(value);
        }
    }
    close_section(lines.size());
    for (size_t i = 0; i < first_header; ++i)
        if (is_comment(lines[i])) doc.leading_comments_.emplace_back(without_line_end(lines[i]));
    doc.text_ = std::move(owned);
    return doc;
}

const IniSection* IniFile::find_section(std::string_view section) const {
    for (const IniSection& s : sections_)
        if (ascii_iequal(s.name, section) && s.holds_entries()) return &s;
    return nullptr;
}

const IniSection* IniFile::find_any_section(std::string_view section) const {
    for (const IniSection& s : sections_)
        if (ascii_iequal(s.name, section)) return &s;
    return nullptr;
}

bool IniFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }

const std::string_view* IniFile::value(std::string_view section, std::string_view key) const {
    const IniSection* s = find_section(section);
    if (!s) return nullptr;
    for (size_t i = 0; i < s->keys.size(); ++i)
        if (ascii_iequal(s->keys[i], key)) return &s->values[i];
    return nullptr;
}

const ViewList* IniFile::keys(std::string_view section) const {
    const IniSection* s = find_section(section);
    return s ? &s->keys : nullptr;
}

int IniFile::key_count(std::string_view section) const {
    const IniSection* s = find_section(section);
    return s ? static_cast<int>(s->keys.size()) : -1;
}

std::vector<std::string> IniFile::section_names() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const IniSection& s : sections_) names.emplace_back(s.name);
    return names;
}

}  // namespace vorlex::ini
