#pragma once
// The editor's one fixed screen layout: the command buttons, the property
// windows with their value boxes, the pickers' windows and lists, and the
// status panel. The UI knows no scenario: list items and panel values are
// handed in by the caller.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/gfx/font.h"
#include "editor/ui/widgets/button.h"
#include "editor/ui/widgets/entry_panel.h"
#include "editor/ui/widgets/list_box.h"
#include "editor/ui/widgets/screen.h"
#include "editor/ui/widgets/window.h"

namespace vorlex::ui {

// The edit modes; property windows are indexed by them.
enum EditMode : int {
    mode_buildings = 0,
    mode_vehicles = 1,
    mode_infantry = 2,
    mode_ships = 3,
    mode_base = 4,
    mode_cell_trigger = 5,
    mode_waypoints = 6,
    mode_terrain = 7,
    mode_smudge = 8,
    mode_tiles = 9,
    mode_overlay = 10,
    mode_map = 11,  // the map as a whole: its bounds, theater and name
    // The mission logic: each shows a list of its entries over the map view.
    mode_trigs = 12,
    mode_teams = 13,
    mode_houses = 14,
    mode_basic = 15,
};
constexpr int edit_mode_count = 16;

// The modes whose window is the tall one with the list of entries over the map view.
constexpr bool is_logic_mode(int mode) { return mode >= mode_trigs && mode <= mode_basic; }

// The buttons of the two layer modes, of Map and of the logic modes stand
// in a second row below the first.
constexpr int command_button_count = 18;
constexpr int button_exit = 0;
constexpr int button_save = 1;
// The button of mode m is buttons[m + first_mode_button].
constexpr int first_mode_button = 2;

constexpr int value_box_count = 105;
// Where each window's boxes start in value_boxes, in label order.
constexpr int buildings_boxes = 0;    // 7: Type, Owner, Health, Facing, Trigger, Unknown, Repair
constexpr int vehicles_boxes = 7;     // 6: Type, Owner, Health, Facing, Trigger, Action
constexpr int ships_boxes = 13;       // 6
constexpr int infantry_boxes = 19;    // 6
constexpr int base_box = 25;          // Type
constexpr int cell_trigger_box = 26;  // Trigger
constexpr int terrain_box = 27;       // Type
constexpr int smudge_boxes = 28;      // 2: Type, Depth
constexpr int waypoint_box = 30;      // Waypoint
constexpr int tiles_boxes = 31;       // 2: Template, Tile
constexpr int overlay_box = 33;       // Type
constexpr int map_boxes = 34;         // 6: Theater, X, Y, Width, Height, Name
constexpr int trigs_boxes = 40;       // 18: see trigs_mode.h
constexpr int teams_boxes = 58;       // 13: see teams_mode.h
constexpr int houses_boxes = 71;      // 17: the house keys, see houses_mode.h
constexpr int basic_boxes = 88;       // 17: see basic_mode.h

using PropertyWindow = Window;
using ValueBox = Button;

enum PickerId : int {
    picker_houses = 0,
    picker_structures,
    picker_triggers,
    picker_actions,
    picker_vehicles,
    picker_ships,
    picker_infantry,
    picker_terrain,
    picker_smudge,
    picker_templates,  // the theater's templates, by their order in the mapping section
    picker_tiles,      // "All", then the tiles of the selected template
    picker_overlays,
    picker_theaters,  // the theaters vorlex.ini maps, in capitals
};
constexpr int picker_count = 13;

// A list of names with the framed window around it.
struct ListPicker {
    std::unique_ptr<ListBox> list;
    std::unique_ptr<Window> window;
};

struct Pickers {
    std::unique_ptr<Window> number_window;
    std::unique_ptr<Window> text_window;  // the one-line text field's
    std::array<ListPicker, picker_count> lists;  // by PickerId
};

// The item texts of the lists, by PickerId.
using PickerItems = std::array<std::vector<std::string>, picker_count>;

struct ScreenLayout {
    std::array<std::unique_ptr<Button>, command_button_count> buttons;
    std::array<std::unique_ptr<PropertyWindow>, edit_mode_count> property_windows;  // by EditMode
    std::array<std::unique_ptr<ValueBox>, value_box_count> value_boxes;
    Pickers pickers;
    std::unique_ptr<EntryPanel> entry_panel;  // made with the command buttons
};

// --- The insides of the property windows: every number of the form.

// Where the value boxes of a mode's window stand in value_boxes.
struct ValueBoxRange {
    int first;
    int count;
};
ValueBoxRange value_boxes_of(int mode);

// A mode's window texts: its heading, at heading_offset from the window's
// content_left, and a label for each value box.
constexpr int max_window_labels = 18;
struct WindowText {
    const char* heading;
    int heading_offset;
    std::array<const char*, max_window_labels> labels;
};
const WindowText& window_text(int mode);

constexpr int form_heading_y = 40;
constexpr int form_label_indent = 10;  // from the window's content_left
constexpr int form_first_row_y = 70;
constexpr int form_row_step = 30;
// The logic modes' windows hold more rows: they reach down over the
// minimap (which is hidden meanwhile) with rows closer together.
constexpr int logic_row_step = 22;
// The y of row k of a mode's window, its label's and its value box's.
constexpr int form_row_y(int mode, int k) {
    return form_first_row_y + (is_logic_mode(mode) ? logic_row_step : form_row_step) * k;
}
constexpr uint8_t form_heading_colour = 103;
constexpr uint8_t form_label_colour = 0;
constexpr uint8_t value_column_colour = 139;
// The column behind the value boxes, filled afresh before every display; it
// stops short of the window's inner frame.
Rect value_column(const PropertyWindow& window);

// The five sub-position squares of the Infantry window (0 in the centre,
// then top left, top right, bottom left, bottom right), right and bottom
// exclusive; an empty rectangle outside 0..4. Filled in the order the map
// view stacks the soldiers.
constexpr int infantry_square_count = 5;
constexpr int infantry_square_size = 24;
Rect infantry_square(int sub_position);
constexpr std::array<int, infantry_square_count> infantry_square_fill_order = {1, 2, 0, 3, 4};
constexpr uint8_t infantry_square_colour = 0;
constexpr uint8_t infantry_square_outline_colour = 15;

// The number field's box inside the number window, and its text.
constexpr Rect number_box{585, 70, 660, 100};
constexpr int number_text_x = 595;
constexpr int number_text_y = 85;
constexpr uint8_t number_box_colour = 139;
constexpr uint8_t number_text_colour = 15;
// The text field's box inside the text window, and its text: wide enough
// for text_field_characters characters of a font up to 7 pixels wide.
constexpr Rect text_box{375, 70, 690, 100};
constexpr int text_field_characters = 43;
constexpr int text_text_x = 385;
constexpr int text_text_y = 85;
// Room a picker's window keeps right of its list; the part of the window
// picture copied back over the rows before a scrolled list is redrawn.
constexpr int picker_extra_width = 40;

// The list of a logic mode's entries, over the map view while the mode is
// on: the names from its top, the buttons New, Copy, Delete, Rename below.
constexpr Rect entry_panel_rect{0, 0, 552, 528};

// The message line over the top left of the map view.
constexpr int message_x = 0;
constexpr int message_y = 0;
constexpr uint8_t message_colour = 15;

// Creates the property windows (in the order Buildings, Vehicles, Ships,
// Infantry, Base, CellTrigger, Terrain, Smudge, Waypoints, Tiles, Overlay,
// Map);
// answers the first failure.
ConsoleFailure create_property_windows(ScreenLayout& layout, const Surface& texture);
// Creates the command buttons and the entry panel; draws nothing.
void create_command_buttons(ScreenLayout& layout, const Font& font);
// Creates the value boxes; needs the property windows.
void create_value_boxes(ScreenLayout& layout, const Font& font);
// Creates the number window, the text window, then each list and its
// window; answers the first failure.
ConsoleFailure create_pickers(ScreenLayout& layout, const Font& font, const Surface& texture, const Surface& arrow_up,
                              const Surface& arrow_down, const PickerItems& items);
// Draws the command buttons in order.
void draw_command_buttons(const ScreenLayout& layout, Screen& screen);

// The layer values the status panel shows for a cell.
struct StatusValues {
    int overlay = 0;
    int template_number = 0;
    int icon = 0;
    int land_char = 0;
};
// Draws the status panel for cell; values is null when there is no current
// cell (-1), and then only "Cell: -1" is shown.
void draw_status_panel(Screen& screen, const Font& font, int cell, const StatusValues* values);

// The minimap: the whole map at one pixel per cell, below the tallest
// property window and left of the status panel. Overlay, structures and
// units are marked in a colour each; the playable rectangle and the view's
// rectangle are outlined.
constexpr Rect minimap_rect{600, 356, 728, 484};
constexpr uint8_t minimap_overlay_colour = 240;
constexpr uint8_t minimap_structure_colour = 237;
constexpr uint8_t minimap_unit_colour = 239;
constexpr uint8_t minimap_outline_colour = 15;
// Makes the list picker id afresh with other items (its window sized to the
// new list), the highlight on the first row; answers the window's failure.
ConsoleFailure replace_list_picker(ListPicker& picker, PickerId id, const Font& font, const Surface& texture,
                                   const Surface& arrow_up, const Surface& arrow_down,
                                   const std::vector<std::string>& items);

// A list picker of items made for one choice (at most ad_hoc_picker_rows
// rows shown, fewer for a shorter list), placed as the others; answers the
// window's failure.
constexpr int ad_hoc_picker_rows = 20;
ConsoleFailure make_ad_hoc_picker(ListPicker& picker, const Font& font, const Surface& texture,
                                  const Surface& arrow_up, const Surface& arrow_down,
                                  const std::vector<std::string>& items);

}  // namespace vorlex::ui
