/*
 * Hand-built packs, assembled from chunk headers and command bytes, go through expand_pack, and
 * the tests check the layer, the error and the chunk number that come back. Two tests follow good
 * packs of both kinds into their 8192-byte blocks. The last feeds a table of broken packs and
 * expects each to name the chunk at fault.
 */
#include <gtest/gtest.h>

#include <vector>

#include "decoder/layer_data.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;

// A chunk header: the length in three little-endian bytes, then the unused
// fourth byte.
Bytes header(size_t length, uint8_t unused = 0x20) {
    // Each cast keeps the low byte of its shift, so header(0x010001) begins 01 00 01. Lengths of
    // 2^24 and more would lose their top bits.
    return {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
            unused};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes end_only = {0x80};

}  // namespace

TEST(ExpandPack, ChunksFollowOneAnotherIntoTheirBlocks) {
    // Chunk 1: its L covers two bytes after the end command, which are skipped;
    // chunk 2 starts after all L bytes. The unused header byte varies.
    const Bytes pack = concat({header(5, 0xFF),
                               {0x81, 0x41, 0x80, 0x99, 0x99},  //
                               header(3, 0x00),
                               {0x81, 0x42, 0x80},  //
                               {0x12, 0x34}});      // ignored after the last chunk
    const LayerData layer = expand_pack(pack, PackKind::overlay);
    ASSERT_EQ(layer.error, DecodeError::none);
    ASSERT_EQ(layer.bytes.size(), overlay_file_size);
    // Each chunk writes a single literal, so the rest of both blocks has to come back as zeros.
    Bytes expected(overlay_file_size, 0);
    expected[0] = 0x41;
    expected[block_size] = 0x42;
    EXPECT_EQ(layer.bytes, expected);
    EXPECT_EQ(layer.chunk_number, 0u);
}

TEST(ExpandPack, MapPackHasSixBlocksInChunkOrder) {
    Bytes pack;
    // FE 00 20 k fills 0x2000 = 8192 bytes with k, one whole block. The fills start at 1 so that a
    // block left unwritten cannot pass for the first one.
    for (uint8_t k = 1; k <= 6; ++k) pack = concat({pack, header(5), {0xFE, 0x00, 0x20, k, 0x80}});
    const LayerData layer = expand_pack(pack, PackKind::map);
    ASSERT_EQ(layer.error, DecodeError::none);
    ASSERT_EQ(layer.bytes.size(), map_file_size);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(layer.bytes[k * block_size], k + 1) << "block " << k;
}

TEST(ExpandPack, FaultsNameTheirChunk) {
    const Bytes good = concat({header(1), end_only});
    struct Case {
        const char* name;
        Bytes pack;
        PackKind kind;
        DecodeError error;
        size_t chunk_number;
    };
    // Chunk numbers count from 1, and a missing header names the chunk that should have started
    // there: one chunk in an overlay pack gives 2. If the third length byte were ignored, 0x010001
    // would read as 1, the chunk would fit, and the fault would move to chunk 2.
    const Case cases[] = {
        {"empty pack", {}, PackKind::overlay, DecodeError::header_missing, 1},
        {"a header cut after three bytes", {0x01, 0x00, 0x00}, PackKind::overlay, DecodeError::header_missing, 1},
        {"overlay pack of one chunk", good, PackKind::overlay, DecodeError::header_missing, 2},
        {"map pack of five chunks", concat({good, good, good, good, good}), PackKind::map, DecodeError::header_missing,
         6},
        {"L past the pack", concat({header(2), end_only}), PackKind::overlay, DecodeError::chunk_past_pack, 1},
        {"L past the pack in the second chunk", concat({good, header(9), {0x80, 0, 0}}), PackKind::overlay,
         DecodeError::chunk_past_pack, 2},
        {"the third length byte counts", concat({header(0x010001), end_only}), PackKind::overlay,
         DecodeError::chunk_past_pack, 1},
        {"L ends before the end command", concat({header(2), {0x81, 0x41, 0x80}, good}), PackKind::overlay,
         DecodeError::missing_end, 1},
        {"a bad command in the fourth chunk", concat({good, good, good, header(2), {0x00, 0x05}, good, good}),
         PackKind::map, DecodeError::offset_outside_block, 4},
    };
    for (const Case& c : cases) {
        const LayerData layer = expand_pack(c.pack, c.kind);
        EXPECT_EQ(layer.error, c.error) << c.name;
        EXPECT_EQ(layer.chunk_number, c.chunk_number) << c.name;
        // Blocks expanded before the fault are not handed out either: the map pack that fails in
        // chunk 4 gives no bytes.
        EXPECT_TRUE(layer.bytes.empty()) << c.name;
    }
}
