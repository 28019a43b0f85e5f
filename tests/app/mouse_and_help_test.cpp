// The wheel, middle-drag scrolling and the F1 help panel, driven through
// event scripts on the demo scenario.
#include <gtest/gtest.h>

#include "editor/app/help_panel.h"
#include "editor/app/main_loop.h"
#include "editor/ui/layout/screen_layout.h"
#include "tests/app/editor_session.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;

namespace {

// Everything right of and below the map view: buttons, windows, status panel.
// The status panel, which scrolling leaves alone (the minimap above it
// follows the view, so it is not part of this).
const Rect right_of_view{700, 490, 800, 600};
const Rect below_view{0, 528, 552, 600};

// GoogleTest builds a new fixture for each test, so scrolling in one test does not reach another.
// Within a test, successive run() calls go on with the same state, and the drag tests rely on that
// to hold a button from one call to the next.
class MouseAndHelp : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so state() is not dereferenced for
    // a session that did not start.
    void SetUp() override { ASSERT_TRUE(session.started) << session.startup_text; }
    EditorState& state() { return *session.state; }
    // Feeds the script to the platform and runs the main loop until the script is used up. A
    // script that ends the loop in another way fails here.
    void run(const std::string& script) {
        session.platform->add_script(script);
        EXPECT_EQ(run_main_loop(state()), LoopEnd::script_ended);
    }
    EditorSession session;
};

TEST_F(MouseAndHelp, TheWheelScrollsThreeCellsANotchAndShiftTurnsItSideways) {
    struct Case {
        const char* script;
        int start_column, start_row;  // the view origin first (from 0)
        int columns, rows;            // how far it moved
    };
    // Cell steps are clamped to the grid: from row 1 one notch asks for row 1 - 3 = -2, and the
    // view stops at row 0, a move of -1.
    const Case cases[] = {
        {"wheel 0 1\n", 50, 50, 0, -3},                            // away from the user: up
        {"wheel 0 -1\n", 50, 50, 0, 3},                            // towards: down
        {"wheel 0 2\n", 50, 50, 0, -6},                            // two notches
        {"wheel 0 1 shift\n", 50, 50, -3, 0},                      // Shift, away: left
        {"wheel 0 -1 shift\n", 50, 50, 3, 0},                      // Shift, towards: right
        {"key 0x2A00\nwheel 0 1\nkeyup 0x2A00\n", 50, 50, -3, 0},  // Shift held as a key
        {"wheel 1 0\n", 50, 50, 3, 0},                             // tilted right
        {"wheel 0 1\n", 50, 1, 0, -1},                             // stops at the top edge
        {"wheel 0 1\n", 50, 0, 0, 0},                              // already there: nothing moves
    };
    const CellIndex current = state().map.current_cell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // set_view_origin counts from 1 while cell_column and cell_row count from 0, so start
        // column 50 is passed as 51.
        state().map.set_view_origin(c.start_column + 1, c.start_row + 1);
        // Brings the screen to this origin before the reference picture is taken, so that the
        // comparison covers what the script itself draws.
        state().view->draw_map_view();
        state().view->present_map_view();
        const std::vector<uint8_t> right = pixels_of(state().screen->display(), right_of_view);
        run(c.script);
        const CellIndex origin = state().map.view_origin();
        EXPECT_EQ(cell_column(origin), c.start_column + c.columns);
        EXPECT_EQ(cell_row(origin), c.start_row + c.rows);
        EXPECT_EQ(state().map.current_cell(), current) << "the current cell stays";
        EXPECT_EQ(pixels_of(state().screen->display(), right_of_view), right) << "the status panel stays";
    }
}

// The origin moves against the pointer by whole cells of 24 pixels, counted from the press at
// (100, 100), with the remainder cut towards zero. At (150, 130) the pointer is 50 and 30 pixels
// away, 2 and 1 cells, so the origin is (48, 49). At (40, 20) it is -60 and -80, which gives -2
// and -3 cells and the origin (52, 53).
TEST_F(MouseAndHelp, AMiddleDragMovesTheMapWithThePointerACellAtATime) {
    state().map.set_view_origin(51, 51);  // origin column 50, row 50
    const CellIndex current = state().map.current_cell();
    struct Step {
        const char* line;
        int column, row;  // the origin after it
    };
    const Step steps[] = {
        {"down 100 100 middle", 50, 50}, {"move 123 100", 50, 50},  // not yet a whole cell
        {"move 124 100", 49, 50},                                   // the map follows right: the view goes left
        {"move 150 130", 48, 49},        {"move 40 20", 52, 53},
        {"up 40 20 middle", 52, 53},     {"move 300 300", 52, 53},  // released: moving scrolls no more
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // Moves with the button held carry it in their modifiers.
        run(std::string(step.line) + "\n");
        const CellIndex origin = state().map.view_origin();
        EXPECT_EQ(cell_column(origin), step.column);
        EXPECT_EQ(cell_row(origin), step.row);
    }
    EXPECT_EQ(state().map.current_cell(), current);
}

TEST_F(MouseAndHelp, F1DrawsThePanelOverTheMapViewAndAnyKeyOrClickClosesIt) {
    // This reference follows the live display, while the three vectors below are copies taken
    // before the panel opens.
    const Surface& screen = state().screen->display();
    const std::vector<uint8_t> view = pixels_of(screen, Rect{0, 0, 552, 528});
    const std::vector<uint8_t> right = pixels_of(screen, right_of_view);
    const std::vector<uint8_t> below = pixels_of(screen, below_view);
    // Each of these would do something on the open map: the first key switches to Vehicles, the
    // click makes a cell current, and F1 opens the panel. Here they may do no more than close it,
    // which the checks of the mode and the current cell confirm.
    for (const char* closing : {"key 0x2F76\n", "click 100 100\n", "key 0x3B00\n"}) {
        SCOPED_TRACE(closing);
        const CellIndex current = state().map.current_cell();
        run("key 0x3B00\n");
        // The frame, its background and nothing outside the map view.
        EXPECT_EQ(screen.pixel(12, 12), 15);
        EXPECT_EQ(screen.pixel(539, 515), 15);
        EXPECT_EQ(screen.pixel(12, 300), 15);
        EXPECT_EQ(screen.pixel(13, 13), 0);
        EXPECT_EQ(screen.pixel(538, 514), 0);
        // The copy of the view is 552 pixels wide and stored row by row, so pixel (11, 11) is at
        // 11 * 552 + 11 = 6083. It lies just outside the frame's corner and must still show the
        // map.
        EXPECT_EQ(screen.pixel(11, 11), view[11 * 552 + 11]);
        // The counted area lies within the frame, whose background is colour 0, so a pixel of
        // another colour there belongs to the text.
        int text_pixels = 0;
        for (int y = 20; y < 500; ++y)
            for (int x = 20; x < 530; ++x) text_pixels += screen.pixel(x, y) != 0;
        EXPECT_GT(text_pixels, 1000) << "the panel holds its lines";
        EXPECT_EQ(pixels_of(screen, right_of_view), right);
        EXPECT_EQ(pixels_of(screen, below_view), below);
        // Neither event may close the panel or reach the map. A wheel notch that scrolled the
        // hidden view would show up later, when the view is compared with its first picture.
        run("wheel 0 1\nmove 200 200\n");  // taken while it is shown
        EXPECT_TRUE(state().help_shown);
        run(closing);
        EXPECT_FALSE(state().help_shown);
        EXPECT_EQ(pixels_of(screen, Rect{0, 0, 552, 528}), view) << "the map view is back as it was";
        EXPECT_EQ(state().edit->edit_mode, mode_buildings) << "the closing key does nothing else";
        EXPECT_EQ(state().map.current_cell(), current) << "the closing click does nothing else";
    }
}

TEST(HelpLines, EveryKeyOfTheTableIsListed) {
    const std::vector<HelpLine> lines = help_lines();
    // Going through the command table itself makes a command added without a help line fail here.
    for (const KeyCommand& entry : KeyCommandTable) {
        const std::string name = key_name(entry.key_code);
        bool listed = false;
        for (const HelpLine& line : lines) {
            // The added separators make the search match whole names: ", F11," does not contain ",
            // F1,", so F11 cannot stand in for a missing F1.
            const std::string keys = ", " + line.keys + ",";
            listed = listed || keys.find(", " + name + ",") != std::string::npos;
        }
        EXPECT_TRUE(listed) << name;
    }
    // Both bytes of a code matter for its name. 0x4E2B and 0x0D2B share the low byte but are the
    // keypad's + and the main one, while 0x49E0 and 0x4900 share the high byte but are Page Up and
    // keypad 9.
    struct Named {
        uint16_t code;
        const char* name;
    };
    // Every key as printed on the keyboard, never as a number.
    const Named names[] = {
        {0x49E0, "Page Up"},  {0x4900, "keypad 9"}, {0x3C00, "F2"},       {0x3B00, "F1"},       {0x8500, "F11"},
        {0x1312, "Ctrl+R"},   {0x1F13, "Ctrl+S"},   {0x4E2B, "keypad +"}, {0x0D2B, "+"},        {0x0E08, "Backspace"},
        {0x3062, "B"},        {0x011B, "Esc"},      {0x52E0, "Insert"},   {0x5200, "keypad 0"}, {0x53E0, "Delete"},
        {0x5300, "keypad ."}, {0x47E0, "Home"},     {0x48E0, "Up"},       {0x4BE0, "Left"},     {0x1C0D, "Enter"},
    };
    for (const Named& n : names) EXPECT_EQ(key_name(n.code), n.name);
    for (const HelpLine& line : lines) EXPECT_EQ(line.keys.find("0x"), std::string::npos) << line.keys;
}

TEST(HelpLines, EveryMouseActionIsListed) {
    const std::vector<HelpLine> lines = help_lines();
    const char* actions[][2] = {
        {"Right click", "paint"},        {"Shift + right", "delete"}, {"minimap", "move the view"},
        {"Shift + left drag", "select"}, {"Wheel", "scrolls a list"}, {"Middle drag", "move the map"},
        {"Left drag on or in the frame", "Map: move an edge, a corner"},
        {"Shift + wheel", "sideways"},   {"Ctrl + wheel", "zoom"},
    };
    // Both texts of a pair must occur in the same help line, so a key listed beside the wrong
    // action does not count. The search is case-sensitive.
    for (const auto& a : actions) {
        bool listed = false;
        for (const HelpLine& line : lines)
            listed =
                listed || (line.keys.find(a[0]) != std::string::npos && line.action.find(a[1]) != std::string::npos);
        EXPECT_TRUE(listed) << a[0] << ": " << a[1];
    }
}

TEST_F(MouseAndHelp, EveryHelpLineFitsInsideThePanelAndNoneOverlaps) {
    const Font& font = state().font;
    const std::vector<HelpLine> lines = help_lines();
    const std::vector<HelpPlace> places = place_help_lines(lines, font);
    // The loop below indexes places by the line's number, so a difference in size has to end the
    // test here.
    ASSERT_EQ(places.size(), lines.size());
    const Rect inside{help_panel.left + help_margin, help_panel.top + help_margin, help_panel.right - help_margin,
                      help_panel.bottom - help_margin};
    struct Span {
        int left, right, y;
    };
    std::vector<Span> spans;
    for (size_t i = 0; i < lines.size(); ++i) {
        const HelpPlace& p = places[i];
        SCOPED_TRACE(lines[i].keys + "  " + lines[i].action);
        EXPECT_GE(p.keys_x, inside.left);
        EXPECT_GT(p.y, inside.top) << "below the title";
        EXPECT_LE(p.y + font.height(), inside.bottom);
        EXPECT_LE(p.keys_x + font.text_width(lines[i].keys), p.action_x) << "the keys run into the words";
        EXPECT_LE(p.action_x + font.text_width(lines[i].action), inside.right);
        // Lines at the same y collide when each starts before the other ends. Spans from 20 to 200
        // and from 200 to 400 only touch, and pass. Comparing with the spans stored so far covers
        // each pair once.
        for (const Span& other : spans)
            EXPECT_FALSE(other.y == p.y && other.left < p.action_x + font.text_width(lines[i].action) &&
                         p.keys_x < other.right)
                << "overlaps another line";
        spans.push_back(Span{p.keys_x, p.action_x + font.text_width(lines[i].action), p.y});
    }
}

// A minimap pixel stands for one cell, and the view of 23 by 22 cells is centred on the pointer,
// half its size being 11 both ways. Offset (50, 40) therefore gives the origin (39, 29). The last
// move, to (20, 20), would give (9, 9) if the drag were still going on.
TEST_F(MouseAndHelp, AMinimapDragFollowsThePointerThroughEmptyEventsAndKeys) {
    // A window's input has empty events (an idle queue) and keys between the
    // moves of a drag; scripts give them with "wait" and "key".
    const int left = minimap_rect.left, top = minimap_rect.top;
    auto origin = [&] {
        return std::make_pair(cell_column(state().map.view_origin()), cell_row(state().map.view_origin()));
    };
    auto line = [](const char* verb, int x, int y) {
        return std::string(verb) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    };
    run(line("down", left + 30, top + 30));
    EXPECT_EQ(origin(), std::make_pair(19, 19));
    run("wait 0\nkeyup 0x2F76\nwait 0\n" + line("move", left + 50, top + 40));
    EXPECT_EQ(origin(), std::make_pair(39, 29)) << "the drag ended before the move";
    run("wait 0\n" + line("move", left + 60, top + 60));
    EXPECT_EQ(origin(), std::make_pair(49, 49));
    run(line("up", left + 60, top + 60) + "wait 0\n" + line("move", left + 20, top + 20));
    EXPECT_EQ(origin(), std::make_pair(49, 49)) << "moves after the release must not scroll";
}

// Full screen is a state of the platform, not of the 800 by 600 display. The pixels are compared
// after the second press, so the check covers the way there and back.
TEST_F(MouseAndHelp, F11TogglesFullScreenAndTheDisplayStaysAsItIs) {
    const Surface& screen = state().screen->display();
    const std::vector<uint8_t> before = pixels_of(screen, Rect{0, 0, 800, 600});
    run("key 0x8500\n");
    EXPECT_TRUE(state().screen->platform().full_screen());
    run("key 0x8500\n");
    EXPECT_FALSE(state().screen->platform().full_screen());
    EXPECT_EQ(pixels_of(screen, Rect{0, 0, 800, 600}), before);
}

}  // namespace
