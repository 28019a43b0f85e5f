#include "editor/graphics/template_file.h"

#include <cstdio>
#include <utility>

#include "core/input_file.h"
#include "core/little_endian.h"

namespace vorlex::graphics {

using namespace core;

namespace {

constexpr uint64_t header_size = 40;
constexpr uint64_t image_bytes = static_cast<uint64_t>(tile_size) * tile_size;

uint32_t read_u16(const std::vector<uint8_t>& b, size_t at) { return le16(&b[at]); }
uint32_t read_u32(const std::vector<uint8_t>& b, size_t at) { return le32(&b[at]); }

// A table of count bytes at offset fits; 64-bit sums of 32-bit values cannot
// overflow. A table of no bytes claims nothing, wherever it points.
bool fits(uint64_t offset, uint64_t count, uint64_t size) { return count == 0 || offset + count <= size; }

const Surface& empty_surface() {
    static const Surface none;
    return none;
}

}  // namespace

const Surface& TemplateFile::tile_image(int n) const {
    if (n >= 0 && n < tile_count) {
        const uint8_t k = index_table[static_cast<size_t>(n)];
        if (k != absent_tile && k < images.size()) return images[k];
    }
    return fallback_image ? *fallback_image : empty_surface();
}

TemplateError read_template_file(const std::vector<uint8_t>& bytes, const Surface& screen,
                                 const Surface* fallback_image, TemplateFile& out) {
    out = TemplateFile();
    const uint64_t size = bytes.size();
    if (size < header_size) return TemplateError::short_header;
    const uint32_t n = read_u16(bytes, 4);
    const uint32_t land_offset = read_u32(bytes, 32);
    const uint32_t index_offset = read_u32(bytes, 36);
    // The index table first, then the land characters, as they are read.
    if (!fits(index_offset, n, size)) return TemplateError::index_table_outside;
    if (!fits(land_offset, n, size)) return TemplateError::land_table_outside;

    TemplateFile file;
    file.tile_count = static_cast<int>(n);
    file.cells_wide = read_u16(bytes, 8);
    file.cells_high = read_u16(bytes, 10);
    file.fallback_image = fallback_image;
    if (n > 0) {
        file.index_table.assign(bytes.begin() + index_offset, bytes.begin() + index_offset + n);
        file.land_char_table.assign(bytes.begin() + land_offset, bytes.begin() + land_offset + n);
    }
    // The game draws a tile only when its image number is below N: any
    // other is a tile the template lacks, not an image to look for.
    for (uint8_t& k : file.index_table)
        if (k >= n) k = absent_tile;

    // Check every named image before making any, so a refused file costs nothing.
    uint32_t image_count = 0;
    for (const uint8_t k : file.index_table) {
        if (k == absent_tile) continue;
        if (!fits(header_size + image_bytes * k, image_bytes, size)) return TemplateError::image_outside;
        if (k + 1u > image_count) image_count = k + 1u;
    }

    Palette palette{};
    screen.get_palette(palette.data(), static_cast<int>(palette.size()), 0);
    file.images.resize(image_count);
    for (const uint8_t k : file.index_table) {
        if (k == absent_tile) continue;
        Surface& image = file.images[k];
        if (image.width() != 0) continue;  // already made for an earlier tile
        image = Surface(tile_size, tile_size);
        const uint8_t* from = bytes.data() + header_size + image_bytes * k;
        for (int y = 0; y < tile_size; ++y) {
            uint8_t* to = image.row(y);
            for (int x = 0; x < tile_size; ++x) to[x] = from[y * tile_size + x];
        }
        // Tiles are copied to the screen index for index, so they carry its palette.
        image.set_palette(palette.data(), static_cast<int>(palette.size()), 0);
        image.realize_palette(static_cast<int>(palette.size()), 0);
    }
    out = std::move(file);
    return TemplateError::none;
}

namespace {

// The whole file; false when it cannot be read, is no regular file or is
// larger than any template (a few hundred tiles of 24 x 24 bytes).
bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    constexpr size_t template_file_limit = 4 * mebibyte;
    const InputFile file = read_input_file(path, template_file_limit);
    if (file.error != InputError::none) return false;
    bytes.assign(file.bytes.begin(), file.bytes.end());
    return true;
}

}  // namespace

ConsoleFailure load_template_file(const std::string& path, const Surface& screen, const Surface* fallback_image,
                                  TemplateFile& out) {
    out = TemplateFile();
    std::vector<uint8_t> bytes;
    if (read_whole_file(path, bytes) && read_template_file(bytes, screen, fallback_image, out) == TemplateError::none) {
        out.path = path;
        return ConsoleFailure{};
    }
    // A damaged file reads to the user like one that cannot be opened.
    return ConsoleFailure({"Unable to open file " + path + " to read in RA TMP file\n", no_support_line});
}

}  // namespace vorlex::graphics
