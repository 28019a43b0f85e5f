/*
 * Turns the key command table and a fixed list of mouse actions into the lines of a help panel,
 * places them in one or two columns and draws them over the map view. help_lines builds the lines,
 * place_help_lines answers one place per line in the same order, and show_help walks both by the
 * same index. The flag help_shown in the editor state ties drawing to input: show_help sets it,
 * and help_takes_event holds back input while it is set, then clears it and redraws the map view
 * over the panel at the next key or mouse press.
 */
#include "editor/app/help_panel.h"

#include <algorithm>
#include <cstdio>

#include "editor/app/main_loop.h"

namespace vorlex::app {

namespace {

// One-byte colours handed as they are to the fill, outline and font calls of show_help; the
// heading colour serves the title alone.
constexpr uint8_t help_background = 0;
constexpr uint8_t help_frame = 15;
constexpr uint8_t help_text = 15;
constexpr uint8_t help_heading = 103;
constexpr const char* help_title = "Keys and mouse - any key or click closes this";

// Indexed by the argument of Command::switch_mode, so the order must follow the mode numbers. A
// name too many does not compile, but one too few leaves a null pointer at the end, which
// action_words would add to a string.
constexpr const char* mode_names[edit_mode_count] = {
    "Buildings", "Vehicles", "Infantry", "Ships", "Base",    "CellTrigger",
    "Waypoints", "Terrain",  "Smudge",   "Tiles", "Overlay", "Map",
    "Trigs",     "Teams",    "Houses",   "Basic",
};

// Directions are laid out like the digits of a keypad: 8 is up, 2 is down, 7 is up and left. 0, 5
// and anything above 9 get the plain word.
std::string scroll_words(int direction) {
    switch (direction) {
        case 1: return "scroll down and left";
        case 2: return "scroll down";
        case 3: return "scroll down and right";
        case 4: return "scroll left";
        case 6: return "scroll right";
        case 7: return "scroll up and left";
        case 8: return "scroll up";
        case 9: return "scroll up and right";
    }
    return "scroll";
}

// Chooses the words from the command and, where one command covers several actions, from its
// argument. A command without a case gets an empty string, so its help line would show keys
// without words.
std::string action_words(const KeyCommand& entry) {
    switch (entry.command) {
        case Command::delete_object: return "delete the object on the current cell";
        case Command::place_object: return "place an object on the current cell";
        case Command::scroll: return scroll_words(entry.argument);
        case Command::save: return "save the scenario";
        case Command::switch_mode:
            // The bounds check keeps a table entry with a stray argument from reading past
            // mode_names.
            if (entry.argument >= 0 && entry.argument < edit_mode_count)
                return std::string("mode ") + mode_names[entry.argument];
            return "switch mode";
        case Command::help: return "show this help";
        case Command::restore_autosave: return "restore the autosave";
        // One line covers both directions because run_history_command treats undo with Shift held
        // as redo.
        case Command::undo: return "undo (with Shift: redo)";
        case Command::redo: return "redo";
        case Command::copy: return "copy the selection";
        case Command::cut: return "cut the selection";
        case Command::paste: return "paste at the current cell";
        case Command::drop_selection: return "let the selection go";
        case Command::full_screen: return "full screen on or off";
        // Only the sign of the argument counts here, as it does for zoom; line_rank splits both
        // commands at the same point, and the two must agree.
        case Command::brush: return entry.argument < 0 ? "smaller brush (Tiles, Overlay)" : "larger brush (Tiles, Overlay)";
        case Command::toggle_layer:
            switch (entry.argument) {
                case layer_grid: return "grid on/off";
                case layer_terrain_objects: return "terrain objects on/off";
                case layer_overlay: return "overlay on/off";
                case layer_objects: return "objects on/off";
                case layer_markers: return "waypoints, triggers on/off";
                case layer_land: return "land view on/off";
            }
            return "switch a layer";
        case Command::symmetry: return "symmetry: mirror, rotate, off";
        case Command::zoom: return entry.argument > 0 ? "zoom out (24, 12, 6 px)" : "zoom in";
    }
    return "";
}

// The order the lines are shown in: the editing keys, scrolling as on the
// keypad, the modes in button order, then the rest.
int line_rank(const KeyCommand& entry) {
    // Maps a direction to its place among the scroll lines: 8 gives 0, 2 gives 1, 4 gives 2, 6
    // gives 3, then 7, 9, 1 and 3 give 4 to 7. Scroll lines therefore take ranks 10 to 17, and an
    // argument outside 0 to 9 falls back to rank 10.
    static const int scroll_order[10] = {0, 6, 1, 7, 2, 0, 3, 4, 0, 5};  // up, down, left, right, corners
    switch (entry.command) {
        case Command::place_object: return 0;
        case Command::delete_object: return 1;
        case Command::scroll: return 10 + scroll_order[entry.argument >= 0 && entry.argument <= 9 ? entry.argument : 0];
        // Modes count up from 30 and symmetry takes the rank right after the last one. They stay
        // clear of save at 60 as long as edit_mode_count is at most 29.
        case Command::switch_mode: return 30 + entry.argument;
        case Command::save: return 60;
        case Command::undo: return 61;
        case Command::redo: return 62;
        case Command::copy: return 65;
        case Command::cut: return 66;
        case Command::paste: return 67;
        case Command::drop_selection: return 68;
        // The cases are not listed in rank order: the autosave at 63 and help at 64 come between
        // redo at 62 and copy at 65.
        case Command::restore_autosave: return 63;
        case Command::help: return 64;
        case Command::full_screen: return 69;
        case Command::brush: return entry.argument < 0 ? 70 : 71;
        case Command::toggle_layer: return 80 + entry.argument;
        // After the modes, two to a row.
        case Command::symmetry: return 30 + edit_mode_count;
        case Command::zoom: return entry.argument > 0 ? 72 : 73;
    }
    // Commands without a rank of their own share this one and, since the sort is stable, keep the
    // table's order among themselves.
    return 99;
}

// One help line for the mouse: what the user does, then what it brings about.
struct MouseAction {
    const char* what;
    const char* action;
};
// Written by hand, unlike the key lines, so a change in how the mouse is handled must be repeated
// here. The lines appear in this order after all the keys.
constexpr MouseAction mouse_actions[] = {
    {"Left click on the map", "make the cell current; Trigs, Teams: a name"},
    {"Left click on a value", "its list, checkboxes, number or text field"},
    {"Left click or drag on the minimap", "move the view there"},
    {"Right click or drag on the map", "Tiles, Overlay: paint the chosen one"},
    {"Shift + right click or drag", "Tiles, Overlay: delete"},
    {"Ctrl + right click on the map", "Tiles, Overlay: fill the area alike"},
    {"Shift + left drag on the map", "select cells (Ctrl+C, Ctrl+X, Ctrl+V)"},
    {"Left drag on or in the frame", "Map: move an edge, a corner, the area"},
    {"Wheel, Shift + wheel", "scroll the map, sideways; scrolls a list"},
    {"Middle drag", "move the map with the pointer"},
    {"Ctrl + wheel", "zoom the map in (away) and out"},
};

}  // namespace

// Splits the code into a scan code (high byte) and a character (low byte) and tries the most
// specific names first. The order matters: several later tests would also match codes that an
// earlier one names better.
std::string key_name(uint16_t key_code) {
    const int scan = key_code >> 8;
    const int character = key_code & 0xFF;
    struct Named {
        int scan;
        const char* grey;    // the cursor-block key (character 0xE0)
        const char* keypad;  // the keypad key that doubles it (character 0)
    };
    // The same scan code serves two keys, told apart by the character: 0x48E0 is "Up" and 0x4800
    // is "keypad 8".
    static const Named cursor_block[] = {
        {0x53, "Delete", "keypad ."}, {0x52, "Insert", "keypad 0"},  {0x51, "Page Down", "keypad 3"},
        {0x50, "Down", "keypad 2"},   {0x4F, "End", "keypad 1"},     {0x4D, "Right", "keypad 6"},
        {0x4B, "Left", "keypad 4"},   {0x49, "Page Up", "keypad 9"}, {0x48, "Up", "keypad 8"},
        {0x47, "Home", "keypad 7"},
    };
    if (character == 0x00 || character == 0xE0) {
        for (const Named& n : cursor_block)
            if (n.scan == scan) return character == 0xE0 ? n.grey : n.keypad;
    }
    if (character == 0x00) {
        // F1 to F10 have consecutive scan codes, so 0x3B00 gives 0x3B - 0x3A = 1, "F1", and 0x4400
        // gives "F10". F11 and F12 lie outside that run and are tested singly.
        if (scan >= 0x3B && scan <= 0x44) return "F" + std::to_string(scan - 0x3A);
        if (scan == 0x85) return "F11";
        if (scan == 0x86) return "F12";
    }
    // The scan code sets these apart from the same characters typed on other keys, which are named
    // further down.
    if (scan == 0x4E && character == '+') return "keypad +";
    if (scan == 0x4A && character == '-') return "keypad -";
    if (scan == 0x37 && character == '*') return "keypad *";
    // A digit key's shifted character is named by the key, which does not
    // depend on the keyboard layout's symbols.
    if (scan >= 0x02 && scan <= 0x0A && character != '0' + scan - 1 && character > 0x20 && character < 0x7F)
        return "Shift+" + std::to_string(scan - 1);
    // These must come before the Ctrl test: Enter carries character 13, Backspace 8 and Tab 9,
    // which would otherwise read as Ctrl+M, Ctrl+H and Ctrl+I. Esc (27) and Space (32) fit none of
    // the ranges below and would end up as hexadecimal.
    if (key_code == 0x011B) return "Esc";
    if (key_code == 0x1C0D) return "Enter";
    if (key_code == 0xE00D) return "keypad Enter";
    if (key_code == 0x0E08) return "Backspace";
    if (key_code == 0x0F09) return "Tab";
    if (key_code == 0x3920) return "Space";
    // Control characters 1 to 26 stand for the letters A to Z: character 18 gives 'A' + 17,
    // "Ctrl+R".
    if (character >= 1 && character <= 26) return std::string("Ctrl+") + static_cast<char>('A' + character - 1);
    // Letters as the keys are labelled; the commands take them without Shift.
    if (character >= 'a' && character <= 'z') return std::string(1, static_cast<char>(character - 'a' + 'A'));
    if (character > 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
    char hex[16];
    // A 16-bit code needs at most four digits, so the text is six characters and its terminator,
    // well within the buffer.
    std::snprintf(hex, sizeof hex, "0x%04X", key_code);
    return hex;
}

// Gathers the table's entries by command and argument, sorts the groups by line_rank and turns
// each into one line, so that a new key for a known action joins that action's line.
std::vector<HelpLine> help_lines() {
    struct Group {
        const KeyCommand* first;
        std::vector<std::string> names;
    };
    std::vector<Group> groups;
    // Taken by reference because each group keeps a pointer to its first entry; the address of a
    // copy would dangle after the loop step.
    for (const KeyCommand& entry : KeyCommandTable) {
        auto same = [&](const Group& g) {
            return g.first->command == entry.command && g.first->argument == entry.argument;
        };
        auto it = std::find_if(groups.begin(), groups.end(), same);
        if (it == groups.end()) {
            groups.push_back(Group{&entry, {}});
            // The push may have moved the vector's storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        const std::string name = key_name(entry.key_code);
        // Different key codes can share a name, and such a name is listed once.
        if (std::find(it->names.begin(), it->names.end(), name) == it->names.end()) it->names.push_back(name);
    }
    // Stable, so groups of equal rank stay in the table's order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return line_rank(*a.first) < line_rank(*b.first); });
    std::vector<HelpLine> lines;
    for (const Group& g : groups) {
        HelpLine line;
        // In the table's order: the grey key before the keypad key that doubles it.
        for (const std::string& name : g.names) line.keys += (line.keys.empty() ? "" : ", ") + name;
        line.action = action_words(*g.first);
        // Short lines share a row, two by two: the mode keys, saving, undo
        // and redo, the autosave, help, the clipboard's, full screen, the
        // brush, the zoom, the view's layer keys and symmetry.
        const Command c = g.first->command;
        // Two paired lines share a row only when they follow each other, so line_rank should keep
        // these commands together; an unpaired line between them leaves half a row empty.
        line.paired = c == Command::switch_mode || c == Command::brush || c == Command::toggle_layer ||
                      c == Command::symmetry || c == Command::zoom || c == Command::undo || c == Command::redo ||
                      c == Command::copy || c == Command::cut || c == Command::paste ||
                      c == Command::drop_selection || c == Command::save || c == Command::help ||
                      c == Command::restore_autosave || c == Command::full_screen;
        lines.push_back(line);
    }
    // paired keeps its default of false, so each mouse action gets a row to itself.
    for (const MouseAction& m : mouse_actions) lines.push_back(HelpLine{m.what, m.action});
    return lines;
}

std::vector<HelpPlace> place_help_lines(const std::vector<HelpLine>& lines, const Font& font) {
    const int left = help_panel.left + help_margin;
    const int middle = (help_panel.left + help_panel.right) / 2;
    // The title takes the first line and half a line of space follows: with a font 16 pixels high,
    // the lines start 24 pixels below the title's top.
    const int first_y = help_panel.top + help_margin + font.height() * 3 / 2;
    // Paired lines (the one-letter mode keys) share a row, each in half the
    // panel, so that every line fits; each kind has its own keys column.
    int keys_width = 0, paired_keys_width = 0;
    for (const HelpLine& line : lines) {
        int& width = line.paired ? paired_keys_width : keys_width;
        width = std::max(width, font.text_width(line.keys));
    }
    // Long key lists share the panel with their words; they never push the
    // words out of it.
    const int action_offset = std::min(keys_width + 2 * font.glyph_width(), middle - left);
    const int paired_offset = paired_keys_width + 2 * font.glyph_width();
    std::vector<HelpPlace> places;
    int y = first_y;
    bool right_half_free = false;  // the row above has a paired line on its left only
    for (const HelpLine& line : lines) {
        if (line.paired && right_half_free) {
            // y already moved on when the left half was placed, so this line steps back up: with
            // 16-pixel rows, a left half at 44 leaves y at 60, and the right half goes to 60 - 16
            // = 44. y itself stays, ready for the next row.
            places.push_back(HelpPlace{middle, middle + paired_offset, y - font.height()});
            right_half_free = false;
            continue;
        }
        places.push_back(HelpPlace{left, left + (line.paired ? paired_offset : action_offset), y});
        // A paired line on the left opens the right half for the next line; an unpaired one closes
        // it.
        right_half_free = line.paired;
        y += font.height();
    }
    return places;
}

void show_help(EditorState& state) {
    state.help_shown = true;
    Surface& screen = state.screen->display();
    const Font& font = state.font;
    HiddenMouse hidden(*state.screen);
    fill_rect(screen, help_panel, help_background);
    outline_rect(screen, help_panel, help_frame);
    font.draw(screen, help_panel.left + help_margin, help_panel.top + help_margin, help_title, help_heading);
    const std::vector<HelpLine> lines = help_lines();
    const std::vector<HelpPlace> places = place_help_lines(lines, font);
    // Places never go back up the panel, so the first one that does not fit ends the loop: those
    // after it would not fit either.
    for (size_t i = 0; i < lines.size(); ++i) {
        // A font too tall for the panel loses the last lines, not the frame.
        if (places[i].y + font.height() > help_panel.bottom - help_margin) break;
        font.draw(screen, places[i].keys_x, places[i].y, lines[i].keys, help_text);
        font.draw(screen, places[i].action_x, places[i].y, lines[i].action, help_text);
    }
}

// Answers false while the panel is hidden, so events take their usual course. While it is shown,
// kinds of event not named here are still passed on.
bool help_takes_event(EditorState& state, const Event& event) {
    if (!state.help_shown) return false;
    if (event.what == event_key_down || event.what == event_mouse_down) {
        state.help_shown = false;
        state.view->draw_map_view();
        state.view->present_map_view();
        return true;
    }
    // Moves, releases and the wheel wait until the panel is gone.
    return event.what == event_key_repeat || event.what == event_key_up || event.what == event_mouse_up ||
           event.what == event_mouse_move || event.what == event_mouse_wheel;
}

}  // namespace vorlex::app
