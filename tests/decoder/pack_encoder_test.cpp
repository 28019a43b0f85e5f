#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "decoder/base64.h"
#include "decoder/chunk_decoder.h"
#include "decoder/layer_data.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/decoder/support/scenario_text.h"
#include "tests/support/test_files.h"

using namespace decoder;

namespace {

using Bytes = std::vector<uint8_t>;

// Named generators of layer data: random, and shaped like what the
// compressor has to find (runs, repeats near and far, patterns). Each fills
// the layer in order and may copy from what it filled before.
struct Shape {
    const char* name;
    std::function<uint8_t(size_t i, const Bytes& so_far, std::mt19937& rng)> byte;
    bool packs = true;  // false: too random to expand in place, so refused
};

uint8_t random_byte(std::mt19937& rng) { return static_cast<uint8_t>(rng()); }

// Pieces of every length from 3 to 80 copied from a fixed distance back,
// between random bytes: the lengths where one copy command gives way to
// another, and the distance where the relative copy stops reaching.
Shape copies_from(const char* name, size_t distance) {
    return {name,
            [distance](size_t i, const Bytes& so_far, std::mt19937& rng) {
                const size_t period = 90;
                const size_t piece = 3 + (i / period) % 78;
                if (i >= distance && i % period < piece) return so_far[i - distance];
                return random_byte(rng);
            },
            true};
}

const Shape shapes[] = {
    {"random bytes", [](size_t, const Bytes&, std::mt19937& rng) { return random_byte(rng); }, false},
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

size_t layer_size(PackKind kind) { return kind == PackKind::map ? map_file_size : overlay_file_size; }

// The decoded pack bytes of pack lines.
Bytes pack_of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line.substr(line.find('=') + 1);
    return base64_decode(text);
}

// The decoded pack bytes of the encoder's lines.
Bytes pack_bytes(PackKind kind, const Bytes& layer) { return pack_of(encode_pack_lines(kind, layer)); }

// One chunk with the game's header, as a pack of one block.
Bytes one_chunk_pack(const Bytes& chunk) {
    Bytes pack(4 + chunk.size());
    pack[0] = static_cast<uint8_t>(chunk.size());
    pack[1] = static_cast<uint8_t>(chunk.size() >> 8);
    pack[3] = 0x20;
    std::copy(chunk.begin(), chunk.end(), pack.begin() + 4);
    return pack;
}

// Encodes the layer and reads the pack back twice: through the text as the
// command does, and as the game does. Both must give the layer (padded with
// zeros or cut to the kind's size).
void expect_reads_back(PackKind kind, const Bytes& layer, const std::string& what) {
    Bytes expected = layer;
    expected.resize(layer_size(kind), 0);
    const PackEncoding encoding = encode_pack(kind, layer);
    ASSERT_EQ(encoding.failed_chunk, 0u) << what;
    EXPECT_EQ(encode_pack_lines(kind, layer), encoding.lines) << what;

    std::string text = std::string(pack_header(kind)) + "\r\n";
    for (const std::string& line : encoding.lines) text += line + "\r\n";
    const PackResult pack = read_pack(text, kind);
    ASSERT_EQ(pack.error, DecodeError::none) << what;
    const LayerData ours = expand_pack(pack.bytes, kind);
    EXPECT_EQ(ours.error, DecodeError::none) << what;
    EXPECT_TRUE(ours.bytes == expected) << what << ": our decoder reads it differently";

    const GameRead game = game_read_pack(pack.bytes, layer_size(kind));
    EXPECT_EQ(game.fault, "") << what << ", chunk " << game.chunk;
    EXPECT_TRUE(game.bytes == expected) << what << ": the game reads it differently";
}

// A block that only a chunk honouring the in-place rule reads back: fills
// in front, then 4033 bytes in which no three repeat. Its cheapest commands
// end with a fill and 65 literals, and the fill's output overtakes the
// literals' first unread byte. A copy of eight bytes from 2152 back that
// reaches one byte into the tail costs as much and leaves 64 literals, which
// fit.
struct TightBlock {
    Bytes block;
    Bytes cheapest;  // the cheapest chunk, which the game misreads
};

TightBlock tight_block() {
    const uint8_t x = 0xA5;
    TightBlock t;
    Bytes& b = t.block;
    b.assign(2000, 0x11);
    b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0, x});  // the copy's source
    const size_t tail = 4159;
    b.resize(tail, 0);
    std::set<uint32_t> seen;
    auto triple = [&](size_t i) { return uint32_t{b[i]} << 16 | uint32_t{b[i + 1]} << 8 | b[i + 2]; };
    for (size_t i = 0; i + 2 < b.size(); ++i) seen.insert(triple(i));
    std::mt19937 rng(20);
    b.push_back(x);
    while (b.size() < block_size) {
        b.push_back(static_cast<uint8_t>(1 + rng() % 255));
        if (b.back() == 0x11 || !seen.insert(triple(b.size() - 3)).second) b.pop_back();
    }

    Bytes& c = t.cheapest;
    c = {0xFE, 0xD0, 0x07, 0x11,  // fill 2000 bytes of 0x11
         0xFE, 0x07, 0x00, 0x00,  // fill 7 zeros
         0x81, x,                 // one literal byte
         0xFE, 0x67, 0x08, 0x00};  // fill 2151 zeros, up to the tail
    for (size_t at = tail; at < block_size; at += 63) {
        const size_t n = std::min<size_t>(63, block_size - at);
        c.push_back(static_cast<uint8_t>(0x80 | n));
        c.insert(c.end(), b.begin() + at, b.begin() + at + n);
    }
    c.push_back(0x80);
    return t;
}

const std::string realdata = VORLEX_REALDATA;
const char* const real_files[] = {"coop-interior-lf.mpr",     "mission-interior-a.ini", "mission-snow-a.ini",
                                  "mission-temperate-a.ini",  "skirmish-comments.mpr",  "skirmish-desert-a.mpr",
                                  "skirmish-duplicate-sections.mpr", "skirmish-temperate-a.mpr",
                                  "small-temperate-lf.map"};

bool have_realdata() { return access((realdata + "/EXPECTED.tsv").c_str(), R_OK) == 0; }

}  // namespace

TEST(PackEncoder, EveryPackReadsBackUnderTheGameAndOurDecoderOrIsRefused) {
    for (const Shape& shape : shapes)
        for (PackKind kind : {PackKind::map, PackKind::overlay})
            for (unsigned seed = 1; seed <= 3; ++seed) {
                const Bytes layer = make_layer(shape, layer_size(kind), seed);
                const std::string what = std::string(shape.name) + ", seed " + std::to_string(seed);
                if (shape.packs) {
                    expect_reads_back(kind, layer, what);
                } else {
                    const PackEncoding encoding = encode_pack(kind, layer);
                    EXPECT_EQ(encoding.failed_chunk, 1u) << what;
                    EXPECT_TRUE(encoding.lines.empty()) << what;
                    EXPECT_TRUE(encode_pack_lines(kind, layer).empty()) << what;
                }
            }
}

TEST(PackEncoder, GameLikeAndRandomTemplateLayersReadBack) {
    // Layers of the values maps hold, at random: a few template numbers,
    // tile numbers 0 to 15, overlay bytes 0 to 24 and 255.
    struct Case {
        const char* name;
        PackKind kind;
        std::function<Bytes(std::mt19937&)> make;
    };
    const Case cases[] = {
        {"templates from a small set, tiles 0 to 15", PackKind::map,
         [](std::mt19937& rng) {
             static const uint16_t templates[] = {0xFFFF, 0x0000, 0x0001, 0x0002, 0x0010, 0x00D8};
             Bytes layer;
             for (size_t cell = 0; cell < map_cells; ++cell) {
                 const uint16_t t = templates[rng() % std::size(templates)];
                 layer.push_back(static_cast<uint8_t>(t));
                 layer.push_back(static_cast<uint8_t>(t >> 8));
             }
             for (size_t cell = 0; cell < map_cells; ++cell) layer.push_back(static_cast<uint8_t>(rng() % 16));
             return layer;
         }},
        {"clear terrain, tiles 0 to 15", PackKind::map,
         [](std::mt19937& rng) {
             Bytes layer(2 * map_cells, 0xFF);
             for (size_t cell = 0; cell < map_cells; ++cell) layer.push_back(static_cast<uint8_t>(rng() % 16));
             return layer;
         }},
        {"overlay bytes 0 to 24 and 255", PackKind::overlay,
         [](std::mt19937& rng) {
             Bytes layer(overlay_file_size);
             for (uint8_t& b : layer) {
                 const unsigned v = rng() % 26;
                 b = static_cast<uint8_t>(v == 25 ? 255 : v);
             }
             return layer;
         }},
        {"game-like map", PackKind::map, [](std::mt19937& rng) { return game_like_map_layer(rng()); }},
        {"game-like overlay", PackKind::overlay, [](std::mt19937& rng) { return game_like_overlay_layer(rng()); }},
        {"all zero map", PackKind::map, [](std::mt19937&) { return Bytes(map_file_size, 0); }},
        {"all zero overlay", PackKind::overlay, [](std::mt19937&) { return Bytes(overlay_file_size, 0); }},
    };
    for (const Case& c : cases)
        for (unsigned seed = 1; seed <= 3; ++seed) {
            std::mt19937 rng(seed);
            expect_reads_back(c.kind, c.make(rng), std::string(c.name) + ", seed " + std::to_string(seed));
        }
}

TEST(PackEncoder, PaintedLayersReadBack) {
    // A few cells changed, as an edit does, on generated layers and on the
    // real files' layers; cells at the ends of blocks among them.
    std::vector<std::pair<std::string, LayerData>> bases;
    for (unsigned seed = 1; seed <= 2; ++seed) {
        bases.push_back({"game-like map " + std::to_string(seed), LayerData{DecodeError::none, 0, game_like_map_layer(seed)}});
        bases.push_back(
            {"game-like overlay " + std::to_string(seed), LayerData{DecodeError::none, 0, game_like_overlay_layer(seed)}});
    }
    if (have_realdata())
        for (const char* name : real_files)
            for (PackKind kind : {PackKind::map, PackKind::overlay})
                bases.push_back({std::string(name) + " " + pack_header(kind),
                                 expand_pack(read_pack(read_text(realdata + "/" + name), kind).bytes, kind)});
    std::mt19937 rng(7);
    for (const auto& [name, base] : bases) {
        ASSERT_EQ(base.error, DecodeError::none) << name;
        const PackKind kind = base.bytes.size() == map_file_size ? PackKind::map : PackKind::overlay;
        for (size_t cells : {1, 5, 40}) {
            Bytes layer = base.bytes;
            for (size_t i = 0; i < cells; ++i) {
                const size_t cell = i == 0 ? 4095 : i == 1 ? map_cells - 1 : rng() % map_cells;
                if (kind == PackKind::map) {
                    const uint16_t t = static_cast<uint16_t>(rng() % 216);
                    layer[2 * cell] = static_cast<uint8_t>(t);
                    layer[2 * cell + 1] = static_cast<uint8_t>(t >> 8);
                    layer[2 * map_cells + cell] = static_cast<uint8_t>(rng() % 16);
                } else {
                    layer[cell] = static_cast<uint8_t>(rng() % 25);
                }
            }
            expect_reads_back(kind, layer, name + ", " + std::to_string(cells) + " cells painted");
        }
    }
}

TEST(PackEncoder, ABlockWithAnIncompressibleEndKeepsItsOutputBehindTheCompressedBytes) {
    const TightBlock t = tight_block();
    Bytes block(block_size);
    // The cheapest chunk is right by our decoder, which cannot see the fault,
    // and wrong in the game.
    ASSERT_EQ(decompress_chunk(t.cheapest.data(), t.cheapest.size(), block.data()), DecodeError::none);
    ASSERT_TRUE(block == t.block);
    const GameRead misread = game_read_pack(one_chunk_pack(t.cheapest), block_size);
    EXPECT_FALSE(misread.fault.empty() && misread.bytes == t.block) << "the game reads the cheapest chunk right";

    const Bytes chunk = compress_chunk(t.block.data(), t.block.size());
    ASSERT_FALSE(chunk.empty());
    EXPECT_LE(chunk.size(), t.cheapest.size());
    ASSERT_EQ(decompress_chunk(chunk.data(), chunk.size(), block.data()), DecodeError::none);
    EXPECT_TRUE(block == t.block);
    const GameRead game = game_read_pack(one_chunk_pack(chunk), block_size);
    EXPECT_EQ(game.fault, "");
    EXPECT_TRUE(game.bytes == t.block);
}

TEST(PackEncoder, BlocksTheGameCannotExpandInPlaceAreRefused) {
    std::mt19937 rng(9);
    Bytes random(overlay_file_size);
    for (auto& b : random) b = random_byte(rng);
    // The tight block with one more byte of its tail made random: 65
    // literals after any copy, however it is cut.
    Bytes tighter = tight_block().block;
    tighter[4158] = 0x5A;
    struct Case {
        const char* name;
        Bytes layer;
        size_t failed_chunk;
    };
    const Case cases[] = {
        {"random bytes", random, 1},
        {"zeros, then random bytes in the second block",
         [&] {
             Bytes layer(overlay_file_size, 0);
             std::copy(random.begin(), random.begin() + block_size, layer.begin() + block_size);
             return layer;
         }(),
         2},
        {"4034 bytes without a repeat at the end of a block", tighter, 1},
    };
    for (const Case& c : cases) {
        const PackEncoding encoding = encode_pack(PackKind::overlay, c.layer);
        EXPECT_EQ(encoding.failed_chunk, c.failed_chunk) << c.name;
        EXPECT_TRUE(encoding.lines.empty()) << c.name;
        EXPECT_TRUE(encode_pack_lines(PackKind::overlay, c.layer).empty()) << c.name;
        EXPECT_TRUE(compress_chunk(c.layer.data() + (c.failed_chunk - 1) * block_size, block_size).empty()) << c.name;
    }
}

TEST(PackEncoder, AChunkThatStopsEarlyShowsThePreviousChunkInTheGame) {
    // The first chunk fills its block with 0x11; the second writes three
    // bytes and ends, though its header says 8192.
    const Bytes pack = {0x05, 0x00, 0x00, 0x20, 0xFE, 0x00, 0x20, 0x11, 0x80,  // fill 8192 bytes of 0x11
                        0x05, 0x00, 0x00, 0x20, 0x83, 'A',  'B',  'C',  0x80};  // 3 literal bytes, end
    const LayerData ours = expand_pack(pack, PackKind::overlay);
    ASSERT_EQ(ours.error, DecodeError::none);
    const GameRead game = game_read_pack(pack, overlay_file_size);
    ASSERT_EQ(game.fault, "");
    EXPECT_FALSE(game.bytes == ours.bytes);
    EXPECT_EQ(ours.bytes[block_size + 3], 0);
    EXPECT_EQ(game.bytes[block_size + 3], 0x11);
    EXPECT_EQ(game.bytes[block_size + 2], 'C');
}

TEST(PackEncoder, RealFilesPackNoLargerThanTheirOriginals) {
    if (!have_realdata()) GTEST_SKIP() << "the real scenario files are not at " << realdata;
    for (const char* name : real_files) {
        const std::string text = read_text(realdata + "/" + name);
        for (PackKind kind : {PackKind::map, PackKind::overlay}) {
            const std::string what = std::string(name) + " " + pack_header(kind);
            const PackResult original = read_pack(text, kind);
            ASSERT_EQ(original.error, DecodeError::none) << what;
            const LayerData layer = expand_pack(original.bytes, kind);
            ASSERT_EQ(layer.error, DecodeError::none) << what;
            // The game's own packs read the same in the model of the game.
            EXPECT_TRUE(game_read_pack(original.bytes, layer_size(kind)).bytes == layer.bytes) << what;

            const PackEncoding encoding = encode_pack(kind, layer.bytes);
            ASSERT_EQ(encoding.failed_chunk, 0u) << what;
            EXPECT_LE(pack_of(encoding.lines).size(), original.bytes.size()) << what;
            expect_reads_back(kind, layer.bytes, what);
        }
    }
}

TEST(PackEncoder, LayersOfOtherSizesArePaddedWithZerosOrCut) {
    std::mt19937 rng(3);
    for (size_t size :
         {size_t{0}, size_t{1}, size_t{8191}, size_t{8193}, overlay_file_size - 1, overlay_file_size + 100}) {
        Bytes layer(size);
        for (auto& b : layer) b = static_cast<uint8_t>(rng() % 8 | 1);
        expect_reads_back(PackKind::overlay, layer, std::to_string(size) + " bytes");
    }
}

TEST(PackEncoder, CompressChunkWritesWholeBlocksOfEverySize) {
    std::mt19937 rng(11);
    std::vector<uint8_t> block(block_size);
    for (const Shape& shape : shapes)
        for (size_t size : {size_t{0}, size_t{1}, size_t{2}, size_t{3}, size_t{64}, size_t{65}, size_t{4096},
                            size_t{8191}, block_size}) {
            const std::string what = std::string(shape.name) + ", " + std::to_string(size) + " bytes";
            Bytes data = make_layer(shape, size, static_cast<unsigned>(rng()));
            const Bytes chunk = compress_chunk(data.data(), data.size());
            // Random bytes fit in place only with enough zeros after them.
            if (!shape.packs && size > 4096) {
                EXPECT_TRUE(chunk.empty()) << what;
                continue;
            }
            ASSERT_FALSE(chunk.empty()) << what;
            data.resize(block_size, 0);
            ASSERT_EQ(decompress_chunk(chunk.data(), chunk.size(), block.data()), DecodeError::none) << what;
            EXPECT_TRUE(block == data) << what;
            const GameRead game = game_read_pack(one_chunk_pack(chunk), block_size);
            EXPECT_EQ(game.fault, "") << what;
            EXPECT_TRUE(game.bytes == data) << what << ": the game reads it differently";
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
    Bytes zero_tail(block_size, 0);
    std::copy(segment.begin(), segment.end(), zero_tail.begin());
    const Case cases[] = {
        // The game takes 8192 bytes from every chunk, so zeros are written
        // too: one fill and the end command.
        {"all zero", Bytes(block_size, 0), 5},
        {"one value", Bytes(block_size, 0x11), 5},
        {"a random segment, then zeros", zero_tail, 100 + 2 + 4 + 1},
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
        EXPECT_LE(length, block_size + 65) << "chunk " << k + 1 << " fits the game's buffer";
        pos += 4;
        ASSERT_LE(pos + length, pack.size());
        EXPECT_EQ(pack[pos + length - 1], 0x80) << "chunk " << k + 1 << " ends with the end command";
        pos += length;
    }
    EXPECT_EQ(pos, pack.size()) << "nothing after the last chunk";
}

TEST(PackEncoder, CutsTheTextIntoNumberedLinesOfSeventy) {
    for (const Bytes& layer : {Bytes{}, game_like_overlay_layer(4), make_layer(shapes[1], overlay_file_size, 4)}) {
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
