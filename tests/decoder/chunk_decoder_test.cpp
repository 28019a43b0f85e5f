/*
 * Runs hand-made chunks through decompress_chunk and compares the whole block of 8192 bytes, or
 * the error, with what is expected. A chunk is a row of commands that append to the block:
 * literals, fills, and copies of bytes already in it, up to an end command. The good chunks check
 * each command at its shortest, longest and overlapping forms; the bad ones check that reading
 * past the chunk, writing past the block and copying from outside it each have their own error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder/chunk_decoder.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes repeat(Bytes pattern, size_t times) {
    Bytes out;
    for (size_t i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The block a chunk expands to, or the error it gives.
struct Expanded {
    DecodeError error;
    Bytes block;
};

Expanded expand(const Bytes& chunk) {
    Expanded e;
    e.block.assign(block_size, 0xEE);  // the decoder must clear it first
    // The decoder is given no size for the destination, so it must itself stop at block_size.
    e.error = decompress_chunk(chunk.data(), chunk.size(), e.block.data());
    return e;
}

}  // namespace

// Copies go byte by byte, so a source that overlaps the end picks up bytes just written: after 1,
// 2 a copy of 6 from 2 back gives 1, 2 four times. Places not written yet read as zero, because
// the block starts cleared.
TEST(DecompressChunk, EachCommandExpandsAsTheFormatSays) {
    struct Case {
        const char* name;
        Bytes chunk;
        Bytes start;  // the block begins with these; zero bytes follow up to 8192
    };
    // How the bytes are read, with d the number of bytes written so far: 0x81 to 0xBF are literals
    // with the count in the low six bits. Below 0x80, n is 3 plus bits 4 to 6, and the low four
    // bits with the next byte are the distance, so 0x30 0x02 is n=6, r=2. From 0xC0 to 0xFD, n is
    // 3 plus the low six bits, followed by an address. 0xFE takes a count and a value, 0xFF a
    // count and an address; these two-byte numbers have the low byte first.
    const Case cases[] = {
        {"end alone: all zero", {0x80}, {}},
        {"bytes after the end are ignored", {0x80, 0x81, 0x41}, {}},
        {"one literal", {0x81, 0x41, 0x80}, {0x41}},
        {"literal then relative copy r=1 n=3", {0x81, 0x41, 0x00, 0x01, 0x80}, {0x41, 0x41, 0x41, 0x41}},
        {"the longest literal, 63 bytes", concat({{0xBF}, repeat({7}, 63), {0x80}}), repeat({7}, 63)},
        {"CR, LF and Ctrl-Z are bytes like any other", {0x83, 13, 10, 26, 0x80}, {13, 10, 26}},
        {"relative copy r < n repeats a pattern", {0x82, 1, 2, 0x30, 0x02, 0x80}, {1, 2, 1, 2, 1, 2, 1, 2}},
        {"relative copy of the longest length, 10", {0x81, 9, 0x70, 0x01, 0x80}, repeat({9}, 11)},
        {"relative copy r=0 writes zeros", {0x81, 7, 0x10, 0x00, 0x81, 9, 0x80}, {7, 0, 0, 0, 0, 9}},
        {"relative copy from 4095 back, the twelve-bit distance",
         concat({{0x81, 9, 0xFE, 0xFE, 0x0F, 4}, {0x0F, 0xFF, 0x80}}), concat({{9}, repeat({4}, 4094), {9, 4, 4}})},
        {"short absolute copy from the start", {0x83, 1, 2, 3, 0xC0, 0x00, 0x00, 0x80}, {1, 2, 3, 1, 2, 3}},
        {"short absolute copy overlapping d repeats with period d - a",
         {0x82, 1, 2, 0xC3, 0x00, 0x00, 0x80},
         {1, 2, 1, 2, 1, 2, 1, 2}},
        {"short absolute copy from position a, not d - a",
         {0x84, 1, 2, 3, 4, 0xC0, 0x01, 0x00, 0x80},
         {1, 2, 3, 4, 2, 3, 4}},
        {"short absolute copy at or after d writes zeros", {0x81, 1, 0xC0, 0x10, 0x00, 0x81, 2, 0x80}, {1, 0, 0, 0, 2}},
        {"short absolute copy reading the last three bytes of the block",
         {0x81, 5, 0xC0, 0xFD, 0x1F, 0x81, 6, 0x80},
         {5, 0, 0, 0, 6}},
        {"short absolute copy of the longest length, 64", {0x81, 3, 0xFD, 0x00, 0x00, 0x80}, repeat({3}, 65)},
        {"two-byte address, high byte second", concat({{0xFE, 0x00, 0x01, 0, 0x81, 8}, {0xC0, 0x00, 0x01, 0x80}}),
         concat({repeat({0}, 256), {8, 8, 8, 8}})},
        {"fill", {0xFE, 0x05, 0x00, 0x07, 0x80}, repeat({7}, 5)},
        {"fill count high byte second", {0xFE, 0x01, 0x01, 0x07, 0x80}, repeat({7}, 257)},
        {"fill with n=0 writes nothing", {0xFE, 0x00, 0x00, 0x07, 0x81, 1, 0x80}, {1}},
        {"fill of the whole block", {0xFE, 0x00, 0x20, 0xAB, 0x80}, repeat({0xAB}, 8192)},
        {"long absolute copy overlapping d",
         {0x83, 1, 2, 3, 0xFF, 0x06, 0x00, 0x01, 0x00, 0x80},
         {1, 2, 3, 2, 3, 2, 3, 2, 3}},
        {"long absolute copy with n=0 writes nothing, whatever its address",
         {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x81, 1, 0x80},
         {1}},
        {"long absolute copy of a long stretch", concat({{0x84, 1, 2, 3, 4}, {0xFF, 0x2C, 0x01, 0x00, 0x00, 0x80}}),
         repeat({1, 2, 3, 4}, 76)},
    };
    for (const Case& c : cases) {
        const Expanded e = expand(c.chunk);
        ASSERT_EQ(e.error, DecodeError::none) << c.name;
        Bytes expected = c.start;
        // The zeros up to the full size make the comparison cover the part no command wrote, where
        // a leftover 0xEE would show.
        expected.resize(block_size, 0);
        EXPECT_EQ(e.block, expected) << c.name;
    }
}

TEST(DecompressChunk, MalformedChunksAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        Bytes chunk;
        DecodeError error;
    };
    // Running out between commands is missing_end; running out inside one is source_exhausted. The
    // size cases pass the edge by one: fill 0x2001 is 8193 bytes, 8190 filled plus a copy of 3 is
    // 8193, and so is 8000 plus 193. For sources, 0x1FFE is 8190, and three bytes from there would
    // end at 8193, while the same copy from 8189 is accepted above.
    const Case cases[] = {
        {"no bytes at all", {}, DecodeError::missing_end},
        {"commands without an end", {0x81, 0x41, 0x00, 0x01}, DecodeError::missing_end},
        {"relative copy without its distance byte", {0x00}, DecodeError::source_exhausted},
        {"literal longer than the bytes left", {0x83, 1, 2}, DecodeError::source_exhausted},
        {"short absolute copy without its second address byte", {0xC0, 0x00}, DecodeError::source_exhausted},
        {"fill without its value", {0xFE, 0x01, 0x00}, DecodeError::source_exhausted},
        {"long copy without its second address byte", {0xFF, 0x01, 0x00, 0x00}, DecodeError::source_exhausted},
        {"fill of 8193 bytes", {0xFE, 0x01, 0x20, 0x00, 0x80}, DecodeError::destination_full},
        {"a literal after a full block", {0xFE, 0x00, 0x20, 0x00, 0x81, 0x01, 0x80}, DecodeError::destination_full},
        {"relative copy past the end", {0xFE, 0xFE, 0x1F, 0x01, 0x00, 0x01, 0x80}, DecodeError::destination_full},
        {"long copy past the end",
         {0xFE, 0x40, 0x1F, 0x01, 0xFF, 0xC1, 0x00, 0x00, 0x00, 0x80},
         DecodeError::destination_full},
        {"relative copy from before the block", {0x81, 1, 0x00, 0x02, 0x80}, DecodeError::offset_outside_block},
        {"relative copy at the very start", {0x00, 0x01, 0x80}, DecodeError::offset_outside_block},
        {"short absolute copy running past the block", {0xC0, 0xFE, 0x1F, 0x80}, DecodeError::offset_outside_block},
        {"short absolute copy from past the block", {0xC0, 0x00, 0x20, 0x80}, DecodeError::offset_outside_block},
        {"long absolute copy from the highest address",
         {0xFF, 0x01, 0x00, 0xFF, 0xFF, 0x80},
         DecodeError::offset_outside_block},
    };
    // Only the error is compared; what a refused chunk leaves in the block is not fixed here.
    for (const Case& c : cases) EXPECT_EQ(expand(c.chunk).error, c.error) << c.name;
}

TEST(DecompressChunk, LongCopyUpToTheLastByteIsAccepted) {
    // Fill 8000 bytes, then copy 192 from the start: exactly full.
    const Bytes chunk = {0xFE, 0x40, 0x1F, 0x05, 0xFF, 0xC0, 0x00, 0x00, 0x00, 0x80};
    // One byte less than the refused copy of 193: 8000 + 192 is 8192, so a full block followed by
    // the end command is no error.
    const Expanded e = expand(chunk);
    ASSERT_EQ(e.error, DecodeError::none);
    EXPECT_EQ(e.block, repeat({5}, 8192));
}
