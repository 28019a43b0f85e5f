#include "decoder/chunk_decoder.h"

#include <cstring>

namespace decoder {

namespace {

// Copies n bytes to block + d from distance back from d, one byte at a time
// in effect: a source that overlaps the bytes being written repeats them with
// that period. distance is at least 1 and at most d.
inline void copy_back(uint8_t* block, size_t d, size_t distance, size_t n) {
    uint8_t* to = block + d;
    const uint8_t* from = to - distance;
    if (distance >= n) {
        std::memcpy(to, from, n);
    } else if (distance == 1) {
        std::memset(to, *from, n);
    } else if (distance < 8) {
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
        // Each piece reads only bytes already written by the pieces before it.
        for (size_t i = 0; i < n; i += distance) std::memcpy(to + i, from + i, n - i < distance ? n - i : distance);
    }
}

// One expansion loop for both rules; the rule is a template argument so the
// pack decoder's loop carries no test of it.
template <LcwRule rule>
LcwResult expand(const uint8_t* data, size_t size, uint8_t* block, size_t out_size) {
    constexpr bool frame = rule == LcwRule::frame;
    std::memset(block, 0, out_size);
    size_t s = 0;  // read position in data
    size_t d = 0;  // write position in block
    const auto answer = [&](DecodeError error) { return LcwResult{error, d, s}; };
    for (;;) {
        // A full frame is done, whatever follows.
        if (frame && d == out_size) return answer(DecodeError::none);
        if (s >= size) return answer(DecodeError::missing_end);
        const unsigned c = data[s++];
        const size_t left = size - s;
        const size_t room = out_size - d;
        if (c < 0x80) {
            // Relative copy: 3 to 10 bytes from up to 4095 bytes back.
            if (left < 1) return answer(DecodeError::source_exhausted);
            size_t n = ((c >> 4) & 7) + 3;
            const size_t r = (size_t{c & 0x0Fu} << 8) | data[s++];
            if (frame) {
                if (r == 0 || r > d) return answer(DecodeError::offset_outside_block);
                if (n > room) n = room;
            } else {
                if (n > room) return answer(DecodeError::destination_full);
                if (r > d) return answer(DecodeError::offset_outside_block);
            }
            // r == 0 reads the byte about to be written, still zero.
            if (r != 0) copy_back(block, d, r, n);
            d += n;
        } else if (c == 0x80) {
            return answer(DecodeError::none);
        } else if (c < 0xC0) {
            size_t n = c & 0x3F;
            if (frame && n > room) n = room;  // the frame fills before the literal ends
            if (n > left) return answer(DecodeError::source_exhausted);
            if (n > room) return answer(DecodeError::destination_full);
            std::memcpy(block + d, data + s, n);
            s += n;
            d += n;
        } else {
            size_t n = 0;
            size_t a = 0;
            if (c == 0xFE) {
                if (left < 3) return answer(DecodeError::source_exhausted);
                n = data[s] | (size_t{data[s + 1]} << 8);
                const uint8_t v = data[s + 2];
                s += 3;
                if (frame && n > room) n = room;
                if (n > room) return answer(DecodeError::destination_full);
                std::memset(block + d, v, n);
                d += n;
                continue;
            }
            if (c == 0xFF) {
                if (left < 4) return answer(DecodeError::source_exhausted);
                n = data[s] | (size_t{data[s + 1]} << 8);
                a = data[s + 2] | (size_t{data[s + 3]} << 8);
                s += 4;
            } else {
                if (left < 2) return answer(DecodeError::source_exhausted);
                n = (c & 0x3F) + 3;
                a = data[s] | (size_t{data[s + 1]} << 8);
                s += 2;
            }
            // Absolute copy from position a of the block.
            if (n == 0) continue;
            if (frame) {
                if (a >= d) return answer(DecodeError::offset_outside_block);
                if (n > room) n = room;
                copy_back(block, d, d - a, n);
                d += n;
                continue;
            }
            if (n > room) return answer(DecodeError::destination_full);
            if (a >= out_size || n > out_size - a) return answer(DecodeError::offset_outside_block);
            // A source at or past d is unwritten and reads as zero, which the
            // cleared block already holds.
            if (a < d) copy_back(block, d, d - a, n);
            d += n;
        }
    }
}

}  // namespace

DecodeError decompress_chunk(const uint8_t* data, size_t size, uint8_t* block) {
    return expand<LcwRule::pack_chunk>(data, size, block, block_size).error;
}

LcwResult lcw_expand(const uint8_t* data, size_t size, uint8_t* out, size_t out_size, LcwRule rule) {
    if (rule == LcwRule::frame) return expand<LcwRule::frame>(data, size, out, out_size);
    return expand<LcwRule::pack_chunk>(data, size, out, out_size);
}

}  // namespace decoder
