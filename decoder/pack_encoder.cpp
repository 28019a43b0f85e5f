#include "decoder/pack_encoder.h"

#include <algorithm>

#include "decoder/base64.h"

namespace decoder {

namespace {

constexpr size_t line_length = 70;
constexpr size_t max_literal = 63;
constexpr size_t max_relative_length = 10;
constexpr size_t max_relative_distance = 4095;
constexpr size_t max_short_length = 64;
constexpr size_t min_match = 3;
constexpr int hash_bits = 12;
// How many earlier positions with the same three bytes are tried; enough for
// map data, and it bounds the time spent on long runs of one value.
constexpr int max_chain = 48;

// The cost in bytes of the commands that cover len bytes.
constexpr size_t fill_cost = 4;
constexpr size_t relative_cost = 2;
constexpr size_t short_copy_cost = 3;
constexpr size_t long_copy_cost = 5;

inline uint32_t hash3(const uint8_t* p) {
    const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - hash_bits);
}

class ChunkWriter {
public:
    explicit ChunkWriter(std::vector<uint8_t>& out) : out_(out) {}

    void literal(const uint8_t* data, size_t n) {
        while (n > 0) {
            const size_t piece = std::min(n, max_literal);
            out_.push_back(static_cast<uint8_t>(0x80 | piece));
            out_.insert(out_.end(), data, data + piece);
            data += piece;
            n -= piece;
        }
    }

    void fill(size_t n, uint8_t value) {
        out_.push_back(0xFE);
        out_.push_back(static_cast<uint8_t>(n));
        out_.push_back(static_cast<uint8_t>(n >> 8));
        out_.push_back(value);
    }

    void relative(size_t n, size_t distance) {
        out_.push_back(static_cast<uint8_t>(((n - 3) << 4) | (distance >> 8)));
        out_.push_back(static_cast<uint8_t>(distance));
    }

    void absolute(size_t n, size_t from) {
        if (n <= max_short_length) {
            out_.push_back(static_cast<uint8_t>(0xC0 | (n - 3)));
        } else {
            out_.push_back(0xFF);
            out_.push_back(static_cast<uint8_t>(n));
            out_.push_back(static_cast<uint8_t>(n >> 8));
        }
        out_.push_back(static_cast<uint8_t>(from));
        out_.push_back(static_cast<uint8_t>(from >> 8));
    }

    void end() { out_.push_back(0x80); }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace

std::vector<uint8_t> compress_chunk(const uint8_t* data, size_t size) {
    size = std::min(size, block_size);
    // The decoder hands back a zeroed block, so trailing zeros cost nothing.
    size_t end = size;
    while (end > 0 && data[end - 1] == 0) --end;

    std::vector<uint8_t> out;
    out.reserve(end + end / max_literal + 2);
    ChunkWriter writer(out);

    int32_t head[1 << hash_bits];
    std::fill(std::begin(head), std::end(head), -1);
    int32_t prev[block_size];

    auto insert = [&](size_t i) {
        if (i + min_match > end) return;
        const uint32_t h = hash3(data + i);
        prev[i] = head[h];
        head[h] = static_cast<int32_t>(i);
    };

    size_t literal_start = 0;
    size_t pos = 0;
    while (pos < end) {
        const size_t left = end - pos;

        size_t run = 1;
        while (run < left && data[pos + run] == data[pos]) ++run;

        size_t match_length = 0;
        size_t match_from = 0;
        if (left >= min_match) {
            int32_t candidate = head[hash3(data + pos)];
            for (int tries = 0; candidate >= 0 && tries < max_chain; ++tries) {
                const size_t from = static_cast<size_t>(candidate);
                size_t n = 0;
                // The source may run into the bytes being written: the decoder
                // copies byte by byte, so the original bytes come back.
                while (n < left && data[from + n] == data[pos + n]) ++n;
                // The nearest candidate wins a tie, so a short match can use
                // the two-byte relative copy.
                if (n > match_length) {
                    match_length = n;
                    match_from = from;
                    if (n == left) break;
                }
                candidate = prev[from];
            }
        }

        // Pick the command that saves the most bytes over literals.
        enum class Choice { literal, fill, relative, absolute } choice = Choice::literal;
        size_t length = 0;
        long best_gain = 0;
        if (run > fill_cost) {
            choice = Choice::fill;
            length = run;
            best_gain = static_cast<long>(run - fill_cost);
        }
        if (match_length >= min_match) {
            const size_t distance = pos - match_from;
            if (distance <= max_relative_distance) {
                const size_t n = std::min(match_length, max_relative_length);
                const long gain = static_cast<long>(n) - static_cast<long>(relative_cost);
                if (gain > best_gain) {
                    choice = Choice::relative;
                    length = n;
                    best_gain = gain;
                }
            }
            const size_t cost = match_length <= max_short_length ? short_copy_cost : long_copy_cost;
            const long gain = static_cast<long>(match_length) - static_cast<long>(cost);
            if (gain > best_gain) {
                choice = Choice::absolute;
                length = match_length;
                best_gain = gain;
            }
        }

        if (choice == Choice::literal) {
            insert(pos);
            ++pos;
            continue;
        }
        writer.literal(data + literal_start, pos - literal_start);
        switch (choice) {
            case Choice::fill: writer.fill(length, data[pos]); break;
            case Choice::relative: writer.relative(length, pos - match_from); break;
            case Choice::absolute: writer.absolute(length, match_from); break;
            case Choice::literal: break;
        }
        for (size_t i = pos; i < pos + length; ++i) insert(i);
        pos += length;
        literal_start = pos;
    }
    writer.literal(data + literal_start, pos - literal_start);
    writer.end();
    return out;
}

std::vector<std::string> encode_pack_lines(PackKind kind, const std::vector<uint8_t>& layer) {
    const size_t chunks = chunk_count(kind);
    std::vector<uint8_t> blocks(chunks * block_size, 0);
    std::copy_n(layer.begin(), std::min(layer.size(), blocks.size()), blocks.begin());

    std::vector<uint8_t> pack;
    for (size_t k = 0; k < chunks; ++k) {
        const std::vector<uint8_t> chunk = compress_chunk(blocks.data() + k * block_size, block_size);
        // The game writes the length in two bytes, then the expanded length
        // 8192 as the bytes 0x00 0x20.
        pack.push_back(static_cast<uint8_t>(chunk.size()));
        pack.push_back(static_cast<uint8_t>(chunk.size() >> 8));
        pack.push_back(0x00);
        pack.push_back(0x20);
        pack.insert(pack.end(), chunk.begin(), chunk.end());
    }

    const std::string text = base64_encode(pack.data(), pack.size());
    std::vector<std::string> lines;
    for (size_t i = 0; i < text.size(); i += line_length)
        lines.push_back(std::to_string(lines.size() + 1) + "=" + text.substr(i, line_length));
    return lines;
}

}  // namespace decoder
