/*
 * Turns the bytes of a console font into glyph bitmaps and a code point map, then paints text with
 * them onto a Surface. Loading a file reads it whole and hands the bytes to parse, which works on
 * locals and fills the object only after the last check, so a refused file leaves an earlier font
 * as it was. Drawing looks up each byte of the text, falls back to '?', and sets only the pixels
 * whose bit is 1. Until a parse has succeeded, draw paints nothing and returns 0.
 */
#include "editor/ui/gfx/font.h"

#include <climits>
#include "core/input_file.h"
#include "core/little_endian.h"

namespace vorlex::ui {

using namespace core;

// Strict reader: a font whose header, glyphs or Unicode table do not fit is
// refused, so a damaged file stops start-up instead of drawing garbage.

namespace {

constexpr uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr uint8_t psf1_mode_512 = 0x01;
constexpr uint8_t psf1_mode_has_table = 0x02;
constexpr uint8_t psf1_mode_has_sequences = 0x04;  // implies a table
constexpr uint16_t psf1_separator = 0xFFFF;        // ends one glyph's list
constexpr uint16_t psf1_sequence = 0xFFFE;         // starts a combining sequence

constexpr uint8_t psf2_magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr uint32_t psf2_has_table = 0x01;
constexpr uint8_t psf2_separator = 0xFF;
constexpr uint8_t psf2_sequence = 0xFE;
// Eight little-endian 32-bit fields; the last one parse reads starts at 28 and ends at 32.
constexpr size_t psf2_header_size = 32;

constexpr uint32_t largest_glyph_count = 65536;
// Keeps the arithmetic in parse small: a row is at most 32 bytes and a glyph at most 8192, so the
// 32-bit product row_bytes * height cannot wrap.
constexpr uint32_t largest_glyph_side = 256;
constexpr size_t largest_font_file = size_t{1} << 26;

// No bounds check here: the caller must know that at + 4 bytes exist, which parse ensures by
// testing the header size first.
uint32_t u32_at(const std::vector<uint8_t>& b, size_t at) { return le32(&b[at]); }

// Decodes one UTF-8 character at p (before end); false when it is malformed.
bool next_utf8(const uint8_t*& p, const uint8_t* end, uint32_t& cp) {
    // Read without a check, so p must be before end on entry.
    const uint8_t lead = *p;
    int more = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F;
        more = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F;
        more = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07;
        more = 3;
    } else {
        return false;
    }
    // The lead byte counts in end - p, so more + 1 bytes are needed: a two-byte character with one
    // byte left gives 1 <= 1 and is refused.
    if (end - p <= more) return false;
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80) return false;
        // Each following byte adds six bits: 0xC3 0xA9 starts with cp = 3 and becomes (3 << 6) |
        // 0x29 = 0xE9.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += more + 1;
    // Four-byte forms can encode values up to 0x1FFFFF, so the upper limit still has to be tested.
    return cp <= 0x10FFFF;
}

}  // namespace

bool Font::parse(const std::vector<uint8_t>& bytes, std::string& error) {
    const size_t size = bytes.size();
    uint32_t count = 0, width = 0, height = 0, glyph_size = 0;
    size_t glyphs_at = 0;
    bool has_table = false, psf2 = false;

    if (size >= 4 && bytes[0] == psf1_magic[0] && bytes[1] == psf1_magic[1]) {
        const uint8_t mode = bytes[2];
        count = (mode & psf1_mode_512) ? 512 : 256;
        width = 8;
        height = bytes[3];
        // Rows are 8 pixels wide, thus one byte each, and the glyph size equals the height.
        glyph_size = height;
        glyphs_at = 4;
        has_table = (mode & (psf1_mode_has_table | psf1_mode_has_sequences)) != 0;
    } else if (size >= 4 && bytes[0] == psf2_magic[0] && bytes[1] == psf2_magic[1] && bytes[2] == psf2_magic[2] &&
               bytes[3] == psf2_magic[3]) {
        psf2 = true;
        if (size < psf2_header_size) {
            error = "truncated header";
            return false;
        }
        if (u32_at(bytes, 4) != 0) {
            error = "unknown font file version";
            return false;
        }
        glyphs_at = u32_at(bytes, 8);
        has_table = (u32_at(bytes, 12) & psf2_has_table) != 0;
        count = u32_at(bytes, 16);
        glyph_size = u32_at(bytes, 20);
        height = u32_at(bytes, 24);
        width = u32_at(bytes, 28);
        // The upper limit also keeps size - glyphs_at from wrapping below zero in the glyph table
        // check.
        if (glyphs_at < psf2_header_size || glyphs_at > size) {
            error = "bad header size";
            return false;
        }
    } else {
        error = "not a console font file";
        return false;
    }

    if (count == 0 || count > largest_glyph_count || width == 0 || width > largest_glyph_side || height == 0 ||
        height > largest_glyph_side) {
        error = "bad glyph size or count";
        return false;
    }
    // Rows are padded to whole bytes: a width of 9 takes (9 + 7) / 8 = 2.
    const uint32_t row_bytes = (width + 7) / 8;
    if (glyph_size != row_bytes * height) {
        error = "glyph size does not match width and height";
        return false;
    }
    const size_t table_size = static_cast<size_t>(count) * glyph_size;
    if (table_size > size - glyphs_at) {
        error = "truncated glyph table";
        return false;
    }

    std::unordered_map<uint32_t, int> unicode;
    if (has_table) {
        const uint8_t* p = bytes.data() + glyphs_at + table_size;
        const uint8_t* const end = bytes.data() + size;
        // The table holds one list per glyph in glyph order, each closed by a separator, so every
        // glyph needs its list even if it is empty. Bytes after the last list are ignored.
        for (uint32_t glyph = 0; glyph < count; ++glyph) {
            // Single code points name the glyph; a sequence (combining
            // characters) follows its marker up to the next one and is not
            // a character of its own.
            bool in_sequence = false;
            while (true) {
                if (psf2) {
                    if (p == end) {
                        error = "truncated unicode table";
                        return false;
                    }
                    // The markers are tested before decoding; 0xFF and 0xFE cannot start a UTF-8
                    // character, so they are never mistaken for text.
                    if (*p == psf2_separator) {
                        ++p;
                        break;
                    }
                    if (*p == psf2_sequence) {
                        ++p;
                        in_sequence = true;
                        continue;
                    }
                    uint32_t cp = 0;
                    if (!next_utf8(p, end, cp)) {
                        error = "bad character in unicode table";
                        return false;
                    }
                    // emplace keeps the first entry: a code point listed for glyphs 3 and 7 stays
                    // with 3.
                    if (!in_sequence) unicode.emplace(cp, static_cast<int>(glyph));
                } else {
                    if (end - p < 2) {
                        error = "truncated unicode table";
                        return false;
                    }
                    const uint16_t cp = le16(p);
                    p += 2;
                    if (cp == psf1_separator) break;
                    if (cp == psf1_sequence) {
                        in_sequence = true;
                        continue;
                    }
                    if (!in_sequence) unicode.emplace(cp, static_cast<int>(glyph));
                }
            }
        }
    }

    // Nothing below can refuse the file, so the fields change together.
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    glyph_count_ = static_cast<int>(count);
    bytes_per_row_ = static_cast<int>(row_bytes);
    glyphs_.assign(bytes.begin() + static_cast<long>(glyphs_at),
                   bytes.begin() + static_cast<long>(glyphs_at + table_size));
    unicode_ = std::move(unicode);
    error.clear();
    return true;
}

bool Font::load_file(const std::string& path, std::string& error) {
    const InputFile file = read_input_file(path, largest_font_file);
    if (file.error != InputError::none) {
        // Every read error other than too_large is reported as "file not found".
        error = file.error == InputError::too_large ? "file too large" : "file not found";
        return false;
    }
    return parse(std::vector<uint8_t>(file.bytes.begin(), file.bytes.end()), error);
}

int Font::glyph_for(uint8_t ch) const {
    // Without a table (or with one that names nothing) the byte is the glyph number.
    auto find = [this](uint8_t c) -> int {
        // With 128 glyphs and no table, byte 200 gives -1 here and glyph_for then tries '?', which
        // is glyph 63.
        if (unicode_.empty()) return c < glyph_count_ ? c : -1;
        const auto it = unicode_.find(c);  // a Latin-1 byte is its own code point
        return it == unicode_.end() ? -1 : it->second;
    };
    const int glyph = find(ch);
    // Still -1 when the font has no '?' either; draw must test for that before indexing the
    // glyphs.
    return glyph >= 0 ? glyph : find('?');
}

int Font::text_width(std::string_view text) const {
    const long long w = static_cast<long long>(text.size()) * width_;
    return w > INT_MAX ? INT_MAX : static_cast<int>(w);
}

Rect Font::text_bounds(int x, int y, std::string_view text) const {
    const long long right = static_cast<long long>(x) + text_width(text);
    const long long bottom = static_cast<long long>(y) + height_;
    return Rect{x, y, right > INT_MAX ? INT_MAX : static_cast<int>(right),
                bottom > INT_MAX ? INT_MAX : static_cast<int>(bottom)};
}

int Font::draw(Surface& dst, int x, int y, std::string_view text, uint8_t colour) const {
    if (!loaded()) return 0;
    long long pen = x;
    for (const char c : text) {
        const long long left = pen;
        // Advanced before any skip, so a clipped or missing character still takes up its cell and
        // later ones keep their place.
        pen += width_;
        if (left >= dst.width() || pen <= 0 || y >= dst.height() || static_cast<long long>(y) + height_ <= 0) continue;
        const int glyph = glyph_for(static_cast<uint8_t>(c));
        if (glyph < 0) continue;
        const uint8_t* bits = glyphs_.data() + static_cast<size_t>(glyph) * height_ * bytes_per_row_;
        for (int gy = 0; gy < height_; ++gy) {
            const long long py = static_cast<long long>(y) + gy;
            // Glyphs partly off the surface are clipped by row here and by pixel below, because
            // set_pixel does no bounds check.
            if (py < 0 || py >= dst.height()) continue;
            const uint8_t* row_bits = bits + static_cast<size_t>(gy) * bytes_per_row_;
            for (int gx = 0; gx < width_; ++gx) {
                // The leftmost pixel is the highest bit: gx = 10 tests byte 1 with 0x80 >> 2 =
                // 0x20.
                if (!(row_bits[gx / 8] & (0x80 >> (gx % 8)))) continue;
                const long long px = left + gx;
                if (px < 0 || px >= dst.width()) continue;
                dst.set_pixel(static_cast<int>(px), static_cast<int>(py), colour);
            }
        }
    }
    // The full width, including characters that were clipped or had no glyph.
    return text_width(text);
}

}  // namespace vorlex::ui
