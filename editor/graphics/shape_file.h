#pragma once
// The game's keyframe shapes (.SHP): a set of frames of one size, each a
// key frame (LCW) or an XOR delta against another frame. Strict: every count,
// offset and size is checked, and a file that does not decode whole is
// refused with the reason and the frame it lies in. The game itself checks
// none of this.
//
// Layout (little-endian, offsets from the start of the file):
//   0   2  frames
//   2   4  x, y: scratch fields, ignored
//   6   2  width, 8  2 height (every frame is width x height bytes)
//   10  2  largest frame's data size (a buffer size for the game; ignored)
//   12  2  flags: bit 0, a 768-byte palette follows the offset table and
//          every data offset is 768 further
//   14  8  per frame, and two more (end of data; zero):
//          u32 a: data offset (low 24 bits), kind (high 8 bits)
//          u32 b: key delta: the key frame's data offset (low 24 bits);
//                 delta: the key delta frame that starts its chain (low 16)
// Kinds: 0x80 key frame (LCW), 0x40 key delta (the key frame at b, then this
// frame's XOR delta), 0x20 delta (the previous frame, then this frame's XOR
// delta).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex::graphics {

// Why a shape was refused.
enum class ShapeError {
    none,
    short_header,          // fewer than 14 bytes
    no_frames,             // the frame count is 0
    empty_frame,           // width or height is 0
    frame_too_large,       // width x height is above 65535, the game's 16-bit frame size
    offset_table_outside,  // the offset table (frames + 2 entries) runs past the end
    palette_outside,       // the flagged palette runs past the end
    too_many_pixels,       // all frames together are above shape_pixel_limit
    unknown_kind,          // an entry's kind is not key frame, key delta or delta
    data_outside,          // an entry's data offset is at or past the end of the file
    no_key_frame,          // a key delta's reference is not the data of a key frame
    broken_chain,          // a delta without a previous frame of its chain
    lcw_source_exhausted,  // the LCW data runs past the end of the file
    lcw_copy_outside,      // an LCW copy reads from a distance of 0 or past what is written
    lcw_short,             // the LCW data ends before the frame is full
    delta_source_exhausted,  // the XOR delta runs past the end of the file
    delta_past_frame,        // the XOR delta writes or skips past the end of the frame
    delta_zero_count,        // an XOR delta command with a count of 0 (runs away in the game)
};

// A cap on width x height x frames, far above the game's largest shapes, so
// that a small damaged file cannot claim gigabytes.
constexpr size_t shape_pixel_limit = size_t{32} << 20;

// What a shape was refused for, and the frame (entry of the offset table) the
// fault lies in; -1 for faults of the header.
struct ShapeFault {
    ShapeError error = ShapeError::none;
    int frame = -1;
};

struct ShapeFile {
    int width = 0;
    int height = 0;
    // Each frame's width x height palette indices, row by row, top row first.
    std::vector<std::vector<uint8_t>> frames;
    bool has_palette = false;
    std::array<uint8_t, 768> palette{};  // as stored (six-bit values) when has_palette
};

// Decodes every frame of the shape in bytes into out. On failure out is left
// empty and the fault is answered.
ShapeFault read_shape_file(const std::vector<uint8_t>& bytes, ShapeFile& out);

// The words of a fault, for a message the caller prefixes with the file:
// "frame 3: its XOR delta writes past the end of the frame"; "" for none.
std::string shape_fault_text(const ShapeFault& fault);

// Applies one XOR delta ("format 40") of size bytes at data to frame (the
// copy of the frame it refers to, size frame_size). Answers none once the
// end command is reached.
ShapeError apply_xor_delta(const uint8_t* data, size_t size, uint8_t* frame, size_t frame_size);

}  // namespace vorlex::graphics
