/*
 * Makes scenario texts and layer bytes for tests. Whole scenarios pass their layers through the
 * encoder, while a single pack section wraps finished pack bytes as they are, so damaged chunks
 * can be put in a scenario too. The layer makers draw from a generator started by their seed, so
 * one seed gives the same bytes in every run.
 */
#include "tests/decoder/support/scenario_text.h"

#include <random>

#include "decoder/base64.h"
#include "decoder/pack_encoder.h"
#include "decoder/pack_reader.h"

using namespace decoder;

std::string scenario_with_packs(const std::vector<uint8_t>& map_layer, const std::vector<uint8_t>& overlay_layer,
                                const std::string& line_end) {
    std::string text = "[Basic]" + line_end + "Name=Test" + line_end + line_end;
    text += "[Map]" + line_end + "Theater=TEMPERATE" + line_end + "X=1" + line_end + line_end;
    text += std::string("[MapPack]") + line_end;
    for (const std::string& line : encode_pack_lines(PackKind::map, map_layer)) text += line + line_end;
    text += line_end + "[OverlayPack]" + line_end;
    for (const std::string& line : encode_pack_lines(PackKind::overlay, overlay_layer)) text += line + line_end;
    text += line_end + "[Waypoints]" + line_end + "0=2181" + line_end;
    return text;
}

std::string pack_section(PackKind kind, const std::vector<uint8_t>& pack_bytes, const std::string& line_end) {
    const std::string body = base64_encode(pack_bytes.data(), pack_bytes.size());
    std::string text = std::string(pack_header(kind)) + line_end;
    // Lines are numbered from 1 and hold up to 70 characters, so 150 characters give two full
    // lines and a third of 10.
    for (size_t i = 0; i < body.size(); i += 70)
        text += std::to_string(i / 70 + 1) + "=" + body.substr(i, 70) + line_end;
    return text;
}

std::vector<uint8_t> game_like_map_layer(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint16_t> templates(map_cells, 0xFFFF);
    std::vector<uint8_t> tiles(map_cells, 0);
    // Patches of one template, each cell a different tile of it.
    for (int patch = 0; patch < 120; ++patch) {
        const uint16_t number = static_cast<uint16_t>(rng() % 400);
        // The last row or column a patch can reach is 123 + 3 = 126. Later patches may cover
        // earlier ones.
        const size_t x0 = rng() % 124, y0 = rng() % 124;
        const size_t w = 1 + rng() % 4, h = 1 + rng() % 4;
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                const size_t cell = (y0 + y) * size_t{map_columns} + x0 + x;
                templates[cell] = number;
                // Tiles count along the rows of the patch: in one three cells wide, x = 1, y = 2
                // gives 7.
                tiles[cell] = static_cast<uint8_t>(y * w + x);
            }
    }
    // A river of one template across a few rows, with varied tiles.
    for (size_t y = 60; y < 63; ++y)
        for (size_t x = 0; x < size_t{map_columns}; ++x) {
            templates[y * size_t{map_columns} + x] = 0x0100 + static_cast<uint16_t>(x % 7);
            tiles[y * size_t{map_columns} + x] = static_cast<uint8_t>(rng() % 6);
        }
    std::vector<uint8_t> layer;
    layer.reserve(map_file_size);
    for (uint16_t t : templates) {
        // Templates are stored low byte first, all of them before the first tile.
        layer.push_back(static_cast<uint8_t>(t));
        layer.push_back(static_cast<uint8_t>(t >> 8));
    }
    layer.insert(layer.end(), tiles.begin(), tiles.end());
    return layer;
}

std::vector<uint8_t> game_like_overlay_layer(unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> layer(overlay_file_size, 0xFF);
    for (int field = 0; field < 12; ++field) {
        const uint8_t ore = static_cast<uint8_t>(5 + rng() % 4);
        const size_t x0 = rng() % 120, y0 = rng() % 120;
        // About one cell in three is left as it was, so the fields have holes and runs of uneven
        // length.
        for (size_t y = 0; y < 6; ++y)
            for (size_t x = 0; x < 6; ++x)
                if (rng() % 3) layer[(y0 + y) * size_t{map_columns} + x0 + x] = ore;
    }
    // Drawn last, so no ore field can break the wall.
    for (size_t x = 20; x < 60; ++x) layer[40 * size_t{map_columns} + x] = 1;  // a wall
    return layer;
}
