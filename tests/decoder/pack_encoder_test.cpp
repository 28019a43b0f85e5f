#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "decoder/base64.h"
#include "decoder/chunk_decoder.h"
#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "tests/decoder/support/scenario_text.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;

// Named generators of layer data: random, and shaped like what the
// compressor has to find (runs, repeats near and far, patterns). Each fills
// the layer in order and may copy from what it filled before.
struct Shape {
    const char* name;
    std::function<uint8_t(size_t i, const Bytes& so_far, std::mt19937& rng)> byte;
};

uint8_t random_byte(std::mt19937& rng) { return static_cast<uint8_t>(rng()); }

// Pieces of every length from 3 to 80 copied from a fixed distance back,
// between random bytes: the lengths where one copy command gives way to
// another, and the distance where the relative copy stops reaching.
Shape copies_from(const char* name, size_t distance) {
    return {name, [distance](size_t i, const Bytes& so_far, std::mt19937& rng) {
                const size_t period = 90;
                const size_t piece = 3 + (i / period) % 78;
                if (i >= distance && i % period < piece) return so_far[i - distance];
                return random_byte(rng);
            }};
}

const Shape shapes[] = {
    {"random bytes", [](size_t, const Bytes&, std::mt19937& rng) { return random_byte(rng); }},
    {"random over four values",
     [](size_t, const Bytes&, std::mt19937& rng) { return static_cast<uint8_t>(rng() % 4); }},
    {"all zero", [](size_t, const Bytes&, std::mt19937&) { return uint8_t{0}; }},
    {"all 0xFF", [](size_t, const Bytes&, std::mt19937&) { return uint8_t{0xFF}; }},
    {"runs of growing length",
     [](size_t i, const Bytes&, std::mt19937&) { return static_cast<uint8_t>((i * i / 9973) % 5); }},
    {"period 2", [](size_t i, const Bytes&, std::mt19937&) { return static_cast<uint8_t>(i % 2 ? 0xFF : 0x12); }},
    {"period 7", [](size_t i, const Bytes&, std::mt19937&) { return static_cast<uint8_t>(i % 7 * 31); }},
    {"period 300", [](size_t i, const Bytes&, std::mt19937&) { return static_cast<uint8_t>((i % 300) * 7919 >> 4); }},
    {"period 5000",
     [](size_t i, const Bytes&, std::mt19937&) { return static_cast<uint8_t>((i % 5000) * 2654435761u >> 24); }},
    copies_from("copies from 1 back", 1),
    copies_from("copies from 200 back", 200),
    copies_from("copies from 4095 back", 4095),
    copies_from("copies from 4096 back", 4096),
    copies_from("copies from 6000 back", 6000),
    {"line-end bytes",
     [](size_t i, const Bytes&, std::mt19937& rng) {
         static const uint8_t picks[] = {13, 10, 26, 0};
         return i % 3 ? picks[rng() % 4] : uint8_t{13};
     }},
    {"random with a zero tail",
     [](size_t i, const Bytes&, std::mt19937& rng) { return i % block_size < 5000 ? random_byte(rng) : uint8_t{0}; }},
};

Bytes make_layer(const Shape& shape, size_t size, unsigned seed) {
    std::mt19937 rng(seed);
    Bytes layer(size);
    for (size_t i = 0; i < size; ++i) layer[i] = shape.byte(i, layer, rng);
    return layer;
}

// Encodes the layer into pack lines and decodes them as the command does.
LayerData through_text(PackKind kind, const Bytes& layer) {
    std::string text = std::string(pack_header(kind)) + "\r\n";
    for (const std::string& line : encode_pack_lines(kind, layer)) text += line + "\r\n";
    const PackResult pack = read_pack(text, kind);
    EXPECT_EQ(pack.error, DecodeError::none);
    return expand_pack(pack.bytes, kind);
}

// The decoded pack bytes of the encoder's lines.
Bytes pack_bytes(PackKind kind, const Bytes& layer) {
    std::string text;
    for (const std::string& line : encode_pack_lines(kind, layer)) text += line.substr(line.find('=') + 1);
    return base64_decode(text);
}

}  // namespace

TEST(PackEncoder, DecodingGivesBackTheLayerForAnyData) {
    for (const Shape& shape : shapes)
        for (PackKind kind : {PackKind::map, PackKind::overlay})
            for (unsigned seed = 1; seed <= 3; ++seed) {
                const size_t size = kind == PackKind::map ? map_file_size : overlay_file_size;
                const Bytes layer = make_layer(shape, size, seed);
                const LayerData decoded = through_text(kind, layer);
                ASSERT_EQ(decoded.error, DecodeError::none) << shape.name;
                EXPECT_TRUE(decoded.bytes == layer) << shape.name << ", seed " << seed;
            }
}

TEST(PackEncoder, DecodingGivesBackGameLikeLayers) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        const Bytes map = game_like_map_layer(seed);
        const Bytes overlay = game_like_overlay_layer(seed);
        EXPECT_TRUE(through_text(PackKind::map, map).bytes == map) << "seed " << seed;
        EXPECT_TRUE(through_text(PackKind::overlay, overlay).bytes == overlay) << "seed " << seed;
    }
}

TEST(PackEncoder, LayersOfOtherSizesArePaddedWithZerosOrCut) {
    std::mt19937 rng(3);
    for (size_t size :
         {size_t{0}, size_t{1}, size_t{8191}, size_t{8193}, overlay_file_size - 1, overlay_file_size + 100}) {
        Bytes layer(size);
        for (auto& b : layer) b = static_cast<uint8_t>(rng() | 1);
        Bytes expected = layer;
        expected.resize(overlay_file_size, 0);
        EXPECT_TRUE(through_text(PackKind::overlay, layer).bytes == expected) << size << " bytes";
    }
}

TEST(PackEncoder, CompressChunkRoundTripsBlocksOfEverySize) {
    std::mt19937 rng(11);
    std::vector<uint8_t> block(block_size);
    for (const Shape& shape : shapes)
        for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{65}, size_t{4096},
                            size_t{8191}, block_size}) {
            Bytes data = make_layer(shape, size, static_cast<unsigned>(rng()));
            const Bytes chunk = compress_chunk(data.data(), data.size());
            ASSERT_EQ(decompress_chunk(chunk.data(), chunk.size(), block.data()), DecodeError::none)
                << shape.name << ", " << size << " bytes";
            data.resize(block_size, 0);
            EXPECT_TRUE(block == data) << shape.name << ", " << size << " bytes";
        }
}

TEST(PackEncoder, FindsFillsAndEarlierMatches) {
    // A compressor that only wrote literals would need more than 8192 bytes
    // for each of these; the bounds leave room for any sensible choice.
    struct Case {
        const char* name;
        Bytes block;
        size_t most;
    };
    std::mt19937 rng(5);
    Bytes segment(100);
    for (auto& b : segment) b = static_cast<uint8_t>(rng());
    Bytes repeated;
    while (repeated.size() < block_size) repeated.insert(repeated.end(), segment.begin(), segment.end());
    repeated.resize(block_size);
    Bytes far_repeat(block_size);
    for (size_t i = 0; i < block_size; ++i)
        far_repeat[i] = i < 4500 ? static_cast<uint8_t>(rng()) : far_repeat[i - 4500];
    const Case cases[] = {
        {"all zero", Bytes(block_size, 0), 1},
        {"one value", Bytes(block_size, 0x11), 8},
        {"a random segment repeated", repeated, 100 + 300},
        {"a repeat farther than 4095 back", far_repeat, 4500 + 4500 / 63 + 200},
    };
    for (const Case& c : cases) EXPECT_LE(compress_chunk(c.block.data(), c.block.size()).size(), c.most) << c.name;
}

TEST(PackEncoder, WritesTheGamesChunkHeaders) {
    const Bytes pack = pack_bytes(PackKind::map, game_like_map_layer(2));
    size_t pos = 0;
    for (size_t k = 0; k < map_chunks; ++k) {
        ASSERT_LE(pos + 4, pack.size());
        const size_t length = pack[pos] | (pack[pos + 1] << 8);
        EXPECT_EQ(pack[pos + 2], 0x00) << "chunk " << k + 1;
        EXPECT_EQ(pack[pos + 3], 0x20) << "chunk " << k + 1;
        pos += 4;
        ASSERT_LE(pos + length, pack.size());
        EXPECT_EQ(pack[pos + length - 1], 0x80) << "chunk " << k + 1 << " ends with the end command";
        pos += length;
    }
    EXPECT_EQ(pos, pack.size()) << "nothing after the last chunk";
}

TEST(PackEncoder, CutsTheTextIntoNumberedLinesOfSeventy) {
    for (const Bytes& layer : {Bytes{}, game_like_overlay_layer(4), make_layer(shapes[0], overlay_file_size, 4)}) {
        const std::vector<std::string> lines = encode_pack_lines(PackKind::overlay, layer);
        ASSERT_FALSE(lines.empty());
        std::string text;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string number = std::to_string(i + 1) + "=";
            ASSERT_EQ(lines[i].compare(0, number.size(), number), 0) << lines[i];
            const std::string body = lines[i].substr(number.size());
            if (i + 1 < lines.size())
                EXPECT_EQ(body.size(), 70u) << "line " << i + 1;
            else
                EXPECT_LE(body.size(), 70u);
            text += body;
        }
        EXPECT_EQ(text.size() % 4, 0u) << "the text is padded to whole groups";
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
    }
}
