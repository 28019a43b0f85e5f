#pragma once
// The [Digest] section as the game checks it. The game refuses a scenario
// whose digest does not match its other sections, so every save recomputes
// it from the text being written. The text is read here with a reader of its
// own that behaves like the game's, not with IniFile, which keeps more on
// purpose (long lines, empty values) and would hash what the game never sees.
#include <optional>
#include <string>
#include <string_view>

namespace vorlex::scenario {

// The digest the game expects for text: Base64 of the SHA-1 of every section
// it keeps except [Digest], written out as "[name]\r\n", "key=value\r\n" per
// entry and "\r\n", in file order; nullopt when the game sees no [Digest].
std::optional<std::string> expected_digest(std::string_view text);

// The value the game reads as the stored digest (key 1 of [Digest]); nullopt
// when the game sees no [Digest] or it has no key 1.
std::optional<std::string> stored_digest(std::string_view text);

// Both of the above from one reading of the text.
struct DigestCheck {
    std::optional<std::string> expected, stored;
};
DigestCheck check_digest(std::string_view text);

// The text with the body of each [Digest] the game sees replaced by the one
// line "1=<expected digest>" and the line end that body's last entry line had
// (CR LF, LF, or none when it ended the text); every other byte kept.
// A text in which the game sees no [Digest] comes back unchanged.
std::string with_recomputed_digest(std::string_view text);

}  // namespace vorlex::scenario
