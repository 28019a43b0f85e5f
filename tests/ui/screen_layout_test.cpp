/*
 * Checks where the editor's windows, buttons, value boxes, pickers and status panel stand and how
 * some of them look. Position tests have a create function fill a fresh ScreenLayout, then read
 * coordinates back from its objects. Drawing tests run on a headless platform: they clear the
 * display to colour 5, draw through the code under test, paint the same picture by hand into a
 * second 800 x 600 Surface and compare pixels. Both kinds use a font built in memory, so text
 * widths follow from the glyph width alone.
 */
#include "editor/ui/layout/screen_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/ui/platform/platform_backends.h"

using namespace vorlex::ui;

namespace {

// A console font of 8-pixel-high glyphs, width pixels wide, in which every
// character looks different: row 0 holds the low six bits of the character
// code, row 1 the high two, so text drawn with the wrong characters, or at
// the wrong place, shows.
Font coded_font(int width) {
    std::vector<uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};  // PSF2 magic
    // Appends the lowest byte first, the order a PSF2 header uses, whatever the host's own order:
    // 256 becomes 00 01 00 00.
    auto u32 = [&bytes](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    u32(0);    // version
    // The magic and the seven fields take 4 + 7 * 4 = 32 bytes, so the glyph data must follow the
    // width directly.
    u32(32);   // header size
    u32(0);    // flags: no Unicode table, glyph n is character n
    u32(256);  // glyphs
    // One byte for each of the 8 rows, which limits width to 8 pixels; a wider glyph would need
    // two bytes a row, here and in the loop below.
    u32(8);    // bytes per glyph
    u32(8);    // height
    u32(static_cast<uint32_t>(width));
    for (int ch = 0; ch < 256; ++ch) {
        // The top bit is the leftmost pixel, so the shift puts the six bits in the six leftmost
        // columns. 'A', 0x41, gives 0x04 here and 0x44 in the next row. A font narrower than 6
        // cuts off the low bits, so the tests that compare pixels use width 6.
        bytes.push_back(static_cast<uint8_t>((ch & 0x3F) << 2));
        bytes.push_back(static_cast<uint8_t>(((ch >> 6) << 6) | 0x04));
        // Columns 0, 2 and 4 of row 4 are set in every glyph, the space included, so a missing or
        // extra space in a label shows up too.
        for (int y = 2; y < 8; ++y) bytes.push_back(y == 4 ? 0xA8 : 0x00);
    }
    Font font;
    std::string error;
    // EXPECT, not ASSERT: the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_TRUE(font.parse(bytes, error)) << error;
    return font;
}

std::unique_ptr<Screen> test_screen() {
    ConsoleFailure failure;
    std::unique_ptr<Screen> screen = Screen::create(open_headless_platform({}, ""), failure);
    EXPECT_TRUE(screen) << failure.text();
    // The drawing tests for the buttons and the status panel ask afterwards that the mouse is
    // visible, so code that hides it while drawing has to show it again.
    screen->show_mouse();  // visible, as in the editor
    return screen;
}

Surface texture() {
    Surface t(16, 16);
    clear_surface(t, 40);
    return t;
}

// A scroll arrow bitmap, 8 x 6.
Surface arrow(uint8_t colour) {
    Surface a(8, 6);
    clear_surface(a, colour);
    return a;
}

// count names "N0", "N1", ..., the middle one replaced by longest.
std::vector<std::string> names(int count, const std::string& longest = "") {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("N" + std::to_string(i));
    // Replaces a name instead of adding one, so the list keeps exactly count items: with 20 names
    // the longest goes to index 10. The check on count keeps an empty list from being written to.
    if (!longest.empty() && count > 0) out[static_cast<size_t>(count / 2)] = longest;
    return out;
}

// Item lists of the editor's sizes; the longest names as in the type tables.
PickerItems editor_items(int trigger_count) {
    // The generated names have at most three characters at these sizes, so the name given here
    // decides how wide a list must be.
    PickerItems items;
    items[picker_houses] = names(20, "Ukraine");
    items[picker_structures] = names(87, "BARL");
    items[picker_triggers] = names(trigger_count, "reinforce");
    items[picker_actions] = names(23, "Area Guard");
    items[picker_vehicles] = names(22, "4TNK");
    items[picker_ships] = names(7, "MSUB");
    items[picker_infantry] = names(26, "EINSTEIN");
    items[picker_terrain] = names(35, "BOXES01");
    items[picker_smudge] = names(12, "CR1");
    items[picker_templates] = names(14, "1A clear1.tem");
    items[picker_tiles] = names(17, "All");
    items[picker_overlays] = names(25, "WWCRATE");
    return items;
}

// Every pixel of r in a and b alike.
::testing::AssertionResult same_pixels(const Surface& a, const Surface& b, Rect r) {
    // Right and bottom are exclusive, so Rect{0, 0, 800, 600} covers the whole screen and an empty
    // rectangle passes. The scan runs row by row and stops at the first difference. The conversion
    // to int makes the colours print as numbers.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y << ": "
                                                     << int{a.pixel(x, y)} << " against " << int{b.pixel(x, y)};
    return ::testing::AssertionSuccess();
}

TEST(ScreenLayoutWindows, PropertyWindowsShareTheirTopLeftAndDifferInHeight) {
    ScreenLayout layout;
    const Surface t = texture();
    ASSERT_FALSE(create_property_windows(layout, t).failed());
    struct Case {
        EditMode mode;
        int bottom;  // 10 + height + 20
    };
    // A bottom edge of 330 stands for a content height of 300, since 10 + 300 + 20 = 330.
    const Case cases[] = {
        {mode_buildings, 330}, {mode_vehicles, 300},     {mode_infantry, 350},  {mode_ships, 300},
        {mode_base, 110},      {mode_cell_trigger, 110}, {mode_waypoints, 110}, {mode_terrain, 110},
        {mode_smudge, 140},    {mode_tiles, 170},        {mode_overlay, 140},   {mode_map, 300},
        // The logic modes' windows reach down over the minimap to just above the status panel.
        {mode_trigs, 480},     {mode_teams, 480},        {mode_houses, 480},    {mode_basic, 480},
    };
    for (const Case& c : cases) {
        const PropertyWindow* w = layout.property_windows[c.mode].get();
        // ASSERT leaves the test here, because the lines below dereference w.
        ASSERT_TRUE(w) << "mode " << c.mode;
        EXPECT_EQ(w->x(), 570) << "mode " << c.mode;
        EXPECT_EQ(w->y(), 10) << "mode " << c.mode;
        EXPECT_EQ(w->right_edge(), 795) << "mode " << c.mode;
        EXPECT_EQ(w->bottom_edge(), c.bottom) << "mode " << c.mode;
        EXPECT_EQ(w->content_left(), 580) << "mode " << c.mode;
        EXPECT_TRUE(w->framed()) << "mode " << c.mode;
        EXPECT_TRUE(w->saves_beneath()) << "mode " << c.mode;
    }
    // The tallest window stays clear of the status panel.
    EXPECT_LT(layout.property_windows[mode_infantry]->bottom_edge(), 490);
}

// The command buttons' labels; the first row at y = 560, the layer modes'
// and Map's buttons in a second row at y = 580.
const char* const button_labels[] = {"Exit",    "Save",   "Buildings", "Vehicles", "Infantry",
                                     "Ships",   "Base",   "CellTrigger", "Waypoints", "Terrain",
                                     "Smudge",  "Tiles",  "Overlay",   "Map",
                                     "Trigs",   "Teams",  "Houses",    "Basic"};
// Also the index of the first button in the second row: 0 to 10, Exit to Smudge, are in the first
// row, and Tiles, 11, begins the second.
constexpr int first_row_buttons = 11;
int expected_button_y(int i) { return i < first_row_buttons ? 560 : 580; }

// Where the command buttons must start for a font of that width: each label
// begins 15 pixels after the previous one of its row ends, each row at x = 15.
std::vector<int> expected_button_xs(int glyph_width) {
    std::vector<int> xs;
    int x = 15;
    for (int i = 0; i < command_button_count; ++i) {
        // The x reached after Smudge belongs to the row above, so it must be dropped before Tiles
        // is placed.
        if (i == first_row_buttons) x = 15;
        xs.push_back(x);
        // With 6-pixel glyphs Exit covers 24 pixels from x = 15, so Save starts at 15 + 24 + 15 =
        // 54 and Buildings at 93.
        x += static_cast<int>(std::string(button_labels[i]).size()) * glyph_width + 15;
    }
    return xs;
}

TEST(ScreenLayoutButtons, LabelsFollowEachOtherFifteenPixelsApartWhateverTheFont) {
    const char* const* labels = button_labels;
    // Several widths, so that positions fixed to suit one font fail with the others.
    for (const int width : {4, 6, 8}) {
        const Font font = coded_font(width);
        ScreenLayout layout;
        create_command_buttons(layout, font);
        const std::vector<int> xs = expected_button_xs(width);
        for (int i = 0; i < command_button_count; ++i) {
            const Button& b = *layout.buttons[static_cast<size_t>(i)];
            EXPECT_EQ(b.label(), labels[i]) << "width " << width;
            EXPECT_EQ(b.x(), xs[static_cast<size_t>(i)]) << labels[i] << ", width " << width;
            EXPECT_EQ(b.y(), expected_button_y(i)) << labels[i];
            EXPECT_EQ(b.background(), 14) << labels[i];
            EXPECT_EQ(b.text_colour(), 0) << labels[i];
            // The first button of a row has no neighbour on its left; by index, the one before
            // Tiles is Smudge, at the far end of the row above.
            if (i > 0 && i != first_row_buttons) {
                EXPECT_EQ(b.x() - layout.buttons[static_cast<size_t>(i - 1)]->right(), 15) << labels[i];
            }
        }
        // Both rows end left of the status panel.
        if (width == 6) {
            // The first row's 75 characters take 450 pixels and its eleven gaps of 15 another 165,
            // so it ends at 615. With 8-pixel glyphs it would end at 765, which is why the limit
            // is checked for width 6 only.
            EXPECT_LT(layout.buttons[first_row_buttons - 1]->right(), 700);
            EXPECT_LT(layout.buttons[command_button_count - 1]->right(), 700);
        }
    }
}

TEST(ScreenLayoutButtons, DrawingShowsEveryLabelOnItsBackground) {
    const Font font = coded_font(6);
    std::unique_ptr<Screen> screen = test_screen();
    // Colour 5 is neither the label colour 0 nor the background 14, so both a gap in a button and
    // a stray pixel outside one differ from the expected picture.
    clear_surface(screen->display(), 5);
    ScreenLayout layout;
    create_command_buttons(layout, font);
    draw_command_buttons(layout, *screen);
    EXPECT_TRUE(screen->platform().mouse_visible());

    Surface expected(800, 600);
    clear_surface(expected, 5);
    const std::vector<int> xs = expected_button_xs(6);
    for (int i = 0; i < command_button_count; ++i) {
        const std::string label = button_labels[i];
        // The background goes first; filled after the text, it would cover the label.
        fill_rect(expected, font.text_bounds(xs[static_cast<size_t>(i)], expected_button_y(i), label), 14);
        font.draw(expected, xs[static_cast<size_t>(i)], expected_button_y(i), label, 0);
    }
    EXPECT_TRUE(same_pixels(screen->display(), expected, Rect{0, 0, 800, 600}));
}

TEST(ScreenLayoutValueBoxes, BoxesStepDownEachWindowInStorageOrder) {
    const Font font = coded_font(6);
    ScreenLayout layout;
    const Surface t = texture();
    ASSERT_FALSE(create_property_windows(layout, t).failed());
    create_value_boxes(layout, font);
    // The windows' boxes in storage order, with their first index.
    struct Group {
        const char* window;
        int first, count;
    };
    const Group groups[] = {
        {"Buildings", buildings_boxes, 7}, {"Vehicles", vehicles_boxes, 6}, {"Ships", ships_boxes, 6},
        {"Infantry", infantry_boxes, 6},   {"Base", base_box, 1},           {"CellTrigger", cell_trigger_box, 1},
        {"Terrain", terrain_box, 1},       {"Smudge", smudge_boxes, 2},     {"Waypoints", waypoint_box, 1},
        {"Tiles", tiles_boxes, 2},         {"Overlay", overlay_box, 1},     {"Map", map_boxes, 6},
        {"Trigs", trigs_boxes, 18},        {"Teams", teams_boxes, 13},      {"Houses", houses_boxes, 17},
        {"Basic", basic_boxes, 17},
    };
    int next = 0;
    for (const Group& g : groups) {
        // Each group must start where the one before it ended, so the index ranges have neither
        // gaps nor overlaps: Buildings takes 0 to 6 and Vehicles starts at 7.
        EXPECT_EQ(g.first, next) << g.window;
        for (int k = 0; k < g.count; ++k, ++next) {
            const ValueBox& box = *layout.value_boxes[static_cast<size_t>(g.first + k)];
            EXPECT_EQ(box.x(), 680) << g.window << " box " << k;
            // The logic windows' rows stand closer, to hold their many fields.
            const bool logic = g.first >= trigs_boxes;
            // Trigs has the most rows, 18. At 22 pixels apart its last box is at 70 + 17 * 22 =
            // 444, above the window's bottom edge of 480; at 30 apart it would be at 580.
            EXPECT_EQ(box.y(), 70 + (logic ? 22 : 30) * k) << g.window << " box " << k;
            EXPECT_EQ(box.label(), "") << g.window << " box " << k;
            EXPECT_EQ(box.background(), 139);
            EXPECT_EQ(box.text_colour(), 15);
        }
    }
    // The groups add up to 105 boxes. A box added to the layout but not to the table above fails
    // here.
    EXPECT_EQ(next, value_box_count);
}

TEST(ScreenLayoutPickers, ListsAndTheirWindowsTakeTheirSizeFromTheItems) {
    const Font font = coded_font(6);
    const Surface t = texture();
    const Surface up = arrow(60), down = arrow(61);
    ScreenLayout layout;
    const PickerItems items = editor_items(6);
    ASSERT_FALSE(create_pickers(layout, font, t, up, down, items).failed());

    const Window& number = *layout.pickers.number_window;
    EXPECT_EQ(number.x(), 560);
    EXPECT_EQ(number.y(), 50);
    EXPECT_EQ(number.width(), 140);
    EXPECT_EQ(number.height(), 80);
    EXPECT_TRUE(number.framed());
    EXPECT_TRUE(number.saves_beneath());

    struct Case {
        PickerId id;
        int visible;
        int widest;  // characters of the longest name
    };
    // Three of these lists hold more than they show: 20 of 87 structures, 15 of 23 actions and 20
    // of 35 terrain items. Vehicles and infantry show all their 22 and 26 rows, so a limit of 20
    // does not hold for every list.
    const Case cases[] = {
        {picker_houses, 20, 7},   {picker_structures, 20, 4}, {picker_triggers, 6, 9},
        {picker_actions, 15, 10}, {picker_vehicles, 22, 4},   {picker_ships, 7, 4},
        {picker_infantry, 26, 8}, {picker_terrain, 20, 7},    {picker_smudge, 12, 3},
    };
    for (const Case& c : cases) {
        const ListPicker& p = layout.pickers.lists[static_cast<size_t>(c.id)];
        ASSERT_TRUE(p.list && p.window) << "picker " << c.id;
        const ListBox& list = *p.list;
        EXPECT_EQ(list.items(), items[static_cast<size_t>(c.id)]) << "picker " << c.id;
        EXPECT_EQ(list.visible(), c.visible) << "picker " << c.id;
        EXPECT_EQ(list.x(), 590) << "picker " << c.id;
        EXPECT_EQ(list.y(), 50) << "picker " << c.id;
        // "Area Guard" has 10 characters, so the actions list is 2 + 60 = 62 pixels wide.
        EXPECT_EQ(list.width(), 2 + 6 * c.widest) << "picker " << c.id;
        // Rows of font height 8 plus the spacing of 2.
        if (!list.has_arrows()) {
            EXPECT_EQ(list.height(), c.visible * 10) << "picker " << c.id;
        }
        // Arrows must appear exactly when some items do not fit.
        EXPECT_EQ(list.has_arrows(), list.count() != c.visible) << "picker " << c.id;

        const Window& w = *p.window;
        EXPECT_EQ(w.x(), 560) << "picker " << c.id;
        EXPECT_EQ(w.y(), 20) << "picker " << c.id;
        // The list starts 30 pixels inside the window's left edge, so the 60 extra pixels leave 30
        // on either side: the houses list is 44 wide, its window 104.
        EXPECT_EQ(w.width(), list.width() + 40 + 20) << "picker " << c.id;
        // There are 30 pixels above the list and 10 below it: the houses list runs from y = 50 to
        // 250, its window from 20 to 260.
        EXPECT_EQ(w.height(), list.height() + 20 + 20) << "picker " << c.id;
        EXPECT_TRUE(w.framed()) << "picker " << c.id;
        EXPECT_TRUE(w.saves_beneath()) << "picker " << c.id;
    }
}

TEST(ScreenLayoutPickers, TriggersListShowsAtMostTwentyRowsAndStartsOnNone) {
    struct Case {
        int trigger_count;
        int visible;
        int row;
    };
    // A new object gets no trigger until the user picks one.
    const Case cases[] = {{1, 1, 0}, {2, 2, 0}, {20, 20, 0}, {21, 20, 0}, {45, 20, 0}};
    const Font font = coded_font(6);
    const Surface t = texture();
    const Surface up = arrow(60), down = arrow(61);
    for (const Case& c : cases) {
        ScreenLayout layout;
        ASSERT_FALSE(create_pickers(layout, font, t, up, down, editor_items(c.trigger_count)).failed());
        const ListBox& list = *layout.pickers.lists[picker_triggers].list;
        EXPECT_EQ(list.count(), c.trigger_count);
        // The counts 20 and 21 lie on either side of the limit: the 21st trigger is reached by
        // scrolling and does not make the list taller.
        EXPECT_EQ(list.visible(), c.visible) << c.trigger_count << " triggers";
        EXPECT_EQ(list.row(), c.row) << c.trigger_count << " triggers";
        // Unscrolled, so that the selected row 0 is among the rows shown.
        EXPECT_EQ(list.top(), 0) << c.trigger_count << " triggers";
    }
}

TEST(ScreenLayoutPickers, ListsAreDrawnInTheLightRowColour) {
    const Font font = coded_font(6);
    const Surface t = texture();
    const Surface up = arrow(60), down = arrow(61);
    ScreenLayout layout;
    ASSERT_FALSE(create_pickers(layout, font, t, up, down, editor_items(3)).failed());
    std::unique_ptr<Screen> screen = test_screen();
    clear_surface(screen->display(), 5);
    ListBox& houses = *layout.pickers.lists[picker_houses].list;
    houses.draw(*screen);
    // Row 1, not the selected one: 10 pixels below the first row's text.
    Surface expected(800, 600);
    clear_surface(expected, 5);
    font.draw(expected, 590, 60, houses.items()[1], 15);
    // Covers just the 8 pixel lines of row 1, 60 to 67, and leaves out the selected row above. The
    // right edge lies well past the text "N1", so anything drawn beside the name is caught as
    // well.
    EXPECT_TRUE(same_pixels(screen->display(), expected, Rect{590, 60, 700, 68}));
}

// The panel as it must look: the fill, the outline and each line's label
// with its value right after it, in colour 139.
struct PanelLine {
    int x, y;
    std::string label, value;
};
Surface expected_panel(const Font& font, const std::vector<PanelLine>& lines) {
    Surface s(800, 600);
    clear_surface(s, 5);
    // Fill, outline, text, in this order: a later fill would wipe out what is already there.
    fill_rect(s, Rect{700, 490, 799, 599}, 14);
    outline_rect(s, Rect{700, 490, 799, 599}, 139);
    for (const PanelLine& l : lines) {
        font.draw(s, l.x, l.y, l.label, 139);
        // "Cell: " is 6 characters, so with 6-pixel glyphs its value starts 36 pixels after the
        // label, at x = 738.
        font.draw(s, l.x + font.text_width(l.label), l.y, l.value, 139);
    }
    return s;
}

TEST(ScreenLayoutStatusPanel, ShowsTheCellAndItsLayers) {
    struct Case {
        int cell;
        StatusValues values;
        const char *cell_text, *overlay, *map, *icon, *land_char;
    };
    // The values stand in the order overlay, map, icon, land char. Map and land char are shown in
    // lower-case hex, so 0xFFFF reads "ffff" and 10 reads "a"; the cell, overlay and icon are
    // shown in decimal, so an icon of 255 stays "255".
    const Case cases[] = {
        {8256, {255, 255, 3, 3}, "8256", "255", "ff", "3", "3"},
        {0, {0, 0, 0, 10}, "0", "0", "0", "0", "a"},
        {16383, {24, 0xFFFF, 255, 0xF}, "16383", "24", "ffff", "255", "f"},
    };
    const Font font = coded_font(6);
    for (const Case& c : cases) {
        std::unique_ptr<Screen> screen = test_screen();
        clear_surface(screen->display(), 5);
        draw_status_panel(*screen, font, c.cell, &c.values);
        EXPECT_TRUE(screen->platform().mouse_visible());
        // The icon has no label of its own; its number stands alone at x = 730, on a line between
        // Map and LandChar.
        const Surface expected = expected_panel(font, {{702, 500, "Cell: ", c.cell_text},
                                                       {702, 520, "Ovr: ", c.overlay},
                                                       {702, 540, "Map: ", c.map},
                                                       {730, 560, "", c.icon},
                                                       {702, 580, "LandChar: ", c.land_char}});
        EXPECT_TRUE(same_pixels(screen->display(), expected, Rect{0, 0, 800, 600})) << "cell " << c.cell;
    }
}

TEST(ScreenLayoutStatusPanel, WithoutACellOnlyTheCellLineIsShownOverAFreshPanel) {
    const Font font = coded_font(6);
    std::unique_ptr<Screen> screen = test_screen();
    clear_surface(screen->display(), 5);
    // A full panel first: nothing of it may remain.
    const StatusValues values{255, 0x1234, 200, 7};
    draw_status_panel(*screen, font, 16000, &values);
    // A cell of -1 comes with no values at all, so the panel may print the number but must not
    // read the pointer.
    draw_status_panel(*screen, font, -1, nullptr);
    const Surface expected = expected_panel(font, {{702, 500, "Cell: ", "-1"}});
    EXPECT_TRUE(same_pixels(screen->display(), expected, Rect{0, 0, 800, 600}));
}

}  // namespace
