#pragma once
// The sizes of the terrain templates in cells, from the optional
// [TemplateSizes] section of the configuration: key the template number in
// hexadecimal as in the mapping sections, value "W,H". Lenient like every
// INI reader: an entry that is not two whole numbers 1..128 is skipped, and
// of two entries for one number the first counts.
#include <cstdint>
#include <map>

#include "editor/ini/ini_file.h"

namespace vorlex::edit {

struct TemplateSize {
    int width = 0;
    int height = 0;
};

class TemplateSizes {
public:
    // Reads [TemplateSizes] of config_ini; none when it is missing.
    static TemplateSizes from_config(const ini::IniFile& config_ini);

    // The size of the template; for one without an entry, one row of all
    // its tile_count tiles.
    TemplateSize of(uint16_t template_number, int tile_count) const;

    void set(uint16_t template_number, TemplateSize size) { sizes_.emplace(template_number, size); }

private:
    std::map<uint16_t, TemplateSize> sizes_;
};

}  // namespace vorlex::edit
