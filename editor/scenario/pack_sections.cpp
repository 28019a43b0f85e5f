#include "editor/scenario/pack_sections.h"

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

std::string with_pack_sections(std::string_view text, const std::vector<PackSection>& packs) {
    const size_t end = std::min(text.find(end_of_text), text.size());
    std::vector<bool> written(packs.size(), false);
    std::string out;
    out.reserve(text.size());
    bool skipping = false;  // inside a section being replaced
    size_t pos = 0;
    while (pos < end) {
        size_t line_end = pos;
        while (line_end < end && text[line_end] != '\r' && text[line_end] != '\n') ++line_end;
        size_t next = line_end;
        if (next < end && text[next] == '\r') ++next;
        if (next < end && text[next] == '\n' && (next == line_end || text[next - 1] == '\r')) ++next;
        const std::string_view line = text.substr(pos, line_end - pos);
        if (skipping && !line.empty() && line[0] == '[') skipping = false;
        if (skipping) {
            pos = next;
            continue;
        }
        bool replaced = false;
        for (size_t k = 0; k < packs.size() && !replaced; ++k) {
            if (written[k] || line.size() != packs[k].name.size() + 2 || line.front() != '[' || line.back() != ']' ||
                line.substr(1, packs[k].name.size()) != packs[k].name)
                continue;
            put_section(out, packs[k]);
            written[k] = replaced = skipping = true;
        }
        if (!replaced) out.append(text.substr(pos, next - pos));
        pos = next;
    }
    for (size_t k = 0; k < packs.size(); ++k) {
        if (written[k]) continue;
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += eol;
        put_section(out, packs[k]);
    }
    out.append(text.substr(end));
    return out;
}

}  // namespace vorlex::scenario
