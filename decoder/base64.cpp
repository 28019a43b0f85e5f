/*
 * Decoding and encoding share one alphabet: a table inverted from it at compile time turns
 * characters into six-bit values, and the encoder indexes it directly. The decoder object carries
 * leftover bits from one feed to the next, so a group may be split between calls.
 */
#include "decoder/base64.h"

#include <array>

namespace decoder {

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character to value, -1 for everything outside the alphabet.
constexpr std::array<int8_t, 256> make_values() {
    std::array<int8_t, 256> values{};
    // Zero is the value of 'A', so unused entries need a negative mark.
    for (auto& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr std::array<int8_t, 256> values = make_values();

}  // namespace

void Base64Decoder::feed(std::string_view text, std::vector<uint8_t>& out) {
    uint32_t queue = queue_;
    int queued = queued_;
    for (char ch : text) {
        // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
        int v = values[static_cast<uint8_t>(ch)];
        if (v < 0) continue;
        queue = (queue << 6) | static_cast<uint32_t>(v);
        queued += 6;
        if (queued >= 8) {
            queued -= 8;
            // After "TW" (19, 22) the queue is 1238 with 4 bits spare: 77 goes out, 6 stays.
            out.push_back(static_cast<uint8_t>(queue >> queued));
            queue &= (1u << queued) - 1;
        }
    }
    queue_ = queue;
    queued_ = queued;
}

std::vector<uint8_t> base64_decode(std::string_view text) {
    std::vector<uint8_t> out;
    // Enough for a partial group too: 7 characters give 5 bytes.
    out.reserve(text.size() / 4 * 3 + 2);
    Base64Decoder decoder;
    decoder.feed(text, out);
    return out;
}

std::string base64_encode(const uint8_t* data, size_t size) {
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        text += alphabet[group >> 18];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += alphabet[group & 63];
    }
    // The missing bits are zero: a lone byte 77 becomes "TQ==".
    if (size - i == 1) {
        uint32_t group = uint32_t{data[i]} << 16;
        text += alphabet[group >> 18];
        text += alphabet[(group >> 12) & 63];
        text += "==";
    } else if (size - i == 2) {
        uint32_t group = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
        text += alphabet[group >> 18];
        text += alphabet[(group >> 12) & 63];
        text += alphabet[(group >> 6) & 63];
        text += '=';
    }
    return text;
}

}  // namespace decoder
