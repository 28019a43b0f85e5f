#include "editor/edit/placement.h"

#include "editor/edit/cell_inspector.h"

namespace {

// The entry last highlighted in a picker, chosen or not.
int selection(const EditState& state, PickerId id) {
    return state.layout.pickers.lists[static_cast<size_t>(id)].list->current_index();
}

void redraw_after_change(EditState& state) {
    show_cell_properties(state);
    state.view.draw_map_view();
    state.view.present_map_view();
}

// Owner, trigger and action of a vehicle, infantry or ship.
void load_mobile_selections(EditState& state, PlacementTemplate& t, PickerId type_picker) {
    t.type = selection(state, type_picker);
    t.owner = selection(state, picker_houses);
    t.trigger = selection(state, picker_triggers);
    t.action = selection(state, picker_actions);
}

bool valid_waypoint(int32_t number) { return number >= 0 && number < waypoint_count; }

// Places on cell c; answers whether the cell changed.
bool place_on(EditState& state, CellIndex c) {
    ScenarioMap& map = state.map;
    PlacementTemplate& t = state.scenario.placement;
    switch (state.edit_mode) {
        case mode_buildings:
            if (map.structure_at(c) != -1) return false;
            t.type = selection(state, picker_structures);
            t.owner = selection(state, picker_houses);
            t.trigger = selection(state, picker_triggers);
            // A new building always gets facing 0; the field is shared, so the
            // next vehicle, infantry or ship gets it too.
            t.facing = 0;
            map.place_structure(c, t);
            return true;
        case mode_vehicles:
            if (map.vehicle_at(c) != -1) return false;
            load_mobile_selections(state, t, picker_vehicles);
            map.place_vehicle(c, t);
            return true;
        case mode_infantry:
            if (map.infantry_at(c, state.infantry_sub_position) != -1) return false;
            load_mobile_selections(state, t, picker_infantry);
            map.place_infantry(c, state.infantry_sub_position, t);
            state.infantry_auto_select = false;
            return true;
        case mode_ships:
            if (map.ship_at(c) != -1) return false;
            load_mobile_selections(state, t, picker_ships);
            map.place_ship(c, t);
            return true;
        case mode_base:
            if (map.base_at(c) != -1) return false;
            t.type = selection(state, picker_structures);
            map.place_base(c, t);
            return true;
        case mode_cell_trigger: {
            if (map.cell_trigger_at(c) != -1) return false;
            int trigger = selection(state, picker_triggers);
            // "None" is no cell trigger: take the first real one instead.
            if (trigger == 0 && state.scenario.trigger_count() > 1) trigger = 1;
            if (trigger == 0) return false;
            t.trigger = trigger;
            map.place_cell_trigger(c, t);
            return true;
        }
        case mode_waypoints: {
            if (map.waypoint_at(c) != -1) return false;
            auto& waypoints = state.scenario.waypoints;
            for (int n = 0; n < waypoint_count; ++n) {
                if (waypoints[static_cast<size_t>(n)] != no_cell) continue;
                waypoints[static_cast<size_t>(n)] = c;
                map.set_waypoint(c, n);
                return true;
            }
            return false;
        }
        case mode_terrain:
            if (map.terrain_at(c) != -1) return false;
            map.set_terrain(c, selection(state, picker_terrain));
            return true;
        case mode_smudge:
            if (map.smudge_at(c) != -1) return false;
            t.type = selection(state, picker_smudge);
            t.cell = c;
            map.place_smudge(c, t);
            return true;
        default:
            return false;
    }
}

// Deletes from cell c; answers whether the cell changed. Records are emptied
// by placing the template with type (or trigger) -1, which every placement
// sets again before use.
bool delete_from(EditState& state, CellIndex c) {
    ScenarioMap& map = state.map;
    PlacementTemplate& t = state.scenario.placement;
    switch (state.edit_mode) {
        case mode_buildings:
            if (map.structure_at(c) == -1) return false;
            t.type = -1;
            map.place_structure(c, t);
            return true;
        case mode_vehicles:
            if (map.vehicle_at(c) == -1) return false;
            t.type = -1;
            map.place_vehicle(c, t);
            return true;
        case mode_infantry:
            if (map.infantry_at(c, state.infantry_sub_position) == -1) return false;
            t.type = -1;
            map.place_infantry(c, state.infantry_sub_position, t);
            state.infantry_auto_select = false;
            return true;
        case mode_ships:
            if (map.ship_at(c) == -1) return false;
            t.type = -1;
            map.place_ship(c, t);
            return true;
        case mode_base:
            if (map.base_at(c) == -1) return false;
            t.type = -1;
            map.place_base(c, t);
            return true;
        case mode_cell_trigger:
            if (map.cell_trigger_at(c) == -1) return false;
            t.trigger = -1;
            map.place_cell_trigger(c, t);
            return true;
        case mode_waypoints: {
            const int32_t number = map.waypoint_at(c);
            if (number == -1) return false;
            if (valid_waypoint(number)) state.scenario.waypoints[static_cast<size_t>(number)] = no_cell;
            map.set_waypoint(c, -1);
            return true;
        }
        case mode_terrain:
            if (map.terrain_at(c) == -1) return false;
            t.type = -1;
            map.set_terrain(c, -1);
            return true;
        case mode_smudge:
            if (map.smudge_at(c) == -1) return false;
            t.type = -1;
            map.place_smudge(c, t);
            return true;
        default:
            return false;
    }
}

}  // namespace

void place_object(EditState& state) {
    const CellIndex c = state.map.current_cell();
    if (!valid_cell(c)) return;
    if (place_on(state, c)) redraw_after_change(state);
}

void delete_object(EditState& state) {
    const CellIndex c = state.map.current_cell();
    if (!valid_cell(c)) return;
    if (delete_from(state, c)) redraw_after_change(state);
}
