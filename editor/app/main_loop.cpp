#include "editor/app/main_loop.h"

#include <algorithm>
#include <new>
#include <string>

#include "editor/app/autosave.h"
#include "editor/app/clipboard_commands.h"
#include "editor/app/help_panel.h"
#include "editor/app/history_keys.h"
#include "editor/app/map_scrolling.h"
#include "editor/app/map_zoom.h"
#include "editor/app/message_line.h"
#include "editor/app/theater_follow.h"
#include "editor/app/unsaved_changes.h"
#include "editor/app/minimap_input.h"
#include "editor/app/layer_save.h"
#include "editor/edit/brush.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/entry_list.h"
#include "editor/edit/map_mode.h"
#include "editor/edit/painting.h"
#include "editor/edit/placement.h"
#include "editor/edit/property_editing.h"
#include "editor/scenario/land_kinds.h"

namespace vorlex::app {

using namespace vorlex::scenario;
using namespace vorlex::edit;

// Each cursor-block key appears twice: the grey key (character code 0xE0) and
// the keypad key with Num Lock off (character code 0x00).
const std::array<KeyCommand, key_command_count> KeyCommandTable = {{
    {0x53E0, Command::delete_object, 0},
    {0x5300, Command::delete_object, 0},
    {0x52E0, Command::place_object, 0},
    {0x5200, Command::place_object, 0},
    {0x51E0, Command::scroll, 3},
    {0x5100, Command::scroll, 3},
    {0x50E0, Command::scroll, 2},
    {0x5000, Command::scroll, 2},
    {0x4FE0, Command::scroll, 1},
    {0x4F00, Command::scroll, 1},
    {0x4E2B, Command::place_object, 0},
    {0x4DE0, Command::scroll, 6},
    {0x4D00, Command::scroll, 6},
    {0x4BE0, Command::scroll, 4},
    {0x4B00, Command::scroll, 4},
    {0x4A2D, Command::delete_object, 0},
    {0x49E0, Command::scroll, 9},
    {0x4900, Command::scroll, 9},
    {0x48E0, Command::scroll, 8},
    {0x4800, Command::scroll, 8},
    {0x47E0, Command::scroll, 7},
    {0x4700, Command::scroll, 7},
    {0x3C00, Command::save, 0},
    {0x326D, Command::switch_mode, mode_smudge},
    {0x3062, Command::switch_mode, mode_buildings},
    {0x2F76, Command::switch_mode, mode_vehicles},
    {0x2E63, Command::switch_mode, mode_cell_trigger},
    {0x2D78, Command::switch_mode, mode_base},
    {0x1F73, Command::switch_mode, mode_ships},
    {0x1769, Command::switch_mode, mode_infantry},
    {0x1474, Command::switch_mode, mode_terrain},
    {0x1177, Command::switch_mode, mode_waypoints},
    {0x0E08, Command::delete_object, 0},
    {0x0D2B, Command::place_object, 0},
    {0x0C2D, Command::delete_object, 0},
    {0x3B00, Command::help, 0},
    {0x1312, Command::restore_autosave, 0},
    // Ctrl+Z and Ctrl+Y; Ctrl+Shift+Z is Ctrl+Z with Shift among the modifiers.
    {0x2C1A, Command::undo, 0},
    {0x1519, Command::redo, 0},
    // Ctrl+C, Ctrl+X, Ctrl+V; Esc lets the selection go.
    {0x2E03, Command::copy, 0},
    {0x2D18, Command::cut, 0},
    {0x2F16, Command::paste, 0},
    {0x011B, Command::drop_selection, 0},
    {0x1970, Command::switch_mode, mode_tiles},
    {0x186F, Command::switch_mode, mode_overlay},
    // Ctrl+S, as most programs save; F11 puts the window on the whole screen and back.
    {0x1F13, Command::save, 0},
    {0x8500, Command::full_screen, 0},
    // [ and ]: the brush of the layer modes smaller and larger.
    {0x1A5B, Command::brush, -1},
    {0x1B5D, Command::brush, 1},
    // g, l, and Shift+1..4 as the keys' shifted characters.
    {0x2267, Command::toggle_layer, layer_grid},
    {0x0221, Command::toggle_layer, layer_terrain_objects},
    {0x0340, Command::toggle_layer, layer_overlay},
    {0x0423, Command::toggle_layer, layer_objects},
    {0x0524, Command::toggle_layer, layer_markers},
    {0x266C, Command::toggle_layer, layer_land},
    {0x1579, Command::symmetry, 0},
    // , and . (the keys of < and >): zoom the map view out and in.
    {0x332C, Command::zoom, 1},
    {0x342E, Command::zoom, -1},
    {0x1E61, Command::switch_mode, mode_map},
    {0x1372, Command::switch_mode, mode_trigs},
    {0x1265, Command::switch_mode, mode_teams},
    {0x2368, Command::switch_mode, mode_houses},
    {0x316E, Command::switch_mode, mode_basic},
}};

const KeyCommand* find_key_command(uint16_t key_code) {
    for (const KeyCommand& entry : KeyCommandTable) {
        if (entry.key_code == key_code) return &entry;
    }
    return nullptr;
}

CellIndex select_cell_at(const Viewport& view, int x, int y) { return view.cell_at(x, y); }

void toggle_view_layer(EditorState& state, int layer) {
    ViewLayers layers = state.view->layers();
    bool* flags[] = {&layers.grid,    &layers.terrain_objects, &layers.overlay,
                     &layers.objects, &layers.markers,         &layers.land};
    static const char* const names[] = {"Grid", "Terrain objects", "Overlay", "Objects", "Markers", "Land view"};
    if (layer < 0 || layer > layer_land) return;
    bool& flag = *flags[layer];
    flag = !flag;
    // The colours follow vorlex.ini as it is now; looking them up is cheap.
    if (layer == layer_land && flag)
        state.view->set_land_colours(
            LandColours(LandKinds::from_config(state.config_ini), state.sprites.offmap_tile.palette()));
    state.view->set_layers(layers);
    state.view->draw_map_view();
    state.view->present_map_view();
    draw_message(state, std::string(names[layer]) + (flag ? " on" : " off"));
}

void cycle_symmetry(EditorState& state) {
    EditContext& edit = *state.edit;
    edit.symmetry = next_symmetry(edit.symmetry);
    state.view->set_symmetry_lines(symmetry_lines(edit.symmetry));
    state.view->draw_map_view();
    state.view->present_map_view();
    draw_message(state, symmetry_message(edit.symmetry));
}

void switch_edit_mode(EditorState& state, int mode) {
    EditContext& edit = *state.edit;
    const bool was_logic = is_logic_mode(edit.edit_mode);
    const bool logic = is_logic_mode(mode);
    state.layout.property_windows[edit.edit_mode]->hide(*state.screen);
    edit.edit_mode = mode;
    bool present = false;
    if (logic != was_logic) {
        // The logic modes' list covers the view, and their tall window the
        // minimap, which is not drawn meanwhile.
        if (logic)
            state.view->set_overlay([&edit] { draw_entry_list(edit); });
        else
            state.view->set_overlay(nullptr);
        state.view->attach_minimap(logic ? nullptr : state.minimap.get());
        present = true;
    }
    // The bounds' frame shows in Map mode only.
    const bool frame = mode == mode_map;
    if (state.view->bounds_frame() != frame) {
        state.view->set_bounds_frame(frame);
        state.view->draw_map_view();
        present = true;
    }
    if (present)
        state.view->present_map_view();
    else if (logic)
        draw_entry_list(edit);
    draw_property_window(edit);
}

namespace {

void run_key_command(EditorState& state, const KeyCommand& entry, uint32_t modifiers) {
    EditContext& edit = *state.edit;
    switch (entry.command) {
        case Command::scroll:
            // The view stays put at its edge, and then nothing is redrawn.
            if (state.map.scroll_view(entry.argument)) {
                state.view->draw_map_view();
                state.view->present_map_view();
            }
            break;
        case Command::place_object: redraw_after_edit(state, place_object(edit)); break;
        case Command::delete_object: redraw_after_edit(state, delete_object(edit)); break;
        case Command::switch_mode:
            if (edit.edit_mode != entry.argument) switch_edit_mode(state, entry.argument);
            break;
        case Command::save: save_command(state); break;
        case Command::help: show_help(state); break;
        case Command::restore_autosave: restore_autosave(state); break;
        case Command::undo:
        case Command::redo: run_history_command(state, entry.command, modifiers); break;
        case Command::copy: copy_command(state); break;
        case Command::cut: cut_command(state); break;
        case Command::paste: paste_command(state); break;
        case Command::drop_selection: drop_selection(state); break;
        case Command::full_screen: state.screen->platform().toggle_full_screen(); break;
        case Command::brush: redraw_after_edit(state, change_brush(edit, entry.argument)); break;
        case Command::toggle_layer: toggle_view_layer(state, entry.argument); break;
        case Command::symmetry: cycle_symmetry(state); break;
        case Command::zoom: {
            // About the pointer when it is over the view, else the view's centre.
            int x = 0, y = 0;
            state.screen->platform().mouse_position(x, y);
            zoom_map_view(state, entry.argument, x, y);
            break;
        }
    }
}

}  // namespace

void redraw_status_panel(EditorState& state) {
    const CellIndex cell = state.map.current_cell();
    if (!valid_cell(cell)) {
        draw_status_panel(*state.screen, state.font, cell, nullptr);
        return;
    }
    StatusValues values;
    values.overlay = state.map.overlay_at(cell);
    values.template_number = state.map.template_at(cell);
    values.icon = state.map.icon_at(cell);
    values.land_char = state.map.land_char_at(cell);
    draw_status_panel(*state.screen, state.font, cell, &values);
}

void redraw_after_edit(EditorState& state, const Redraw& redraw) {
    redraw_edit(*state.edit, redraw);
    // A presented view has drawn the list over itself already.
    if (redraw.list && !redraw.map) draw_entry_list(*state.edit);
    if (redraw.status) redraw_status_panel(state);
    // Last: a theater that changed draws everything again, then its message.
    follow_theater(state);
    if (redraw.message) draw_message(state, *redraw.message);
}

void save_command(EditorState& state) {
    draw_message(state, "Writing File...");
    state.screen->platform().present();
    const int house_index = state.edit->selections.of(picker_houses);
    // The file about to be replaced is looked at first: one changed by
    // another program, or read-only, is only written by a second save.
    std::string reason = state.scenario_file.refusal(state.scenario_path);
    if (reason.empty()) {
        try {
            const SaveResult result = save_scenario_and_layers(state, house_index);
            if (!result.ok) reason = result.reason;
            if (result.ok) scenario_saved(state);
        } catch (const std::bad_alloc&) {
            // The edits are still in memory: the user may free some and save again.
            reason = "out of memory";
        }
    }
    // The message lies inside the map area, so presenting the view removes it.
    state.view->present_map_view();
    if (!reason.empty()) draw_message(state, "Save failed: " + reason);
}

namespace {

bool same_bounds(const MapSettings& a, const MapSettings& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool handle_event(EditorState& state, const Event& event) {
    if (help_takes_event(state, event)) return true;
    if (is_logic_mode(state.edit->edit_mode)) {
        // The list over the view takes the view's clicks, the wheel and the cursor keys.
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        Redraw redraw;
        if (entry_list_event(*state.edit, event, x, y, redraw)) {
            forget_exit_warning(state, event);
            state.scenario_file.forget_refusal();
            redraw_after_edit(state, redraw);
            return true;
        }
    }
    if (scroll_with_mouse(state, event)) return true;
    // Whatever changes the bounds (a box, a drag, undo) says so below.
    const MapSettings settings_before = state.map.settings();
    uint16_t key_code = key_code_of(event);
    // A refused save is overridden only by a save right after it: any other
    // key or click in between forgets the refusal.
    const bool input = event.what == event_key_down || event.what == event_mouse_down;
    bool saved = false;
    auto save = [&] {
        save_command(state);
        saved = true;
    };
    const bool left_click = event.what == event_mouse_down && (event.modifiers & modifier_left_button);
    int x = 0, y = 0;
    if (left_click || event.what == event_mouse_up) state.screen->platform().mouse_position(x, y);
    if (track_selection(state, event, x, y)) {
        state.view->set_selection(state.selection);
        // A press draws the view below as any click does; a release draws it here.
        if (!left_click) {
            state.view->draw_map_view();
            state.view->present_map_view();
        }
    }
    const bool exit_clicked = left_click && state.layout.buttons[button_exit]->hit(x, y);
    // The unsaved-changes warning holds only until the next command.
    if (!exit_clicked) forget_exit_warning(state, event);
    // The logic modes' window covers the minimap.
    if (!is_logic_mode(state.edit->edit_mode) && handle_minimap_event(state, event)) {
        if (input) state.scenario_file.forget_refusal();
        return true;
    }
    if (left_click) {
        EditContext& edit = *state.edit;
        // Every test runs, whatever the earlier ones did.
        const Viewport view = state.view->viewport();
        if (view.contains(x, y)) {
            state.map.set_current_cell(select_cell_at(view, x, y));
            state.view->draw_map_view();
            state.view->present_map_view();
            redraw_status_panel(state);
            show_cell_properties(edit);
            begin_bounds_drag(edit, event, x, y);
        }
        if (state.layout.buttons[button_save]->hit(x, y)) save();
        for (int mode = 0; mode < edit_mode_count; ++mode) {
            if (state.layout.buttons[first_mode_button + mode]->hit(x, y) && edit.edit_mode != mode) {
                switch_edit_mode(state, mode);
            }
        }
        // A theater chosen in Map mode loads its tiles in redraw_after_edit.
        redraw_after_edit(state, handle_property_click(edit, x, y));
        key_code = 0;
    }
    if (is_paint_event(*state.edit, event)) {
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        redraw_after_edit(state, paint_event(*state.edit, event, x, y));
    }
    if (is_bounds_drag_event(*state.edit, event)) {
        int x = 0, y = 0;
        state.screen->platform().mouse_position(x, y);
        redraw_after_edit(state, bounds_drag_event(*state.edit, event, x, y));
    }
    if (const KeyCommand* entry = find_key_command(key_code)) {
        if (entry->command == Command::save)
            save();
        else
            run_key_command(state, *entry, event.modifiers);
    }
    if (input && !saved) state.scenario_file.forget_refusal();
    if (!same_bounds(settings_before, state.map.settings())) draw_message(state, bounds_message(state.map.settings()));
    // Last, so that nothing this click drew covers the warning.
    return !exit_clicked || !exit_confirmed(state);
}

LoopEnd run_main_loop(EditorState& state) {
    for (;;) {
        // A window that could not save the screen beneath it ends the editor too.
        if (state.edit->failure.failed()) return LoopEnd::failed;
        show_modified_mark(state);
        const Event event = state.screen->platform().next_event();
        // Leaving without a save drops the autosave with the edits; a script
        // that runs out is like a crash and leaves it. A close with unsaved
        // changes warns first, like Exit.
        if (event.what == event_quit) {
            if (!exit_confirmed(state)) continue;
            discard_autosave(state);
            return LoopEnd::window_closed;
        }
        if (event.what == event_script_ended) return LoopEnd::script_ended;
        if (!handle_event(state, event)) {
            discard_autosave(state);
            return LoopEnd::exit;
        }
        autosave_tick(state);
    }
}

}  // namespace vorlex::app
