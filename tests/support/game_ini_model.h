#pragma once
// How the game itself reads INI text, for tests of what we write: a small
// model written from the game's rules, apart from the editor's own reader.
//  - lines split at LF, every CR dropped; only the first 127 bytes of a line;
//  - blanks trimmed around the line, the section name, the key and the value;
//  - text before the first section ignored;
//  - a header is a trimmed line that starts with "[" and has a "]": the name
//    is the text up to the first "]";
//  - on an entry line the first ";" cuts the rest; the line splits at its
//    first "="; no "=", an empty key or an empty value is no entry;
//  - a section without entries is not kept; repeated sections and keys are.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct GameSection {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
};

std::vector<GameSection> read_as_game(std::string_view text);

// The first kept section of exactly that name (the game's lookup is
// case-sensitive), or nullptr.
const GameSection* game_section(const std::vector<GameSection>& sections, std::string_view name);
