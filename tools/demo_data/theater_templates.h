#pragma once
// The terrain templates of the three theaters: tile images, land characters,
// the template numbers the mapping sections give them, and the game's
// template file layout they are written in.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_data/image8.h"

namespace demo_data {

enum class Theater { temperate, snow, interior };

// Land characters of the tiles (shown by the editor in hexadecimal).
namespace land {
constexpr uint8_t clear = 0x1, road = 0x2, rough = 0x4, beach = 0x5, water = 0x6, rock = 0x7, wall = 0x8, floor = 0xa;
}

// Template numbers. Temperate and snow share one numbering; interior has its own.
namespace tmpl {
constexpr uint16_t clear = 0x00;    // 4 x 4 block of ground
constexpr uint16_t water = 0x01;    // 2 x 2 block of open water
constexpr uint16_t shore = 0x02;    // 16 tiles, tile = corner mask (see shore_* bits)
constexpr uint16_t road = 0x03;     // 16 tiles, tile = neighbour mask (see link_* bits)
constexpr uint16_t rough = 0x04;    // 2 x 2 stony ground
constexpr uint16_t cliff = 0x05;    // 3 x 2 rock ridge; its bottom-left tile is absent
constexpr uint16_t ridge = 0x06;    // 2 x 3 rock ridge
constexpr uint16_t boulder = 0x07;  // 1 x 1
constexpr uint16_t floor = 0x20;    // 4 x 4 floor tiles
constexpr uint16_t grate = 0x21;    // 2 x 2 metal grate
constexpr uint16_t wall = 0x22;     // 16 tiles, tile = neighbour mask of wall cells
constexpr uint16_t dark = 0x23;     // 1 x 1 unlit ground outside the rooms
constexpr uint16_t carpet = 0x24;   // 2 x 2 rug
constexpr uint16_t machine = 0x25;  // 2 x 2 consoles; its bottom-right tile is absent
constexpr uint16_t cleared = 0xFF;  // what deleting in the editor's Tiles mode writes
constexpr uint16_t none = 0xFFFF;
}  // namespace tmpl

// Water corners of a shore tile.
constexpr uint8_t shore_nw = 1, shore_ne = 2, shore_se = 4, shore_sw = 8;
// Neighbours a road or wall tile joins.
constexpr uint8_t link_n = 1, link_e = 2, link_s = 4, link_w = 8;
// The tile the cliff template lacks.
constexpr int cliff_absent_tile = 3;
constexpr int machine_absent_tile = 3;

struct TemplateTile {
    bool present = true;
    uint8_t land_char = 0;
    Image8 image;  // 24 x 24 when present
};

struct TemplateDesign {
    uint16_t number = 0;
    std::string path;           // relative to the data set folder
    int width = 1, height = 1;  // in cells; tile i sits at (i % width, i / width)
    std::vector<TemplateTile> tiles;
};

struct TheaterDesign {
    Theater theater = Theater::temperate;
    std::string key;              // the [UnknownTiles] key and the [Map] Theater text
    std::string mapping_section;  // e.g. "TemperateMappings"
    std::string fallback_path;
    Image8 fallback;  // the image of tiles the templates lack
    std::vector<TemplateDesign> templates;
    // The template whose file the mapping section also gives to cleared
    // ground (tmpl::cleared): the outdoor theaters' clear ground, the interior's floor.
    uint16_t clear_ground = tmpl::clear;
};

// The three theaters, temperate, snow, interior.
std::vector<TheaterDesign> theater_designs();

// The bytes of a template file: a 40-byte header (tile count at 4, land
// character table offset at 32, index table offset at 36), the present tiles'
// 576-byte images from offset 40, then the index and land character tables.
std::vector<uint8_t> encode_template_file(const TemplateDesign& design);

}  // namespace demo_data
