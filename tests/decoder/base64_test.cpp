/*
 * Checks base64 both ways against fixed pairs, then decoding of text with foreign characters or
 * without padding, decoding in two pieces, and round trips of random bytes. The piecewise test
 * takes base64_decode as its measure, so it relies on the other tests for the right bytes. Input
 * the decoder cannot use yields no bytes rather than an error.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "decoder/base64.h"

using namespace decoder;

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST(Base64, KnownVectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        const std::string plain = c.plain;
        EXPECT_EQ(base64_encode(reinterpret_cast<const uint8_t*>(plain.data()), plain.size()), c.encoded);
        EXPECT_EQ(base64_decode(c.encoded), bytes_of(plain)) << c.encoded;
    }
}

// Each character carries 6 bits, and bits left over at the end that do not fill a byte are
// dropped: AQ holds 12 bits and gives one byte, AQIDB holds 30 and gives three.
TEST(Base64, DecodingSkipsEverythingOutsideTheAlphabet) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"Zm9v", {'f', 'o', 'o'}},
        {" Z m\t9\r\nv ", {'f', 'o', 'o'}},  // blanks and line ends
        {"Zm=9v", {'f', 'o', 'o'}},          // "=" in the middle is not an end
        {"Z-m_9.v!", {'f', 'o', 'o'}},       // the URL-safe characters are not the alphabet
        {"+/+/", {0xFB, 0xFF, 0xBF}},        // the last two values
        {"AQ", {0x01}},                      // two characters: one byte
        {"AQI", {0x01, 0x02}},               // three characters: two bytes
        {"AQIDB", {0x01, 0x02, 0x03}},       // a single character left yields nothing
        {"\x80\xff", {}},                    // bytes above 127 are skipped, not sign-extended
    };
    for (const Case& c : cases) EXPECT_EQ(base64_decode(c.text), c.bytes) << c.text;
}

TEST(Base64, DecodingInPiecesCarriesTheBitsAcross) {
    const std::string whole = "SGVsbG8sIHdvcmxkIQ";
    const std::vector<uint8_t> expected = base64_decode(whole);
    // The first and last cuts feed an empty piece. A cut inside a group of four leaves 6, 4 or 2
    // bits waiting for the second call, and feed must add to out, not replace it.
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        std::vector<uint8_t> out;
        Base64Decoder decoder;
        decoder.feed(whole.substr(0, cut), out);
        decoder.feed(whole.substr(cut), out);
        EXPECT_EQ(out, expected) << "cut at " << cut;
    }
}

TEST(Base64, RoundTripForEveryTailLength) {
    std::mt19937 rng(7);
    // Sizes 0 to 69 meet each remainder by three, so endings with no, one and two padding
    // characters all occur.
    for (size_t size = 0; size < 70; ++size) {
        std::vector<uint8_t> data(size);
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        const std::string text = base64_encode(data.data(), data.size());
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(base64_decode(text), data) << size << " bytes";
    }
}
