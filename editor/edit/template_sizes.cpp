/*
 * Builds the table of template sizes from the configuration and answers lookups from it.
 * from_config passes over every entry whose value has no comma or whose halves side_of turns down,
 * so a bad line costs just itself, and a missing section gives an empty table that of still
 * answers from the tile count.
 */
#include "editor/edit/template_sizes.h"

#include <algorithm>
#include <string>

#include "editor/graphics/theater_tiles.h"

namespace vorlex::edit {

namespace {

constexpr const char* sizes_section = "TemplateSizes";
constexpr int max_side = 128;  // the map's side: a larger template never fits

// A whole decimal number 1..max_side with optional blanks around it, else 0.
int side_of(std::string_view text) {
    size_t i = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    if (i == std::string::npos) return 0;
    int value = 0;
    // A blank between digits fails here too: " 12 " gives 12, "1 2" gives 0. Testing the limit
    // after each digit keeps value at 1289 or less, so a long run of digits can't overflow.
    for (; i <= end; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
        if (value > max_side) return 0;
    }
    return value;
}

}  // namespace

TemplateSizes TemplateSizes::from_config(const ini::IniFile& config_ini) {
    TemplateSizes sizes;
    const ini::ViewList* keys = config_ini.keys(sizes_section);
    if (!keys) return sizes;
    for (const std::string_view key : *keys) {
        const std::string_view* value = config_ini.value(sizes_section, key);
        if (!value) continue;
        const size_t comma = value->find(',');
        if (comma == std::string::npos) continue;
        const int width = side_of(value->substr(0, comma));
        const int height = side_of(value->substr(comma + 1));
        if (width == 0 || height == 0) continue;
        sizes.set(graphics::parse_template_key(key), TemplateSize{width, height});
    }
    return sizes;
}

TemplateSize TemplateSizes::of(uint16_t template_number, int tile_count) const {
    const auto found = sizes_.find(template_number);
    if (found != sizes_.end()) return found->second;
    // A template of 6 tiles without an entry becomes 6 by 1; a count of 0 or less still gives one
    // cell.
    return TemplateSize{std::max(tile_count, 1), 1};
}

}  // namespace vorlex::edit
