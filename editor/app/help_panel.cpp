#include "editor/app/help_panel.h"

#include <algorithm>
#include <cstdio>

#include "editor/app/main_loop.h"

namespace vorlex::app {

namespace {

constexpr Rect help_panel{12, 12, 540, 516};
constexpr int help_margin = 8;
constexpr uint8_t help_background = 0;
constexpr uint8_t help_frame = 15;
constexpr uint8_t help_text = 15;
constexpr uint8_t help_heading = 103;
constexpr const char* help_title = "Keys and mouse - any key or click closes this";

constexpr const char* mode_names[edit_mode_count] = {
    "Buildings", "Vehicles", "Infantry", "Ships", "Base",    "CellTrigger",
    "Waypoints", "Terrain",  "Smudge",   "Tiles", "Overlay",
};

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

std::string action_words(const KeyCommand& entry) {
    switch (entry.command) {
        case Command::delete_object: return "delete the mode's object on the current cell";
        case Command::place_object: return "place an object of the mode on the current cell";
        case Command::scroll: return scroll_words(entry.argument);
        case Command::save: return "save the scenario";
        case Command::switch_mode:
            if (entry.argument >= 0 && entry.argument < edit_mode_count)
                return std::string("mode ") + mode_names[entry.argument];
            return "switch mode";
        case Command::help: return "show this help";
        case Command::restore_autosave: return "restore the autosave";
        case Command::undo: return "undo (with Shift: redo)";
        case Command::redo: return "redo";
        case Command::copy: return "copy the selection";
        case Command::cut: return "cut the selection";
        case Command::paste: return "paste at the current cell";
        case Command::drop_selection: return "let the selection go";
    }
    return "";
}

// The order the lines are shown in: the editing keys, scrolling as on the
// keypad, the modes in button order, then the rest.
int line_rank(const KeyCommand& entry) {
    static const int scroll_order[10] = {0, 6, 1, 7, 2, 0, 3, 4, 0, 5};  // up, down, left, right, corners
    switch (entry.command) {
        case Command::place_object: return 0;
        case Command::delete_object: return 1;
        case Command::scroll: return 10 + scroll_order[entry.argument >= 0 && entry.argument <= 9 ? entry.argument : 0];
        case Command::switch_mode: return 30 + entry.argument;
        case Command::save: return 60;
        case Command::undo: return 61;
        case Command::redo: return 62;
        case Command::copy: return 65;
        case Command::cut: return 66;
        case Command::paste: return 67;
        case Command::drop_selection: return 68;
        case Command::restore_autosave: return 63;
        case Command::help: return 64;
    }
    return 99;
}

struct MouseAction {
    const char* what;
    const char* action;
};
constexpr MouseAction mouse_actions[] = {
    {"Left click on the map", "make the cell current"},
    {"Left click on a value", "open its list or number field"},
    {"Wheel", "scroll up or down 3 cells"},
    {"Shift + wheel", "scroll left or right 3 cells"},
    {"Middle drag", "move the map with the pointer"},
    {"Shift + left drag", "select a rectangle of cells"},
};

}  // namespace

std::string key_name(uint16_t key_code) {
    const int scan = key_code >> 8;
    const int character = key_code & 0xFF;
    struct Named {
        int scan;
        const char* name;
    };
    // Cursor-block keys come as grey keys (0xE0) and as keypad keys (0x00).
    static const Named cursor_block[] = {
        {0x53, "Delete"}, {0x52, "Insert"}, {0x51, "Page Down"}, {0x50, "Down"}, {0x4F, "End"},
        {0x4D, "Right"},  {0x4B, "Left"},   {0x49, "Page Up"},   {0x48, "Up"},   {0x47, "Home"},
    };
    if (character == 0x00 || character == 0xE0) {
        for (const Named& n : cursor_block)
            if (n.scan == scan) return n.name;
        if (scan >= 0x3B && scan <= 0x44) return "F" + std::to_string(scan - 0x3A);
    }
    if (scan == 0x4E && character == '+') return "keypad +";
    if (scan == 0x4A && character == '-') return "keypad -";
    if (character == 0x08) return "Backspace";
    if (character >= 1 && character <= 26) return std::string("Ctrl+") + static_cast<char>('A' + character - 1);
    if (character > 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", key_code);
    return hex;
}

std::vector<HelpLine> help_lines() {
    struct Group {
        const KeyCommand* first;
        std::vector<std::string> names;
    };
    std::vector<Group> groups;
    for (const KeyCommand& entry : KeyCommandTable) {
        auto same = [&](const Group& g) {
            return g.first->command == entry.command && g.first->argument == entry.argument;
        };
        auto it = std::find_if(groups.begin(), groups.end(), same);
        if (it == groups.end()) {
            groups.push_back(Group{&entry, {}});
            it = groups.end() - 1;
        }
        const std::string name = key_name(entry.key_code);
        if (std::find(it->names.begin(), it->names.end(), name) == it->names.end()) it->names.push_back(name);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return line_rank(*a.first) < line_rank(*b.first); });
    std::vector<HelpLine> lines;
    for (const Group& g : groups) {
        HelpLine line;
        // The table lists keys from the highest code down; reading is easier the other way.
        for (auto name = g.names.rbegin(); name != g.names.rend(); ++name)
            line.keys += (line.keys.empty() ? "" : ", ") + *name;
        line.action = action_words(*g.first);
        lines.push_back(line);
    }
    for (const MouseAction& m : mouse_actions) lines.push_back(HelpLine{m.what, m.action});
    return lines;
}

void show_help(EditorState& state) {
    state.help_shown = true;
    Surface& screen = state.screen->display();
    const Font& font = state.font;
    HiddenMouse hidden(*state.screen);
    fill_rect(screen, help_panel, help_background);
    outline_rect(screen, help_panel, help_frame);
    const int left = help_panel.left + help_margin;
    int y = help_panel.top + help_margin;
    font.draw(screen, left, y, help_title, help_heading);
    y += font.height() * 3 / 2;
    const std::vector<HelpLine> lines = help_lines();
    int keys_width = 0;
    for (const HelpLine& line : lines) keys_width = std::max(keys_width, font.text_width(line.keys));
    // Long key lists share the panel with their words; they never push the
    // words out of it.
    const int action_x = std::min(left + keys_width + 2 * font.glyph_width(), (help_panel.left + help_panel.right) / 2);
    for (const HelpLine& line : lines) {
        if (y + font.height() > help_panel.bottom - help_margin) break;
        font.draw(screen, left, y, line.keys, help_text);
        font.draw(screen, action_x, y, line.action, help_text);
        y += font.height();
    }
}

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
