/*
 * Splits INI text into sections with their entries and looks a section up by name, as a model to
 * compare other readers with. read_as_game shortens and trims each line, recognises headings first
 * and then stores key and value pairs under the latest heading. Text before the first heading,
 * incomplete entries and sections without entries are dropped.
 */
#include "tests/support/game_ini_model.h"

namespace {

constexpr size_t kept_line_bytes = 127;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<GameSection> read_as_game(std::string_view text) {
    std::vector<GameSection> sections;
    bool in_section = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string line;
        for (size_t i = pos; i < end; ++i)
            if (text[i] != '\r') line += text[i];
        pos = end + 1;
        // Cut before trimming, so leading blanks use up part of the 127 bytes, while carriage
        // returns are already gone and don't.
        if (line.size() > kept_line_bytes) line.resize(kept_line_bytes);
        std::string_view l = trim(line);
        if (!l.empty() && l[0] == '[' && l.find(']') != std::string_view::npos) {
            sections.push_back(GameSection{std::string(trim(l.substr(1, l.find(']') - 1))), {}});
            in_section = true;
            continue;
        }
        if (!in_section) continue;
        // Done after the heading test, so a semicolon inside brackets stays in the section's name,
        // while "a=1;x" gives the value 1.
        l = l.substr(0, l.find(';'));
        const size_t equals = l.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trim(l.substr(0, equals));
        const std::string_view value = trim(l.substr(equals + 1));
        if (key.empty() || value.empty()) continue;
        sections.back().entries.emplace_back(std::string(key), std::string(value));
    }
    std::vector<GameSection> kept;
    for (GameSection& s : sections)
        if (!s.entries.empty()) kept.push_back(std::move(s));
    return kept;
}

// For a repeated name the first section wins. The pointer leads into the caller's vector and holds
// only while that vector is unchanged.
const GameSection* game_section(const std::vector<GameSection>& sections, std::string_view name) {
    for (const GameSection& s : sections)
        if (s.name == name) return &s;
    return nullptr;
}
