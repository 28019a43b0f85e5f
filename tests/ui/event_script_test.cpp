/*
 * Checks scripted input from its text form to the events an application receives.
 * parse_event_script turns lines into ScriptEvents, deliver_script_event applies them one by one
 * to a ScriptInput that remembers the mouse position and what is held, and ScriptedPlatform plays
 * a script against its own clock. Delivery depends on order, because the modifiers of an event
 * come from the events delivered before it. The parsing tests also fix the error texts and what
 * happens to the output when a line is refused.
 */
#include "editor/ui/platform/event_script.h"

#include "editor/ui/platform/scripted_platform.h"

#include <gtest/gtest.h>

using namespace vorlex::ui;

// Runs one script through the parser and compares it field by field with a table. Numbers may be
// decimal or hex with either case of the x, and indentation, blank lines and a carriage return
// before the newline make no difference.
TEST(EventScriptTest, EveryVerbCommentsAndNumberForms) {
    const char* text =
        "# a comment line\n"
        "key 0x3062\n"
        "  repeat 18528   # 0x4860, decimal\n"
        "\n"
        "keyup 0X3062\r\n"
        "move 10 20\n"
        "down 799 599\n"
        "up 0x10 0 right\n"
        "down 5 6 middle\n"
        "click 100 200\n"
        "shot out dir/screen 1.png  # a name with spaces\n";
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parse_event_script(text, events, error)) << error;
    struct Expected {
        ScriptEvent::Kind kind;
        int what;
        uint32_t message;
        bool has_position;
        int x, y, line;
    };
    const auto input = ScriptEvent::Kind::input;
    const Expected expected[] = {
        {input, event_key_down, 0x3062, false, 0, 0, 2},
        {input, event_key_repeat, 0x4860, false, 0, 0, 3},
        {input, event_key_up, 0x3062, false, 0, 0, 5},
        {input, event_mouse_move, 0, true, 10, 20, 6},
        {input, event_mouse_down, mouse_left, true, 799, 599, 7},
        {input, event_mouse_up, mouse_right, true, 16, 0, 8},
        {input, event_mouse_down, mouse_middle, true, 5, 6, 9},
        {input, event_mouse_down, mouse_left, true, 100, 200, 10},
        {input, event_mouse_up, mouse_left, true, 100, 200, 10},
        {ScriptEvent::Kind::shot, event_none, 0, false, 0, 0, 11},
    };
    // Must stop on a mismatch, because the loop indexes the table with the positions of the parsed
    // events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.kind, x.kind) << i;
        EXPECT_EQ(e.event.what, x.what) << i;
        EXPECT_EQ(e.event.message, x.message) << i;
        EXPECT_EQ(e.has_position, x.has_position) << i;
        EXPECT_EQ(e.x, x.x) << i;
        EXPECT_EQ(e.y, x.y) << i;
        EXPECT_EQ(e.line, x.line) << i;
    }
    // Spaces inside the file name are kept, while the comment and the spaces before it are cut
    // off.
    EXPECT_EQ(events.back().shot_path, "out dir/screen 1.png");
}

TEST(EventScriptTest, EmptyScriptIsFine) {
    // Starts with three events to prove that a successful parse replaces the old contents, even
    // when the script holds no event.
    std::vector<ScriptEvent> events(3);
    std::string error;
    EXPECT_TRUE(parse_event_script("", events, error));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(parse_event_script("# nothing\n\n   \n", events, error));
    EXPECT_TRUE(events.empty());
}

TEST(EventScriptTest, BadLinesNameTheirNumberAndText) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The refused values sit just past the limits: 65536 is 0x10000, one above 0xFFFF, and 800 and
    // 600 are the first coordinates off the screen. Verbs are case-sensitive, so Key is unknown. A
    // click takes no button word, so right counts as unexpected.
    const Case cases[] = {
        {"press 1", "unknown event 'press'"},
        {"Key 1", "unknown event 'Key'"},
        {"key", "needs a key code from 0 to 0xFFFF"},
        {"key 0x10000", "needs a key code from 0 to 0xFFFF"},
        {"key 65536", "needs a key code from 0 to 0xFFFF"},
        {"key 12a", "needs a key code from 0 to 0xFFFF"},
        {"key 0x", "needs a key code from 0 to 0xFFFF"},
        {"key -1", "needs a key code from 0 to 0xFFFF"},
        {"key 99999999999999999999999", "needs a key code from 0 to 0xFFFF"},
        {"key 1 2", "unexpected '2'"},
        {"move 10", "needs X from 0 to 799 and Y from 0 to 599"},
        {"move 800 0", "needs X from 0 to 799 and Y from 0 to 599"},
        {"down 0 600", "needs X from 0 to 799 and Y from 0 to 599"},
        {"down 1 1 both", "unknown button 'both'"},
        {"up 1 1 left extra", "unexpected 'extra'"},
        {"click 1 1 right", "unexpected 'right'"},
        {"shot", "shot needs a file name"},
        {"shot   # only a comment", "shot needs a file name"},
        {"wait", "needs SECONDS from 0 to 86400"},
        {"wait -1", "needs SECONDS from 0 to 86400"},
        {"wait 86401", "needs SECONDS from 0 to 86400"},
        {"wait 5 more", "unexpected 'more'"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events(1);
        std::string error;
        // The bad line is the third, after a valid key and a comment, so the reported number shows
        // that comment lines are counted.
        const std::string text = std::string("key 1\n# fine so far\n") + c.line + "\nkey 2\n";
        EXPECT_FALSE(parse_event_script(text, events, error)) << c.line;
        EXPECT_NE(error.find(std::string("event script line 3: ")), std::string::npos) << error;
        EXPECT_NE(error.find(c.line), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The valid first line would have made it two events if the parser wrote to the output
        // before the whole text had passed.
        EXPECT_EQ(events.size(), 1u) << "a failed parse leaves the output alone";
    }
}

// A button's own down event already shows it as held, and its own up event no longer does. Key
// lines have no position, so the mouse stays where the last mouse line put it.
TEST(EventScriptTest, DeliveringTracksMouseAndButtons) {
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        parse_event_script("move 3 4\ndown 5 6\nkey 7\ndown 5 6 right\nup 8 9\nkey 7\nup 8 9 right\n", events, error))
        << error;
    // Held buttons are checked twice, as modifier bits in the delivered event and as mouse bits in
    // the ScriptInput, since the two use separate constants.
    struct Expected {
        int what;
        uint32_t modifiers;
        int x, y;
        uint32_t held;
    };
    const Expected expected[] = {
        {event_mouse_move, 0, 3, 4, 0},
        {event_mouse_down, modifier_left_button, 5, 6, mouse_left},
        {event_key_down, modifier_left_button, 5, 6, mouse_left},  // keys too see the left button held
        {event_mouse_down, modifier_left_button | modifier_right_button, 5, 6, mouse_left | mouse_right},
        {event_mouse_up, modifier_right_button, 8, 9, mouse_right},
        {event_key_down, modifier_right_button, 8, 9, mouse_right},
        {event_mouse_up, 0, 8, 9, 0},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    // One ScriptInput serves the whole script. A fresh one for each event would lose the position
    // and the held buttons.
    ScriptInput input;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event e = deliver_script_event(events[i], input);
        EXPECT_EQ(e.what, expected[i].what) << i;
        EXPECT_EQ(e.modifiers, expected[i].modifiers) << i;
        EXPECT_EQ(input.mouse_x, expected[i].x) << i;
        EXPECT_EQ(input.mouse_y, expected[i].y) << i;
        EXPECT_EQ(input.buttons_held, expected[i].held) << i;
    }
}

TEST(EventScriptTest, ModifierKeysAndTheWheel) {
    // Left Shift held by its key until its key up; ctrl and shift words hold
    // a key for one mouse line only; the wheel carries signed notches.
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(
        parse_event_script("key 0x2A00\ndown 5 6 right\nmove 7 8\nkeyup 0x2A00\nmove 9 9 ctrl\n"
                           "up 9 9 right shift ctrl\nkey 0x1D00\nwheel -2 3\nkeyup 0x1D00\nwheel 0 -1 shift\n",
                           events, error))
        << error;
    // After the keyup of 0x2A00 only the right button is left. The ctrl word then counts for its
    // move alone, and the shift and ctrl words of the up line are gone by the next key, which
    // shows just the ctrl it holds itself.
    const struct {
        int what;
        uint32_t modifiers;
    } expected[] = {
        {event_key_down, modifier_shift},
        {event_mouse_down, modifier_shift | modifier_right_button},
        {event_mouse_move, modifier_shift | modifier_right_button},
        {event_key_up, modifier_right_button},
        {event_mouse_move, modifier_ctrl | modifier_right_button},
        {event_mouse_up, modifier_shift | modifier_ctrl},
        {event_key_down, modifier_ctrl},
        {event_mouse_wheel, modifier_ctrl},
        {event_key_up, 0},
        {event_mouse_wheel, modifier_shift},
    };
    ASSERT_EQ(events.size(), std::size(expected));
    ScriptInput input;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event e = deliver_script_event(events[i], input);
        EXPECT_EQ(e.what, expected[i].what) << i;
        EXPECT_EQ(e.modifiers, expected[i].modifiers) << i;
    }
    // Events 7 and 9 are the two wheel lines. Negative notches must come back negative after being
    // packed into the event.
    EXPECT_EQ(wheel_dx(events[7].event), -2);
    EXPECT_EQ(wheel_dy(events[7].event), 3);
    EXPECT_EQ(wheel_dy(events[9].event), -1);

    // Each line breaks one rule: a wheel needs two numbers within its range, alt is not a known
    // word, a mouse line takes at most one button, and modifier words do not belong on key lines.
    for (const char* bad : {"wheel 1", "wheel 1 x", "wheel 40000 0", "move 1 1 alt", "click 1 1 right",
                            "down 1 1 left right", "key 0x2A00 shift"}) {
        std::vector<ScriptEvent> out;
        EXPECT_FALSE(parse_event_script(bad, out, error)) << bad;
    }
}

// A wait line reaches the application as an event_none, and taking it moves the clock. Key events
// leave the clock alone.
TEST(EventScriptTest, WaitLinesMoveTheClockAndLetTheApplicationSeeIt) {
    std::vector<ScriptEvent> script;
    std::string error;
    ASSERT_TRUE(parse_event_script("key 1\nwait 60\nwait 0x10\nkey 2\n", script, error)) << error;
    ScriptedPlatform platform(script);
    struct Step {
        int what;
        double seconds;  // the clock after taking the event
    };
    // The waits add up: 60 seconds, then 0x10, which is 16, give 76.
    const Step steps[] = {{event_key_down, 0}, {event_none, 60}, {event_none, 76}, {event_key_down, 76}};
    // The event must be taken before the clock is read, since next_event is what advances it.
    for (const Step& step : steps) {
        EXPECT_EQ(platform.next_event().what, step.what);
        EXPECT_EQ(platform.clock_seconds(), step.seconds);
    }
}
