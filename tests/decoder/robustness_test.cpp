// Damaged input of every kind must give an error or a layer of the exact
// size, never a crash or a read outside the data (run under the sanitizers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder/layer_data.h"
#include "decoder/pack_reader.h"
#include "tests/decoder/support/scenario_text.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;

// A small overlay pack whose first chunk uses every command, so each damaged
// byte lands in a different part of one.
const Bytes small_pack = {
    0x1C, 0x00, 0x00, 0x20,        // chunk 1: 28 bytes
    0x83, 0x01, 0x02, 0x03,        // literal
    0x00, 0x01,                    // relative copy, n = 3, r = 1
    0x30, 0x04,                    // relative copy, n = 6, r = 4
    0xC2, 0x01, 0x00,              // short absolute copy of 5 from 1
    0xFE, 0x10, 0x00, 0xAA,        // fill of 16
    0xFF, 0x20, 0x00, 0x02, 0x00,  // long absolute copy of 32 from 2
    0xC0, 0x10, 0x00,              // short absolute copy at d
    0x70, 0x00,                    // relative copy, r = 0
    0x81, 0x0D,                    // literal CR
    0x80,                          // end
    0x01, 0x00, 0x00, 0x20, 0x80,  // chunk 2: the end command alone
};

// An error with its chunk, or a layer of the full size.
void expect_error_or_layer(const LayerData& layer, PackKind kind, const std::string& what) {
    if (layer.error == DecodeError::none) {
        EXPECT_EQ(layer.bytes.size(), kind == PackKind::map ? map_file_size : overlay_file_size) << what;
    } else {
        EXPECT_TRUE(layer.bytes.empty()) << what;
        EXPECT_GE(layer.chunk_number, 1u) << what;
        EXPECT_LE(layer.chunk_number, chunk_count(kind)) << what;
    }
}

}  // namespace

TEST(Robustness, TheSmallPackIsWellFormed) {
    const LayerData layer = expand_pack(small_pack, PackKind::overlay);
    ASSERT_EQ(layer.error, DecodeError::none);
    EXPECT_EQ(layer.bytes[0], 1);
    EXPECT_EQ(layer.bytes[30], 0xAA);
}

TEST(Robustness, EveryByteOfAPackDamaged) {
    for (size_t i = 0; i < small_pack.size(); ++i)
        for (uint8_t value : {0x00, 0x01, 0x0F, 0x3F, 0x7F, 0x80, 0x81, 0xBF, 0xC0, 0xFD, 0xFE, 0xFF}) {
            Bytes damaged = small_pack;
            damaged[i] = value;
            // An exact-size copy, so that ASan sees any read past its end.
            const LayerData layer = expand_pack(damaged, PackKind::overlay);
            expect_error_or_layer(layer, PackKind::overlay,
                                  "byte " + std::to_string(i) + " = " + std::to_string(value));
        }
}

TEST(Robustness, EveryTruncationOfAPackIsAnError) {
    for (size_t size = 0; size < small_pack.size(); ++size) {
        const Bytes cut(small_pack.begin(), small_pack.begin() + static_cast<long>(size));
        const LayerData layer = expand_pack(cut, PackKind::overlay);
        EXPECT_NE(layer.error, DecodeError::none) << size << " bytes";
        expect_error_or_layer(layer, PackKind::overlay, std::to_string(size) + " bytes");
    }
}

TEST(Robustness, EveryCharacterOfAScenarioDamagedOrCut) {
    // A scenario with both packs, small enough to damage at every position.
    const std::string text = "[Map]\r\nX=1\r\n" + pack_section(PackKind::map, small_pack) +
                             pack_section(PackKind::overlay, small_pack) + "[End]\r\n";
    auto decode = [](const std::string& t, const std::string& what) {
        for (PackKind kind : {PackKind::map, PackKind::overlay}) {
            const PackResult pack = read_pack(t, kind);
            if (pack.error != DecodeError::none) {
                EXPECT_EQ(pack.error, DecodeError::header_not_found) << what;
                continue;
            }
            expect_error_or_layer(expand_pack(pack.bytes, kind), kind, what);
        }
    };
    for (size_t i = 0; i < text.size(); ++i)
        for (char c : {'\0', '\r', '\n', '\x1a', '[', '=', 'A', '/', '\xff'}) {
            std::string damaged = text;
            damaged[i] = c;
            decode(damaged, "character " + std::to_string(i));
        }
    for (size_t size = 0; size <= text.size(); ++size) decode(text.substr(0, size), "cut at " + std::to_string(size));
}
