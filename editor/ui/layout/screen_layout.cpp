#include "editor/ui/layout/screen_layout.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vorlex::ui {

namespace {

// The property windows share one position; only their heights differ.
constexpr int property_window_x = 580;
constexpr int property_window_y = 20;
constexpr int property_window_width = 205;
constexpr std::array<int, edit_mode_count> property_window_heights = {
    300,  // Buildings
    270,  // Vehicles
    320,  // Infantry
    270,  // Ships
    80,   // Base
    80,   // CellTrigger
    80,   // Waypoints
    80,   // Terrain
    110,  // Smudge
    140,  // Tiles: its two boxes and the brush
    110,  // Overlay: its box and the brush
    270,  // Map
    450,  // Trigs: over the minimap, down to the status panel
    450,  // Teams
    450,  // Houses
    450,  // Basic
};
// Creation order; it decides which failure is answered first.
constexpr std::array<EditMode, edit_mode_count> property_window_order = {
    mode_buildings, mode_vehicles, mode_ships,     mode_infantry, mode_base,    mode_cell_trigger,
    mode_terrain,   mode_smudge,   mode_waypoints, mode_tiles,    mode_overlay, mode_map,
    mode_trigs,     mode_teams,    mode_houses,    mode_basic,
};

constexpr uint8_t background_colour = 14;
constexpr uint8_t button_text_colour = 0;
constexpr int buttons_y = 560;
constexpr int first_button_x = 15;
constexpr int button_gap = 15;
constexpr std::array<const char*, command_button_count> button_labels = {
    "Exit",        "Save",      "Buildings", "Vehicles", "Infantry", "Ships",   "Base",
    "CellTrigger", "Waypoints", "Terrain",   "Smudge",   "Tiles",    "Overlay",  "Map",
    "Trigs",       "Teams",     "Houses",    "Basic",
};
// The buttons from this one on start a second row.
constexpr int second_row_first_button = first_mode_button + mode_tiles;
constexpr int second_row_y = 580;

constexpr uint8_t value_box_background = 139;
constexpr uint8_t value_box_text_colour = 15;
constexpr int value_box_indent = 100;  // from the window's content_left
// The windows of value_boxes in storage order, with the number of boxes each.
struct BoxGroup {
    EditMode mode;
    int count;
};
constexpr std::array<BoxGroup, edit_mode_count> value_box_groups = {{
    {mode_buildings, 7},
    {mode_vehicles, 6},
    {mode_ships, 6},
    {mode_infantry, 6},
    {mode_base, 1},
    {mode_cell_trigger, 1},
    {mode_terrain, 1},
    {mode_smudge, 2},
    {mode_waypoints, 1},
    {mode_tiles, 2},
    {mode_overlay, 1},
    {mode_map, 6},
    {mode_trigs, 18},
    {mode_teams, 13},
    {mode_houses, 17},
    {mode_basic, 17},
}};

constexpr int number_window_x = 570;
constexpr int number_window_y = 60;
constexpr int number_window_width = 120;
constexpr int number_window_height = 60;
// The text field's window, wider than the number field's for a whole name.
constexpr int text_window_x = 360;
constexpr int text_window_y = 60;
constexpr int text_window_width = 345;
constexpr int text_window_height = 60;
constexpr int picker_list_x = 590;
constexpr int picker_list_y = 50;
constexpr int picker_list_spacing = 2;
constexpr int picker_window_x = 570;
constexpr int picker_window_y = 30;
// Room around the list inside its window (picker_extra_width: the header).
constexpr int picker_extra_height = 20;
// Rows each list shows, by PickerId; the triggers list shows at most this many.
// The vehicle, ship and infantry lists show all their types at once.
constexpr std::array<int, picker_count> picker_visible_rows = {20, 20, 20, 15, 22, 7, 26, 20, 12, 20, 20, 20, 8};

constexpr Rect status_panel_rect{700, 490, 799, 599};
constexpr uint8_t status_fill_colour = 14;
constexpr uint8_t status_text_colour = 139;

std::string decimal_text(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// Lower-case hexadecimal without a prefix.
std::string hex_text(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

// By EditMode.
constexpr std::array<WindowText, edit_mode_count> window_texts = {{
    {"BUILDINGS", 60, {"Type", "Owner", "Health", "Facing", "Trigger", "Unknown", "Repair"}},
    {"VEHICLES", 60, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"INFANTRY", 60, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"SHIPS", 80, {"Type", "Owner", "Health", "Facing", "Trigger", "Action"}},
    {"BASE", 80, {"Type"}},
    {"CELLTRIGGER", 40, {"Trigger"}},
    {"WAYPOINTS", 60, {"Waypoint"}},
    {"TERRAIN", 50, {"Type"}},
    {"SMUDGE", 70, {"Type", "Depth"}},
    {"TILES", 70, {"Template", "Tile"}},
    {"OVERLAY", 60, {"Type"}},
    {"MAP", 80, {"Theater", "X", "Y", "Width", "Height", "Name"}},
    {"TRIGGERS",
     60,
     {"Persistence", "House", "Event ctrl", "Action ctrl", "Event 1", " Team", " Data", "Event 2", " Team", " Data",
      "Action 1", " Team", " Trigger", " Data", "Action 2", " Team", " Trigger", " Data"}},
    {"TEAMS",
     70,
     {"House", "RoundAbout", "Suicide", "Autocreate", "Prebuilt", "Reinforcable", "Priority", "Init", "Max", "Origin",
      "Trigger", "Members", "Missions"}},
    {"HOUSES",
     70,
     {"TechLevel", "MaxBuilding", "MaxUnit", "MaxInfantry", "MaxVessel", "Credits", "IQ", "Edge", "PlayerCtrl",
      "Allies", "Firepower", "Groundspeed", "Airspeed", "Armor", "ROF", "Cost", "BuildTime"}},
    {"BASIC",
     75,
     {"Name", "Player", "Theme", "Intro", "Brief", "Action", "Win", "Win2", "Win3", "Win4", "Lose", "CarryMoney",
      "CarryCap", "Percent", "INI format", "Flags", "Briefing"}},
}};

constexpr int value_column_margin = 11;

// The top-left corners of the sub-position squares.
struct Corner {
    int x, y;
};
constexpr std::array<Corner, infantry_square_count> square_corners = {{
    {654, 274},
    {630, 250},
    {678, 250},
    {630, 298},
    {678, 298},
}};

}  // namespace

ValueBoxRange value_boxes_of(int mode) {
    int first = 0;
    for (const BoxGroup& group : value_box_groups) {
        if (group.mode == mode) return ValueBoxRange{first, group.count};
        first += group.count;
    }
    return ValueBoxRange{0, 0};
}

const WindowText& window_text(int mode) { return window_texts[static_cast<size_t>(mode)]; }

Rect value_column(const PropertyWindow& window) {
    return Rect{window.content_left() + value_box_indent, form_first_row_y, window.right_edge() - value_column_margin,
                window.bottom_edge() - value_column_margin};
}

Rect infantry_square(int sub_position) {
    if (sub_position < 0 || sub_position >= infantry_square_count) return Rect{};
    const Corner& c = square_corners[static_cast<size_t>(sub_position)];
    return Rect{c.x, c.y, c.x + infantry_square_size, c.y + infantry_square_size};
}

ConsoleFailure create_property_windows(ScreenLayout& layout, const Surface& texture) {
    for (const EditMode mode : property_window_order) {
        auto window = std::make_unique<PropertyWindow>(texture, property_window_x, property_window_y,
                                                       property_window_width, property_window_heights[mode],
                                                       WindowFrame::framed, WindowSaving::saves_beneath);
        const ConsoleFailure failure = window->creation_failure();
        layout.property_windows[mode] = std::move(window);
        if (failure.failed()) return failure;
    }
    return ConsoleFailure{};
}

void create_command_buttons(ScreenLayout& layout, const Font& font) {
    // Each button starts a fixed gap after the previous label, so the row
    // follows the font's width.
    int x = first_button_x;
    for (int i = 0; i < command_button_count; ++i) {
        if (i == second_row_first_button) x = first_button_x;
        const int y = i < second_row_first_button ? buttons_y : second_row_y;
        layout.buttons[i] =
            std::make_unique<Button>(x, y, background_colour, button_text_colour, button_labels[i], font);
        x = layout.buttons[i]->right() + button_gap;
    }
    layout.entry_panel = std::make_unique<EntryPanel>(entry_panel_rect, font);
}

void create_value_boxes(ScreenLayout& layout, const Font& font) {
    int next = 0;
    for (const BoxGroup& group : value_box_groups) {
        const PropertyWindow* window = layout.property_windows[group.mode].get();
        // Without its window (creation failed and start-up stops) the box
        // still gets the place the window would have given it.
        const int content_left = window ? window->content_left() : property_window_x;
        // A box takes clicks from its value to the window's right edge.
        const int click_edge = window ? window->right_edge() : property_window_x + property_window_width;
        for (int k = 0; k < group.count; ++k) {
            auto box =
                std::make_unique<ValueBox>(content_left + value_box_indent, form_row_y(group.mode, k),
                                           value_box_background, value_box_text_colour, "", font);
            box->set_click_edge(click_edge);
            layout.value_boxes[next++] = std::move(box);
        }
    }
}

namespace {

ConsoleFailure make_list_picker(ListPicker& picker, const std::vector<std::string>& names, int visible,
                                const Font& font, const Surface& texture, const Surface& arrow_up,
                                const Surface& arrow_down) {
    picker.list = std::make_unique<ListBox>(names, visible, picker_list_x, picker_list_y, picker_list_spacing, font,
                                            RowShade::light, arrow_up, arrow_down);
    picker.window = std::make_unique<Window>(
        texture, picker_window_x, picker_window_y, picker.list->width() + picker_extra_width,
        picker.list->height() + picker_extra_height, WindowFrame::framed, WindowSaving::saves_beneath);
    return picker.window->creation_failure();
}

}  // namespace

ConsoleFailure create_pickers(ScreenLayout& layout, const Font& font, const Surface& texture, const Surface& arrow_up,
                              const Surface& arrow_down, const PickerItems& items) {
    Pickers& pickers = layout.pickers;
    pickers.number_window =
        std::make_unique<Window>(texture, number_window_x, number_window_y, number_window_width, number_window_height,
                                 WindowFrame::framed, WindowSaving::saves_beneath);
    if (pickers.number_window->creation_failure().failed()) return pickers.number_window->creation_failure();
    pickers.text_window = std::make_unique<Window>(texture, text_window_x, text_window_y, text_window_width,
                                                   text_window_height, WindowFrame::framed, WindowSaving::saves_beneath);
    if (pickers.text_window->creation_failure().failed()) return pickers.text_window->creation_failure();

    for (int id = 0; id < picker_count; ++id) {
        const std::vector<std::string>& names = items[static_cast<size_t>(id)];
        int visible = picker_visible_rows[static_cast<size_t>(id)];
        // The trigger names come from the scenario and the theaters from
        // vorlex.ini: there may be fewer than the rows the list could show.
        if (id == picker_triggers || id == picker_theaters) visible = std::min(visible, static_cast<int>(names.size()));
        ListPicker& picker = pickers.lists[static_cast<size_t>(id)];
        const ConsoleFailure failure = make_list_picker(picker, names, visible, font, texture, arrow_up, arrow_down);
        if (failure.failed()) return failure;
    }
    return ConsoleFailure{};
}

ConsoleFailure replace_list_picker(ListPicker& picker, PickerId id, const Font& font, const Surface& texture,
                                   const Surface& arrow_up, const Surface& arrow_down,
                                   const std::vector<std::string>& items) {
    int visible = picker_visible_rows[static_cast<size_t>(id)];
    // As when created: the scenario's trigger names may be fewer than the rows.
    if (id == picker_triggers || id == picker_theaters) visible = std::min(visible, static_cast<int>(items.size()));
    return make_list_picker(picker, items, visible, font, texture, arrow_up, arrow_down);
}

ConsoleFailure make_ad_hoc_picker(ListPicker& picker, const Font& font, const Surface& texture,
                                  const Surface& arrow_up, const Surface& arrow_down,
                                  const std::vector<std::string>& items) {
    const int visible = std::min(ad_hoc_picker_rows, static_cast<int>(items.size()));
    return make_list_picker(picker, items, visible, font, texture, arrow_up, arrow_down);
}

void draw_command_buttons(const ScreenLayout& layout, Screen& screen) {
    for (const auto& button : layout.buttons)
        if (button) button->draw(screen);
}

void draw_status_panel(Screen& screen, const Font& font, int cell, const StatusValues* values) {
    HiddenMouse hidden(screen);
    Surface& display = screen.display();
    // Filled afresh, so a shorter number leaves nothing of a longer one.
    fill_rect(display, status_panel_rect, status_fill_colour);
    outline_rect(display, status_panel_rect, status_text_colour);

    // Each line: the label, then the value right after it.
    auto line = [&](int x, int y, const char* label, const std::string& value) {
        x += font.draw(display, x, y, label, status_text_colour);
        font.draw(display, x, y, value, status_text_colour);
    };
    line(702, 500, "Cell: ", decimal_text(cell));
    // Without a cell there are no layer values to show.
    if (!values) return;
    line(702, 520, "Ovr: ", decimal_text(values->overlay));
    line(702, 540, "Map: ", hex_text(values->template_number));
    line(730, 560, "", decimal_text(values->icon));
    line(702, 580, "LandChar: ", hex_text(values->land_char));
}

}  // namespace vorlex::ui
