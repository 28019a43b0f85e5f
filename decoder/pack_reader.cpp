#include "decoder/pack_reader.h"

#include <algorithm>
#include <cstring>

#include "decoder/base64.h"

namespace decoder {

namespace {

constexpr char ctrl_z = 26;
constexpr size_t kept_line_length = 127;

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A test per byte instead of a search of a set of blanks per byte: entry
// lines are many and their blanks few.
std::string_view trimmed(std::string_view s) {
    size_t begin = 0, end = s.size();
    while (begin < end && is_blank(s[begin])) ++begin;
    while (end > begin && is_blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Walks the lines of a text: CR LF, CR alone and LF alone each end a line.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // Sets line to the next line, without its end; false after the last.
    // A line end at the very end of the text starts no further line.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const char* start = text_.data() + pos_;
        const size_t left = text_.size() - pos_;
        size_t n = 0;
        while (n < left && start[n] != '\r' && start[n] != '\n') ++n;
        line = std::string_view(start, n);
        pos_ += n;
        if (pos_ < text_.size()) {
            if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
        }
        return true;
    }

    // Where the next line starts.
    size_t position() const { return pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// A line starting with "[" ends a pack section, header or not.
bool starts_section(std::string_view line) { return !line.empty() && line[0] == '['; }

// The Base64 of a pack section's lines from body on, up to the next line
// starting with "[": of each line its text after the first "=", all of it
// when there is none.
PackResult decode_body(std::string_view scenario_text, LineReader body) {
    PackResult result;
    // Four characters give three bytes; the bound is generous for the tail.
    result.bytes.reserve((scenario_text.size() - body.position()) / 4 * 3 + 3);
    Base64Decoder decoder;
    std::string_view line;
    while (body.next(line)) {
        if (starts_section(line)) break;
        // Blanks around the value are outside the alphabet and so need no trim.
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) line.remove_prefix(equals + 1);
        decoder.feed(line, result.bytes);
    }
    return result;
}

}  // namespace

std::optional<GameEntry> game_entry(std::string_view line) {
    // One scan of the kept bytes: up to the first "=" (a ";" before it
    // leaves no entry), then on to the first ";" or the end.
    const char* const p = line.data();
    const size_t kept = std::min(line.size(), kept_line_length);
    size_t equals = 0;
    while (equals < kept && p[equals] != '=') {
        if (p[equals] == ';') return std::nullopt;
        ++equals;
    }
    if (equals == kept) return std::nullopt;
    const char* const semicolon = static_cast<const char*>(std::memchr(p + equals + 1, ';', kept - equals - 1));
    const size_t end = semicolon ? static_cast<size_t>(semicolon - p) : kept;
    const std::string_view key = trimmed(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    const std::string_view value = trimmed(line.substr(equals + 1, end - equals - 1));
    if (value.empty()) return std::nullopt;
    return GameEntry{key, value};
}

const char* pack_header(PackKind kind) { return kind == PackKind::map ? "[MapPack]" : "[OverlayPack]"; }

std::string pack_section_name(PackKind kind) { return kind == PackKind::map ? "MapPack" : "OverlayPack"; }

PackResult read_pack(std::string_view scenario_text, PackKind kind) {
    // The game's tools treat Ctrl-Z as the end of a text file.
    const size_t stop = scenario_text.find(ctrl_z);
    if (stop != std::string_view::npos) scenario_text = scenario_text.substr(0, stop);

    const std::string_view header = pack_header(kind);
    LineReader lines(scenario_text);
    std::string_view line;
    bool more = lines.next(line);
    while (more) {
        if (line != header) {
            more = lines.next(line);
            continue;
        }
        // The game does not keep a section without entries, so such a pack
        // is passed over and the next header of its name counts.
        const LineReader body = lines;
        bool has_entry = false;
        while (!has_entry && (more = lines.next(line)) && !starts_section(line)) has_entry = is_game_entry(line);
        if (has_entry) return decode_body(scenario_text, body);
    }
    PackResult result;
    result.error = DecodeError::header_not_found;
    return result;
}

}  // namespace decoder
