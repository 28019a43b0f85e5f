#include "editor/edit/cell_inspector.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor/scenario/type_tables.h"

namespace {

constexpr uint8_t heading_colour = 103;
constexpr uint8_t label_colour = 0;
constexpr uint8_t value_column_colour = 139;
constexpr uint8_t square_colour = 0;
constexpr uint8_t square_outline_colour = 15;
constexpr int heading_y = 40;
constexpr int label_indent = 10;       // from the window's content_left
constexpr int value_column_indent = 100;
constexpr int first_row_y = 70;
constexpr int row_step = 30;
// The value column stops short of the inner frame.
constexpr int value_column_margin = 11;
constexpr int square_size = 24;

constexpr int max_labels = 7;
struct WindowText {
    const char* heading;
    int heading_offset;  // from the window's content_left
    int first_box;       // into value_boxes
    int box_count;
    std::array<const char*, max_labels> labels;
};

// By EditMode.
const std::array<WindowText, edit_mode_count> window_texts = {{
    {"BUILDINGS", 60, buildings_boxes, 7, {"Type", "Owner", "Health", "Facing", "Trigger", "Unknown", "Repair"}},
    {"VEHICLES", 60, vehicles_boxes, 6, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"INFANTRY", 60, infantry_boxes, 6, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"SHIPS", 80, ships_boxes, 6, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"BASE", 80, base_box, 1, {"Type"}},
    {"CELLTRIGGER", 40, cell_trigger_box, 1, {"Trigger"}},
    {"WAYPOINTS", 60, waypoint_box, 1, {"Waypoint"}},
    {"TERRAIN", 50, terrain_box, 1, {"Type"}},
    {"SMUDGE", 70, smudge_boxes, 2, {"Type", "Depth"}},
}};

// The top-left corners of the sub-position squares: 0 in the centre, then
// the corners top left, top right, bottom left, bottom right.
struct Corner {
    int x, y;
};
constexpr std::array<Corner, infantry_sub_positions> square_corners = {{
    {654, 274}, {630, 250}, {678, 250}, {630, 298}, {678, 298},
}};
// The squares are filled in the order the map view stacks the soldiers.
constexpr std::array<int, infantry_sub_positions> square_fill_order = {1, 2, 0, 3, 4};

// Mode m's property boxes in label order.
ValueBox& box(EditState& state, int first, int k) { return *state.layout.value_boxes[static_cast<size_t>(first + k)]; }

void set_box(EditState& state, int first, int k, const std::string& text) {
    box(state, first, k).set_label(state.screen, text);
}

void clear_boxes(EditState& state, int first, int count) {
    for (int k = 0; k < count; ++k) set_box(state, first, k, "");
}

std::string trigger_name(const EditState& state, int32_t index) {
    const std::string* name = state.scenario.trigger_names.name(index);
    return name ? *name : std::string();
}

// A box for a field that may be unset: -1 leaves the box as it was, with its
// old text and rectangle, over a column that has just been cleared.
void set_number_box(EditState& state, int first, int k, int32_t value) {
    if (value != -1) set_box(state, first, k, std::to_string(value));
}
void set_name_box(EditState& state, int first, int k, int32_t value, const NameTable& names) {
    if (value != -1) set_box(state, first, k, names.name_or_empty(value));
}
void set_trigger_box(EditState& state, int first, int k, int32_t value) {
    if (value != -1) set_box(state, first, k, trigger_name(state, value));
}

void show_structure(EditState& state, const StructureRecord& record) {
    const int first = buildings_boxes;
    if (record.type == -1) {
        clear_boxes(state, first, 7);
        return;
    }
    set_box(state, first, 0, TypeTables::structures.name_or_empty(record.type));
    set_name_box(state, first, 1, record.owner, TypeTables::houses);
    set_number_box(state, first, 2, record.health);
    set_number_box(state, first, 3, record.facing);
    set_trigger_box(state, first, 4, record.trigger);
    set_number_box(state, first, 5, record.unknown);
    set_number_box(state, first, 6, record.repair);
}

void show_mobile(EditState& state, int first, const MobileRecord& record, const NameTable& types) {
    if (record.type == -1) {
        clear_boxes(state, first, 6);
        return;
    }
    set_box(state, first, 0, types.name_or_empty(record.type));
    set_name_box(state, first, 1, record.owner, TypeTables::houses);
    set_number_box(state, first, 2, record.health);
    set_number_box(state, first, 3, record.facing);
    set_trigger_box(state, first, 4, record.trigger);
    set_name_box(state, first, 5, record.action, TypeTables::actions);
}

// A single name box: the name, or empty when the object is absent.
void show_single_name(EditState& state, int box_index, int32_t value, const NameTable& names) {
    set_box(state, box_index, 0, value == -1 ? "" : names.name_or_empty(value));
}

// The five squares, the sprites of the infantry present (none without a
// cell) and the outline of the sub-position shown.
void draw_infantry_squares(EditState& state, const CellContents* contents) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    for (const int sub : square_fill_order) fill_rect(display, infantry_square(sub), square_colour);
    if (contents) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            const int32_t type = contents->infantry[sub].type;
            if (type < 0 || type >= infantry_sprite_count) continue;
            const Surface& sprite = state.sprites.infantry_sprites[static_cast<size_t>(type)];
            // Sprites carry a spare last row and column that is never shown.
            const Rect source{0, 0, std::min(sprite.width() - 1, square_size), std::min(sprite.height() - 1, square_size)};
            const Rect square = infantry_square(sub);
            blit_keyed(sprite, source, display, square.left, square.top);
        }
    }
    outline_rect(display, infantry_square(state.infantry_sub_position), square_outline_colour);
}

void show_infantry(EditState& state, const CellContents* contents) {
    if (contents && state.infantry_auto_select && contents->infantry[state.infantry_sub_position].type == -1) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            if (contents->infantry[sub].type != -1) {
                state.infantry_sub_position = sub;
                break;
            }
        }
    }
    if (contents)
        show_mobile(state, infantry_boxes, contents->infantry[state.infantry_sub_position], TypeTables::infantry);
    else
        clear_boxes(state, infantry_boxes, 6);
    draw_infantry_squares(state, contents);
    // Cleared by placing, deleting or a square click so that one display
    // keeps the sub-position the user is working on.
    state.infantry_auto_select = true;
}

bool valid_sub_position(int sub) { return sub >= 0 && sub < infantry_sub_positions; }

}  // namespace

Rect infantry_square(int sub_position) {
    if (!valid_sub_position(sub_position)) return Rect{};
    const Corner& c = square_corners[static_cast<size_t>(sub_position)];
    return Rect{c.x, c.y, c.x + square_size, c.y + square_size};
}

void draw_property_window(EditState& state) {
    PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(state.edit_mode)];
    const UiFailure shown = window.show(state.screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return;
    }
    {
        HiddenMouse hidden(state.screen);
        Surface& display = state.screen.display();
        const WindowText& text = window_texts[static_cast<size_t>(state.edit_mode)];
        const int left = window.content_left();
        state.font.draw(display, left + text.heading_offset, heading_y, text.heading, heading_colour);
        for (int k = 0; k < text.box_count; ++k)
            state.font.draw(display, left + label_indent, first_row_y + row_step * k, text.labels[static_cast<size_t>(k)],
                            label_colour);
    }
    show_cell_properties(state);
}

void show_cell_properties(EditState& state) {
    const int mode = state.edit_mode;
    const PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(mode)];
    {
        HiddenMouse hidden(state.screen);
        const Rect column{window.content_left() + value_column_indent, first_row_y,
                          window.right_edge() - value_column_margin, window.bottom_edge() - value_column_margin};
        fill_rect(state.screen.display(), column, value_column_colour);
    }
    if (!valid_sub_position(state.infantry_sub_position)) state.infantry_sub_position = 0;

    const CellIndex cell = state.map.current_cell();
    // No record is read without a current cell: the boxes stay empty.
    const CellContents* contents = valid_cell(cell) ? &state.map.contents(cell) : nullptr;
    const WindowText& text = window_texts[static_cast<size_t>(mode)];
    if (!contents && mode != mode_infantry) {
        clear_boxes(state, text.first_box, text.box_count);
        return;
    }

    switch (mode) {
        case mode_buildings:
            show_structure(state, contents->structure);
            break;
        case mode_vehicles:
            show_mobile(state, vehicles_boxes, contents->vehicle, TypeTables::vehicles);
            break;
        case mode_infantry:
            show_infantry(state, contents);
            break;
        case mode_ships:
            show_mobile(state, ships_boxes, contents->ship, TypeTables::ships);
            break;
        case mode_base:
            show_single_name(state, base_box, contents->base.type, TypeTables::structures);
            break;
        case mode_cell_trigger: {
            const int32_t trigger = contents->cell_trigger.trigger;
            set_box(state, cell_trigger_box, 0, trigger == -1 ? std::string() : trigger_name(state, trigger));
            break;
        }
        case mode_waypoints: {
            const int32_t number = contents->waypoint;
            set_box(state, waypoint_box, 0, number == -1 ? std::string() : std::to_string(number));
            break;
        }
        case mode_terrain:
            show_single_name(state, terrain_box, contents->terrain.type, TypeTables::terrain);
            break;
        case mode_smudge: {
            const SmudgeRecord& smudge = contents->smudge;
            if (smudge.type == -1) {
                clear_boxes(state, smudge_boxes, 2);
                break;
            }
            set_box(state, smudge_boxes, 0, TypeTables::smudge.name_or_empty(smudge.type));
            set_number_box(state, smudge_boxes, 1, smudge.depth);
            break;
        }
        default:
            break;
    }
}
