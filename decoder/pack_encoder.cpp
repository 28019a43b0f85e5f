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
constexpr size_t max_long_length = 65535;
constexpr size_t min_match = 3;
// A match or run this long is taken without weighing the others.
constexpr size_t nice_length = 128;
// How far ahead a position reached at no more cost makes a search needless.
constexpr size_t dominance_reach = 3;
constexpr int hash_bits = 12;
// How many earlier positions with the same three bytes are tried; enough for
// map data, and it bounds the time spent on long runs of one value.
constexpr int max_chain = 96;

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

    // The cheapest commands for the block, found as a shortest path over its
    // positions: best[i] is the fewest bytes that write data[0, i), and
    // step[i] the command that ends at i on that path. Literal runs join
    // the path through a sliding minimum; copies and fills are offered at
    // every end they can have. A block holds 8192 bytes, so positions and
    // costs fit in 16 bits.
    enum Kind : uint8_t { kind_literal, kind_fill, kind_relative, kind_absolute };
    struct Step {
        uint16_t from;   // where the command starts
        uint16_t param;  // the absolute copy's source, the relative copy's distance
        uint8_t kind;
    };
    constexpr uint16_t unreached = 0xFFFF;
    std::vector<uint16_t> best(end + 1, unreached);
    std::vector<Step> step(end + 1);
    best[0] = 0;
    auto offer = [&](size_t from, size_t to, size_t cost, Kind kind, size_t param) {
        const size_t total = best[from] + cost;
        if (total < best[to]) {
            best[to] = static_cast<uint16_t>(total);
            step[to] = Step{static_cast<uint16_t>(from), static_cast<uint16_t>(param), kind};
        }
    };

    int32_t head[1 << hash_bits];
    std::fill(std::begin(head), std::end(head), -1);
    int32_t prev[block_size];
    auto insert = [&](size_t i) {
        if (i + min_match > end) return;
        const uint32_t h = hash3(data + i);
        prev[i] = head[h];
        head[h] = static_cast<int32_t>(i);
    };

    // Start positions j of a literal run into the current position, with
    // best[j] - j rising from the front.
    std::vector<uint16_t> window(end + 1);
    size_t window_front = 0, window_back = 0;
    auto literal_key = [&](size_t j) { return static_cast<long>(best[j]) - static_cast<long>(j); };

    // A position that a command from further back passes at no more cost
    // seldom starts a better one, so inside a copy or a run the search is
    // left out.
    auto passed = [&](size_t pos) {
        for (size_t q = pos + 1; q <= std::min(end, pos + dominance_reach); ++q)
            if (best[q] <= best[pos]) return true;
        return false;
    };

    for (size_t pos = 0; pos <= end; ++pos) {
        while (window_front < window_back && window[window_front] + max_literal < pos) ++window_front;
        if (window_front < window_back) {
            const size_t j = window[window_front];
            const size_t total = static_cast<size_t>(literal_key(j) + static_cast<long>(pos)) + 1;
            if (total < best[pos]) {
                best[pos] = static_cast<uint16_t>(total);
                step[pos] = Step{static_cast<uint16_t>(j), 0, kind_literal};
            }
        }
        if (pos == end) break;
        if (best[pos] == unreached) {
            insert(pos);
            continue;
        }
        while (window_back > window_front && literal_key(window[window_back - 1]) >= literal_key(pos)) --window_back;
        window[window_back++] = static_cast<uint16_t>(pos);
        if (passed(pos)) {
            insert(pos);
            continue;
        }

        const size_t left = std::min(end - pos, max_long_length);
        size_t run = 1;
        while (run < left && data[pos + run] == data[pos]) ++run;

        size_t match_length = 0, match_from = 0, relative_length = 0, relative_distance = 0;
        if (left >= min_match) {
            int32_t candidate = head[hash3(data + pos)];
            for (int tries = 0; candidate >= 0 && tries < max_chain; ++tries) {
                const size_t from = static_cast<size_t>(candidate);
                candidate = prev[from];
                const size_t distance = pos - from;
                // Only a longer match, or a first one in reach of the relative
                // copy, can help.
                const bool for_relative = relative_length == 0 && distance <= max_relative_distance;
                if (!for_relative && match_length > 0 &&
                    (match_length >= left || data[from + match_length] != data[pos + match_length]))
                    continue;
                size_t n = 0;
                // The source may run into the bytes being written: the decoder
                // copies byte by byte, so the original bytes come back.
                while (n < left && data[from + n] == data[pos + n]) ++n;
                if (distance <= max_relative_distance && std::min(n, max_relative_length) > relative_length) {
                    relative_length = std::min(n, max_relative_length);
                    relative_distance = distance;
                }
                if (n > match_length) {
                    match_length = n;
                    match_from = from;
                }
                if (n >= nice_length) break;
            }
        }
        insert(pos);

        if (run >= nice_length || match_length >= nice_length) {
            // Long enough that nothing shorter pays: taken as it stands, and
            // nothing starts inside it.
            size_t length = run;
            if (run >= match_length)
                offer(pos, pos + run, fill_cost, kind_fill, 0);
            else {
                length = match_length;
                offer(pos, pos + match_length, match_length <= max_short_length ? short_copy_cost : long_copy_cost,
                      kind_absolute, match_from);
            }
            for (size_t i = pos + 1; i < pos + length; ++i) insert(i);
            pos += length - 1;
            continue;
        }
        if (run > fill_cost) offer(pos, pos + run, fill_cost, kind_fill, 0);
        if (relative_length >= min_match)
            for (size_t n = min_match; n <= relative_length; ++n)
                offer(pos, pos + n, relative_cost, kind_relative, relative_distance);
        for (size_t n = std::max(min_match, relative_length + 1); n <= std::min(match_length, max_short_length); ++n)
            offer(pos, pos + n, short_copy_cost, kind_absolute, match_from);
        if (match_length > max_short_length) offer(pos, pos + match_length, long_copy_cost, kind_absolute, match_from);
    }

    // The path, from the end back to the start, then written forwards.
    std::vector<uint16_t> ends;
    for (size_t at = end; at > 0; at = step[at].from) ends.push_back(static_cast<uint16_t>(at));
    std::vector<uint8_t> out;
    out.reserve(size_t{best[end]} + 1);
    ChunkWriter writer(out);
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) {
        const Step& s = step[*it];
        const size_t n = *it - s.from;
        switch (s.kind) {
            case kind_literal: writer.literal(data + s.from, n); break;
            case kind_fill: writer.fill(n, data[s.from]); break;
            case kind_relative: writer.relative(n, s.param); break;
            case kind_absolute: writer.absolute(n, s.param); break;
        }
    }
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
