#pragma once
// What stands on one cell. Every record exists for the map's whole life; an
// object is present when its record's first field is not -1.
#include <cstdint>

namespace vorlex::scenario {

constexpr int infantry_sub_positions = 5;
// Waypoint numbers are 0..99.
constexpr int waypoint_count = 100;

struct TerrainRecord {
    int32_t type = -1;  // terrain names
};

// Fields of a loaded entry beyond those of its kind, which the game skips:
// an index into ScenarioMap::extra_fields, no_extra_fields when there are none.
constexpr int32_t no_extra_fields = -1;

struct SmudgeRecord {
    int32_t type = -1;  // smudge names
    int32_t cell = 0;   // the cell given with the smudge
    int32_t depth = 0;
    int32_t extra = no_extra_fields;
};

struct StructureRecord {
    int32_t type = -1;  // structure names
    int32_t health = -1;
    int32_t owner = -1;  // house names
    int32_t facing = -1;
    int32_t trigger = -1;  // TriggerNames
    int32_t unknown = -1;
    int32_t repair = -1;
    int32_t extra = no_extra_fields;
};

// The record of vehicles, infantry and ships; type indexes the kind's names.
struct MobileRecord {
    int32_t type = -1;
    int32_t health = -1;
    int32_t owner = -1;
    int32_t facing = -1;
    int32_t trigger = -1;
    int32_t action = -1;  // action names
    int32_t extra = no_extra_fields;
};
using VehicleRecord = MobileRecord;
using InfantryRecord = MobileRecord;
using ShipRecord = MobileRecord;

struct CellTriggerRecord {
    int32_t trigger = -1;  // TriggerNames; -1 = no cell trigger
};

struct BaseRecord {
    int32_t type = -1;  // structure names
    int32_t extra = no_extra_fields;
};

struct CellContents {
    int32_t waypoint = -1;  // 0..99, -1 = none
    TerrainRecord terrain;
    SmudgeRecord smudge;
    StructureRecord structure;
    VehicleRecord vehicle;
    InfantryRecord infantry[infantry_sub_positions];  // by sub-position
    ShipRecord ship;
    CellTriggerRecord cell_trigger;
    BaseRecord base;
};

struct PlacementTemplate;
// Placing: the template's fields copied into the record, overwriting it
// whole; a template type -1 leaves the record empty.
void copy_template(StructureRecord& r, const PlacementTemplate& t);
void copy_template(MobileRecord& r, const PlacementTemplate& t);
void copy_template(SmudgeRecord& r, const PlacementTemplate& t);

// Field-by-field equality, for comparing models.
bool operator==(const TerrainRecord& a, const TerrainRecord& b);
bool operator==(const SmudgeRecord& a, const SmudgeRecord& b);
bool operator==(const StructureRecord& a, const StructureRecord& b);
bool operator==(const MobileRecord& a, const MobileRecord& b);
bool operator==(const CellTriggerRecord& a, const CellTriggerRecord& b);
bool operator==(const BaseRecord& a, const BaseRecord& b);
bool operator==(const CellContents& a, const CellContents& b);
inline bool operator!=(const CellContents& a, const CellContents& b) { return !(a == b); }

}  // namespace vorlex::scenario
