/*
 * Turns the bytes of a shape file into fully expanded frames. The header and table sizes are
 * checked first, then the entries are decoded in file order, because a delta builds on the frame
 * finished just before it. Each frame starts as a zeroed buffer, is filled by LCW expansion or
 * copied from another frame, and for both delta kinds is then changed in place by XOR. The result
 * grows in a local shape that reaches the caller only after the last frame has succeeded.
 */
#include "editor/graphics/shape_file.h"

#include <algorithm>
#include <utility>

#include "core/little_endian.h"
#include "decoder/chunk_decoder.h"

namespace vorlex::graphics {

using core::le16;
using core::le32;

namespace {

constexpr size_t header_size = 14;
constexpr size_t entry_size = 8;
constexpr size_t extra_entries = 2;  // end of data and a zero entry follow the frames
constexpr size_t palette_size = 768;
// Applied to width x height: 320 x 204 (65280) passes, 320 x 205 (65600) is refused.
constexpr size_t frame_size_limit = 0xFFFF;

// The kinds are compared as whole bytes, not tested as bits, so 0xC0 is an unknown kind.
constexpr unsigned key_frame = 0x80;
constexpr unsigned key_delta = 0x40;
constexpr unsigned delta = 0x20;

struct Entry {
    unsigned kind = 0;
    uint32_t offset = 0;     // as stored, before the palette's 768
    uint32_t reference = 0;  // key delta: a key frame's offset; delta: the chain's key delta frame
};

// Does no bounds check: k must lie inside the table, which read_shape_file makes sure of first. A
// first word of 0x80000036 gives kind 0x80 and offset 54, where the table of a three-frame file
// ends (14 + 8 * 5).
Entry entry_at(const std::vector<uint8_t>& bytes, size_t k) {
    const uint8_t* p = bytes.data() + header_size + entry_size * k;
    const uint32_t a = le32(p);
    const uint32_t b = le32(p + 4);
    Entry e;
    e.kind = a >> 24;
    e.offset = a & 0xFFFFFF;
    e.reference = e.kind == key_delta ? (b & 0xFFFFFF) : (b & 0xFFFF);
    return e;
}

// Call it only with a real error: none would fall into the default and come out as a bad copy.
ShapeError lcw_error(decoder::DecodeError error) {
    switch (error) {
        case decoder::DecodeError::source_exhausted:
        case decoder::DecodeError::missing_end: return ShapeError::lcw_source_exhausted;
        default: return ShapeError::lcw_copy_outside;
    }
}

// Expands the key frame whose data starts at from into frame.
ShapeError expand_key_frame(const std::vector<uint8_t>& bytes, size_t from, std::vector<uint8_t>& frame) {
    // Comes before the subtraction below, which would wrap. A key delta may ask for a key frame
    // further on, whose own offset has not been checked yet.
    if (from >= bytes.size()) return ShapeError::data_outside;
    const decoder::LcwResult r = decoder::lcw_expand(bytes.data() + from, bytes.size() - from, frame.data(),
                                                     frame.size(), decoder::LcwRule::frame);
    if (r.error != decoder::DecodeError::none) return lcw_error(r.error);
    // An expansion can end without an error and still be short; the rest of the frame would then
    // stay 0.
    if (r.written != frame.size()) return ShapeError::lcw_short;
    return ShapeError::none;
}

}  // namespace

// Runs commands until the end command, with s never past size and d never past frame_size. The
// bytes 02 0F 01 85 00 03 FF 80 00 00 XOR pixels 0 and 1 with 0F and 01, skip five, XOR pixels 7
// to 9 with FF and end. On a fault, the commands before it have already changed frame.
ShapeError apply_xor_delta(const uint8_t* data, size_t size, uint8_t* frame, size_t frame_size) {
    size_t s = 0;  // read position in data
    size_t d = 0;  // position in frame
    for (;;) {
        if (s >= size) return ShapeError::delta_source_exhausted;
        const unsigned c = data[s++];
        size_t n = 0;
        enum class Op { skip, copy, fill } op = Op::skip;
        unsigned fill = 0;
        if (c == 0x00) {
            if (size - s < 2) return ShapeError::delta_source_exhausted;
            n = data[s];
            fill = data[s + 1];
            s += 2;
            op = Op::fill;
        } else if (c < 0x80) {
            n = c;
            op = Op::copy;
        } else if (c > 0x80) {
            n = c & 0x7F;
        } else {
            if (size - s < 2) return ShapeError::delta_source_exhausted;
            const unsigned w = le16(data + s);
            s += 2;
            // The only successful way out. It may come before the frame's end; the pixels not
            // reached keep the values of the frame referred to.
            if (w == 0) return ShapeError::none;
            // The word's top bits choose the long form: a skip of up to 32767, or a copy or fill
            // of up to 16383. The bytes 2C C1 make 0xC12C, a fill of 0x12C = 300 pixels.
            if (w < 0x8000) {
                n = w;
            } else if (w < 0xC000) {
                n = w & 0x3FFF;
                op = Op::copy;
            } else {
                n = w & 0x3FFF;
                if (s >= size) return ShapeError::delta_source_exhausted;
                fill = data[s++];
                op = Op::fill;
            }
        }
        // Only a short fill with count 0 and the words 0x8000 and 0xC000 arrive here with n at 0.
        if (n == 0) return ShapeError::delta_zero_count;
        // Skips are tested too, which keeps d within the frame and this subtraction from wrapping.
        if (n > frame_size - d) return ShapeError::delta_past_frame;
        if (op == Op::copy) {
            if (n > size - s) return ShapeError::delta_source_exhausted;
            for (size_t i = 0; i < n; ++i) frame[d + i] ^= data[s + i];
            s += n;
        } else if (op == Op::fill) {
            for (size_t i = 0; i < n; ++i) frame[d + i] ^= static_cast<uint8_t>(fill);
        }
        d += n;
    }
}

ShapeFault read_shape_file(const std::vector<uint8_t>& bytes, ShapeFile& out) {
    out = ShapeFile();
    const size_t size = bytes.size();
    if (size < header_size) return {ShapeError::short_header, -1};
    const size_t count = le16(bytes.data());
    const size_t width = le16(bytes.data() + 6);
    const size_t height = le16(bytes.data() + 8);
    const bool has_palette = (le16(bytes.data() + 12) & 1) != 0;
    if (count == 0) return {ShapeError::no_frames, -1};
    if (width == 0 || height == 0) return {ShapeError::empty_frame, -1};
    const size_t frame_size = width * height;  // at most 2^32, no overflow in size_t
    if (frame_size > frame_size_limit) return {ShapeError::frame_too_large, -1};
    const size_t table_end = header_size + entry_size * (count + extra_entries);
    // Must precede the palette test, whose size - table_end would otherwise wrap.
    if (table_end > size) return {ShapeError::offset_table_outside, -1};
    if (has_palette && palette_size > size - table_end) return {ShapeError::palette_outside, -1};
    // Both factors are at most 65535 by now, so the product stays below 2^32. Frames of 320 x 200
    // may number up to 524.
    if (frame_size * count > shape_pixel_limit) return {ShapeError::too_many_pixels, -1};
    const size_t shift = has_palette ? palette_size : 0;

    // All entries are read before any decoding, since a key delta may name a key frame that comes
    // later.
    std::vector<Entry> entries(count);
    for (size_t k = 0; k < count; ++k) entries[k] = entry_at(bytes, k);

    ShapeFile shape;
    shape.width = static_cast<int>(width);
    shape.height = static_cast<int>(height);
    shape.has_palette = has_palette;
    if (has_palette) std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(table_end), palette_size, shape.palette.begin());
    shape.frames.reserve(count);

    for (size_t k = 0; k < count; ++k) {
        const int at = static_cast<int>(k);
        const Entry& e = entries[k];
        if (e.kind != key_frame && e.kind != key_delta && e.kind != delta) return {ShapeError::unknown_kind, at};
        // With a palette, a stored offset of 54 means byte 822.
        const size_t from = size_t{e.offset} + shift;
        if (from >= size) return {ShapeError::data_outside, at};
        std::vector<uint8_t> frame(frame_size);
        ShapeError error = ShapeError::none;
        if (e.kind == key_frame) {
            error = expand_key_frame(bytes, from, frame);
        } else if (e.kind == key_delta) {
            // Both offsets are compared as stored, without the shift.
            const auto key = std::find_if(entries.begin(), entries.end(), [&](const Entry& other) {
                return other.kind == key_frame && other.offset == e.reference;
            });
            if (key == entries.end()) return {ShapeError::no_key_frame, at};
            const size_t j = static_cast<size_t>(key - entries.begin());
            // A key frame already decoded is copied; one further on is expanded
            // here, and its own faults are answered at its own entry.
            if (j < k) {
                frame = shape.frames[j];
            } else if (expand_key_frame(bytes, size_t{key->offset} + shift, frame) != ShapeError::none) {
                return {ShapeError::no_key_frame, at};
            }
        } else {
            // The game rebuilds a delta from its chain's key delta frame; that
            // equals the previous frame only when the previous frame is in the
            // same chain.
            const Entry* previous = k > 0 ? &entries[k - 1] : nullptr;
            // With a key delta at entry 4, deltas 5 and 6 both refer to 4: the first passes by the
            // upper test, the second by the lower. A delta right after a key frame is refused. The
            // test against k also keeps the index into entries in range.
            const bool chained =
                previous && e.reference < k &&
                ((previous->kind == key_delta && e.reference == k - 1) ||
                 (previous->kind == delta && previous->reference == e.reference && entries[e.reference].kind == key_delta));
            if (!chained) return {ShapeError::broken_chain, at};
            frame = shape.frames[k - 1];
        }
        // The delta is bounded by the end of the file, not by the next entry's offset; its end
        // command stops it.
        if (error == ShapeError::none && e.kind != key_frame)
            error = apply_xor_delta(bytes.data() + from, size - from, frame.data(), frame.size());
        if (error != ShapeError::none) return {error, at};
        shape.frames.push_back(std::move(frame));
    }
    out = std::move(shape);
    return {};
}

std::string shape_fault_text(const ShapeFault& fault) {
    const char* words = "";
    switch (fault.error) {
        case ShapeError::none: return "";
        case ShapeError::short_header: words = "shorter than its 14-byte header"; break;
        case ShapeError::no_frames: words = "has no frames"; break;
        case ShapeError::empty_frame: words = "has frames of no width or no height"; break;
        case ShapeError::frame_too_large: words = "has frames larger than 65535 pixels"; break;
        case ShapeError::offset_table_outside: words = "its offset table runs past the end of the file"; break;
        case ShapeError::palette_outside: words = "its palette runs past the end of the file"; break;
        case ShapeError::too_many_pixels: words = "its frames together are too large"; break;
        case ShapeError::unknown_kind: words = "its kind is none of key frame, key delta or delta"; break;
        case ShapeError::data_outside: words = "its data starts past the end of the file"; break;
        case ShapeError::no_key_frame: words = "it refers to no key frame that decodes"; break;
        case ShapeError::broken_chain: words = "a delta that does not follow a frame of its chain"; break;
        case ShapeError::lcw_source_exhausted: words = "its compressed data runs past the end of the file"; break;
        case ShapeError::lcw_copy_outside: words = "its compressed data copies from outside what is expanded"; break;
        case ShapeError::lcw_short: words = "its compressed data ends before the frame is full"; break;
        case ShapeError::delta_source_exhausted: words = "its XOR delta runs past the end of the file"; break;
        case ShapeError::delta_past_frame: words = "its XOR delta writes past the end of the frame"; break;
        case ShapeError::delta_zero_count: words = "its XOR delta has a command with a count of 0"; break;
    }
    // Frames count from 0, so a fault in the first one still gets its prefix.
    if (fault.frame < 0) return words;
    return "frame " + std::to_string(fault.frame) + ": " + words;
}

}  // namespace vorlex::graphics
