/*
 * Tests the shape reader from the bottom up: first the LCW expander and the XOR delta on bare byte
 * strings, then whole files that need both. The file tests start from one small hand-made shape,
 * three_frames, and derive their variants by changing single bytes or cutting the end off, so each
 * case differs from a good file in a known place. The last test damages every byte of that shape
 * in turn and checks only that the reader refuses it or returns complete frames.
 */
#include "editor/graphics/shape_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder/chunk_decoder.h"

using namespace vorlex::graphics;
using decoder::DecodeError;
using decoder::LcwRule;

namespace {

using Bytes = std::vector<uint8_t>;

// Two key-framed commands, a fill and both absolute copies: 21 bytes.
const Bytes lcw_mixed = {0x83, 0x41, 0x42, 0x43,              // literal "ABC"
                         0x30, 0x03,                          // 6 bytes from 3 back
                         0xFE, 0x05, 0x00, 0x7A,              // 5 x 7a
                         0xC1, 0x00, 0x00,                    // 4 bytes from position 0
                         0xFF, 0x03, 0x00, 0x01, 0x00, 0x80};  // 3 bytes from position 1, end
// The commands add 3, 6, 5, 4 and 3 bytes, so they end at 3, 9, 14, 18 and 21. The cases that cut
// a command short rely on these positions.
const Bytes lcw_mixed_out = {0x41, 0x42, 0x43, 0x41, 0x42, 0x43, 0x41, 0x42, 0x43, 0x7A, 0x7A,
                             0x7A, 0x7A, 0x7A, 0x41, 0x42, 0x43, 0x41, 0x42, 0x43, 0x41};

// A 2 x 2 shape of three frames: a key frame, a key delta on it and a delta on that.
const Bytes three_frames = {
    0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x06, 0x00, 0x00, 0x00,  // header
    0x36, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00,  // 0: key frame at 54
    0x3C, 0x00, 0x00, 0x40, 0x36, 0x00, 0x00, 0x80,  // 1: key delta at 60 on the key frame at 54
    0x42, 0x00, 0x00, 0x20, 0x01, 0x00, 0x00, 0x48,  // 2: delta at 66, chain from frame 1
    0x47, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // end of data
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // zero entry
    0x84, 0x01, 0x02, 0x03, 0x04, 0x80,              // 54: LCW 01 02 03 04
    0x83, 0x01, 0x0D, 0x80, 0x00, 0x00,              // 60: skip 3, XOR one byte with 0d, end
    0x01, 0x06, 0x80, 0x00, 0x00};                   // 66: XOR one byte with 06, end
// Frame 1 is frame 0 with its last byte changed, 04 ^ 0d = 09. Frame 2 changes the first byte of
// frame 1, 01 ^ 06 = 07, and so keeps the 9.
const std::vector<Bytes> three_frames_out = {{1, 2, 3, 4}, {1, 2, 3, 9}, {7, 2, 3, 9}};

// Changes a copy and leaves the shared original alone; a position outside the data throws. In
// three_frames the table entry of frame n starts at 14 + 8n: three bytes of data offset, the kind,
// then three bytes of reference. So 17, 25 and 33 are the kinds of frames 0, 1 and 2, and 26 and
// 34 are the low reference bytes of frames 1 and 2.
Bytes patched(Bytes b, std::initializer_list<std::pair<size_t, uint8_t>> changes) {
    for (const auto& [at, value] : changes) b.at(at) = value;
    return b;
}

// Two frames of the same data: frame 0 the key delta, frame 1 the key frame it applies to.
const Bytes key_frame_second = patched(three_frames, {{14, 0x3C}, {17, 0x40}, {18, 0x36}, {21, 0x80},  // 0: on 54
                                                      {22, 0x36}, {25, 0x80}, {26, 0x00}, {29, 0x00},  // 1: at 54
                                                      {0, 0x02}, {30, 0x47}, {33, 0x00}, {34, 0x00}, {37, 0x00}});

// Keeps the first size bytes; size must not exceed the length of b, as nothing here checks it.
Bytes cut(const Bytes& b, size_t size) { return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size)); }

}  // namespace

TEST(FrameLcw, ExpandsAndStopsWhenTheFrameIsFull) {
    struct Case {
        const char* name;
        Bytes data;
        size_t frame_size;
        DecodeError error;
        Bytes want;  // the output's first bytes: written, then zeros
        size_t written;
    };
    // Size 12 stops lcw_mixed inside the fill, after 3 of its 5 bytes, and size 16 inside the
    // first absolute copy, after 2 of its 4. In the case with bytes after a full frame, 30 00 is a
    // copy from distance 0, which would be an error if it were read. An end command before the
    // frame is full is no error at this level: only the written count, 6 of 8, tells the caller.
    const Case cases[] = {
        {"every command", lcw_mixed, 21, DecodeError::none, lcw_mixed_out, 21},
        {"a relative copy overlapping what it writes", {0x81, 0x58, 0x20, 0x01, 0x80}, 6, DecodeError::none,
         {0x58, 0x58, 0x58, 0x58, 0x58, 0x58}, 6},
        {"full frame without the end command", cut(lcw_mixed, lcw_mixed.size() - 1), 21, DecodeError::none,
         lcw_mixed_out, 21},
        {"bytes after a full frame are not read", {0x82, 1, 2, 0x30, 0x00}, 2, DecodeError::none, {1, 2}, 2},
        {"a fill cut short", lcw_mixed, 12, DecodeError::none, cut(lcw_mixed_out, 12), 12},
        {"a copy cut short", lcw_mixed, 16, DecodeError::none, cut(lcw_mixed_out, 16), 16},
        {"a literal cut short needs only the bytes it writes", {0x85, 1, 2}, 2, DecodeError::none, {1, 2}, 2},
        {"an absolute copy overlapping what it writes", {0x82, 1, 2, 0xC1, 0x00, 0x00}, 6, DecodeError::none,
         {1, 2, 1, 2, 1, 2}, 6},
        {"end before the frame is full", {0x81, 0x58, 0x20, 0x01, 0x80}, 8, DecodeError::none,
         {0x58, 0x58, 0x58, 0x58, 0x58, 0x58, 0, 0}, 6},
        {"input ends before the frame is full", {0x81, 0x58}, 4, DecodeError::missing_end, {0x58, 0, 0, 0}, 1},
        {"a fill without its operands", {0xFE, 0x05}, 4, DecodeError::source_exhausted, {}, 0},
        {"a literal past the input", {0x83, 1, 2}, 4, DecodeError::source_exhausted, {}, 0},
        {"a relative copy from a distance of 0", {0x81, 0x58, 0x20, 0x00}, 6, DecodeError::offset_outside_block,
         {0x58}, 1},
        {"a relative copy from before the start", {0x81, 0x58, 0x20, 0x02}, 6, DecodeError::offset_outside_block,
         {0x58}, 1},
        {"an absolute copy from the write position", {0x81, 0x58, 0xC0, 0x01, 0x00}, 6,
         DecodeError::offset_outside_block, {0x58}, 1},
        {"a long absolute copy past what is written", {0x81, 0x58, 0xFF, 0x02, 0x00, 0x05, 0x00}, 6,
         DecodeError::offset_outside_block, {0x58}, 1},
    };
    for (const Case& c : cases) {
        // Filled with a value no case expects, so the comparison shows that the expander itself
        // zeroes what it did not write, on errors too.
        Bytes out(c.frame_size, 0xEE);
        const decoder::LcwResult r = decoder::lcw_expand(c.data.data(), c.data.size(), out.data(), out.size(), LcwRule::frame);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.written, c.written) << c.name;
        Bytes want = c.want;
        want.resize(c.frame_size, 0);
        EXPECT_EQ(out, want) << c.name;
    }
}

TEST(FrameLcw, TheTwoRulesDifferOnlyWhereTheyMust) {
    // The packs read unwritten bytes as zeros and refuse to overflow; frames
    // refuse the first and cut the second.
    struct Case {
        const char* name;
        Bytes data;
        size_t size;
        DecodeError pack, frame;
    };
    // In the first case one byte is written and the copy then starts at the write position. In the
    // second, three bytes are asked for from position 4 with only one written. The fill in the
    // third wants 9 bytes in a buffer of 8. The last runs the full mixed stream under both rules.
    const Case cases[] = {
        {"distance 0", {0x81, 1, 0x20, 0x00, 0x80}, 8, DecodeError::none, DecodeError::offset_outside_block},
        {"absolute copy ahead", {0x81, 1, 0xC0, 0x04, 0x00, 0x80}, 8, DecodeError::none,
         DecodeError::offset_outside_block},
        {"overflow", {0xFE, 0x09, 0x00, 0x01, 0x80}, 8, DecodeError::destination_full, DecodeError::none},
        {"same stream, same result", lcw_mixed, 21, DecodeError::none, DecodeError::none},
    };
    for (const Case& c : cases) {
        // Both runs share this buffer; only their error codes are compared, not the bytes.
        Bytes out(c.size);
        EXPECT_EQ(decoder::lcw_expand(c.data.data(), c.data.size(), out.data(), out.size(), LcwRule::pack_chunk).error,
                  c.pack)
            << c.name;
        EXPECT_EQ(decoder::lcw_expand(c.data.data(), c.data.size(), out.data(), out.size(), LcwRule::frame).error,
                  c.frame)
            << c.name;
    }
}

TEST(XorDelta, EachCommandAppliesToTheReference) {
    struct Case {
        const char* name;
        Bytes delta;
        Bytes want;
        ShapeError error;
    };
    // Byte i holds the value i, so each expected byte can be worked out from its position: byte 5
    // XOR 10 gives 15.
    Bytes ramp(16);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i);
    // The first case walks the frame from 0 to 2, 5, 8, 10, 12 and 13, and the end command leaves
    // the last three bytes as they were. After 80 comes a 16-bit word, low byte first: 02 00 skips
    // 2, 02 C0 fills 2, 01 80 copies 1 and 00 00 ends. A count of 0 is therefore an error in the
    // copy and fill forms, while a bare zero word is the end. In the first refused case FF skips
    // 127 bytes of a 16-byte frame.
    const Case cases[] = {
        {"every command",
         {0x02, 0xFF, 0xFF,            // XOR two bytes with ff ff
          0x83,                        // skip 3
          0x00, 0x03, 0x10,            // XOR three bytes with 10
          0x80, 0x02, 0x00,            // skip 2, long form
          0x80, 0x02, 0xC0, 0x01,      // XOR two bytes with 01, long form
          0x80, 0x01, 0x80, 0xAA,      // XOR one byte with aa, long form
          0x80, 0x00, 0x00},           // end
         {0xFF, 0xFE, 0x02, 0x03, 0x04, 0x15, 0x16, 0x17, 0x08, 0x09, 0x0B, 0x0A, 0xA6, 0x0D, 0x0E, 0x0F},
         ShapeError::none},
        {"skip to the very end", {0xFF, 0x80, 0x00, 0x00}, {}, ShapeError::delta_past_frame},
        {"a long skip to exactly the end", {0x80, 0x10, 0x00, 0x80, 0x00, 0x00}, ramp, ShapeError::none},
        {"a fill with count 0", {0x00, 0x00, 0x07, 0x80, 0x00, 0x00}, {}, ShapeError::delta_zero_count},
        {"a long copy with count 0", {0x80, 0x00, 0x80, 0x80, 0x00, 0x00}, {}, ShapeError::delta_zero_count},
        {"a long fill with count 0", {0x80, 0x00, 0xC0, 0x01, 0x80, 0x00, 0x00}, {}, ShapeError::delta_zero_count},
        {"a copy past the frame", {0x8F, 0x02, 0x01, 0x01}, {}, ShapeError::delta_past_frame},
        {"a long fill past the frame", {0x80, 0x11, 0xC0, 0x01}, {}, ShapeError::delta_past_frame},
        {"no end command", {0x83}, {}, ShapeError::delta_source_exhausted},
        {"an end command cut short", {0x80, 0x00}, {}, ShapeError::delta_source_exhausted},
        {"copy bytes missing", {0x03, 0x01}, {}, ShapeError::delta_source_exhausted},
        {"fill operands missing", {0x00, 0x03}, {}, ShapeError::delta_source_exhausted},
        {"long fill value missing", {0x80, 0x01, 0xC0}, {}, ShapeError::delta_source_exhausted},
    };
    for (const Case& c : cases) {
        Bytes frame = ramp;
        EXPECT_EQ(apply_xor_delta(c.delta.data(), c.delta.size(), frame.data(), frame.size()), c.error) << c.name;
        // After an error the frame's content is left unchecked, which is why the failing cases
        // give no expected bytes.
        if (c.error == ShapeError::none) {
            EXPECT_EQ(frame, c.want) << c.name;
        }
    }
}

TEST(ShapeRead, KeyFrameKeyDeltaAndDeltaDecode) {
    ShapeFile shape;
    ASSERT_EQ(read_shape_file(three_frames, shape).error, ShapeError::none);
    EXPECT_EQ(shape.width, 2);
    EXPECT_EQ(shape.height, 2);
    EXPECT_FALSE(shape.has_palette);
    EXPECT_EQ(shape.frames, three_frames_out);
}

TEST(ShapeRead, AFlaggedPaletteMovesEveryDataOffset) {
    // The palette sits after the offset table; offsets stay as written, 768 short.
    Bytes with_palette = three_frames;
    with_palette[12] = 0x01;
    Bytes palette(768);
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i % 64);
    // The frame data moves from 54 to 822 while the table still says 54, so the reader has to add
    // the 768 itself, for the key delta's reference as well as for the data.
    with_palette.insert(with_palette.begin() + 54, palette.begin(), palette.end());
    ShapeFile shape;
    ASSERT_EQ(read_shape_file(with_palette, shape).error, ShapeError::none);
    EXPECT_TRUE(shape.has_palette);
    // The palette is kept as stored, in six-bit values, not widened.
    EXPECT_EQ(Bytes(shape.palette.begin(), shape.palette.end()), palette);
    EXPECT_EQ(shape.frames, three_frames_out);
}

// Frame 0 is a delta on data that belongs to frame 1, so decoding strictly in file order cannot
// work: the key frame has to be found by its data offset, wherever it stands in the table.
TEST(ShapeRead, AKeyDeltaMayReferToALaterKeyFrame) {
    ShapeFile shape;
    ASSERT_EQ(read_shape_file(key_frame_second, shape).error, ShapeError::none);
    EXPECT_EQ(shape.frames, (std::vector<Bytes>{{1, 2, 3, 9}, {1, 2, 3, 4}}));
}

// Each case breaks one rule and expects both the error and the frame it is blamed on; -1 means
// that the fault lies in the header, the table or the palette and not in one frame.
TEST(ShapeRead, EachCheckRefusesItsDamage) {
    // A header naming 600 frames of 255 x 255 with a whole offset table.
    Bytes huge(14 + 8 * 602, 0);
    // 0x0258 is 600. The table has room for 602 entries, two more than the frames, so the table
    // check passes and the 600 x 65025 = 39015000 pixels are what is refused. The entries are all
    // zero, so this must be reported before any kind is looked at.
    huge[0] = 0x58, huge[1] = 0x02, huge[6] = 0xFF, huge[8] = 0xFF;
    struct Case {
        const char* name;
        Bytes bytes;
        ShapeError error;
        int frame;
    };
    // Six frames need 14 + 8 * 8 = 78 bytes of the 71 there are; five would still fit with 70. The
    // cut table is 53 bytes long, one short of 54. A key delta whose later key frame is itself bad
    // is reported on the delta, frame 0, as having no key frame. Offset 0x46 is the file's last
    // byte, a copy command without its second byte. 0x84 skips all 4 bytes of the frame, leaving
    // no room for the XOR after it.
    const Case cases[] = {
        {"cut inside the header", cut(three_frames, 13), ShapeError::short_header, -1},
        {"no frames", patched(three_frames, {{0, 0}}), ShapeError::no_frames, -1},
        {"no width", patched(three_frames, {{6, 0}}), ShapeError::empty_frame, -1},
        {"no height", patched(three_frames, {{8, 0}}), ShapeError::empty_frame, -1},
        {"256 x 256 frames", patched(three_frames, {{6, 0}, {7, 1}, {8, 0}, {9, 1}}), ShapeError::frame_too_large, -1},
        {"more frames than the table holds", patched(three_frames, {{0, 6}}), ShapeError::offset_table_outside, -1},
        {"table without its two last entries", cut(three_frames, 14 + 8 * 4 + 7), ShapeError::offset_table_outside,
         -1},
        {"a palette flagged but absent", patched(three_frames, {{12, 1}}), ShapeError::palette_outside, -1},
        {"600 frames of 255 x 255", huge, ShapeError::too_many_pixels, -1},
        {"an unknown kind", patched(three_frames, {{25, 0x10}}), ShapeError::unknown_kind, 1},
        {"no kind at all", patched(three_frames, {{17, 0x00}}), ShapeError::unknown_kind, 0},
        {"data at the end of the file", patched(three_frames, {{30, 0x47}}), ShapeError::data_outside, 2},
        {"data far past the end", patched(three_frames, {{16, 0xFF}}), ShapeError::data_outside, 0},
        {"a key delta on no key frame's data", patched(three_frames, {{26, 0x37}}), ShapeError::no_key_frame, 1},
        {"a key delta on a later key frame past the end", patched(key_frame_second, {{18, 0xFF}, {22, 0xFF}}),
         ShapeError::no_key_frame, 0},
        {"a key delta on a later key frame that does not decode", patched(key_frame_second, {{54, 0x20}}),
         ShapeError::no_key_frame, 0},
        {"a key delta on a key delta's data", patched(three_frames, {{26, 0x3C}}), ShapeError::no_key_frame, 1},
        {"a delta first", patched(three_frames, {{17, 0x20}}), ShapeError::broken_chain, 0},
        {"a delta chained to a key frame", patched(three_frames, {{34, 0x00}}), ShapeError::broken_chain, 2},
        {"a delta chained to itself", patched(three_frames, {{34, 0x02}}), ShapeError::broken_chain, 2},
        {"a delta after a key frame", patched(three_frames, {{25, 0x80}, {22, 0x36}}), ShapeError::broken_chain, 2},
        {"LCW operands past the end", patched(three_frames, {{14, 0x46}}), ShapeError::lcw_source_exhausted, 0},
        {"LCW copying from nowhere", patched(three_frames, {{54, 0x20}}), ShapeError::lcw_copy_outside, 0},
        {"LCW ending early", patched(three_frames, {{54, 0x81}, {56, 0x80}}), ShapeError::lcw_short, 0},
        {"XOR delta without its end", cut(three_frames, 69), ShapeError::delta_source_exhausted, 2},
        {"XOR delta past the frame", patched(three_frames, {{60, 0x84}}), ShapeError::delta_past_frame, 1},
        {"XOR fill of no bytes", patched(three_frames, {{66, 0x00}, {67, 0x00}}), ShapeError::delta_zero_count, 2},
    };
    for (const Case& c : cases) {
        ShapeFile shape;
        // A stale width, to show that a refused file leaves the shape emptied and not half filled
        // or unchanged.
        shape.width = 99;
        const ShapeFault fault = read_shape_file(c.bytes, shape);
        EXPECT_EQ(fault.error, c.error) << c.name;
        EXPECT_EQ(fault.frame, c.frame) << c.name;
        EXPECT_TRUE(shape.frames.empty()) << c.name;
        EXPECT_EQ(shape.width, 0) << c.name;
    }
}

TEST(ShapeRead, FaultsNameTheFrame) {
    // A frame number of 0 or more goes in front of the text, -1 leaves it out, and a fault without
    // an error gives an empty text.
    EXPECT_EQ(shape_fault_text({ShapeError::delta_past_frame, 3}), "frame 3: its XOR delta writes past the end of the frame");
    EXPECT_EQ(shape_fault_text({ShapeError::short_header, -1}), "shorter than its 14-byte header");
    EXPECT_EQ(shape_fault_text({}), "");
}

TEST(ShapeRead, EveryDamagedByteAndEveryCutIsRefusedOrDecodesWhole) {
    // Damage may go unnoticed, since a changed pixel value still decodes, so success is allowed as
    // long as every frame has its full size. The ASSERT returns from this lambda only, and the
    // loops go on with the next case.
    const auto check = [](const Bytes& b, const std::string& what) {
        ShapeFile shape;
        if (read_shape_file(b, shape).error != ShapeError::none) {
            EXPECT_TRUE(shape.frames.empty()) << what;
            return;
        }
        ASSERT_FALSE(shape.frames.empty()) << what;
        for (const Bytes& f : shape.frames) EXPECT_EQ(f.size(), static_cast<size_t>(shape.width * shape.height)) << what;
    };
    for (size_t at = 0; at < three_frames.size(); ++at) {
        // The lowest bit, the highest bit and all bits at once: small steps in counts and offsets,
        // a switch between command forms, and large jumps.
        for (const uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes b = three_frames;
            b[at] ^= flip;
            check(b, "byte " + std::to_string(at) + " ^ " + std::to_string(flip));
        }
    }
    // Covers every length from 0 to 70; the whole file of 71 bytes is left out because it is not
    // damaged.
    for (size_t size = 0; size < three_frames.size(); ++size) check(cut(three_frames, size), "cut at " + std::to_string(size));
}
