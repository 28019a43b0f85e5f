#include "decoder/pack_reader.h"

#include "decoder/base64.h"

namespace decoder {

namespace {

constexpr char ctrl_z = 26;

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

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

const char* pack_header(PackKind kind) { return kind == PackKind::map ? "[MapPack]" : "[OverlayPack]"; }

PackResult read_pack(std::string_view scenario_text, PackKind kind) {
    PackResult result;
    // The game's tools treat Ctrl-Z as the end of a text file.
    const size_t stop = scenario_text.find(ctrl_z);
    if (stop != std::string_view::npos) scenario_text = scenario_text.substr(0, stop);

    const std::string_view header = pack_header(kind);
    LineReader lines(scenario_text);
    std::string_view line;
    bool found = false;
    while (!found && lines.next(line)) found = line == header;
    if (!found) {
        result.error = DecodeError::header_not_found;
        return result;
    }

    // Four characters give three bytes; the bound is generous for the tail.
    result.bytes.reserve((scenario_text.size() - (line.data() - scenario_text.data())) / 4 * 3 + 3);
    Base64Decoder decoder;
    while (lines.next(line)) {
        if (!line.empty() && line[0] == '[') break;
        // Blanks around the value are outside the alphabet and so need no trim.
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) line.remove_prefix(equals + 1);
        decoder.feed(line, result.bytes);
    }
    return result;
}

}  // namespace decoder
