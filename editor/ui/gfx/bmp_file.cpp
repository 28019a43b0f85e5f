/*
 * Decodes uncompressed, RLE8 and RLE4 bitmaps of 1, 4 or 8 bits per pixel into an indexed Surface.
 * read_layout comes first and checks the headers against the size of the file; the palette reader
 * and the two pixel decoders index the bytes by its Layout without checking those offsets again.
 * Only the RLE decoder has more to check, since its runs are known only as they are read. The file
 * functions load the bytes and pass them to the functions that work on memory.
 */
#include "editor/ui/gfx/bmp_file.h"

#include <iterator>
#include "core/input_file.h"
#include "core/little_endian.h"

namespace vorlex::ui {

using namespace core;

// Strict reader: a file whose headers, palette or pixel data do not fit
// exactly is refused as a whole; nothing of it is kept.

namespace {

constexpr size_t file_header_size = 14;
constexpr size_t core_header_size = 12;  // the old OS/2 header: 16-bit sizes, 3-byte palette entries
constexpr size_t info_header_size = 40;  // and its longer successors, which only add fields
constexpr size_t largest_header_size = 124;
constexpr int largest_side = 16384;
// The surface is allocated before any compressed pixel is read, so this limit keeps a tiny file
// from asking for a huge picture. At the full width of 16384 it leaves 1024 rows.
constexpr long largest_pixel_count = 1L << 24;
constexpr size_t largest_file_size = size_t{1} << 28;

enum Compression : uint32_t { compression_none = 0, compression_rle8 = 1, compression_rle4 = 2 };

uint16_t u16_at(const std::vector<uint8_t>& b, size_t at) { return le16(&b[at]); }
uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) { return le32(&b[at]); }

// Everything the headers say, checked against the file's size.
struct Layout {
    BmpInfo info;
    bool top_down = false;
    uint32_t compression = compression_none;
    size_t palette_at = 0, palette_entries = 0, palette_entry_size = 4;
    size_t pixels_at = 0, pixels_size = 0;  // the pixel data lies in [pixels_at, pixels_at + pixels_size)
    size_t row_stride = 0;                  // uncompressed files only
};

// Fills a local Layout and copies it to out only at the end, so a refused file leaves out as it
// was.
BmpError read_layout(const std::vector<uint8_t>& b, Layout& out) {
    Layout l;
    const size_t size = b.size();
    // 18 bytes are just enough to read the header's own size at offset 14. The fields after it may
    // be read only once file_header_size + header_size is known to fit, and the size test must
    // come before b[0] for an empty file.
    if (size < file_header_size + 4 || b[0] != 'B' || b[1] != 'M') return BmpError::invalid;
    const size_t pixels_at = u32_at(b, 10);
    const size_t header_size = u32_at(b, 14);
    if (header_size != core_header_size && (header_size < info_header_size || header_size > largest_header_size))
        return BmpError::invalid;
    if (file_header_size + header_size > size) return BmpError::invalid;

    long width = 0, height = 0;
    uint16_t planes = 0;
    uint32_t colours_used = 0;
    if (header_size == core_header_size) {
        width = u16_at(b, 18);
        height = u16_at(b, 20);
        planes = u16_at(b, 22);
        l.info.depth = u16_at(b, 24);
        l.palette_entry_size = 3;
    } else {
        width = static_cast<int32_t>(u32_at(b, 18));
        const long stored_height = static_cast<int32_t>(u32_at(b, 22));
        // The sign of the height gives only the row order; from here on height is the plain number
        // of rows.
        l.top_down = stored_height < 0;
        height = l.top_down ? -stored_height : stored_height;
        planes = u16_at(b, 26);
        l.info.depth = u16_at(b, 28);
        l.compression = u32_at(b, 30);
        colours_used = u32_at(b, 46);
    }
    if (planes != 1) return BmpError::invalid;
    // Both sides are limited before they are multiplied, so the product is at most 2^28 and fits a
    // long of 32 bits too.
    if (width <= 0 || height <= 0 || width > largest_side || height > largest_side ||
        width * height > largest_pixel_count)
        return BmpError::invalid;
    l.info.width = static_cast<int>(width);
    l.info.height = static_cast<int>(height);

    const int depth = l.info.depth;
    if (depth != 1 && depth != 4 && depth != 8) return BmpError::invalid;
    switch (l.compression) {
        case compression_none: break;
        case compression_rle8:
            if (depth != 8) return BmpError::invalid;
            break;
        case compression_rle4:
            if (depth != 4) return BmpError::invalid;
            break;
        default: return BmpError::invalid;
    }
    // Compressed pictures are always stored bottom-up.
    if (l.compression != compression_none && l.top_down) return BmpError::invalid;

    const size_t full_palette = size_t{1} << depth;
    if (colours_used > full_palette) return BmpError::invalid;
    // A count of 0 stands for the full palette: 2, 16 or 256 entries for depths 1, 4 and 8.
    l.palette_entries = colours_used ? colours_used : full_palette;
    l.palette_at = file_header_size + header_size;
    const size_t palette_end = l.palette_at + l.palette_entries * l.palette_entry_size;
    // A gap between palette and pixels is accepted, an overlap is not. The second test also keeps
    // size - pixels_at below from wrapping round.
    if (pixels_at < palette_end || pixels_at > size) return BmpError::invalid;
    l.pixels_at = pixels_at;

    if (l.compression == compression_none) {
        // Rows are padded to whole 32-bit words.
        l.row_stride = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
        l.pixels_size = l.row_stride * static_cast<size_t>(height);
        if (l.pixels_size > size - pixels_at) return BmpError::invalid;
    } else {
        const size_t stated = header_size == core_header_size ? 0 : u32_at(b, 34);
        if (stated > size - pixels_at) return BmpError::invalid;
        // With no stated size the stream may run to the end of the file; decode_rle stops at its
        // end mark, so bytes after that do no harm.
        l.pixels_size = stated ? stated : size - pixels_at;
    }
    out = l;
    return BmpError::none;
}

void read_palette(const std::vector<uint8_t>& b, const Layout& l, Surface& out) {
    // Starts value-initialised because all 256 entries are handed over, while a 4-bit file fills
    // at most 16 of them.
    Palette p{};
    for (size_t i = 0; i < l.palette_entries; ++i) {
        const size_t at = l.palette_at + i * l.palette_entry_size;
        p[i] = Rgb{b[at + 2], b[at + 1], b[at]};  // stored blue, green, red
    }
    out.set_palette(p.data(), 256, 0);
}

// The surface row of file row r (file rows run bottom-up unless top_down).
int surface_row(const Layout& l, int r) { return l.top_down ? r : l.info.height - 1 - r; }

void decode_uncompressed(const std::vector<uint8_t>& b, const Layout& l, Surface& out) {
    const int w = l.info.width, depth = l.info.depth;
    for (int r = 0; r < l.info.height; ++r) {
        const uint8_t* src = b.data() + l.pixels_at + static_cast<size_t>(r) * l.row_stride;
        uint8_t* dst = out.row(surface_row(l, r));
        if (depth == 8) {
            for (int x = 0; x < w; ++x) dst[x] = src[x];
        } else if (depth == 4) {
            // The left pixel of each pair is in the high half of the byte.
            for (int x = 0; x < w; ++x) dst[x] = (x & 1) ? (src[x / 2] & 0x0F) : (src[x / 2] >> 4);
        } else {
            // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
            for (int x = 0; x < w; ++x) dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
        }
    }
}

// RLE8 and RLE4: pairs (count, value) are runs; (0, 0) ends a row, (0, 1)
// the picture, (0, 2, dx, dy) moves on; (0, n >= 3) is followed by n literal
// pixels padded to a 16-bit boundary. Pixels never written stay index 0.
// Every run must fit in its row and the stream must end with (0, 1).
BmpError decode_rle(const std::vector<uint8_t>& b, const Layout& l, Surface& out) {
    const bool nibbles = l.compression == compression_rle4;
    const long w = l.info.width, h = l.info.height;
    const uint8_t* p = b.data() + l.pixels_at;
    const uint8_t* const end = p + l.pixels_size;
    // x stays within 0..w and r within 0..h. Both upper ends are positions just past the picture,
    // reached after a full row or the last one, and nothing can be written there.
    long x = 0, r = 0;  // r counts file rows, bottom-up
    // Checks nothing itself: each caller first makes sure that r is below h and that its whole run
    // ends by w.
    auto put = [&](long at, uint8_t v) { out.row(surface_row(l, static_cast<int>(r)))[at] = v; };

    while (true) {
        if (end - p < 2) return BmpError::invalid;
        const uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            if (r >= h || x + count > w) return BmpError::invalid;
            // In RLE4 the two halves of the value take turns, high half first: count 5 with value
            // 0x12 writes 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i) put(x + i, nibbles ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
            x += count;
            continue;
        }
        if (value == 0) {  // end of row
            if (r >= h) return BmpError::invalid;
            x = 0;
            ++r;
        } else if (value == 1) {  // end of picture
            return BmpError::none;
        } else if (value == 2) {  // move right and up
            if (end - p < 2) return BmpError::invalid;
            const long dx = p[0], dy = p[1];
            p += 2;
            // A move may land exactly on w or h, since the end mark can still follow; a run that
            // tries to write from there is refused by its own check.
            if (x + dx > w || r + dy > h) return BmpError::invalid;
            x += dx;
            r += dy;
        } else {  // literal pixels
            const size_t n = value;
            const size_t bytes = nibbles ? (n + 1) / 2 : n;
            // Five RLE4 pixels need 3 bytes and take up 4 in the stream. The padding is part of
            // the length check below, so p cannot step past end.
            const size_t padded = (bytes + 1) & ~size_t{1};
            if (static_cast<size_t>(end - p) < padded) return BmpError::invalid;
            if (r >= h || x + static_cast<long>(n) > w) return BmpError::invalid;
            for (size_t i = 0; i < n; ++i)
                put(x + static_cast<long>(i), nibbles ? ((i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)) : p[i]);
            x += static_cast<long>(n);
            p += padded;
        }
    }
}

BmpError read_file(const std::string& path, std::vector<uint8_t>& bytes) {
    const InputFile file = read_input_file(path, largest_file_size);
    // A file over the size limit was found, so it counts as invalid; other read errors are all
    // reported as not_found.
    if (file.error == InputError::too_large) return BmpError::invalid;
    if (file.error != InputError::none) return BmpError::not_found;
    bytes.assign(file.bytes.begin(), file.bytes.end());
    return BmpError::none;
}

}  // namespace

const char* bmp_error_text(BmpError error) {
    switch (error) {
        case BmpError::none: return "No error";
        case BmpError::not_found: return "Bitmap file was not found";
        case BmpError::invalid: return "Invalid bitmap file";
    }
    return "Invalid bitmap file";
}

BmpError bmp_info(const std::vector<uint8_t>& bytes, BmpInfo& info) {
    Layout l;
    const BmpError e = read_layout(bytes, l);
    if (e == BmpError::none) info = l.info;
    return e;
}

// Decodes into a picture of its own and moves it to out only when all went well, so a stream that
// breaks off halfway leaves the caller's surface untouched.
BmpError bmp_decode(const std::vector<uint8_t>& bytes, Surface& out) {
    Layout l;
    BmpError e = read_layout(bytes, l);
    if (e != BmpError::none) return e;
    Surface picture(l.info.width, l.info.height);
    read_palette(bytes, l, picture);
    if (l.compression == compression_none)
        decode_uncompressed(bytes, l, picture);
    else if ((e = decode_rle(bytes, l, picture)) != BmpError::none)
        return e;
    picture.mark_changed();
    out = std::move(picture);
    return BmpError::none;
}

BmpError bmp_query_file(const std::string& path, BmpInfo& info) {
    std::vector<uint8_t> bytes;
    const BmpError e = read_file(path, bytes);
    return e != BmpError::none ? e : bmp_info(bytes, info);
}

BmpError bmp_load_file(const std::string& path, Surface& out) {
    std::vector<uint8_t> bytes;
    const BmpError e = read_file(path, bytes);
    return e != BmpError::none ? e : bmp_decode(bytes, out);
}

}  // namespace vorlex::ui
