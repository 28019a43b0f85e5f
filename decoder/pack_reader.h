#pragma once
// Finding a pack section in scenario text and decoding its Base64 lines.
// The header match is strict (whole line, same case); the body is lenient
// (characters outside the Base64 alphabet are skipped).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/decode_error.h"
#include "decoder/pack_kind.h"

namespace decoder {

// A decoded pack, or the reason there is none.
struct PackResult {
    DecodeError error = DecodeError::none;
    std::vector<uint8_t> bytes;  // the decoded pack; empty on error
};

// An entry line as the game's INI reader keeps it: the first 127 bytes of
// the line, cut at the first ";", split at the first "=", key and value
// trimmed; nullopt when either is empty. The views point into line.
struct GameEntry {
    std::string_view key, value;
};
std::optional<GameEntry> game_entry(std::string_view line);

// Whether the game's INI reader keeps line as an entry (game_entry).
inline bool is_game_entry(std::string_view line) { return game_entry(line).has_value(); }

// The section header line of the kind: "[MapPack]" or "[OverlayPack]".
const char* pack_header(PackKind kind);
// The section's name, the header without its brackets: "MapPack" or "OverlayPack".
std::string pack_section_name(PackKind kind);

// Decodes the pack of the kind from the whole text of a scenario file. A
// Ctrl-Z byte ends the text; lines end at CR LF, CR or LF. A section runs
// from a line equal to the header to the next line starting with "["; one
// without an entry as the game's INI reader counts them (a line with a
// non-empty key and value around its first "=", before any ";") is passed
// over, as the game drops it. Of the first section with an entry, every line
// gives its text after the first "=" (all of it when there is none), in file
// order. Answers header_not_found when no such section is there.
PackResult read_pack(std::string_view scenario_text, PackKind kind);

}  // namespace decoder
