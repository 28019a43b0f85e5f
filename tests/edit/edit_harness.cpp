/*
 * Puts together everything the object editors work on and offers the steps a user would take as
 * short calls. The constructor builds in order of need: screen, map logic and sprites come first,
 * then the view and the widgets, and last the edit context that refers to them all. The command
 * helpers run an editor function and hand its result to redraw_edit, so the screen is up to date
 * when they return. The free functions write the script lines that the test platform plays back as
 * input.
 */
#include "tests/edit/edit_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "editor/edit/cell_inspector.h"
#include "editor/edit/placement.h"
#include "editor/edit/property_editing.h"
#include "editor/scenario/type_tables.h"

using namespace vorlex::scenario;
using namespace vorlex::edit;

namespace {

// Keeps the table's order, so entry i is the name of type i.
std::vector<std::string> names_of(const NameTable& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.count; ++i) names.emplace_back(table.names[i]);
    return names;
}

// N is deduced from the array, so a set of any size is filled completely. Sprites are 25 x 25, one
// more than the 24 x 24 an infantry square shows.
template <size_t N>
void fill_sprites(std::array<Surface, N>& set, uint8_t (*colour)(int)) {
    for (size_t i = 0; i < N; ++i) set[i] = solid(25, 25, colour(static_cast<int>(i)));
}

uint8_t structure_colour_fn(int type) { return structure_colour(type); }
uint8_t infantry_colour_fn(int type) { return infantry_colour(type); }
uint8_t vehicle_colour_fn(int type) { return vehicle_colour(type); }

}  // namespace

// The high byte is the PC keyboard's scan code and the low byte the character. Keys 1 to 9 have
// scan codes 2 to 10, so 5 gives 0x0635, but 0 comes after 9 on the keyboard and needs its own
// case. Only 0 to 9 are valid.
uint16_t digit_key(int digit) {
    if (digit == 0) return 0x0B30;
    return static_cast<uint16_t>(((digit + 1) << 8) | ('0' + digit));
}

std::string key_line(uint16_t code) {
    char line[32];
    std::snprintf(line, sizeof line, "key 0x%04X\n", code);
    return line;
}

// Takes digits only, since each character is turned into a number by subtracting '0'. For "12" the
// lines are key 0x0231, key 0x0332 and Enter.
std::string typed(const std::string& digits) {
    std::string script;
    for (const char c : digits) script += key_line(digit_key(c - '0'));
    return script + key_line(key_enter);
}

std::string click_line(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string move_line(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

EditHarness::EditHarness(const std::vector<std::string>& trigs) : font(checker_font()) {
    auto owned = std::make_unique<TestPlatform>(TestPlatform::WhenUsedUp::fails_test);
    // The raw pointer is kept because ownership passes to the screen two lines below, while
    // add_script still needs the platform. It is valid only as long as the screen lives.
    platform = owned.get();
    ConsoleFailure failure;
    screen = Screen::create(std::move(owned), failure);
    if (!screen) {
        ADD_FAILURE() << failure.text();
        // A constructor cannot return an error, and the statements below use the screen at once,
        // so recording the failure alone would not be enough.
        std::abort();
    }
    clear_surface(screen->display(), 14);

    MissionLogic logic;
    for (const std::string& name : trigs) {
        Trigger t;
        t.name = name;
        logic.triggers.push_back(t);
    }
    // Must come before the picker items are gathered, because the trigger list is read from the
    // map's trigger names.
    map.set_logic(std::move(logic));
    // The texture and the arrows have to exist before the windows and pickers are created from
    // them.
    sprites.window_texture = solid(8, 8, texture_colour);
    sprites.arrow_up = solid(7, 5, arrow_up_colour);
    sprites.arrow_down = solid(6, 4, arrow_down_colour);
    fill_sprites(sprites.structure_sprites, structure_colour_fn);
    fill_sprites(sprites.infantry_sprites, infantry_colour_fn);
    fill_sprites(sprites.vehicle_sprites, vehicle_colour_fn);

    // Cells are numbered row by row, so going down three rows adds 3 * map_columns.
    home = map.view_origin() + 3 * map_columns + 2;
    map.set_current_cell(home);
    view = std::make_unique<MapView>(map, sprites, nullptr, *screen);

    EXPECT_FALSE(create_property_windows(layout, sprites.window_texture).failed());
    create_command_buttons(layout, font);
    create_value_boxes(layout, font);
    PickerItems items;
    items[picker_houses] = names_of(TypeTables::houses);
    items[picker_structures] = names_of(TypeTables::structures);
    items[picker_triggers] = map.trigger_names().names();
    items[picker_actions] = names_of(TypeTables::actions);
    items[picker_vehicles] = names_of(TypeTables::vehicles);
    items[picker_ships] = names_of(TypeTables::ships);
    items[picker_infantry] = names_of(TypeTables::infantry);
    items[picker_terrain] = names_of(TypeTables::terrain);
    items[picker_smudge] = names_of(TypeTables::smudge);
    items[picker_templates] = {"None"};
    items[picker_tiles] = {"All"};
    items[picker_overlays] = names_of(TypeTables::overlays);
    EXPECT_FALSE(
        create_pickers(layout, font, sprites.window_texture, sprites.arrow_up, sprites.arrow_down, items).failed());

    // The context refers to the harness's own members, so a test can change the map, layout or
    // sprites afterwards and the next draw uses the change. It is declared after them in the class
    // and is therefore destroyed first.
    edit.reset(new EditContext{map, scenario, layout, *view, *screen, sprites, font});
    // Needs the finished pickers, as the starting selections are read from them.
    edit->selections = Selections::of_pickers(layout.pickers);
}

std::vector<std::string> EditHarness::labels(int first, int count) {
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k) out.push_back(box(first + k).label());
    return out;
}

// An empty box has no place to click, which counts as a test failure, though the test itself runs
// on.
void EditHarness::click_box(int index) {
    const Rect b = box(index).bounds();
    EXPECT_FALSE(b.empty()) << "value box " << index << " shows nothing";
    property_click((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

void EditHarness::switch_to(int mode) {
    // edit_mode still names the old window here; setting the new mode first would hide the wrong
    // one.
    layout.property_windows[static_cast<size_t>(edit->edit_mode)]->hide(*screen);
    edit->edit_mode = mode;
    draw_property_window(*edit);
}

uint8_t EditHarness::map_pixel_of_current_cell() {
    const Viewport shown = view->viewport();
    int column = 0, row = 0;
    // shows also fills in column and row, which the pixel lookup below depends on.
    EXPECT_TRUE(shown.shows(map.current_cell(), column, row)) << "the current cell is not in view";
    return display().pixel(shown.column_left(column), shown.row_top(row));
}

void EditHarness::place() { redraw_edit(*edit, place_object(*edit)); }
void EditHarness::remove() { redraw_edit(*edit, delete_object(*edit)); }
void EditHarness::property_click(int x, int y) { redraw_edit(*edit, handle_property_click(*edit, x, y)); }

void EditHarness::select(PickerId id, int row) {
    list(id).set_row(row);
    // Stores the index the list reports after the move, so highlight and selection agree.
    edit->selections.set(id, list(id).current_index());
}

void EditHarness::move_selection_down(PickerId id) {
    list(id).move_down();
    edit->selections.set(id, list(id).current_index());
}
