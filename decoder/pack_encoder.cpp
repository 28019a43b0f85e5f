#include "decoder/pack_encoder.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "decoder/base64.h"

namespace decoder {

namespace {

constexpr size_t line_length = 70;
constexpr size_t max_literal = 63;
constexpr size_t max_relative_length = 10;
constexpr size_t max_relative_distance = 4095;
constexpr size_t max_short_length = 64;
constexpr size_t min_match = 3;
// The game's one buffer for every chunk: a block and 65 bytes more, with the
// compressed bytes at its end.
constexpr size_t game_buffer_size = block_size + 65;
// A match this long is followed into the next positions without searching.
constexpr size_t nice_length = 128;
constexpr int hash_bits = 12;
// How many earlier positions with the same three bytes are tried; enough for
// map data, and it bounds the time spent on long runs of one value.
constexpr int max_chain = 256;

// The cost in bytes of the commands that cover len bytes.
constexpr uint32_t fill_cost = 4;
constexpr uint32_t relative_cost = 2;
constexpr uint32_t short_copy_cost = 3;
constexpr uint32_t long_copy_cost = 5;

constexpr uint32_t unreached = std::numeric_limits<uint32_t>::max() / 2;

inline uint32_t hash3(const uint8_t* p) {
    const uint32_t v = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    return (v * 2654435761u) >> (32 - hash_bits);
}

// What can start at one position of the block: a run of its byte, the
// longest copy from an earlier position, and the longest one in reach of the
// two-byte relative copy.
struct Offer {
    uint16_t run = 1;
    uint16_t match_length = 0;
    uint16_t match_from = 0;
    uint16_t near_length = 0;
    uint16_t near_distance = 0;
};

// The offers at every position of a block of block_size bytes. A copy may
// run into the bytes it writes: the game copies byte by byte, so the source
// repeats with its distance as the period.
//
// Runs of one byte would flood the hash chains (a sparse overlay is mostly
// 0xFF), so only positions outside runs go into them. A copy that starts r
// bytes before the end of a run can only be longer than r if its source too
// is r bytes before the end of a run of that byte, so such positions look
// among the earlier runs' ends instead.
std::vector<Offer> find_offers(const uint8_t* data) {
    constexpr size_t n = block_size;
    std::vector<Offer> offers(n);
    for (size_t p = n - 1; p-- > 0;)
        if (data[p] == data[p + 1]) offers[p].run = static_cast<uint16_t>(offers[p + 1].run + 1);

    std::vector<int32_t> head(size_t{1} << hash_bits, -1);
    std::vector<int32_t> prev(n, -1);
    // The ends of the runs of min_match or more bytes passed so far, by byte,
    // with their lengths.
    struct RunEnd {
        uint16_t end, length;
    };
    std::vector<std::vector<RunEnd>> run_ends(256);
    size_t run_start = 0;
    // The length of the common prefix of data[from..] and data[pos..], at
    // most most; eight bytes at a time up to the first difference.
    auto common = [&](size_t from, size_t pos, size_t most) {
        size_t len = 0;
        for (; len + 8 <= most; len += 8) {
            uint64_t a = 0, b = 0;
            std::memcpy(&a, data + from + len, 8);
            std::memcpy(&b, data + pos + len, 8);
            if (a != b) break;
        }
        while (len < most && data[from + len] == data[pos + len]) ++len;
        return len;
    };
    for (size_t pos = 0; pos < n; ++pos) {
        if (pos > 0 && data[pos] != data[pos - 1]) {
            if (pos - run_start >= min_match)
                run_ends[data[pos - 1]].push_back(
                    RunEnd{static_cast<uint16_t>(pos), static_cast<uint16_t>(pos - run_start)});
            run_start = pos;
        }
        Offer& o = offers[pos];
        const size_t left = n - pos;
        const size_t run = o.run;
        auto take = [&](size_t from, size_t len) {
            const size_t distance = pos - from;
            if (distance <= max_relative_distance && std::min(len, max_relative_length) > o.near_length) {
                o.near_length = static_cast<uint16_t>(std::min(len, max_relative_length));
                o.near_distance = static_cast<uint16_t>(distance);
            }
            if (len > o.match_length) {
                o.match_length = static_cast<uint16_t>(len);
                o.match_from = static_cast<uint16_t>(from);
            }
        };
        const Offer* last = pos > 0 ? &offers[pos - 1] : nullptr;
        if (last && last->match_length > nice_length) {
            // Inside a long copy: its rest is a copy from one further on.
            o.match_length = static_cast<uint16_t>(last->match_length - 1);
            o.match_from = static_cast<uint16_t>(last->match_from + 1);
            const size_t distance = pos - o.match_from;
            if (distance <= max_relative_distance) {
                o.near_length = static_cast<uint16_t>(max_relative_length);
                o.near_distance = static_cast<uint16_t>(distance);
            } else if (last->near_distance > 0 && last->near_distance <= pos) {
                o.near_distance = last->near_distance;
                o.near_length =
                    static_cast<uint16_t>(common(pos - last->near_distance, pos, std::min(left, max_relative_length)));
            }
        } else if (run >= min_match) {
            // The run's own earlier bytes give its rest, one back.
            if (pos > run_start) take(pos - 1, run);
            const std::vector<RunEnd>& ends = run_ends[data[pos]];
            int tries = 0;
            for (auto it = ends.rbegin(); it != ends.rend() && tries < max_chain; ++it, ++tries) {
                if (it->length < run) continue;
                const size_t from = it->end - run;
                take(from, run + common(it->end, pos + run, left - run));
                if (o.match_length >= nice_length) break;
            }
        } else if (left >= min_match) {
            int32_t candidate = head[hash3(data + pos)];
            for (int tries = 0; candidate >= 0 && tries < max_chain; ++tries) {
                const size_t from = static_cast<size_t>(candidate);
                candidate = prev[from];
                // Only a longer match, or a better one in reach of the
                // relative copy, can help.
                const bool longer = o.match_length < left && data[from + o.match_length] == data[pos + o.match_length];
                const bool for_near = pos - from <= max_relative_distance && o.near_length < max_relative_length;
                if (!longer && !for_near) continue;
                const size_t len = common(from, pos, longer ? left : std::min(left, max_relative_length));
                if (len < min_match) continue;
                take(from, len);
                if (len >= nice_length) break;
            }
        }
        if (o.near_length < min_match) o.near_length = 0;
        if (o.match_length < min_match) o.match_length = 0;
        if (run < min_match && left >= min_match) {
            const uint32_t h = hash3(data + pos);
            prev[pos] = head[h];
            head[h] = static_cast<int32_t>(pos);
        }
    }
    return offers;
}

// The least value, and its position, over ranges of positions of a block,
// filled from the last position to the first: a sparse table whose rows, the
// least over 2^k positions from each one, need only positions already set.
// A value and its position share one key, so ties go to the later position,
// the longer command.
class RangeMin {
public:
    explicit RangeMin(size_t size) : size_(size), keys_(levels * size) {}

    // Sets the value at i; every position after it must be set already.
    void set(size_t i, uint32_t value) {
        uint32_t* row = &keys_[i * levels];
        row[0] = (std::min(value, none) << 16) | (0xFFFFu - static_cast<uint32_t>(i));
        for (size_t k = 1; k < levels; ++k) {
            const size_t half = size_t{1} << (k - 1);
            row[k] = i + half < size_ ? std::min(row[k - 1], keys_[(i + half) * levels + k - 1]) : row[k - 1];
        }
    }

    // The least value over [first, last], all set, and its position;
    // unreached when there is none.
    std::pair<uint32_t, size_t> least(size_t first, size_t last) const {
        const size_t k = static_cast<size_t>(63 - __builtin_clzll(last - first + 1));
        const uint32_t key = std::min(keys_[first * levels + k], keys_[(last + 1 - (size_t{1} << k)) * levels + k]);
        const uint32_t value = key >> 16;
        return {value == none ? unreached : value, 0xFFFFu - (key & 0xFFFFu)};
    }

private:
    static constexpr size_t levels = 14;      // 2^13 = block_size: a range may span the block
    static constexpr uint32_t none = 0xFFFF;  // above any cost of a block's commands
    size_t size_;
    std::vector<uint32_t> keys_;
};

enum class Kind : uint8_t { literal, fill, relative, absolute };

struct Step {
    uint16_t to = 0;     // where the command's output ends
    uint16_t param = 0;  // the absolute copy's source, the relative copy's distance
    Kind kind = Kind::literal;
};

class ChunkWriter {
public:
    explicit ChunkWriter(std::vector<uint8_t>& out) : out_(out) {}

    void literal(const uint8_t* data, size_t n) {
        out_.push_back(static_cast<uint8_t>(0x80 | n));
        out_.insert(out_.end(), data, data + n);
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

// Whether the game, expanding chunk in place at the end of its buffer, reads
// every compressed byte before its output reaches it, and the commands write
// exactly one block. Only commands this writer makes are understood.
bool expands_in_place(const std::vector<uint8_t>& chunk) {
    if (chunk.size() > game_buffer_size) return false;
    const size_t base = game_buffer_size - chunk.size();
    size_t s = 0, d = 0;
    while (s < chunk.size()) {
        const unsigned c = chunk[s];
        if (c == 0x80) return d == block_size && s + 1 == chunk.size();
        size_t n = 0, length = 0;
        if (c < 0x80) {
            n = ((c >> 4) & 7) + 3;
            length = 2;
        } else if (c < 0xC0) {
            // A literal moves both positions on together: only its first
            // byte can land on one not yet read.
            if (d > base + s + 1) return false;
            n = c & 0x3F;
            length = 1 + n;
        } else if (c == 0xFE || c == 0xFF) {
            if (s + 2 >= chunk.size()) return false;
            n = chunk[s + 1] | (size_t{chunk[s + 2]} << 8);
            length = c == 0xFE ? 4 : 5;
        } else {
            n = (c & 0x3F) + 3;
            length = 3;
        }
        s += length;
        d += n;
        if (s > chunk.size() || d > block_size) return false;
        // The operands are read before anything is written.
        if (c >= 0xC0 || c < 0x80) {
            if (d > base + s) return false;
        }
    }
    return false;
}

}  // namespace

std::vector<uint8_t> compress_chunk(const uint8_t* input, size_t size) {
    // The game takes a whole block from every chunk, so a short block is
    // written out with its zeros too.
    std::vector<uint8_t> block(block_size, 0);
    std::copy_n(input, std::min(size, block_size), block.begin());
    const uint8_t* data = block.data();
    constexpr size_t n = block_size;
    const std::vector<Offer> offers = find_offers(data);

    // The cheapest commands for the block that the game can expand in place,
    // as a shortest path over its positions taken from the end: cost[p] is
    // the fewest bytes of commands that write data[p, n). With the chunk's
    // compressed bytes at the end of the game's buffer, every command's
    // output must stay behind what it has read, which holds exactly when the
    // commands after each copy or fill cost at most 64 bytes more than they
    // write, and at most 65 after the start of a literal. Those bounds only
    // concern what follows, so the cheapest path honouring them is found in
    // the same pass; where they do not bind it is the cheapest path of all.
    std::vector<uint32_t> cost(n + 1, unreached);
    std::vector<Step> step(n + 1);
    // cost[q] where a command other than a literal may end at q.
    RangeMin copy_ends(n + 1);
    cost[n] = 0;
    copy_ends.set(n, 0);
    constexpr uint32_t slack_after_copy = game_buffer_size - 1;  // cost[q] + q at most this
    // The ends q of a literal from p, in reach and reached, with
    // cost[q] + q rising from the oldest: the front is the cheapest.
    std::vector<uint16_t> literal_ends(n + 1);
    size_t oldest = 0, newest = 0;
    auto literal_key = [&](size_t q) { return cost[q] + static_cast<uint32_t>(q); };
    literal_ends[newest++] = static_cast<uint16_t>(n);
    for (size_t p = n; p-- > 0;) {
        const Offer& o = offers[p];
        uint32_t best = unreached;
        Step choice;
        auto consider = [&](uint32_t command_cost, size_t first, size_t last, Kind kind, size_t param) {
            last = std::min(last, n);
            if (first > last) return;
            const auto [rest, at] = copy_ends.least(first, last);
            if (rest == unreached || command_cost + rest >= best) return;
            best = command_cost + rest;
            choice = Step{static_cast<uint16_t>(at), static_cast<uint16_t>(param), kind};
        };
        if (o.run >= min_match) consider(fill_cost, p + min_match, p + o.run, Kind::fill, 0);
        if (o.near_length >= min_match)
            consider(relative_cost, p + min_match, p + o.near_length, Kind::relative, o.near_distance);
        if (o.match_length >= min_match) {
            consider(short_copy_cost, p + min_match, p + std::min<size_t>(o.match_length, max_short_length),
                     Kind::absolute, o.match_from);
            if (o.match_length > max_short_length)
                consider(long_copy_cost, p + max_short_length + 1, p + o.match_length, Kind::absolute, o.match_from);
        }
        while (oldest < newest && literal_ends[oldest] > p + max_literal) ++oldest;
        if (oldest < newest) {
            const size_t at = literal_ends[oldest];
            const uint32_t total = literal_key(at) - static_cast<uint32_t>(p) + 1;
            if (total < best && total + p <= game_buffer_size) {
                best = total;
                choice = Step{static_cast<uint16_t>(at), 0, Kind::literal};
            }
        }
        cost[p] = best;
        step[p] = choice;
        copy_ends.set(p, best != unreached && best + p <= slack_after_copy ? best : unreached);
        if (best != unreached) {
            // Ends that cost more than this one, and lie further, never win again.
            while (newest > oldest && literal_key(literal_ends[newest - 1]) > literal_key(p)) --newest;
            literal_ends[newest++] = static_cast<uint16_t>(p);
        }
    }
    // The compressed bytes and the end command must fit the buffer.
    if (cost[0] == unreached || cost[0] + 1 > game_buffer_size) return {};

    std::vector<uint8_t> out;
    out.reserve(size_t{cost[0]} + 1);
    ChunkWriter writer(out);
    for (size_t at = 0; at < n; at = step[at].to) {
        const Step& s = step[at];
        const size_t len = s.to - at;
        switch (s.kind) {
            case Kind::literal: writer.literal(data + at, len); break;
            case Kind::fill: writer.fill(len, data[at]); break;
            case Kind::relative: writer.relative(len, s.param); break;
            case Kind::absolute: writer.absolute(len, s.param); break;
        }
    }
    writer.end();
    // The path was built to this rule; a chunk that breaks it anyway is not
    // handed to the game.
    if (!expands_in_place(out)) return {};
    return out;
}

PackEncoding encode_pack(PackKind kind, const std::vector<uint8_t>& layer) {
    const size_t chunks = chunk_count(kind);
    std::vector<uint8_t> blocks(chunks * block_size, 0);
    std::copy_n(layer.begin(), std::min(layer.size(), blocks.size()), blocks.begin());

    PackEncoding result;
    std::vector<uint8_t> pack;
    for (size_t k = 0; k < chunks; ++k) {
        const std::vector<uint8_t> chunk = compress_chunk(blocks.data() + k * block_size, block_size);
        if (chunk.empty()) {
            result.failed_chunk = k + 1;
            return result;
        }
        // The compressed length and the expanded length, 8192, in two
        // little-endian words each.
        pack.push_back(static_cast<uint8_t>(chunk.size()));
        pack.push_back(static_cast<uint8_t>(chunk.size() >> 8));
        pack.push_back(static_cast<uint8_t>(block_size));
        pack.push_back(static_cast<uint8_t>(block_size >> 8));
        pack.insert(pack.end(), chunk.begin(), chunk.end());
    }

    const std::string text = base64_encode(pack.data(), pack.size());
    for (size_t i = 0; i < text.size(); i += line_length)
        result.lines.push_back(std::to_string(result.lines.size() + 1) + "=" + text.substr(i, line_length));
    return result;
}

std::string unpackable_words(const PackEncoding& encoding) {
    return "cannot be packed for the game: chunk " + std::to_string(encoding.failed_chunk) + " is too irregular";
}

std::vector<std::string> encode_pack_lines(PackKind kind, const std::vector<uint8_t>& layer) {
    return encode_pack(kind, layer).lines;
}

}  // namespace decoder
