#include "editor/scenario/pack_sections.h"

#include <algorithm>

#include "decoder/pack_reader.h"

namespace vorlex::scenario {

namespace {

constexpr char end_of_text = '\x1A';  // Ctrl-Z: the decoder reads no further
constexpr const char* eol = "\r\n";

void put_section(std::string& out, const PackSection& pack) {
    out += '[' + pack.name + ']' + eol;
    for (const std::string& line : pack.lines) out += line + eol;
    out += eol;
}

}  // namespace

namespace {

// The lines of a text as the decoder splits it: CR LF, CR or LF end a line.
struct Line {
    size_t begin, end, next;  // the text, its end, and where the next line begins
};

std::vector<Line> split_lines(std::string_view text, size_t end) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < end) {
        size_t line_end = pos;
        while (line_end < end && text[line_end] != '\r' && text[line_end] != '\n') ++line_end;
        size_t next = line_end;
        if (next < end && text[next] == '\r') ++next;
        if (next < end && text[next] == '\n' && (next == line_end || text[next - 1] == '\r')) ++next;
        lines.push_back(Line{pos, line_end, next});
        pos = next;
    }
    return lines;
}

}  // namespace

std::string with_pack_sections(std::string_view text, const std::vector<PackSection>& packs) {
    const size_t end = std::min(text.find(end_of_text), text.size());
    const std::vector<Line> lines = split_lines(text, end);
    auto line_at = [&](size_t i) { return text.substr(lines[i].begin, lines[i].end - lines[i].begin); };

    // The header line of each pack that the decoder reads: the first line
    // equal to "[NAME]" whose section holds an entry, else the first such line.
    std::vector<size_t> header_of(packs.size(), lines.size());
    for (size_t k = 0; k < packs.size(); ++k) {
        const std::string header = '[' + packs[k].name + ']';
        size_t first = lines.size();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (line_at(i) != header) continue;
            if (first == lines.size()) first = i;
            bool entries = false;
            for (size_t j = i + 1; j < lines.size() && !entries; ++j) {
                const std::string_view body = line_at(j);
                if (!body.empty() && body[0] == '[') break;
                entries = decoder::is_game_entry(body);
            }
            if (entries) {
                first = i;
                break;
            }
        }
        header_of[k] = first;
    }

    std::string out;
    out.reserve(text.size());
    bool skipping = false;  // inside a section being replaced
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = line_at(i);
        if (skipping && !line.empty() && line[0] == '[') skipping = false;
        if (skipping) continue;
        bool replaced = false;
        for (size_t k = 0; k < packs.size() && !replaced; ++k) {
            if (header_of[k] != i) continue;
            put_section(out, packs[k]);
            replaced = skipping = true;
        }
        if (!replaced) out.append(text.substr(lines[i].begin, lines[i].next - lines[i].begin));
    }
    for (size_t k = 0; k < packs.size(); ++k) {
        if (header_of[k] != lines.size()) continue;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        put_section(out, packs[k]);
    }
    out.append(text.substr(end));
    return out;
}

}  // namespace vorlex::scenario
