/*
 * Builds a template file in memory by patching three little-endian fields into a filled header and
 * appending the caller's bytes unchanged, so the offsets hold only when each image is 576 bytes.
 */
#include "tests/graphics/template_writer.h"

std::vector<uint8_t> make_template(const TemplateContents& c) {
    const size_t n = c.index_table.size();
    // With one image and four index entries, index_at is 40 + 576 = 616 and land_at is 620.
    const size_t index_at = 40 + 576 * c.images.size();
    const size_t land_at = index_at + n;
    std::vector<uint8_t> b(40, 0xCC);  // unused header bytes are not zero, so nothing relies on them
    put_u16_at(b, tile_count_at, static_cast<uint16_t>(n));
    put_u32_at(b, land_offset_at, static_cast<uint32_t>(land_at));
    put_u32_at(b, index_offset_at, static_cast<uint32_t>(index_at));
    for (const std::vector<uint8_t>& image : c.images) b.insert(b.end(), image.begin(), image.end());
    b.insert(b.end(), c.index_table.begin(), c.index_table.end());
    b.insert(b.end(), c.land_chars.begin(), c.land_chars.end());
    return b;
}

std::vector<uint8_t> filled_image(uint8_t colour) { return std::vector<uint8_t>(576, colour); }

// Bytes at and at + 1 must already exist, as nothing here grows the vector.
void put_u16_at(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put_u32_at(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    put_u16_at(b, at, static_cast<uint16_t>(v));
    put_u16_at(b, at + 2, static_cast<uint16_t>(v >> 16));
}
