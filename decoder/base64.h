#pragma once
// Base64 (RFC 4648 alphabet) as pack text uses it: decoding skips every
// character outside the alphabet, so padding, blanks and stray punctuation do
// no harm; encoding pads with "=" as the game's files do.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace decoder {

// A Base64 decoder that can be fed text in pieces (the lines of a section);
// bits left over at the end (fewer than eight) are dropped.
class Base64Decoder {
public:
    // Decodes the alphabet characters of text, appending whole bytes to out.
    void feed(std::string_view text, std::vector<uint8_t>& out);

private:
    uint32_t queue_ = 0;  // the bits not yet turned into a byte, in the low bits
    int queued_ = 0;      // how many there are, 0 to 7 between characters
};

// Decodes a whole text at once.
std::vector<uint8_t> base64_decode(std::string_view text);

// Encodes bytes, padding the last group with "=".
std::string base64_encode(const uint8_t* data, size_t size);

}  // namespace decoder
