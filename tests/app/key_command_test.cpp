/*
 * Checks the path from a key press to an editor command and from a view pixel to a map cell. The
 * table tests look up 16-bit key codes with find_key_command, either written out by hand or built
 * by key_code_for from a physical key and the modifiers held. The session tests start a whole
 * editor on the demo scenario, send it key codes, and compare its state, screen pixels and saved
 * file before and after. They read those baselines before the first key, so the order of steps
 * inside each test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "editor/app/help_panel.h"
#include "editor/app/main_loop.h"
#include "editor/app/unsaved_changes.h"
#include "editor/ui/platform/key_map.h"
#include "tests/app/editor_session.h"

using namespace vorlex::app;

namespace {

// One lookup and its expected answer. When found is false the command and argument are not
// compared, so their values in those rows mean nothing.
struct KeyCase {
    // The high byte names the physical key and the low byte its character: 0x3062 is key 0x30 with
    // 'b' (0x62). Keys without a character carry 0xE0 or 0x00 there, which is how grey Delete
    // (0x53E0) differs from the keypad point (0x5300).
    uint16_t key_code;
    bool found;
    Command command;
    // What the number means depends on the command. Scroll takes the digit of the matching keypad
    // key, so Up gives 8 and Page Down 3; brush takes a step of -1 or 1; switch_mode and
    // toggle_layer take the mode or layer. Commands such as save have 0.
    int argument;
};

TEST(KeyCommandTable, FindsEachKeyByItsFullCode) {
    // Several rows share one byte on purpose, so a lookup by half a code would fail. 0x1F13 and
    // 0x1F73 are the same key but save and switch to ships; 0x4E2B and 0x0D2B are the same
    // character on two keys and both place an object; 0x4F00 scrolls while 0x4F31 finds nothing.
    const KeyCase cases[] = {
        {0x53E0, true, Command::delete_object, 0},  // grey Delete
        {0x5300, true, Command::delete_object, 0},  // keypad . with Num Lock off
        {0x52E0, true, Command::place_object, 0},
        {0x4E2B, true, Command::place_object, 0},   // keypad +
        {0x0D2B, true, Command::place_object, 0},   // + on the main keyboard
        {0x4A2D, true, Command::delete_object, 0},  // keypad -
        {0x0C2D, true, Command::delete_object, 0},
        {0x0E08, true, Command::delete_object, 0},  // Backspace
        {0x4FE0, true, Command::scroll, 1},
        {0x4F00, true, Command::scroll, 1},
        {0x50E0, true, Command::scroll, 2},
        {0x51E0, true, Command::scroll, 3},
        {0x4BE0, true, Command::scroll, 4},
        {0x4DE0, true, Command::scroll, 6},
        {0x47E0, true, Command::scroll, 7},
        {0x48E0, true, Command::scroll, 8},
        {0x4900, true, Command::scroll, 9},
        {0x3C00, true, Command::save, 0},
        {0x1F13, true, Command::save, 0},         // Ctrl+S
        {0x8500, true, Command::full_screen, 0},  // F11
        {0x3062, true, Command::switch_mode, mode_buildings},
        {0x2F76, true, Command::switch_mode, mode_vehicles},
        {0x1769, true, Command::switch_mode, mode_infantry},
        {0x1F73, true, Command::switch_mode, mode_ships},
        {0x2D78, true, Command::switch_mode, mode_base},
        {0x2E63, true, Command::switch_mode, mode_cell_trigger},
        {0x1177, true, Command::switch_mode, mode_waypoints},
        {0x1474, true, Command::switch_mode, mode_terrain},
        {0x326D, true, Command::switch_mode, mode_smudge},
        {0x2C1A, true, Command::undo, 0},   // Ctrl+Z, and with Shift Ctrl+Shift+Z
        {0x1519, true, Command::redo, 0},   // Ctrl+Y
        {0x2C7A, false, Command::undo, 0},  // z alone
        {0x1A5B, true, Command::brush, -1},  // [
        {0x1B5D, true, Command::brush, 1},   // ]
        {0x1A7B, false, Command::brush, 0},  // { (Shift+[)
        {0x2C1A, true, Command::undo, 0},                              // Ctrl+Z, and with Shift Ctrl+Shift+Z
        {0x1519, true, Command::redo, 0},                              // Ctrl+Y
        {0x2C7A, false, Command::undo, 0},                             // z alone
        {0x2267, true, Command::toggle_layer, layer_grid},             // g
        {0x0221, true, Command::toggle_layer, layer_terrain_objects},  // Shift+1: !
        {0x0340, true, Command::toggle_layer, layer_overlay},          // Shift+2: @
        {0x0423, true, Command::toggle_layer, layer_objects},          // Shift+3: #
        {0x0524, true, Command::toggle_layer, layer_markers},          // Shift+4: $
        {0x266C, true, Command::toggle_layer, layer_land},             // l
        {0x2247, false, Command::toggle_layer, 0},                     // G
        {0x0625, false, Command::toggle_layer, 0},                     // Shift+5: %
        {0x0231, false, Command::toggle_layer, 0},                     // 1 alone
        {0x1579, true, Command::symmetry, 0},                          // y
        {0x1559, false, Command::symmetry, 0},                         // Y
        // Upper-case letters, keypad digits with Num Lock on and no key at all do nothing.
        {0x3042, false, Command::switch_mode, 0},  // B
        {0x1749, false, Command::switch_mode, 0},  // I
        {0x4F31, false, Command::scroll, 0},       // keypad 1 with Num Lock on
        {0x4838, false, Command::scroll, 0},       // keypad 8 with Num Lock on
        {0x1C0D, false, Command::save, 0},         // Enter
        {0x0000, false, Command::save, 0},
    };
    for (const KeyCase& c : cases) {
        const KeyCommand* entry = find_key_command(c.key_code);
        // Names the row in a failure message, in hex so that it can be matched with the table
        // above.
        SCOPED_TRACE(testing::Message() << std::hex << "key 0x" << c.key_code);
        // An ASSERT, so a wrong hit or miss ends the test here. Past this line a null entry means
        // that none was expected, and the next line skips the row before it is dereferenced.
        ASSERT_EQ(entry != nullptr, c.found);
        if (!entry) continue;
        EXPECT_EQ(entry->command, c.command);
        EXPECT_EQ(entry->argument, c.argument);
    }
}

// A key pressed on the keyboard, as the window reports it: the physical key
// (USB HID usage, SDL's scancode) and the layout's character (SDL's keycode).
struct PhysicalKey {
    const char* name;
    // Tells apart the keys that share a keycode below. Letters count up from 4 for a, so b is 5
    // and s is 22.
    int usage;
    int32_t keycode;
};

// Sends each key through key_code_for and then find_key_command under five lock states, and
// expects the same command each time. Caps Lock must not turn b into B, since 0x3042 is no
// command, and Num Lock must not turn keypad 8 into the digit code 0x4838, which finds nothing
// either.
TEST(KeyCommandTable, NoLockKeyChangesACommand) {
    // The bit SDL sets in keycodes that stand for no character. Insert, Up and F2 use it here as
    // well, so for these keys the usage alone decides the code.
    constexpr int32_t keypad_keycode = 0x40000000;  // SDL's keypad keys have no character of their own
    const PhysicalKey b{"b", 5, 'b'}, s_key{"s", 22, 's'}, o{"o", 18, 'o'}, insert{"Insert", 73, keypad_keycode};
    const PhysicalKey g{"g", 10, 'g'}, l{"l", 15, 'l'}, one{"1", 30, '1'}, four{"4", 33, '4'};
    const PhysicalKey keypad_0{"keypad 0", 98, keypad_keycode}, keypad_8{"keypad 8", 96, keypad_keycode},
        keypad_3{"keypad 3", 91, keypad_keycode}, keypad_point{"keypad .", 99, keypad_keycode},
        up{"Up", 82, keypad_keycode}, f2{"F2", 59, keypad_keycode}, left_bracket{"[", 47, '['},
        right_bracket{"]", 48, ']'}, y{"y", 28, 'y'}, a{"a", 4, 'a'};
    const PhysicalKey r{"r", 21, 'r'}, e{"e", 8, 'e'}, h{"h", 11, 'h'}, n{"n", 17, 'n'};
    struct Case {
        PhysicalKey key;
        // The lock bits are added to this value in the loop, so it must hold no lock itself.
        uint16_t held;  // Shift, Ctrl
        Command command;
        int argument;
    };
    // r, s and y appear both alone and with Ctrl, because Ctrl has to select another command while
    // the locks must not. Left and right modifiers both occur: either Ctrl saves with s, and each
    // Shift is tried with a digit.
    const Case cases[] = {
        {b, 0, Command::switch_mode, mode_buildings},
        {o, 0, Command::switch_mode, mode_overlay},
        {a, 0, Command::switch_mode, mode_map},
        {r, 0, Command::switch_mode, mode_trigs},
        {e, 0, Command::switch_mode, mode_teams},
        {h, 0, Command::switch_mode, mode_houses},
        {n, 0, Command::switch_mode, mode_basic},
        {r, key_modifier_left_ctrl, Command::restore_autosave, 0},  // Ctrl+R stays the autosave's
        {insert, 0, Command::place_object, 0},
        {keypad_0, 0, Command::place_object, 0},  // as Insert does
        {keypad_point, 0, Command::delete_object, 0},
        {keypad_8, 0, Command::scroll, 8},
        {keypad_3, 0, Command::scroll, 3},
        {up, 0, Command::scroll, 8},
        {f2, 0, Command::save, 0},
        {s_key, key_modifier_left_ctrl, Command::save, 0},  // Ctrl+S saves like F2
        {s_key, key_modifier_right_ctrl, Command::save, 0},
        {s_key, 0, Command::switch_mode, mode_ships},
        {left_bracket, 0, Command::brush, -1},
        {right_bracket, 0, Command::brush, 1},
        {g, 0, Command::toggle_layer, layer_grid},
        {l, 0, Command::toggle_layer, layer_land},
        {one, key_modifier_left_shift, Command::toggle_layer, layer_terrain_objects},
        {four, key_modifier_right_shift, Command::toggle_layer, layer_markers},
        {y, 0, Command::symmetry, 0},
        {y, key_modifier_left_ctrl, Command::redo, 0},  // Ctrl+Y stays redo
    };
    // No lock first as the plain case, then each lock alone, then all three together to catch one
    // lock hiding the effect of another.
    const uint16_t lock_states[] = {
        0,
        key_modifier_caps_lock,
        key_modifier_num_lock,
        key_modifier_scroll_lock,
        key_modifier_caps_lock | key_modifier_num_lock | key_modifier_scroll_lock,
    };
    for (const Case& c : cases)
        for (const uint16_t locks : lock_states) {
            // std::hex stays in force for the rest of the message, so the locks are printed in hex
            // too.
            SCOPED_TRACE(testing::Message() << c.key.name << " held 0x" << std::hex << c.held << " locks 0x" << locks);
            const KeyCommand* entry = find_key_command(key_code_for(c.key.usage, c.key.keycode, c.held | locks));
            // Must be an ASSERT, as the next two lines read through the pointer.
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->command, c.command);
            EXPECT_EQ(entry->argument, c.argument);
        }
    // Shift still makes a capital, which is no command, whatever the locks.
    for (const uint16_t locks : lock_states)
        EXPECT_EQ(find_key_command(key_code_for(b.usage, b.keycode, key_modifier_left_shift | locks)), nullptr)
            << std::hex << locks;
}

// Makes an edit, saves it with Ctrl+S, then presses F2 and expects the same file. The save goes to
// the demo scenario itself, so its text is read first and written back at the end.
TEST(KeyCommands, CtrlSSavesAsF2Does) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& state = *session.state;
    const std::string path = state.scenario_path;
    const std::string original = read_text(path);
    // An edit for the save to write: a vehicle on the current cell.
    session.key(0x2F76);
    // Insert places an object of the mode chosen by the key before it, so the two presses cannot
    // change places.
    session.key(0x52E0);
    // Without a pending edit the check after Ctrl+S would pass even if the key did nothing.
    ASSERT_TRUE(has_unsaved_changes(state));
    session.key(0x1F13);
    EXPECT_FALSE(has_unsaved_changes(state)) << "Ctrl+S saved nothing";
    const std::string by_ctrl_s = read_text(path);
    session.key(0x3C00);
    EXPECT_EQ(read_text(path), by_ctrl_s);
    // Put the demo scenario back for the other tests.
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Binary mode and the explicit size put back the same bytes, with no line ending translated.
    std::fwrite(original.data(), 1, original.size(), f);
    std::fclose(f);
}

// Presses each layer key twice. The first press must flip its own flag and redraw the view, the
// second must restore both, and neither may mark the scenario as changed.
TEST(KeyCommands, LayerKeysSwitchWhatTheViewShowsAndChangeNothingSaved) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& state = *session.state;
    struct Case {
        const char* name;
        uint16_t key_code;
        // A pointer to member, so one loop can read and flip a different flag of ViewLayers for
        // each key.
        bool ViewLayers::*layer;
    };
    const Case cases[] = {
        {"g", 0x2267, &ViewLayers::grid},          {"Shift+1", 0x0221, &ViewLayers::terrain_objects},
        {"Shift+2", 0x0340, &ViewLayers::overlay}, {"Shift+3", 0x0423, &ViewLayers::objects},
        {"Shift+4", 0x0524, &ViewLayers::markers}, {"l", 0x266C, &ViewLayers::land},
    };
    // A view of the demo's town, which has every kind of object.
    state.map.set_view_origin(41, 41);
    // Draws and presents the view at its new origin before the baselines are taken; otherwise the
    // move itself would count as a change made by the first key.
    state.view->draw_map_view();
    state.view->present_map_view();
    const Rect area = state.view->viewport().pixel_rect();
    // Reads the screen afresh at each call, so the same lambda serves for the baseline and for the
    // later comparisons.
    auto view_pixels = [&] { return save_area(state.screen->display(), area).pixels; };
    auto minimap_pixels = [&] { return save_area(state.screen->display(), minimap_rect).pixels; };
    const auto before = view_pixels();
    const auto minimap_before = minimap_pixels();
    // A fresh ViewLayers stands for the state before any key. The checks rely on the session
    // starting with these same values and on each round ending with them.
    const ViewLayers defaults;
    for (const Case& c : cases) {
        session.key(c.key_code);
        EXPECT_NE(state.view->layers().*c.layer, defaults.*c.layer) << c.name;
        ViewLayers expected;
        expected.*c.layer = !(defaults.*c.layer);
        EXPECT_TRUE(state.view->layers() == expected) << c.name << ": only its own layer";
        // Nothing is presented between the key and this read, so the key's own handling has to
        // update the screen.
        EXPECT_NE(view_pixels(), before) << c.name << ": the view should change at once";
        // Only the land view changes the minimap.
        EXPECT_EQ(minimap_pixels() != minimap_before, c.layer == &ViewLayers::land) << c.name;
        EXPECT_FALSE(has_unsaved_changes(state)) << c.name;
        session.key(c.key_code);
        EXPECT_TRUE(state.view->layers() == defaults) << c.name;
        // The message line is drawn over the view; the next drawing takes it away.
        state.view->present_map_view();
        EXPECT_EQ(view_pixels(), before) << c.name << ": switched back, the view is as it was";
        EXPECT_EQ(minimap_pixels(), minimap_before) << c.name;
    }
}

// Presses y five times and follows the symmetry through its whole cycle. The session has to start
// with symmetry off, because the first press is expected to give left_right and the fifth to come
// back to off.
TEST(KeyCommands, YCyclesSymmetryShowsItsLinesAndSavesNothing) {
    EditorSession session;
    ASSERT_TRUE(session.started) << session.startup_text;
    EditorState& state = *session.state;
    // A view over the centre of the demo's playable area, where the axes run.
    state.map.set_view_origin(state.map.x() + state.map.width() / 2 - 10, state.map.y() + state.map.height() / 2 - 10);
    state.view->draw_map_view();
    state.view->present_map_view();
    const Rect area = state.view->viewport().pixel_rect();
    auto view_pixels = [&] { return save_area(state.screen->display(), area).pixels; };
    const auto before = view_pixels();
    const Symmetry order[] = {Symmetry::left_right, Symmetry::top_bottom, Symmetry::four_way, Symmetry::rotation,
                              Symmetry::off};
    for (const Symmetry expected : order) {
        SCOPED_TRACE(symmetry_message(expected));
        // Taken anew in each round, so the new message is compared with what the strip showed just
        // before this press and not with the first screen.
        const auto message_before = save_area(state.screen->display(), Rect{0, 0, 200, 12}).pixels;
        session.key(0x1579);
        EXPECT_EQ(state.edit->symmetry, expected);
        EXPECT_NE(save_area(state.screen->display(), Rect{0, 0, 200, 12}).pixels, message_before)
            << "the message line names the mode";
        // Presenting again clears the message line from the view. Left there, it would make the
        // pixels differ from the baseline even with symmetry off.
        state.view->present_map_view();
        // One check for both directions: the four modes with axes must differ from the baseline,
        // and off must match it exactly.
        EXPECT_EQ(view_pixels() == before, expected == Symmetry::off) << "the lines show at once, and go when off";
        EXPECT_FALSE(has_unsaved_changes(state));
    }
}

// Ties the help text to the keys tested above, so that a relabelled or dropped line is noticed.
TEST(KeyCommands, TheHelpNamesTheLayerKeysAsTheyAreLabelled) {
    struct Case {
        const char* keys;
        const char* words;
    };
    const Case cases[] = {
        {"G", "grid"},          {"Shift+1", "terrain objects"}, {"Shift+2", "overlay"},
        {"Shift+3", "objects"}, {"Shift+4", "waypoints"},       {"L", "land view"},
        {"Y", "symmetry"},
    };
    const std::vector<HelpLine> lines = help_lines();
    for (const Case& c : cases) {
        const bool listed = std::any_of(lines.begin(), lines.end(), [&](const HelpLine& line) {
            // The key label must match as a whole while the action need only contain the words.
            // Shift+3 therefore cannot be satisfied by the "terrain objects" line of Shift+1,
            // although that text contains "objects".
            return line.keys == c.keys && line.action.find(c.words) != std::string::npos;
        });
        EXPECT_TRUE(listed) << c.keys << ": " << c.words;
    }
}

// A lookup answers with one entry, so of two entries with the same code one could not be reached
// by its key.
TEST(KeyCommandTable, HoldsNoCodeTwice) {
    for (size_t i = 0; i < KeyCommandTable.size(); ++i) {
        // Starting at i + 1 compares each pair once and never an entry with itself.
        for (size_t j = i + 1; j < KeyCommandTable.size(); ++j) {
            EXPECT_NE(KeyCommandTable[i].key_code, KeyCommandTable[j].key_code) << i << " and " << j;
        }
    }
}

// Checks the step from a pixel in the view to a cell index, at the edges where rounding or a
// swapped axis would show.
TEST(SelectCellAt, MapsViewPixelsToCells) {
    struct Case {
        CellIndex origin;
        int x, y;
        CellIndex cell;
    };
    // A cell is 24 pixels square and a map row is 128 cells, so the index is row * 128 + column.
    // Origin 129 is row 1, column 1. Pixel 551,527 lies 551 / 24 = 22 columns and 527 / 24 = 21
    // rows further, giving row 22, column 23. From row 106, column 105 the same pixel reaches
    // 127,127, the last cell of a 128 by 128 map.
    const Case cases[] = {
        {129, 0, 0, 129},
        {129, 23, 23, 129},
        {129, 24, 0, 130},
        {129, 0, 24, 257},
        {129, 551, 527, (1 + 21) * 128 + 1 + 22},  // the last visible cell: column 22, row 21
        {0, 551, 527, 21 * 128 + 22},
        {106 * 128 + 105, 551, 527, 127 * 128 + 127},  // the view at its far corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(select_cell_at(Viewport{c.origin}, c.x, c.y), c.cell) << c.origin << " " << c.x << "," << c.y;
    }
}

}  // namespace
