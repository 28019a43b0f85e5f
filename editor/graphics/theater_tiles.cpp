/*
 * Turns a mapping section into a lookup from template and tile numbers to images and land
 * characters. build_theater_tiles loads a file per key and passes it to add, which records the
 * entry and keeps the slot table and clear-ground flags in step with it. Later lookups go through
 * find, so their cost does not grow with the number of entries. Numbers that find nothing end in
 * the fallback image or land character 0.
 */
#include "editor/graphics/theater_tiles.h"

#include <utility>

#include "core/data_path.h"

namespace vorlex::graphics {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

const Surface& empty_surface() {
    static const Surface none;
    return none;
}

}  // namespace

uint16_t parse_template_key(std::string_view key) {
    size_t i = 0;
    while (i < key.size() && is_space(key[i])) ++i;
    bool negative = false;
    if (i < key.size() && (key[i] == '+' || key[i] == '-')) negative = key[i++] == '-';
    // The prefix must be skipped whole, or the digit loop would read its 0 and stop at the x.
    if (i + 1 < key.size() && key[i] == '0' && (key[i + 1] == 'x' || key[i + 1] == 'X')) i += 2;
    // Only the low 16 bits are kept, so the sum may wrap at every step.
    uint16_t value = 0;
    for (; i < key.size() && hex_digit(key[i]) >= 0; ++i)
        value = static_cast<uint16_t>((value << 4) | hex_digit(key[i]));
    // Negation wraps in 16 bits, so "-1" becomes 0xFFFF, the number for no template.
    return negative ? static_cast<uint16_t>(0u - value) : value;
}

void TheaterTiles::add(uint16_t template_number, TemplateFile file) {
    if (template_number == 0xFFFF) maps_no_template_ = true;
    if (template_number == 0x00FF) maps_cleared_ = true;
    // The table covers all 16-bit numbers, so find can index it without a range check; it is made
    // at the first entry, and empty tiles go without.
    if (slot_of_.empty()) slot_of_.assign(65536, -1);
    // Must run before the push_back below, while the size is still the new entry's index. A
    // repeated number keeps its first slot, though its file is stored too.
    if (slot_of_[template_number] < 0) slot_of_[template_number] = static_cast<int32_t>(templates_.size());
    template_numbers_.push_back(template_number);
    templates_.push_back(std::move(file));
}

const Surface& TheaterTiles::fallback_image() const { return fallback_image_ ? *fallback_image_ : empty_surface(); }

const TemplateFile* TheaterTiles::find(int template_number) const {
    if (slot_of_.empty()) return nullptr;
    // The cast folds the number to 16 bits, so -1 finds the entry for 0xFFFF.
    const int32_t slot = slot_of_[static_cast<uint16_t>(template_number)];
    return slot < 0 ? nullptr : &templates_[static_cast<size_t>(slot)];
}

const Surface& TheaterTiles::tile_image(int template_number, int tile_number) const {
    const TemplateFile* file = find(template_number);
    if (!file) return fallback_image();
    const int n = static_cast<uint8_t>(tile_number);
    if (n >= file->tile_count || file->index_table[static_cast<size_t>(n)] == absent_tile) return fallback_image();
    // read_template_file sized images to hold the highest number in the index table, so an entry
    // that is not absent_tile has its image.
    return file->images[file->index_table[static_cast<size_t>(n)]];
}

const Surface& TheaterTiles::cell_image(int template_number, int tile_number, int column, int row) const {
    const TileRef shown = shown_tile(template_number, tile_number, column, row);
    return tile_image(shown.template_number, shown.tile_number);
}

uint8_t TheaterTiles::land_char(int template_number, int tile_number) const {
    const TemplateFile* file = find(template_number);
    // An entry that maps the clear-ground number itself wins; template 0 steps in only without
    // one.
    if (!file && is_clear_ground(static_cast<uint16_t>(template_number))) {
        file = find(clear_ground_template);
        tile_number = 0;
    }
    if (!file) return 0;
    int n = static_cast<uint8_t>(tile_number);
    // The game reads the land of tile n mod (width x height): a 1 x 1
    // template of several tiles, as clear ground, has one land for all.
    const int64_t cells = int64_t{file->cells_wide} * file->cells_high;
    // In a 2 x 2 template tile 5 reads entry 1. A size of 0 skips the remainder, which would
    // otherwise divide by zero.
    if (cells > 0) n = static_cast<int>(n % cells);
    if (n >= file->tile_count) return 0;
    return file->land_char_table[static_cast<size_t>(n)];
}

ConsoleFailure build_theater_tiles(const IniFile& config_ini, const Surface& screen, std::string_view section,
                                   const Surface* fallback_image, TheaterTiles& out, const std::string& data_folder) {
    // Earlier contents go first, and a failure below leaves the entries added before it in out.
    // The fallback image is kept by pointer and must outlive out.
    out = TheaterTiles(fallback_image);
    const ini::ViewList* keys = config_ini.keys(section);
    if (!keys || config_ini.key_count(section) <= 0) return ConsoleFailure{};
    for (const std::string_view key : *keys) {
        // By key, so of two equal keys the first one's file serves both.
        const std::string_view* path = config_ini.value(section, key);
        TemplateFile file;
        ConsoleFailure failure = load_template_file(path ? core::data_path(data_folder, std::string(*path)) : std::string(), screen,
                                                    fallback_image, file);
        if (failure.failed()) return failure;
        out.add(parse_template_key(key), std::move(file));
    }
    return ConsoleFailure{};
}

}  // namespace vorlex::graphics
