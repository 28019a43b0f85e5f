// Trigs and Teams mode in the running editor on the demo scenario: keys r
// and e, the list of entries over the map view, fields edited through
// their pickers, New, Copy, Delete (asking first), Rename and moving; each
// edit saved and read back as the game reads it, and undone back to the
// loaded file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/app/main_loop.h"
#include "editor/edit/entry_list.h"
#include "editor/edit/logic_editing.h"
#include "editor/edit/teams_mode.h"
#include "editor/edit/trigs_mode.h"
#include "editor/scenario/logic_references.h"
#include "editor/ui/layout/screen_layout.h"
#include "tests/app/editor_session.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/game_logic_model.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;
using namespace vorlex::edit;

namespace {

namespace fs = std::filesystem;

constexpr uint16_t key_r = 0x1372, key_e = 0x1265, key_b = 0x3062, key_ctrl_z = 0x2C1A;
constexpr uint16_t key_enter_main = 0x1C0D, key_home = 0x47E0, key_down_arrow = 0x50E0, key_up_arrow = 0x48E0;
constexpr uint16_t key_backspace_main = 0x0E08;
constexpr Rect whole_screen{0, 0, 800, 600};

std::string key_line(uint16_t code) {
    char line[32];
    std::snprintf(line, sizeof line, "key 0x%04X\n", code);
    return line;
}

// The key code of a lower-case letter or a digit on a PC keyboard.
uint16_t char_key(char c) {
    static constexpr uint8_t letter_scans[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(letter_scans[c - 'a'] << 8 | c);
    const int scan = c == '0' ? 0x0B : c - '0' + 1;
    return static_cast<uint16_t>(scan << 8 | c);
}

// Script answers for the modal editors.
std::string choose(int item) {
    std::string script = key_line(key_home);
    for (int i = 0; i < item; ++i) script += key_line(key_down_arrow);
    return script + key_line(key_enter_main);
}
std::string typed(const std::string& text) {
    std::string script;
    for (const char c : text) script += key_line(char_key(c));
    return script + key_line(key_enter_main);
}
std::string erased(int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += key_line(key_backspace_main);
    return script;
}

std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Rect centre_of(const Rect& r) { return Rect{(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0, 0}; }

// A session on a copy of the demo folder, so that saves touch nothing else.
class LogicSession : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("vorlex-logic-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::copy(demo_folder("app-test"), folder, fs::copy_options::recursive);
        s = std::make_unique<EditorSession>("scg01ea.ini", folder.string());
        ASSERT_TRUE(s->started) << s->startup_text;
        // The loaded file as the editor writes it, unedited: what undoing every step must give again.
        loaded = saved();
    }
    void TearDown() override {
        s.reset();
        fs::remove_all(folder);
    }

    EditorState& state() { return *s->state; }
    EditContext& edit() { return *s->state->edit; }
    const MissionLogic& logic() { return state().map.logic(); }

    void answer(const std::string& script) { s->platform->add_script(script); }
    void click_at(const Rect& r) {
        const Rect c = centre_of(r);
        s->click(c.left, c.top);
    }
    // A list button, with the answers its modal editors take.
    void press(EntryButton button, const std::string& answers = "") {
        answer(answers);
        click_at(state().layout.entry_panel->button(button).bounds());
    }
    // Selects entry index of the current list by a click on its row.
    void select_row(int index) {
        const EntryCursor& cursor = edit().entry_cursors[static_cast<size_t>(edit().edit_mode)];
        click_at(state().layout.entry_panel->row_rect(index - cursor.top));
        ASSERT_EQ(selected_entry(edit()), index);
    }
    // A click on value box k of the window whose boxes start at first.
    void edit_box(int first, int k, const std::string& answers) {
        answer(answers);
        click_at(state().layout.value_boxes[static_cast<size_t>(first + k)]->click_area());
    }
    std::string box_text(int first, int k) {
        return state().layout.value_boxes[static_cast<size_t>(first + k)]->label();
    }

    std::string saved() {
        save_command(state());
        return file_text(folder / "scg01ea.ini");
    }
    // Undoes every step, saves, and answers the file.
    std::string undone_and_saved() {
        while (edit().history.done() > 0) s->key(key_ctrl_z);
        return saved();
    }

    fs::path folder;
    std::string loaded;
    std::unique_ptr<EditorSession> s;
};

const GameTrigger* trigger_named(const std::vector<GameTrigger>& triggers, const std::string& name) {
    for (const GameTrigger& t : triggers)
        if (t.name == name) return &t;
    return nullptr;
}

int trigger_position(const std::vector<GameTrigger>& triggers, const std::string& name) {
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// One new trigger per case: its event and action chosen, then the fields
// those use, each through its own kind of picker or the number field.
TEST_F(LogicSession, NewTriggersTakeEachEventAndActionKindsFields) {
    using F = TriggerField;
    struct Step {
        F field;
        std::string answers;
        int32_t stored;  // what the game reads in the field afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The team list is None, raid1, escort; the trigger list None, then the five triggers.
    const Case cases[] = {
        {"entered",
         {{F::event1_type, choose(1), 1},
          {F::event1_data, choose(2), 2},
          {F::action1_type, choose(1), 1},
          {F::action1_data, choose(1), 1}}},
        {"leaves",
         {{F::event1_type, choose(23), 23},
          {F::event1_team, choose(2), 1},
          {F::action1_type, choose(4), 4},
          {F::action1_team, choose(1), 0}}},
        {"credits",
         {{F::event1_type, choose(12), 12},
          {F::event1_data, typed("500"), 500},
          {F::action1_type, choose(8), 8},
          {F::action1_data, choose(3), 3}}},
        {"built",
         {{F::event1_type, choose(19), 19},
          {F::event1_data, choose(11), 11},
          {F::action1_type, choose(12), 12},
          {F::action1_trigger, choose(4), 3}}},
        {"flagged",
         {{F::event1_type, choose(27), 27},
          {F::event1_data, choose(5), 5},
          {F::action1_type, choose(33), 33},
          {F::action1_data, choose(2), 2}}},
        {"timer",
         {{F::persistence, choose(2), 2},
          {F::house, choose(2), 2},
          {F::event1_type, choose(13), 13},
          {F::event1_data, typed("30"), 30},
          {F::action1_type, choose(35), 35},
          {F::action1_data, choose(7), 7}}},
        {"second",
         {{F::event1_type, choose(20), 20},
          {F::event1_data, choose(1), 1},
          {F::event_control, choose(2), 2},
          {F::event2_type, choose(21), 21},
          {F::event2_data, choose(3), 3},
          {F::action1_type, choose(30), 30},
          {F::action1_data, choose(1), 1},
          {F::action_control, choose(1), 1},
          {F::action2_type, choose(19), 19},
          {F::action2_data, typed("136"), 136}}},
    };
    s->key(key_r);
    ASSERT_EQ(edit().edit_mode, mode_trigs);
    std::vector<std::array<int32_t, trigger_field_count>> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        press(entry_new, typed(c.name));
        ASSERT_EQ(logic().triggers.back().name, c.name);
        ASSERT_EQ(selected_entry(edit()), static_cast<int>(logic().triggers.size()) - 1);
        std::array<int32_t, trigger_field_count> fields = logic().triggers.back().fields;
        // Nothing is referred to yet, and no event or action chosen.
        EXPECT_EQ(fields[static_cast<size_t>(F::event1_team)], -1);
        EXPECT_EQ(fields[static_cast<size_t>(F::action1_trigger)], -1);
        for (const Step& step : c.steps) {
            edit_box(trigs_boxes, static_cast<int>(step.field), step.answers);
            fields[static_cast<size_t>(step.field)] = step.stored;
            EXPECT_EQ(logic().triggers.back().fields, fields) << trigger_field_name(step.field);
        }
        expected.push_back(fields);
    }
    // The window names what the fields hold, cut to its column.
    EXPECT_EQ(std::string("Auto Base Building...").find(box_text(trigs_boxes, static_cast<int>(F::action1_type))), 0u);
    EXPECT_GE(box_text(trigs_boxes, static_cast<int>(F::action1_type)).size(), 8u);

    const std::vector<GameTrigger> read = game_triggers(saved());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const GameTrigger* t = trigger_named(read, cases[i].name);
        ASSERT_TRUE(t) << cases[i].name;
        EXPECT_EQ(t->tokens, trigger_field_count);
        for (int f = 0; f < trigger_field_count; ++f)
            EXPECT_EQ(t->fields[f], expected[i][static_cast<size_t>(f)]) << cases[i].name << " field " << f;
    }
    // The demo's own triggers read as before.
    EXPECT_EQ(read.size(), game_triggers(loaded).size() + std::size(cases));
    EXPECT_TRUE(undone_and_saved() == loaded) << "undone back to the loaded file";
}

TEST_F(LogicSession, AFieldTheEventOrActionDoesNotUseShowsADashAndOpensNothing) {
    s->key(key_r);
    press(entry_new, typed("idle"));
    using F = TriggerField;
    // No event, no action, event control "only": their team, data and the second pair are unused.
    for (const F f : {F::event1_team, F::event1_data, F::event2_type, F::event2_data, F::action1_team,
                      F::action1_trigger, F::action1_data, F::action2_type, F::action2_data}) {
        SCOPED_TRACE(trigger_field_name(f));
        EXPECT_EQ(box_text(trigs_boxes, static_cast<int>(f)), unused_field_text);
        const size_t steps = edit().history.done();
        // An answer that a picker or the number field would take if one opened.
        edit_box(trigs_boxes, static_cast<int>(f), choose(1));
        EXPECT_EQ(s->platform->pending(), 3u) << "something took the answer";
        EXPECT_EQ(edit().history.done(), steps);
        while (s->platform->pending() > 0) s->platform->next_event();
    }
    // Linked events: the action control is not read either.
    edit_box(trigs_boxes, static_cast<int>(F::event_control), choose(3));
    EXPECT_EQ(box_text(trigs_boxes, static_cast<int>(F::action_control)), unused_field_text);
    EXPECT_NE(box_text(trigs_boxes, static_cast<int>(F::action2_type)), unused_field_text);
}

TEST_F(LogicSession, EditingANarrowValueKeepsItsHighBits) {
    using F = TriggerField;
    // "lose" made to read as real files write it: Loser is... with -255 (Greece in its low byte).
    Trigger lose = logic().triggers[4];
    lose.set(F::action1_data, -255);
    ASSERT_TRUE(commit_logic(edit(), set_trigger(logic(), 4, lose)).values);
    s->key(key_r);
    select_row(4);
    EXPECT_EQ(box_text(trigs_boxes, static_cast<int>(F::action1_data)), "Greece");
    edit_box(trigs_boxes, static_cast<int>(F::action1_data), choose(2));
    EXPECT_EQ(logic().triggers[4].get(F::action1_data), -254);
    const std::vector<GameTrigger> triggers = game_triggers(saved());
    const GameTrigger* read = trigger_named(triggers, "lose");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fields[13], -254);
}

TEST_F(LogicSession, ANewTeamTakesItsFieldsMembersAndMissions) {
    s->key(key_e);
    ASSERT_EQ(edit().edit_mode, mode_teams);
    press(entry_new, typed("strike"));
    ASSERT_EQ(logic().teams.back().name, "strike");
    const int e1 = LogicTables::member_infantry.find_exact("E1");
    const int tank = LogicTables::member_infantry.count + LogicTables::member_units.find_exact("3TNK");
    ASSERT_GE(e1, 0);
    edit_box(teams_boxes, 0, choose(2));                               // house USSR
    edit_box(teams_boxes, 2, choose(1));                               // Suicide yes
    edit_box(teams_boxes, 5, choose(1));                               // Reinforcable yes
    edit_box(teams_boxes, 6, typed("9"));                              // priority
    edit_box(teams_boxes, 8, typed("3"));                              // max
    edit_box(teams_boxes, 9, choose(5));                               // origin: None, then waypoint 0.. so waypoint 4
    edit_box(teams_boxes, 10, choose(2));                              // trigger reinf
    edit_box(teams_boxes, 11, choose(0) + choose(e1) + typed("4"));    // add E1 x 4
    edit_box(teams_boxes, 11, choose(1) + choose(tank) + typed("2"));  // add 3TNK x 2
    edit_box(teams_boxes, 12, choose(0) + choose(3) + choose(2));      // add Move to waypoint 2
    edit_box(teams_boxes, 12, choose(1) + choose(5) + typed("30"));    // add Guard area 30
    // The first member's type kept (Enter on it), its count changed; the first mission removed.
    edit_box(teams_boxes, 11, choose(0) + key_line(key_enter_main) + typed("6"));
    edit_box(teams_boxes, 12, choose(0) + choose(0));
    EXPECT_EQ(box_text(teams_boxes, 11).substr(0, 9), "2: E1 x 6");

    const std::vector<GameTeam> teams = game_teams(saved());
    ASSERT_EQ(teams.size(), 3u);
    const GameTeam& t = teams.back();
    EXPECT_EQ(t.name, "strike");
    const int32_t header[7] = {2, 2 | 16, 9, 0, 3, 4, 1};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(t.header[k], header[k]) << "header field " << k;
    ASSERT_EQ(t.members.size(), 2u);
    EXPECT_EQ(t.members[0].type, "E1");
    EXPECT_EQ(t.members[0].quantity, 6);
    EXPECT_EQ(t.members[1].type, "3TNK");
    EXPECT_EQ(t.members[1].quantity, 2);
    ASSERT_EQ(t.missions.size(), 1u);
    EXPECT_EQ(t.missions[0], std::make_pair(5, 30));
    EXPECT_FALSE(t.ran_out);
    EXPECT_TRUE(undone_and_saved() == loaded) << "undone back to the loaded file";
}

TEST_F(LogicSession, MovingAndDeletingRenumberEveryReference) {
    using F = TriggerField;
    s->key(key_r);
    // village forces lose (the fifth trigger); then lose moves up one place.
    select_row(2);
    edit_box(trigs_boxes, static_cast<int>(F::action1_type), choose(22));
    edit_box(trigs_boxes, static_cast<int>(F::action1_trigger), choose(5));
    ASSERT_EQ(logic().triggers[2].get(F::action1_trigger), 4);
    select_row(4);
    Event shift_up;
    shift_up.what = event_key_down;
    shift_up.message = key_up_arrow;
    shift_up.modifiers = modifier_shift;
    handle_event(state(), shift_up);
    EXPECT_EQ(selected_entry(edit()), 3);
    // The window shows it by name, wherever it stands.
    select_row(2);
    EXPECT_EQ(box_text(trigs_boxes, static_cast<int>(F::action1_trigger)), "lose");

    // raid1 is what ambush reinforces: Delete asks first, a second press deletes.
    s->key(key_e);
    select_row(0);
    press(entry_delete);
    ASSERT_EQ(logic().teams.size(), 2u);
    press(entry_delete);
    ASSERT_EQ(logic().teams.size(), 1u);

    const std::string text = saved();
    const std::vector<GameTrigger> triggers = game_triggers(text);
    ASSERT_EQ(trigger_position(triggers, "lose"), 3);
    EXPECT_EQ(trigger_position(triggers, "win"), 4);
    EXPECT_EQ(trigger_named(triggers, "village")->fields[12], 3);
    EXPECT_EQ(trigger_named(triggers, "ambush")->fields[11], -1) << "its team is gone";
    EXPECT_EQ(trigger_named(triggers, "reinf")->fields[11], 0) << "escort moved down";
    const std::vector<GameTeam> teams = game_teams(text);
    ASSERT_EQ(teams.size(), 1u);
    EXPECT_EQ(teams[0].name, "escort");
    // The Tesla coil carries lose by name, which moved but kept its name.
    EXPECT_NE(text.find(",lose"), std::string::npos);
    EXPECT_TRUE(undone_and_saved() == loaded) << "undone back to the loaded file";
}

TEST_F(LogicSession, RenamingATriggerCarriesTheNameToObjectsAndCells) {
    s->key(key_r);
    select_row(1);
    ASSERT_EQ(logic().triggers[1].name, "reinf");
    press(entry_rename, erased(5) + typed("landing"));
    EXPECT_EQ(logic().triggers[1].name, "landing");
    const std::string text = saved();
    const std::vector<GameSection> sections = read_as_game(text);
    EXPECT_EQ(trigger_position(game_triggers(text), "landing"), 1);
    int cells = 0;
    for (const auto& [cell, name] : game_section(sections, "CellTriggers")->entries) {
        EXPECT_NE(name, "reinf") << "cell " << cell;
        cells += name == "landing";
    }
    EXPECT_EQ(cells, 3);
    bool ship = false;
    for (const auto& [k, v] : game_section(sections, "SHIPS")->entries) {
        EXPECT_EQ(v.find(",reinf"), std::string::npos) << v;
        ship = ship || (v.find("LST") != std::string::npos && v.find(",landing") != std::string::npos);
    }
    EXPECT_TRUE(ship) << "the landing ship carries the new name";
    // The object modes' trigger list names it too.
    const auto& items = state().layout.pickers.lists[picker_triggers].list->items();
    EXPECT_NE(std::find(items.begin(), items.end(), "landing"), items.end());
    EXPECT_TRUE(undone_and_saved() == loaded) << "undone back to the loaded file";
}

TEST_F(LogicSession, DeletingAReferredEntryAsksFirstNamingTheReferrers) {
    using F = TriggerField;
    // lose is forced by village and win, and started by team escort.
    for (const int by : {2, 3}) {
        Trigger t = logic().triggers[static_cast<size_t>(by)];
        t.set(F::action2_type, 22);
        t.set(F::action2_trigger, 4);
        t.set(F::action_control, 1);
        commit_logic(edit(), set_trigger(logic(), by, t));
    }
    Team escort = logic().teams[1];
    escort.trigger = 4;
    commit_logic(edit(), set_team(logic(), 1, escort));

    s->key(key_r);
    select_entry(edit(), 4);
    const Redraw asked = trigs_list.buttons[entry_delete](edit(), 4);
    ASSERT_TRUE(asked.message);
    EXPECT_EQ(*asked.message,
              "trigger lose is used by: trigger village, trigger win, team escort; Delete again to delete");
    EXPECT_EQ(logic().triggers.size(), 5u);
    // Another entry in between asks again.
    select_row(3);
    select_row(4);
    EXPECT_TRUE(trigs_list.buttons[entry_delete](edit(), 4).message);
    EXPECT_EQ(logic().triggers.size(), 5u);
    const Redraw deleted = trigs_list.buttons[entry_delete](edit(), 4);
    EXPECT_FALSE(deleted.message);
    ASSERT_EQ(logic().triggers.size(), 4u);
    EXPECT_EQ(logic().triggers[2].get(F::action2_trigger), -1);
    EXPECT_EQ(logic().teams[1].trigger, -1);
    const std::string text = saved();
    const std::vector<GameTrigger> triggers = game_triggers(text);
    const GameTrigger* win = trigger_named(triggers, "win");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->fields[16], -1);
    // The Tesla coil that carried it carries none now.
    EXPECT_NE(text.find("TSLA,256,8651,0,None,"), std::string::npos);

    // An entry nothing refers to goes at once.
    s->key(key_e);
    press(entry_new, typed("spare"));
    ASSERT_EQ(logic().teams.size(), 3u);
    const Redraw gone = teams_list.buttons[entry_delete](edit(), 2);
    EXPECT_FALSE(gone.message);
    EXPECT_EQ(logic().teams.size(), 2u);
}

TEST_F(LogicSession, RefusedNamesAndLimitsLeaveTheListAsItWas) {
    s->key(key_r);
    struct Case {
        const char* name;
        const char* refusal;
    };
    const Case cases[] = {{"win", name_taken}, {"none", name_none}, {"abcdefghijklmnopqrstuvwxyz", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = logic().triggers.size();
        answer(typed(c.name));
        const Redraw redraw = trigs_list.buttons[entry_new](edit(), 0);
        if (c.refusal) {
            ASSERT_TRUE(redraw.message);
            EXPECT_EQ(*redraw.message, c.refusal);
            EXPECT_EQ(logic().triggers.size(), before);
        } else {
            EXPECT_FALSE(redraw.message);
            // The field takes no more than the game keeps.
            ASSERT_EQ(logic().triggers.size(), before + 1);
            EXPECT_EQ(logic().triggers.back().name.size(), static_cast<size_t>(max_logic_name));
        }
    }
    // Filled to the game's 80: New refuses before asking a name, Copy too.
    while (logic().triggers.size() < static_cast<size_t>(max_triggers)) trigs_list.buttons[entry_copy](edit(), 0);
    const size_t steps = edit().history.done();
    const Redraw refused = trigs_list.buttons[entry_new](edit(), 0);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(*refused.message, too_many_triggers);
    ASSERT_TRUE(trigs_list.buttons[entry_copy](edit(), 0).message);
    EXPECT_EQ(logic().triggers.size(), static_cast<size_t>(max_triggers));
    EXPECT_EQ(edit().history.done(), steps);
    // Copies are named after the original.
    EXPECT_EQ(logic().triggers[6].name, "ambush2");
}

TEST_F(LogicSession, TheListCoversTheViewOnlyInTheLogicModes) {
    const Surface before = state().screen->display();
    const Rect view = state().view->viewport().pixel_rect();
    s->key(key_r);
    const Surface& shown = state().screen->display();
    // The panel's frame is on the view's edge, and a present of the view draws it again.
    EXPECT_EQ(shown.pixel(entry_panel_rect.left, entry_panel_rect.bottom - 1), entry_panel_frame_colour);
    const std::vector<uint8_t> panel = pixels_of(shown, view);
    EXPECT_NE(panel, pixels_of(before, view));
    const std::vector<uint8_t> window = pixels_of(shown, minimap_rect);
    state().view->present_map_view();
    EXPECT_EQ(pixels_of(shown, view), panel);
    EXPECT_EQ(pixels_of(shown, minimap_rect), window) << "the minimap is not drawn over the tall window";
    // The selected row is highlighted: a click on another row moves it.
    select_row(2);
    const Rect row = state().layout.entry_panel->row_rect(2);
    EXPECT_EQ(shown.pixel(row.right - 2, row.top + 1), entry_selected_colour);
    EXPECT_EQ(shown.pixel(row.right - 2, state().layout.entry_panel->row_rect(0).top + 1), entry_panel_colour);

    // Teams shows its own list; an object mode brings back the screen as it was, byte for byte.
    s->key(key_e);
    EXPECT_NE(pixels_of(shown, view), panel);
    s->key(key_b);
    EXPECT_FALSE(state().view->has_overlay());
    EXPECT_EQ(pixels_of(shown, whole_screen), pixels_of(before, whole_screen));
}

TEST_F(LogicSession, TheWheelAndTheKeysMoveTheSelection) {
    s->key(key_r);
    // Enough entries to scroll.
    while (logic().triggers.size() < 60u) trigs_list.buttons[entry_copy](edit(), 0);
    select_entry(edit(), 0);
    const auto origin = state().map.view_origin();
    const int rows = state().layout.entry_panel->visible_rows();
    ASSERT_LT(rows, 60);
    struct Case {
        const char* what;
        std::string script;
        int selected;
    };
    const Case cases[] = {
        {"Down", key_line(key_down_arrow), 1},    {"End", key_line(0x4FE0), 59},
        {"Home", key_line(key_home), 0},          {"Page Down", key_line(0x51E0), rows},
        {"Up", key_line(key_up_arrow), rows - 1}, {"wheel towards the user", "move 200 200\nwheel 0 -1\n", rows + 2},
    };
    for (const Case& c : cases) {
        answer(c.script);
        while (s->platform->pending() > 0) {
            const Event e = s->platform->next_event();
            handle_event(state(), e);
        }
        EXPECT_EQ(selected_entry(edit()), c.selected) << c.what;
    }
    // The map did not scroll under the list.
    EXPECT_EQ(state().map.view_origin(), origin);
}
