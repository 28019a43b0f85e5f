/*
 * Fills cell records from a placement template and compares records field by field, with the
 * comparison of whole cells built on those of the records. Copies and comparisons name each field
 * by hand: a field added to a record must be added here too, or placing leaves its old value and
 * two differing maps compare equal.
 */
#include "editor/scenario/cell_contents.h"

#include "editor/scenario/placement_template.h"

namespace vorlex::scenario {

void copy_template(StructureRecord& r, const PlacementTemplate& t) {
    r.type = t.type;
    r.health = t.health;
    r.owner = t.owner;
    r.facing = t.facing;
    r.trigger = t.trigger;
    r.unknown = t.unknown;
    r.repair = t.repair;
    r.extra = t.extra;
}

// Serves vehicles, infantry and ships, whose record names are aliases of one type.
void copy_template(MobileRecord& r, const PlacementTemplate& t) {
    r.type = t.type;
    r.health = t.health;
    r.owner = t.owner;
    r.facing = t.facing;
    r.trigger = t.trigger;
    r.action = t.action;
    r.extra = t.extra;
}

void copy_template(SmudgeRecord& r, const PlacementTemplate& t) {
    r.type = t.type;
    // The smudge's own cell number comes from the template, not from the cell whose record is
    // filled.
    r.cell = t.cell;
    r.depth = t.depth;
    r.extra = t.extra;
}

bool operator==(const TerrainRecord& a, const TerrainRecord& b) { return a.type == b.type; }

bool operator==(const SmudgeRecord& a, const SmudgeRecord& b) {
    // extra is compared as an index, so records match on the number and not on the fields it leads
    // to.
    return a.type == b.type && a.cell == b.cell && a.depth == b.depth && a.extra == b.extra;
}

bool operator==(const StructureRecord& a, const StructureRecord& b) {
    return a.type == b.type && a.health == b.health && a.owner == b.owner && a.facing == b.facing &&
           a.trigger == b.trigger && a.unknown == b.unknown && a.repair == b.repair && a.extra == b.extra;
}

bool operator==(const MobileRecord& a, const MobileRecord& b) {
    return a.type == b.type && a.health == b.health && a.owner == b.owner && a.facing == b.facing &&
           a.trigger == b.trigger && a.action == b.action && a.extra == b.extra;
}

bool operator==(const CellTriggerRecord& a, const CellTriggerRecord& b) { return a.trigger == b.trigger; }

bool operator==(const BaseRecord& a, const BaseRecord& b) { return a.type == b.type && a.extra == b.extra; }

bool operator==(const CellContents& a, const CellContents& b) {
    // Infantry match by sub-position: the same soldier at 0 in one cell and at 2 in the other
    // makes them unequal.
    for (int i = 0; i < infantry_sub_positions; ++i)
        if (!(a.infantry[i] == b.infantry[i])) return false;
    return a.waypoint == b.waypoint && a.terrain == b.terrain && a.smudge == b.smudge && a.structure == b.structure &&
           a.vehicle == b.vehicle && a.ship == b.ship && a.cell_trigger == b.cell_trigger && a.base == b.base;
}

}  // namespace vorlex::scenario
