/*
 * Expands a pack chunk by chunk into a flat layer, or gives a reason and a chunk number at the
 * first thing it cannot read. The scenario entry point finds the section, joins its values,
 * decodes the Base64 and hands the bytes to the pack reader. One buffer is shared by all chunks,
 * and inside a chunk a read position near its end and a write position from its start move through
 * it together. Output may therefore overwrite input still waiting to be read, and the order of
 * single reads and writes matters.
 */
#include "tests/decoder/support/game_pack_model.h"

#include <algorithm>

#include "decoder/base64.h"
#include "tests/support/game_ini_model.h"

namespace {

constexpr size_t buffer_size = 8192 + 65;

// Low byte first: 0x1C, 0x00 gives 28. The caller must make sure that at + 1 lies inside the data.
size_t word(const std::vector<uint8_t>& b, size_t at) { return b[at] | (size_t{b[at + 1]} << 8); }

}  // namespace

GameRead game_read_pack(const std::vector<uint8_t>& pack, size_t layer_size) {
    GameRead read;
    std::vector<uint8_t> buffer(buffer_size);
    // The remainder is 0 to 254, so adding 1 keeps every byte non-zero: the first two are 1 and
    // 38.
    for (size_t i = 0; i < buffer_size; ++i) buffer[i] = static_cast<uint8_t>(1 + (i * 37) % 255);
    std::vector<uint8_t> out;
    size_t pos = 0;
    for (size_t chunk = 1; out.size() < layer_size; ++chunk) {
        auto fault = [&](const char* why) {
            GameRead r;
            r.fault = why;
            r.chunk = chunk;
            return r;
        };
        // The position never passes the end of the pack, since each chunk's length is checked
        // before it is added, so this subtraction cannot wrap.
        if (pack.size() - pos < 4) return fault("the pack ends inside a chunk header");
        const size_t compressed = word(pack, pos);
        const size_t uncompressed = word(pack, pos + 2);
        pos += 4;
        if (compressed > pack.size() - pos) return fault("the chunk runs past the pack");
        if (compressed > buffer_size) return fault("the compressed bytes do not fit the buffer");
        if (uncompressed > buffer_size) return fault("the output does not fit the buffer");
        std::copy(pack.begin() + pos, pack.begin() + pos + compressed, buffer.end() - compressed);
        pos += compressed;

        size_t s = buffer_size - compressed;  // read position in the buffer
        size_t d = 0;                         // write position in the buffer
        auto next = [&](size_t& value) {
            if (s >= buffer_size) return false;
            value = buffer[s++];
            return true;
        };
        for (;;) {
            size_t c = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0;
            if (!next(c)) return fault("reads past the buffer");
            // This must come before the literal branch, where 0x80 would count as a literal of no
            // bytes and the chunk would not end.
            if (c == 0x80) break;
            if (c < 0x80) {
                if (!next(b1)) return fault("reads past the buffer");
                const size_t n = ((c >> 4) & 7) + 3;
                const size_t distance = ((c & 0x0F) << 8) | b1;
                if (distance == 0) return fault("a relative copy reads the byte it writes");
                if (distance > d) return fault("a relative copy reads before the buffer");
                if (n > buffer_size - d) return fault("writes past the buffer");
                // Copying one byte at a time lets source and output overlap. For 0x30, 0x04 the
                // length is 6 and the distance 4, so the last two bytes repeat the first two just
                // written.
                for (size_t i = 0; i < n; ++i, ++d) buffer[d] = buffer[d - distance];
            } else if (c < 0xC0) {
                // Byte by byte: a write may land on a compressed byte not yet read.
                for (size_t i = 0; i < (c & 0x3F); ++i) {
                    size_t v = 0;
                    if (!next(v)) return fault("reads past the buffer");
                    if (d >= buffer_size) return fault("writes past the buffer");
                    buffer[d++] = static_cast<uint8_t>(v);
                }
            } else if (c == 0xFE) {
                if (!next(b1) || !next(b2) || !next(b3)) return fault("reads past the buffer");
                const size_t n = b1 | (b2 << 8);
                if (n > buffer_size - d) return fault("writes past the buffer");
                for (size_t i = 0; i < n; ++i) buffer[d++] = static_cast<uint8_t>(b3);
            } else {
                size_t n = 0, from = 0;
                if (c == 0xFF) {
                    if (!next(b1) || !next(b2) || !next(b3) || !next(b4)) return fault("reads past the buffer");
                    n = b1 | (b2 << 8);
                    from = b3 | (b4 << 8);
                } else {
                    if (!next(b1) || !next(b2)) return fault("reads past the buffer");
                    // 0xC2, 0x01, 0x00 copies 2 + 3 = 5 bytes from position 1.
                    n = (c & 0x3F) + 3;
                    from = b1 | (b2 << 8);
                }
                // A long copy of no bytes is passed over before its source is checked, so its
                // source may lie anywhere.
                if (n == 0) continue;
                if (from >= d) return fault("an absolute copy reads a byte not yet written");
                if (n > buffer_size - d) return fault("writes past the buffer");
                for (size_t i = 0; i < n; ++i) buffer[d++] = buffer[from + i];
            }
        }
        out.insert(out.end(), buffer.begin(), buffer.begin() + uncompressed);
    }
    out.resize(layer_size);
    read.bytes = std::move(out);
    return read;
}

GameRead game_read_scenario_pack(std::string_view scenario_text, const char* section, size_t layer_size) {
    const std::vector<GameSection> sections = read_as_game(scenario_text);
    const GameSection* pack = game_section(sections, section);
    if (!pack) return GameRead{{}, "no section", 0};
    std::string text;
    // The values are joined before decoding because a Base64 group of four characters may run
    // across two lines.
    for (const auto& entry : pack->entries) text += entry.second;
    return game_read_pack(decoder::base64_decode(text), layer_size);
}
