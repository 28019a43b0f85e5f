#include "editor/edit/property_editing.h"

#include <array>

#include "editor/edit/cell_inspector.h"
#include "editor/edit/pickers.h"

namespace {

// What an edit redraws besides the property window.
enum class Redraw { values, values_and_map };
// A picker choice of entry 0 ("None") counts as a cancel.
enum class NoneChoice { taken, ignored };

constexpr int number_field = -1;  // instead of a PickerId
constexpr int32_t max_health = 256;
constexpr int32_t max_facing = 256;
constexpr int32_t max_flag = 1;
constexpr int32_t max_waypoint = waypoint_count - 1;
constexpr int32_t max_depth = 5;

// One property of the shown object and how it is edited.
struct FieldEdit {
    int picker;    // a PickerId, or number_field
    int32_t maximum;  // for the number field
    int32_t* field;   // in the record on the current cell
    int32_t* template_field;  // also written when not null
    Redraw redraw;
    NoneChoice none = NoneChoice::taken;
};

void redraw(EditState& state, Redraw what) {
    show_cell_properties(state);
    if (what == Redraw::values_and_map) {
        state.view.draw_map_view();
        state.view.present_map_view();
    }
}

// Runs the editor of a property; answers the new value, or -1 when cancelled.
int32_t run_editor(EditState& state, const FieldEdit& edit) {
    if (edit.picker == number_field) return enter_number(state, *edit.field, edit.maximum);
    const int32_t chosen = pick_from_list(state, state.layout.pickers.lists[static_cast<size_t>(edit.picker)]);
    if (chosen == 0 && edit.none == NoneChoice::ignored) return -1;
    return chosen;
}

// Tests the k-th box of the window starting at first; on a hit edits the
// property.
void edit_if_hit(EditState& state, int first, int k, const FieldEdit& edit, int x, int y) {
    if (!state.layout.value_boxes[static_cast<size_t>(first + k)]->hit(x, y)) return;
    const int32_t value = run_editor(state, edit);
    if (value == -1) return;
    *edit.field = value;
    if (edit.template_field) *edit.template_field = value;
    redraw(state, edit.redraw);
}

// The boxes are tested in label order, each whatever the earlier ones did;
// they do not overlap, so at most one is hit.
template <size_t N>
void edit_boxes(EditState& state, int first, const std::array<FieldEdit, N>& edits, int x, int y) {
    for (size_t k = 0; k < N; ++k) edit_if_hit(state, first, static_cast<int>(k), edits[k], x, y);
}

void edit_structure(EditState& state, StructureRecord& r, int x, int y) {
    PlacementTemplate& t = state.scenario.placement;
    const std::array<FieldEdit, 7> edits = {{
        {picker_structures, 0, &r.type, nullptr, Redraw::values_and_map},
        {picker_houses, 0, &r.owner, nullptr, Redraw::values},
        {number_field, max_health, &r.health, &t.health, Redraw::values},
        {number_field, max_facing, &r.facing, &t.facing, Redraw::values},
        {picker_triggers, 0, &r.trigger, nullptr, Redraw::values},
        {number_field, max_flag, &r.unknown, &t.unknown, Redraw::values},
        {number_field, max_flag, &r.repair, &t.repair, Redraw::values},
    }};
    edit_boxes(state, buildings_boxes, edits, x, y);
}

void edit_mobile(EditState& state, int first, PickerId type_picker, MobileRecord& r, int x, int y) {
    PlacementTemplate& t = state.scenario.placement;
    const std::array<FieldEdit, 6> edits = {{
        {type_picker, 0, &r.type, nullptr, Redraw::values_and_map},
        {picker_houses, 0, &r.owner, nullptr, Redraw::values},
        {number_field, max_health, &r.health, &t.health, Redraw::values},
        {number_field, max_facing, &r.facing, &t.facing, Redraw::values},
        {picker_triggers, 0, &r.trigger, nullptr, Redraw::values},
        {picker_actions, 0, &r.action, nullptr, Redraw::values},
    }};
    edit_boxes(state, first, edits, x, y);
}

void select_infantry_square(EditState& state, int x, int y) {
    for (int sub = 0; sub < infantry_sub_positions; ++sub) {
        if (!infantry_square(sub).contains(x, y)) continue;
        state.infantry_sub_position = sub;
        // Keep this sub-position on the next display even when it is empty,
        // ready for placing.
        state.infantry_auto_select = false;
        show_cell_properties(state);
    }
}

// Gives cell c the number v, taking v away from the cell that had it.
void renumber_waypoint(EditState& state, CellIndex c, int32_t v) {
    ScenarioMap& map = state.map;
    auto& waypoints = state.scenario.waypoints;
    const int32_t n = map.waypoint_at(c);
    const CellIndex e = waypoints[static_cast<size_t>(v)];
    if (valid_cell(e)) map.set_waypoint(e, -1);
    map.set_waypoint(c, v);
    if (n >= 0 && n < waypoint_count) waypoints[static_cast<size_t>(n)] = no_cell;
    waypoints[static_cast<size_t>(v)] = c;
}

void edit_waypoint(EditState& state, CellIndex c, int x, int y) {
    if (!state.layout.value_boxes[waypoint_box]->hit(x, y)) return;
    const int32_t n = state.map.waypoint_at(c);
    // A box left over from an earlier display shows no waypoint of this cell.
    if (n == -1) return;
    const int32_t v = enter_number(state, n, max_waypoint);
    if (v == -1) return;
    renumber_waypoint(state, c, v);
    redraw(state, Redraw::values_and_map);
}

}  // namespace

void handle_property_click(EditState& state, int x, int y) {
    const CellIndex c = state.map.current_cell();
    if (state.edit_mode == mode_infantry && !valid_cell(c)) {
        // Choosing a square reads no record, so it works without a cell too.
        select_infantry_square(state, x, y);
        return;
    }
    if (!valid_cell(c)) return;
    CellContents& cell = state.map.contents(c);
    PlacementTemplate& t = state.scenario.placement;
    switch (state.edit_mode) {
        case mode_buildings:
            edit_structure(state, cell.structure, x, y);
            break;
        case mode_vehicles:
            edit_mobile(state, vehicles_boxes, picker_vehicles, cell.vehicle, x, y);
            break;
        case mode_infantry:
            edit_mobile(state, infantry_boxes, picker_infantry, cell.infantry[state.infantry_sub_position], x, y);
            select_infantry_square(state, x, y);
            break;
        case mode_ships:
            edit_mobile(state, ships_boxes, picker_ships, cell.ship, x, y);
            break;
        case mode_base:
            edit_if_hit(state, base_box, 0, {picker_structures, 0, &cell.base.type, nullptr, Redraw::values_and_map}, x, y);
            break;
        case mode_cell_trigger:
            edit_if_hit(state, cell_trigger_box, 0,
                        {picker_triggers, 0, &cell.cell_trigger.trigger, nullptr, Redraw::values_and_map,
                         NoneChoice::ignored},
                        x, y);
            break;
        case mode_waypoints:
            edit_waypoint(state, c, x, y);
            break;
        case mode_terrain:
            edit_if_hit(state, terrain_box, 0, {picker_terrain, 0, &cell.terrain.type, nullptr, Redraw::values_and_map},
                        x, y);
            break;
        case mode_smudge: {
            const std::array<FieldEdit, 2> edits = {{
                {picker_smudge, 0, &cell.smudge.type, nullptr, Redraw::values_and_map},
                {number_field, max_depth, &cell.smudge.depth, &t.depth, Redraw::values},
            }};
            edit_boxes(state, smudge_boxes, edits, x, y);
            break;
        }
        default:
            break;
    }
}
