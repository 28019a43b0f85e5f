/*
 * Decides what each edit mode does with a cell: functions that place, remove and show its object
 * are gathered in one table, which object_kind reads by mode. Placing and removing write into a
 * MapEdit, often by way of the shared template in state.scenario.placement; the map itself changes
 * when commit applies the edit's change, lets the triggers follow it and records it in the
 * history. The show functions go the other way, from a cell to the value boxes of the layout. In
 * these records -1 means absent or unset, so placing needs a -1 and removing needs something else.
 */
#include "editor/edit/object_kind.h"

#include <string>

#include "editor/edit/basic_mode.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/houses_mode.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/map_mode.h"
#include "editor/edit/pickers.h"
#include "editor/edit/teams_mode.h"
#include "editor/edit/trigger_follow.h"
#include "editor/edit/trigs_mode.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::edit {

using namespace vorlex::scenario;

namespace {

// These four are the maximums of the number fields in the table below, both ends included:
// NumberEntry::value(256) turns a typed 300 into 256, and never gives less than 0.
constexpr int32_t max_health = 256;
constexpr int32_t max_facing = 256;
constexpr int32_t max_flag = 1;
constexpr int32_t max_depth = 5;

int selection(const EditContext& state, PickerId id) { return state.selections.for_placement(id); }

std::string trigger_name(const EditContext& state, int32_t index) {
    const std::string* name = state.map.trigger_names().name(index);
    // An index without a name gives an empty string, so the caller can put the result in a box
    // without a check.
    return name ? *name : std::string();
}

// A box for a field that may be unset: -1 leaves the box as it was, with its
// old text and rectangle, over a column that has just been cleared.
void set_number_box(EditContext& state, int first, int k, int32_t value) {
    if (value != -1) set_value_box(state, first, k, std::to_string(value));
}
void set_name_box(EditContext& state, int first, int k, int32_t value, const NameTable& names) {
    if (value != -1) set_value_box(state, first, k, names.name_or_empty(value));
}
void set_trigger_box(EditContext& state, int first, int k, int32_t value) {
    if (value != -1) set_value_box(state, first, k, trigger_name(state, value));
}
// A single name box: the name, or empty when the object is absent.
void show_single_name(EditContext& state, int box, int32_t value, const NameTable& names) {
    // Unlike the helpers above, this writes the box in both cases: no clearing goes before it, so
    // a skipped write would leave the previous cell's name standing.
    set_value_box(state, box, 0, value == -1 ? "" : names.name_or_empty(value));
}

// --- structures

bool place_structure(EditContext& state, CellIndex c, MapEdit& edit) {
    // The record belongs to the edit, so nothing written here reaches the map until the edit is
    // committed.
    StructureRecord& r = edit.contents(c).structure;
    if (r.type != -1) return false;
    // Type, owner, trigger and facing are set afresh for this building; the template's other
    // fields keep whatever an earlier edit or placement left in them.
    PlacementTemplate& t = state.scenario.placement;
    t.type = selection(state, picker_structures);
    t.owner = selection(state, picker_houses);
    t.trigger = selection(state, picker_triggers);
    // A new building always gets facing 0; the field is shared, so the
    // next vehicle, infantry or ship gets it too.
    t.facing = 0;
    copy_template(r, t);
    return true;
}

// Records are emptied by copying the template with type -1, which every
// placement sets again before use.
bool remove_structure(EditContext& state, CellIndex c, MapEdit& edit) {
    // Works on the edit's record, and answers false before the template is touched when the cell
    // has no building.
    StructureRecord& r = edit.contents(c).structure;
    if (r.type == -1) return false;
    state.scenario.placement.type = -1;
    copy_template(r, state.scenario.placement);
    return true;
}

// Needs a cell: the pointer is read without a check, and the table entry leaves works_without_cell
// false. The box numbers 0 to 6 follow the order of the fields in that entry, since a property is
// matched to its box by position; change both together.
void show_structure(EditContext& state, const CellContents* cell) {
    const int first = buildings_boxes;
    const StructureRecord& record = cell->structure;
    if (record.type == -1) {
        // Clears the whole column, since the setters below would skip the unset fields and leave
        // old text behind.
        clear_value_boxes(state, first, 7);
        return;
    }
    set_value_box(state, first, 0, TypeTables::structures.name_or_empty(record.type));
    set_name_box(state, first, 1, record.owner, TypeTables::houses);
    set_number_box(state, first, 2, record.health);
    set_number_box(state, first, 3, record.facing);
    set_trigger_box(state, first, 4, record.trigger);
    set_number_box(state, first, 5, record.unknown);
    set_number_box(state, first, 6, record.repair);
}

// --- vehicles, infantry and ships share one record

MobileRecord& vehicle_of(CellContents& c, int) { return c.vehicle; }
// The sub-position is ignored here; it is a parameter so that the three accessors share one
// signature and can each be the template argument of the functions below.
MobileRecord& ship_of(CellContents& c, int) { return c.ship; }
// Indexes the array directly, so sub has to be a valid sub-position already; placing and removing
// test it first.
MobileRecord& infantry_of(CellContents& c, int sub) { return c.infantry[sub]; }

// Fills in what the user picks from lists. Health and facing are left alone, so a new unit starts
// with the numbers the template holds at that moment.
void load_mobile_selections(EditContext& state, PickerId type_picker) {
    PlacementTemplate& t = state.scenario.placement;
    t.type = selection(state, type_picker);
    t.owner = selection(state, picker_houses);
    t.trigger = selection(state, picker_triggers);
    t.action = selection(state, picker_actions);
}

// The upper bound is excluded, as sub is an index into the infantry array.
bool valid_sub_position(int sub) { return sub >= 0 && sub < infantry_sub_positions; }

// One body serves three kinds: the accessor chooses the record in the cell and type_picker the
// list its type comes from. Both are template arguments, so each instance is a plain function with
// the signature that ObjectKind::place wants.
template <MobileRecord& (*record)(CellContents&, int), PickerId type_picker>
bool place_mobile(EditContext& state, CellIndex c, MapEdit& edit) {
    // Tested before the accessor runs, which would index outside the array otherwise. For vehicles
    // and ships the sub-position has no meaning and is not tested.
    if (record == infantry_of && !valid_sub_position(state.infantry_sub_position)) return false;
    MobileRecord& r = record(edit.contents(c), state.infantry_sub_position);
    // An occupied record is never replaced, and the return comes before the selections are loaded,
    // so a refused placement leaves the template as it was.
    if (r.type != -1) return false;
    load_mobile_selections(state, type_picker);
    copy_template(r, state.scenario.placement);
    // The sub-position placed on stays shown, even while others are occupied.
    if (record == infantry_of) state.infantry_auto_select = false;
    return true;
}

// The counterpart of place_mobile; it needs no picker, because emptying a record takes nothing
// from the selections.
template <MobileRecord& (*record)(CellContents&, int)>
bool remove_mobile(EditContext& state, CellIndex c, MapEdit& edit) {
    if (record == infantry_of && !valid_sub_position(state.infantry_sub_position)) return false;
    MobileRecord& r = record(edit.contents(c), state.infantry_sub_position);
    if (r.type == -1) return false;
    state.scenario.placement.type = -1;
    copy_template(r, state.scenario.placement);
    // Keeps the emptied sub-position in view. With infantry on 0 and 1, deleting 0 shows 0 as
    // empty instead of jumping to 1, so a replacement can be placed there at once.
    if (record == infantry_of) state.infantry_auto_select = false;
    return true;
}

// The record layout is the same for the three kinds and only the type names differ, hence the
// types parameter. Boxes 0 to 5 follow the order of mobile_fields.
void show_mobile(EditContext& state, int first, const MobileRecord& record, const NameTable& types) {
    if (record.type == -1) {
        clear_value_boxes(state, first, 6);
        return;
    }
    set_value_box(state, first, 0, types.name_or_empty(record.type));
    set_name_box(state, first, 1, record.owner, TypeTables::houses);
    set_number_box(state, first, 2, record.health);
    set_number_box(state, first, 3, record.facing);
    set_trigger_box(state, first, 4, record.trigger);
    set_name_box(state, first, 5, record.action, TypeTables::actions);
}

void show_vehicle(EditContext& state, const CellContents* cell) {
    show_mobile(state, vehicles_boxes, cell->vehicle, TypeTables::vehicles);
}
void show_ship(EditContext& state, const CellContents* cell) {
    show_mobile(state, ships_boxes, cell->ship, TypeTables::ships);
}

// Before showing, moves to the first occupied sub-position if the current one is empty: with 0
// current and empty and 1 and 2 occupied, it shows 1. A current one that is occupied stays, and so
// does the current one when all are empty.
void show_infantry(EditContext& state, const CellContents* cell) {
    if (cell && state.infantry_auto_select && cell->infantry[state.infantry_sub_position].type == -1) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            if (cell->infantry[sub].type != -1) {
                state.infantry_sub_position = sub;
                break;
            }
        }
    }
    // The infantry mode also shows its window without a current cell: the boxes are then blank,
    // but the squares below are still drawn.
    if (cell)
        show_mobile(state, infantry_boxes, cell->infantry[state.infantry_sub_position], TypeTables::infantry);
    else
        clear_value_boxes(state, infantry_boxes, 6);
    // Comes after the search above, so that the state already holds the sub-position this display
    // settled on.
    draw_infantry_squares(state, cell);
    // Cleared by placing, deleting or a square click so that one display
    // keeps the sub-position the user is working on.
    state.infantry_auto_select = true;
}

// A click on a sub-position square shows that sub-position; it reads no
// record, so it works without a current cell too.
Redraw select_infantry_square(EditContext& state, CellIndex, int x, int y) {
    // Starts with nothing to redraw, and stays so when the click misses the squares.
    Redraw redraw;
    for (int sub = 0; sub < infantry_sub_positions; ++sub) {
        if (!infantry_square(sub).contains(x, y)) continue;
        state.infantry_sub_position = sub;
        // Keep this sub-position on the next display even when it is empty,
        // ready for placing.
        state.infantry_auto_select = false;
        redraw.values = true;
    }
    return redraw;
}

// --- base entries

bool place_base(EditContext& state, CellIndex c, MapEdit& edit) {
    // A base entry is separate from the structure on the same cell, though both take their type
    // from the structures list; placing one does not look at the other.
    BaseRecord& r = edit.contents(c).base;
    if (r.type != -1) return false;
    state.scenario.placement.type = selection(state, picker_structures);
    r.type = state.scenario.placement.type;
    return true;
}

// Only the type is stored in the record here, so setting it to -1 is the whole removal and no
// template copy is needed.
bool remove_base(EditContext& state, CellIndex c, MapEdit& edit) {
    BaseRecord& r = edit.contents(c).base;
    if (r.type == -1) return false;
    state.scenario.placement.type = -1;
    r.type = -1;
    return true;
}

void show_base(EditContext& state, const CellContents* cell) {
    show_single_name(state, base_box, cell->base.type, TypeTables::structures);
}

// --- cell triggers

bool place_cell_trigger(EditContext& state, CellIndex c, MapEdit& edit) {
    CellTriggerRecord& r = edit.contents(c).cell_trigger;
    if (r.trigger != -1) return false;
    int trigger = selection(state, picker_triggers);
    // "None" is no cell trigger: take the first real one instead.
    if (trigger == 0 && state.map.trigger_names().count() > 1) trigger = 1;
    // Still 0 means that the list has no entry beyond "None", so there is nothing to place.
    if (trigger == 0) return false;
    state.scenario.placement.trigger = trigger;
    r.trigger = trigger;
    return true;
}

// Resets the template's trigger as well as the record's; the placements that use it load it from
// the selection again first.
bool remove_cell_trigger(EditContext& state, CellIndex c, MapEdit& edit) {
    CellTriggerRecord& r = edit.contents(c).cell_trigger;
    if (r.trigger == -1) return false;
    state.scenario.placement.trigger = -1;
    r.trigger = -1;
    return true;
}

void show_cell_trigger(EditContext& state, const CellContents* cell) {
    const int32_t trigger = cell->cell_trigger.trigger;
    set_value_box(state, cell_trigger_box, 0, trigger == -1 ? std::string() : trigger_name(state, trigger));
}

// --- waypoints: the cell's number and the table are changed together

bool place_waypoint(EditContext&, CellIndex c, MapEdit& edit) {
    // A cell holds one waypoint at most. The search below takes the lowest free number: with 0, 1
    // and 3 in use the new waypoint is 2. When none is free the edit is left untouched.
    if (edit.contents(c).waypoint != -1) return false;
    for (int n = 0; n < waypoint_count; ++n) {
        if (edit.waypoint_cell(n) != no_cell) continue;
        edit.set_waypoint_cell(n, c);
        edit.contents(c).waypoint = n;
        return true;
    }
    return false;
}

// Frees the number in the table and on the cell; if either were left, the two would disagree. The
// freed number can then be given out again by place_waypoint.
bool remove_waypoint(EditContext&, CellIndex c, MapEdit& edit) {
    const int32_t number = edit.contents(c).waypoint;
    if (number == -1) return false;
    edit.set_waypoint_cell(number, no_cell);
    edit.contents(c).waypoint = -1;
    return true;
}

void show_waypoint(EditContext& state, const CellContents* cell) {
    const int32_t number = cell->waypoint;
    set_value_box(state, waypoint_box, 0, number == -1 ? std::string() : std::to_string(number));
}

// Gives the current cell another number, taking it away from the cell that
// had it.
Redraw renumber_waypoint(EditContext& state, CellIndex c, int x, int y) {
    if (!state.layout.value_boxes[waypoint_box]->hit(x, y)) return {};
    // The number comes from the map and not from the text in the box.
    const int32_t n = state.map.waypoint_at(c);
    // A box left over from an earlier display shows no waypoint of this cell.
    if (n == -1) return {};
    const int32_t v = enter_number(state, n, waypoint_count - 1);
    // No number was entered, so the edit is not even begun.
    if (v == -1) return {};
    MapEdit edit(state.map);
    // Example: this cell has 3, another has 7, and 7 is entered. The other cell loses its
    // waypoint, this one becomes 7, entry 3 is emptied and entry 7 points here. The two waypoints
    // are not swapped.
    const CellIndex e = edit.waypoint_cell(v);
    if (valid_cell(e)) edit.contents(e).waypoint = -1;
    edit.contents(c).waypoint = v;
    // Emptying the old entry has to come before filling the new one. If the same number is entered
    // again, n equals v, and the reverse order would leave the waypoint without a cell.
    if (n >= 0 && n < waypoint_count) edit.set_waypoint_cell(n, no_cell);
    edit.set_waypoint_cell(v, c);
    commit(state, edit);
    Redraw redraw;
    redraw.values = redraw.map = true;
    return redraw;
}

// --- terrain objects

bool place_terrain(EditContext& state, CellIndex c, MapEdit& edit) {
    TerrainRecord& r = edit.contents(c).terrain;
    if (r.type != -1) return false;
    // The selection goes straight into the record; the shared template takes no part in placing
    // terrain.
    r.type = selection(state, picker_terrain);
    return true;
}

bool remove_terrain(EditContext& state, CellIndex c, MapEdit& edit) {
    TerrainRecord& r = edit.contents(c).terrain;
    if (r.type == -1) return false;
    state.scenario.placement.type = -1;
    r.type = -1;
    return true;
}

void show_terrain(EditContext& state, const CellContents* cell) {
    show_single_name(state, terrain_box, cell->terrain.type, TypeTables::terrain);
}

// --- smudge

bool place_smudge(EditContext& state, CellIndex c, MapEdit& edit) {
    SmudgeRecord& r = edit.contents(c).smudge;
    if (r.type != -1) return false;
    PlacementTemplate& t = state.scenario.placement;
    t.type = selection(state, picker_smudge);
    // The smudge placement also sets the template's cell, and does so before the copy, which would
    // otherwise work from the cell of an earlier smudge.
    t.cell = c;
    copy_template(r, t);
    return true;
}

bool remove_smudge(EditContext& state, CellIndex c, MapEdit& edit) {
    SmudgeRecord& r = edit.contents(c).smudge;
    if (r.type == -1) return false;
    state.scenario.placement.type = -1;
    copy_template(r, state.scenario.placement);
    return true;
}

void show_smudge(EditContext& state, const CellContents* cell) {
    const SmudgeRecord& smudge = cell->smudge;
    if (smudge.type == -1) {
        clear_value_boxes(state, smudge_boxes, 2);
        return;
    }
    set_value_box(state, smudge_boxes, 0, TypeTables::smudge.name_or_empty(smudge.type));
    set_number_box(state, smudge_boxes, 1, smudge.depth);
}

// --- field accessors for property editing

template <MobileRecord& (*record)(CellContents&, int), int32_t MobileRecord::*member>
int32_t& mobile_field(CellContents& c, int sub) {
    // Gives a reference into the cell's record, so one accessor serves both for reading the
    // present value and for writing the new one.
    return record(c, sub).*member;
}
template <int32_t StructureRecord::*member>
int32_t& structure_field(CellContents& c, int) {
    return c.structure.*member;
}
// These ignore the sub-position too; the parameter is there to match the type of
// PropertyField::field.
int32_t& base_type(CellContents& c, int) { return c.base.type; }
int32_t& cell_trigger(CellContents& c, int) { return c.cell_trigger.trigger; }
int32_t& terrain_type(CellContents& c, int) { return c.terrain.type; }
int32_t& smudge_type(CellContents& c, int) { return c.smudge.type; }
int32_t& smudge_depth(CellContents& c, int) { return c.smudge.depth; }

// Builds the six properties in the box order of show_mobile. The numbers name a template field as
// well, so that an edited health or facing carries over to later placements. Only the type redraws
// the map.
template <MobileRecord& (*record)(CellContents&, int)>
std::vector<PropertyField> mobile_fields(PickerId type_picker) {
    return {
        {type_picker, 0, mobile_field<record, &MobileRecord::type>, nullptr, true},
        {picker_houses, 0, mobile_field<record, &MobileRecord::owner>, nullptr, false},
        {number_field, max_health, mobile_field<record, &MobileRecord::health>, &PlacementTemplate::health, false},
        {number_field, max_facing, mobile_field<record, &MobileRecord::facing>, &PlacementTemplate::facing, false},
        {picker_triggers, 0, mobile_field<record, &MobileRecord::trigger>, nullptr, false},
        {picker_actions, 0, mobile_field<record, &MobileRecord::action>, nullptr, false},
    };
}

// Built once, on the first call. Entries are found by position and not by their mode member, so
// they must stand in the order of the EditMode values. An entry left out at the end would still
// compile, but its function pointers would be null.
const std::array<ObjectKind, edit_mode_count>& kinds() {
    static const std::array<ObjectKind, edit_mode_count> table = {{
        {mode_buildings,
         place_structure,
         remove_structure,
         show_structure,
         {
             {picker_structures, 0, structure_field<&StructureRecord::type>, nullptr, true},
             {picker_houses, 0, structure_field<&StructureRecord::owner>, nullptr, false},
             {number_field, max_health, structure_field<&StructureRecord::health>, &PlacementTemplate::health, false},
             {number_field, max_facing, structure_field<&StructureRecord::facing>, &PlacementTemplate::facing, false},
             {picker_triggers, 0, structure_field<&StructureRecord::trigger>, nullptr, false},
             {number_field, max_flag, structure_field<&StructureRecord::unknown>, &PlacementTemplate::unknown, false},
             {number_field, max_flag, structure_field<&StructureRecord::repair>, &PlacementTemplate::repair, false},
         }},
        {mode_vehicles, place_mobile<vehicle_of, picker_vehicles>, remove_mobile<vehicle_of>, show_vehicle,
         mobile_fields<vehicle_of>(picker_vehicles)},
        {mode_infantry, place_mobile<infantry_of, picker_infantry>, remove_mobile<infantry_of>, show_infantry,
         mobile_fields<infantry_of>(picker_infantry), select_infantry_square, true},
        {mode_ships, place_mobile<ship_of, picker_ships>, remove_mobile<ship_of>, show_ship,
         mobile_fields<ship_of>(picker_ships)},
        {mode_base, place_base, remove_base, show_base, {{picker_structures, 0, base_type, nullptr, true}}},
        {mode_cell_trigger,
         place_cell_trigger,
         remove_cell_trigger,
         show_cell_trigger,
         {{picker_triggers, 0, cell_trigger, nullptr, true, true}}},
        {mode_waypoints, place_waypoint, remove_waypoint, show_waypoint, {}, renumber_waypoint},
        {mode_terrain, place_terrain, remove_terrain, show_terrain, {{picker_terrain, 0, terrain_type, nullptr, true}}},
        {mode_smudge,
         place_smudge,
         remove_smudge,
         show_smudge,
         {
             {picker_smudge, 0, smudge_type, nullptr, true},
             {number_field, max_depth, smudge_depth, &PlacementTemplate::depth, false},
         }},
        // The layer modes' windows show the selection, so they work without a cell.
        {mode_tiles, place_tiles, remove_tiles, show_tiles, {}, click_tiles, true},
        {mode_overlay, place_overlay, remove_overlay, show_overlay, {}, click_overlay, true},
        // The map's own settings: nothing goes on a cell.
        {mode_map, place_nothing, place_nothing, show_map_settings, {}, click_map_settings, true},
        // The logic modes: their window shows the entry selected in their list.
        {mode_trigs, place_nothing, place_nothing, show_trigger, {}, click_trigger, true, &trigs_list},
        {mode_teams, place_nothing, place_nothing, show_team, {}, click_team, true, &teams_list},
        {mode_houses, place_nothing, place_nothing, show_house, {}, click_house, true, &houses_list},
        {mode_basic, place_nothing, place_nothing, show_basic, {}, click_basic, true, &basic_list},
    }};
    return table;
}

}  // namespace

// The mode is used as an index without a range check, so it must be from 0 to edit_mode_count - 1.
const ObjectKind& object_kind(int mode) { return kinds()[static_cast<size_t>(mode)]; }

// Boxes of all windows share one array; first is where a window's column starts and k counts from
// there.
void set_value_box(EditContext& state, int first, int k, const std::string& text) {
    state.layout.value_boxes[static_cast<size_t>(first + k)]->set_label(state.screen, text);
}

void clear_value_boxes(EditContext& state, int first, int count) {
    for (int k = 0; k < count; ++k) set_value_box(state, first, k, "");
}

bool commit(EditContext& state, const MapEdit& edit) { return commit_change(state, edit.change()); }

// Applies the change, lets the triggers follow it, then hands it to the history. Recording comes
// last because it moves the change away. An empty change answers false and leaves no step to undo.
bool commit_change(EditContext& state, MapChange change) {
    if (change.empty()) return false;
    state.map.apply(change, ChangeDirection::forward);
    follow_triggers(state, change, ChangeDirection::forward);
    state.history.record(std::move(change));
    return true;
}

// Like commit_change, but lets a series of changes, such as a paint stroke, be undone as one. The
// caller keeps step between calls and sets it to 0 to begin a new series.
bool commit_joining(EditContext& state, MapChange change, size_t& step) {
    if (change.empty()) return false;
    state.map.apply(change, ChangeDirection::forward);
    follow_triggers(state, change, ChangeDirection::forward);
    // Anything recorded or undone since the step's last change starts a new one.
    if (step != 0 && step == state.history.done() && step == state.history.size()) {
        // Joins only while the series' step is the newest one and still done. From an empty
        // history the first change is recorded and step becomes 1; the next finds 1 done of 1 and
        // extends it. After an undo 0 are done, so a new step is recorded.
        state.history.extend_last(change);
    } else {
        state.history.record(std::move(change));
        // Read after recording, so that it counts the new step: its index plus 1, which keeps 0
        // free to mean none yet.
        step = state.history.done();
    }
    return true;
}

}  // namespace vorlex::edit
