#pragma once
// The one set of current object settings: the loader parses every scenario
// line into it and every placement copies it into a record. Fields keep
// whatever was set last; nothing is checked on writing.
#include <cstdint>

namespace vorlex::scenario {

struct PlacementTemplate {
    int32_t owner = 0;  // house index, 0 = Spain
    int32_t sub_position = 0;
    int32_t type = -1;  // index in the type table of the kind being placed
    int32_t health = 256;
    int32_t trigger = 0;  // index into TriggerNames, 0 = "None"
    int32_t facing = 0;
    int32_t action = 0;  // 0 = Sleep
    int32_t depth = 0;
    int32_t unknown = 0;
    int32_t repair = 0;
    int32_t cell = 0;  // cell of the object being parsed or placed
    // The extra fields of the entry being loaded; none for every placement.
    int32_t extra = -1;
};

}  // namespace vorlex::scenario
