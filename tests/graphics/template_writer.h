#pragma once
// Small template files for tests.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TemplateContents {
    std::vector<uint8_t> index_table;          // N entries, 255 = no tile
    std::vector<uint8_t> land_chars;           // N entries
    std::vector<std::vector<uint8_t>> images;  // 576 bytes each
};

// The 40-byte header, the images from offset 40, then the index table, and
// the land character table last, so the file ends with it.
std::vector<uint8_t> make_template(const TemplateContents& contents);

// A 24 x 24 image of one colour.
std::vector<uint8_t> filled_image(uint8_t colour);

// Overwrites a little-endian number in a file's bytes.
void put_u16_at(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value);
void put_u32_at(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value);

// Where make_template puts things.
constexpr std::size_t tile_count_at = 4;
constexpr std::size_t land_offset_at = 32;
constexpr std::size_t index_offset_at = 36;
