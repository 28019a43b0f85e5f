#pragma once
// The object editors on a real layout without a window: a test platform
// whose script must not run out (every modal loop then ends as cancelled),
// a tiny checkerboard font, small solid sprites
// and the widgets made by the layout's create functions.
#include <memory>
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"
#include "editor/ui/platform/key_codes.h"
#include "tests/support/test_platform.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::edit;

// Colours of the harness's bitmaps, chosen apart from the layout's colours.
constexpr uint8_t texture_colour = 7;
constexpr uint8_t arrow_up_colour = 21;
constexpr uint8_t arrow_down_colour = 22;
// Structure sprite of type k is filled with structure_colour(k), and so on.
constexpr uint8_t structure_colour(int type) { return static_cast<uint8_t>(160 + type % 80); }
constexpr uint8_t infantry_colour(int type) { return static_cast<uint8_t>(40 + type); }
constexpr uint8_t vehicle_colour(int type) { return static_cast<uint8_t>(70 + type); }

// Key codes the tests type.
constexpr uint16_t key_up = key_up_grey;
constexpr uint16_t key_down = key_down_grey;
constexpr uint16_t key_page_up = key_page_up_grey;
constexpr uint16_t key_page_down = key_page_down_grey;
// The main-keyboard key code of a digit.
uint16_t digit_key(int digit);

// Script lines.
std::string key_line(uint16_t code);
// The digits of text as key lines, then Enter.
std::string typed(const std::string& digits);
std::string click_line(int x, int y);
std::string move_line(int x, int y);

class EditHarness {
public:
    // A map with its view at the top left, the current cell at column 2,
    // row 3 of the view, and the trigger names "None" and then trigs.
    explicit EditHarness(const std::vector<std::string>& trigs = {"alpha", "beta", "gamma"});
    EditHarness(const EditHarness&) = delete;
    EditHarness& operator=(const EditHarness&) = delete;

    ListBox& list(PickerId id) { return *layout.pickers.lists[id].list; }
    ListPicker& picker(PickerId id) { return layout.pickers.lists[id]; }
    ValueBox& box(int index) { return *layout.value_boxes[static_cast<size_t>(index)]; }
    std::vector<std::string> labels(int first, int count);
    // The middle of a value box's label; the box must show a text.
    void click_box(int index);
    // Hides the current mode's window and draws the window of mode.
    void switch_to(int mode);
    // The screen's top-left pixel of the current cell in the map view.
    uint8_t map_pixel_of_current_cell();
    Surface& display() { return screen->display(); }
    void add_script(const std::string& script) { platform->add_script(script); }
    // The editors' commands with the redraw the application does after them.
    void place();
    void remove();
    void property_click(int x, int y);
    // A selection as a picker leaves it: the list's highlight and the selection.
    void select(PickerId id, int row);
    void move_selection_down(PickerId id);

    CellContents& cell() { return map.contents(map.current_cell()); }

    ScenarioMap map;
    ScenarioState scenario;
    ScreenLayout layout;
    Font font;
    SpriteSets sprites;
    TestPlatform* platform = nullptr;
    std::unique_ptr<Screen> screen;
    std::unique_ptr<MapView> view;
    std::unique_ptr<EditContext> edit;
    CellIndex home = 0;  // the current cell at the start
};
