// Houses and Basic modes in the running editor: each kind of key edited
// through its box, saved and read back as the game reads the file, and
// undone back to the file as loaded; the lists and fields put back what
// they covered, and the other modes look as before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "editor/app/main_loop.h"
#include "editor/edit/basic_mode.h"
#include "editor/edit/check_list.h"
#include "editor/edit/houses_mode.h"
#include "editor/edit/text_field.h"
#include "editor/ui/layout/screen_layout.h"
#include "editor/ui/platform/key_codes.h"
#include "tests/app/editor_session.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/game_logic_model.h"
#include "tests/support/test_screen.h"

using namespace vorlex::ui;
using namespace vorlex::app;
using namespace vorlex::edit;

namespace {

namespace fs = std::filesystem;

// The low byte is the character code and the high byte the keyboard's scan code, as in the PC
// BIOS: 0x2368 is "h" (0x68) and 0x2C1A is Ctrl+Z (26).
constexpr uint16_t key_h = 0x2368, key_n = 0x316E, key_ctrl_z = 0x2C1A, key_space = 0x3920;
constexpr uint16_t key_home = 0x47E0, key_end = 0x4FE0;
// Rows of the houses list, used as the number of Down presses from its top and as row numbers in
// the allies list, so they must follow the order of both.
constexpr int house_greece = 1, house_ussr = 2, house_spain = 0;

// One line of an event script: 0x2368 gives "key 0x2368" and a newline, 11 characters, which the
// buffer holds with room to spare.
std::string key_line(uint16_t code) {
    char line[32];
    std::snprintf(line, sizeof line, "key 0x%04X\n", code);
    return line;
}
std::string keys(std::initializer_list<uint16_t> codes) {
    std::string out;
    for (const uint16_t c : codes) out += key_line(c);
    return out;
}
// The characters typed one key each (the character code is what a field reads).
std::string typed(const std::string& text) {
    std::string out;
    // The cast keeps a character above 127 from being sign-extended into the high byte; "A"
    // becomes key 0x0041, with no scan code.
    for (const char c : text) out += key_line(static_cast<uint8_t>(c));
    return out;
}
// Clears a text field's text: End, then a Backspace per character.
std::string cleared(size_t length) {
    // End comes first because Backspace takes the character before the cursor. The length must
    // cover the text in the demo file, as 4 does for Credits 5000; too short a length leaves its
    // first characters in front of what is typed next.
    std::string out = key_line(key_end);
    for (size_t i = 0; i < length; ++i) out += key_line(key_backspace);
    return out;
}

// Read as binary so that line ends are compared as they stand in the file. A file that cannot be
// opened gives an empty text.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Where two texts part, with some text of each from there.
std::string first_difference(const std::string& a, const std::string& b) {
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The index never passes the end of either text, so substr cannot throw; when one text is the
    // start of the other, the shorter one shows as "".
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 60) + "\" vs \"" + b.substr(at, 60) + "\"";
}

// The value the game reads for key in section (the first entry of a
// repeated key: the same one our model takes), or none.
std::optional<std::string> game_value(const std::string& text, const std::string& section, const std::string& key) {
    const std::vector<GameSection> sections = read_as_game(text);
    // The result points into the sections, so they are kept in a local of their own for as long as
    // it is used.
    const GameSection* s = game_section(sections, section);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->entries)
        if (k == key) return v;
    return std::nullopt;
}

// A copy of the demo folder, and a session that edits it.
class EditedCopy {
public:
    // Works on a copy because each save overwrites the scenario file, and the shared demo folder
    // has to stay as it is for the other tests.
    EditedCopy() {
        static int made = 0;
        // The process number separates test programs running side by side, and the counter
        // separates the copies made one after another within this one.
        folder = fs::temp_directory_path() /
                 ("vorlex-houses-basic-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        // A folder left by an earlier process with the same number would otherwise mix its files
        // into this copy.
        fs::remove_all(folder);
        fs::copy(demo_folder("app-test"), folder, fs::copy_options::recursive);
        s = std::make_unique<EditorSession>("scg01ea.ini", folder.string());
        // The file as the editor writes it unedited: what undoing every edit gives back.
        if (s->started) loaded = saved();
    }
    ~EditedCopy() {
        // The session ends before the folder it works in is removed.
        s.reset();
        fs::remove_all(folder);
    }
    // When the start failed, the state is not ready for use and loaded stays empty, so a test
    // asserts this before it does anything else.
    bool started() const { return s->started; }
    EditorState& state() { return *s->state; }
    // Selects entry of the mode's list with Home and Down.
    void select(int entry) {
        // Home makes the result independent of the row selected before: select(2) is Home, Down,
        // Down, whichever house was current.
        s->key(key_home);
        for (int i = 0; i < entry; ++i) s->key(key_down_grey);
    }
    // Clicks box k of the boxes from first, with script queued for the field
    // or list it opens.
    void edit_box(int first, int k, const std::string& script) {
        // The script is queued before the click, because the field or list that the click opens
        // takes its input from the platform while the click is still being handled.
        s->platform->add_script(script);
        // k counts from the mode's own first box, so the same call serves houses_boxes with a
        // key's index and basic_boxes with a BasicRow.
        const Rect r = state().layout.value_boxes[static_cast<size_t>(first + k)]->click_area();
        s->click(r.left + 2, (r.top + r.bottom) / 2);
    }
    // Goes through the real save command and the disk, not through the writer alone. Tests call it
    // in the middle of their work and undo afterwards, so they rely on a save keeping the undo
    // steps.
    std::string saved() {
        save_command(state());
        return file_text(folder / "scg01ea.ini");
    }
    // Undoes every step and saves: the file is the one loaded, saved unedited.
    void expect_undone_to_loaded() {
        while (state().edit->history.can_undo()) s->key(key_ctrl_z);
        const std::string text = saved();
        // Compared with EXPECT_TRUE so that a failure prints only the place where the texts part,
        // not two whole scenario files.
        EXPECT_TRUE(text == loaded) << first_difference(text, loaded);
    }
    size_t steps() { return state().edit->history.size(); }

    fs::path folder;
    std::string loaded;
    std::unique_ptr<EditorSession> s;
};

// The index of a key in house_keys is also the offset of its value box from houses_boxes. An
// unknown key fails the test but still returns a valid index, so the caller can go on.
int house_key(const char* key) {
    for (int k = 0; k < house_key_count; ++k)
        if (std::string(house_keys[k].key) == key) return k;
    ADD_FAILURE() << key;
    return 0;
}

// Each case gets a fresh copy, so its step count starts at zero and no edit of an earlier case can
// hide in the result.
TEST(HousesBasicSession, EachKindOfHouseKeyIsSavedAsTheGameReadsItAndUndone) {
    struct Case {
        const char* what;
        int house;
        const char* key;
        std::string script;
        const char* section;
        std::optional<std::string> value;  // none: the key is not written
        // Undo steps the script should leave: 0 for input that is refused or abandoned, and one
        // for each row toggled in the Allies list.
        size_t steps;
    };
    // The scripts depend on where a list starts. Greece is allied with Greece and England: two
    // Downs from the top row reach USSR (row 2), and Space adds it. Three Downs reach England,
    // which Space takes out; End then goes to the Soviet side in the last row, giving
    // "Greece,soviet" in two steps. Edge of USSR opens on South, so one Down and Enter give West.
    const Case cases[] = {
        {"a number typed over one", house_greece, "Credits", cleared(4) + typed("7500") + key_line(key_enter), "Greece",
         "7500", 1},
        {"a negative number", house_greece, "TechLevel", cleared(2) + typed("-3") + key_line(key_enter), "Greece", "-3",
         1},
        {"an emptied number removes the key", house_greece, "Credits", cleared(4) + key_line(key_enter), "Greece",
         std::nullopt, 1},
        {"a number for a house without a section writes it", house_spain, "IQ", typed("3") + key_line(key_enter),
         "Spain", "3", 1},
        {"text that is no number is refused", house_greece, "Credits", cleared(4) + typed("lots") + key_line(key_enter),
         "Greece", "5000", 0},
        {"Edge chosen from its list (South highlighted first)", house_ussr, "Edge", keys({key_down_grey, key_enter}),
         "USSR", "West", 1},
        {"Edge's default removes the key", house_ussr, "Edge", keys({key_end, key_space}), "USSR", std::nullopt, 1},
        {"PlayerControl chosen yes", house_greece, "PlayerControl", keys({key_home, key_enter}), "Greece", "yes", 1},
        {"Esc leaves a list unchanged", house_greece, "PlayerControl", keys({key_home, key_escape}), "Greece",
         std::nullopt, 0},
        {"a bias typed as text", house_ussr, "Firepower", typed("1.5") + key_line(key_enter), "USSR", "1.5", 1},
        {"Allies: USSR checked, one step", house_greece, "Allies",
         keys({key_down_grey, key_down_grey, key_space, key_escape}), "Greece", "Greece,England,USSR", 1},
        {"Allies: England and the Soviet side, two steps", house_greece, "Allies",
         keys({key_down_grey, key_down_grey, key_down_grey, key_space, key_end, key_space, key_escape}), "Greece",
         "Greece,soviet", 2},
        {"Allies: the house itself cannot be taken out", house_ussr, "Allies",
         keys({key_down_grey, key_down_grey, key_space, key_escape}), "USSR", "USSR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCopy e;
        ASSERT_TRUE(e.started()) << e.s->startup_text;
        e.s->key(key_h);
        ASSERT_EQ(e.state().edit->edit_mode, mode_houses);
        e.select(c.house);
        e.edit_box(houses_boxes, house_key(c.key), c.script);
        // Counted before the save and the undoing, while the history holds just what the script
        // did.
        EXPECT_EQ(e.state().edit->history.size(), c.steps);
        const std::string text = e.saved();
        EXPECT_EQ(game_value(text, c.section, c.key), c.value);
        e.expect_undone_to_loaded();
    }
}

// Parentheses mark a value that is not in the file. Spain has no section in the demo scenario, so
// its boxes show defaults, while those checked for USSR show what its section holds, without
// parentheses.
TEST(HousesBasicSession, TheWindowShowsAnAbsentKeyAsTheGamesDefault) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    e.s->key(key_h);
    e.select(house_spain);
    // The label is looked up at each call, so the same lambda gives the boxes of whichever house
    // is selected at that moment.
    const auto box = [&](const char* key) {
        return e.state().layout.value_boxes[static_cast<size_t>(houses_boxes + house_key(key))]->label();
    };
    EXPECT_EQ(box("Credits"), "(0)");
    EXPECT_EQ(box("Edge"), "(North)");
    EXPECT_EQ(box("PlayerControl"), "(no)");
    EXPECT_EQ(box("Allies"), "(Neutral)");
    e.select(house_ussr);
    EXPECT_EQ(box("Credits"), "8000");
    EXPECT_EQ(box("Edge"), "South");
}

TEST(HousesBasicSession, DeleteRemovesTheHouseSectionAndCopyIsRefused) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    e.s->key(key_h);
    e.select(house_ussr);
    // A copy of the button's place, used again for the second click after the first one has
    // changed the window.
    const Rect del = e.state().layout.entry_panel->button(entry_delete).bounds();
    e.s->click(del.left + 2, del.top + 2);
    EXPECT_EQ(e.state().edit->history.size(), 1u);
    const std::string text = e.saved();
    const std::vector<GameSection> sections = read_as_game(text);
    EXPECT_EQ(game_section(sections, "USSR"), nullptr);
    // The neighbouring house must survive; a missing USSR section alone would also fit a file that
    // lost all its houses.
    EXPECT_NE(game_section(sections, "Greece"), nullptr);
    // Deleting again: there is nothing to delete; Copy makes nothing.
    e.s->click(del.left + 2, del.top + 2);
    const Rect copy = e.state().layout.entry_panel->button(entry_copy).bounds();
    e.s->click(copy.left + 2, copy.top + 2);
    // Still the one step of the first Delete: neither the second Delete nor Copy may add an empty
    // step, which would cost the user an undo that does nothing.
    EXPECT_EQ(e.state().edit->history.size(), 1u);
    e.expect_undone_to_loaded();
}

TEST(HousesBasicSession, EachKindOfBasicKeyIsSavedAsTheGameReadsItAndUndone) {
    struct Case {
        const char* what;
        // The row's number is the offset of its box from basic_boxes, which is why the loop below
        // casts it to int.
        BasicRow row;
        std::string script;
        const char* key;
        std::optional<std::string> value;
        size_t steps;
    };
    // The flags list opens on its first row, ToCarryOver, so Space alone toggles that flag; Home
    // and six Downs reach SkipScore. Toggling twice gives two steps, not none, and leaves the key
    // reading "no". The player list opens on Greece, and one Down moves to USSR.
    const Case cases[] = {
        {"Name, which the map's settings own", BasicRow::name, cleared(10) + typed("North bay") + key_line(key_enter),
         "Name", "North bay", 1},
        {"Player from the houses (Greece highlighted)", BasicRow::player, keys({key_down_grey, key_enter}), "Player",
         "USSR", 1},
        {"Theme typed", BasicRow::theme, cleared(8) + typed("BIGF226M") + key_line(key_enter), "Theme", "BIGF226M", 1},
        {"a movie typed where none was", BasicRow::win2, typed("ALLY2") + key_line(key_enter), "Win2", "ALLY2", 1},
        {"a movie emptied removes the key", BasicRow::intro, cleared(6) + key_line(key_enter), "Intro", std::nullopt,
         1},
        {"CarryOverCap -1", BasicRow::carry_over_cap, typed("-1") + key_line(key_enter), "CarryOverCap", "-1", 1},
        {"CarryOverMoney as a fraction", BasicRow::carry_over_money, cleared(1) + typed("25%") + key_line(key_enter),
         "CarryOverMoney", "25%", 1},
        {"a flag toggled on", BasicRow::flags,
         keys({key_home, key_down_grey, key_down_grey, key_down_grey, key_down_grey, key_down_grey, key_down_grey,
               key_space, key_escape}),
         "SkipScore", "yes", 1},
        {"a flag toggled on and off is two steps", BasicRow::flags, keys({key_space, key_space, key_escape}),
         "ToCarryOver", "no", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCopy e;
        ASSERT_TRUE(e.started()) << e.s->startup_text;
        e.s->key(key_n);
        ASSERT_EQ(e.state().edit->edit_mode, mode_basic);
        // The mode is asserted first because the same box numbers are only meaningful once Basic
        // mode has laid out its boxes.
        e.edit_box(basic_boxes, static_cast<int>(c.row), c.script);
        EXPECT_EQ(e.state().edit->history.size(), c.steps);
        const std::string text = e.saved();
        EXPECT_EQ(game_value(text, "Basic", c.key), c.value);
        e.expect_undone_to_loaded();
    }
}

// Each script edits the briefing through its field, and the saved section is checked twice: joined
// again as the game reads it, and entry by entry for the form in which it is stored.
TEST(HousesBasicSession, TheBriefingIsWrittenAsTheGameWritesItAndReadBackWhole) {
    std::string long_text;
    // Twenty sentences make 410 characters, 409 without the last space. That is more than five
    // entries of 75 can hold, so the writer has to split the text at least into six.
    for (int i = 0; long_text.size() < 400; ++i) long_text += "Sector " + std::to_string(i) + " must hold. ";
    long_text.pop_back();
    struct Case {
        const char* what;
        std::string script;
        std::string text;  // as the game reads it
    };
    // Must equal the briefing in the demo file: its size sets how many Backspaces clear the field,
    // and two cases expect it behind the typed text.
    const std::string old = "Hold the coast. The Soviet base lies south-east of the bay.";
    // In the last case "A@B" typed at the start leaves the cursor behind "B" on the second line.
    // Up keeps the column, so "x" lands behind "A"; the cursor is then in column 2, and Down puts
    // it behind "BH", where "y" goes. The "H" is the first letter of the old text, hence its
    // substr(1).
    const Case cases[] = {
        {"\"@\" breaks a line", cleared(old.size()) + typed("First line.@Second line.") + key_line(key_enter),
         "First line.@Second line."},
        {"a long text over several lines", cleared(old.size()) + typed(long_text) + key_line(key_enter), long_text},
        {"typed at the start, and \";\" refused", keys({key_home}) + typed("Now; ") + key_line(key_enter),
         "Now " + old},
        {"Up and Down move between lines",
         keys({key_home}) + typed("A@B") + keys({key_up_grey}) + typed("x") + keys({key_down_grey}) + typed("y") +
             key_line(key_enter),
         "Ax@BHy" + old.substr(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedCopy e;
        ASSERT_TRUE(e.started()) << e.s->startup_text;
        e.s->key(key_n);
        e.edit_box(basic_boxes, static_cast<int>(BasicRow::briefing), c.script);
        // However many characters the script types or deletes, the field counts as a single undo
        // step when Enter closes it.
        EXPECT_EQ(e.state().edit->history.size(), 1u);
        const std::string text = e.saved();
        EXPECT_EQ(game_briefing(text), c.text);
        // Lines of at most 75 characters, keys 1..n.
        const std::vector<GameSection> sections = read_as_game(text);
        const GameSection* briefing = game_section(sections, "Briefing");
        ASSERT_NE(briefing, nullptr);
        // Entries are checked in file order, so a gap, a repeated number or a wrong order among
        // the keys fails here even if the joined text is right.
        for (size_t i = 0; i < briefing->entries.size(); ++i) {
            EXPECT_EQ(briefing->entries[i].first, std::to_string(i + 1));
            EXPECT_LE(briefing->entries[i].second.size(), 75u);
        }
        e.expect_undone_to_loaded();
    }
}

TEST(HousesBasicSession, TheListsAndTheBriefingFieldPutBackWhatTheyCovered) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    e.s->key(key_n);
    // A copy of the surface, not a reference: the screen is drawn on again by each box opened
    // below.
    const Surface before = e.state().screen->display();
    // Opened and left with Esc: nothing changed, every pixel as before.
    e.edit_box(basic_boxes, static_cast<int>(BasicRow::briefing), keys({key_escape}));
    EXPECT_EQ(pixels_of(e.state().screen->display()), pixels_of(before));
    e.edit_box(basic_boxes, static_cast<int>(BasicRow::flags), keys({key_down_grey, key_escape}));
    EXPECT_EQ(pixels_of(e.state().screen->display()), pixels_of(before));
    e.edit_box(basic_boxes, static_cast<int>(BasicRow::player), keys({key_escape}));
    EXPECT_EQ(pixels_of(e.state().screen->display()), pixels_of(before));
    // Moving the highlight or leaving with Esc is no edit, so nothing may have reached the
    // history.
    EXPECT_EQ(e.state().edit->history.size(), 0u);
}

TEST(HousesBasicSession, OtherModesLookAsBeforeAfterHousesAndBasic) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    struct Case {
        const char* what;
        uint16_t mode_key;
    };
    // Buildings (the first screen) and Map.
    const Case cases[] = {{"Buildings", 0x3062}, {"Map", 0x1E61}};
    // Both cases share one session, so the second also starts from a screen that has already been
    // through Houses and Basic.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.s->key(c.mode_key);
        // Taken after the mode key, so that both pictures come from entering the same mode, and
        // the visits to Houses and Basic are all that lies between them.
        const std::vector<uint8_t> before = pixels_of(e.state().screen->display());
        e.s->key(key_h);
        e.select(house_ussr);
        e.s->key(key_n);
        e.edit_box(basic_boxes, static_cast<int>(BasicRow::flags), keys({key_escape}));
        e.s->key(c.mode_key);
        EXPECT_EQ(pixels_of(e.state().screen->display()), before);
    }
}

}  // namespace

namespace {

// Finds the place of row USSR with the list's own geometry functions, then clicks there and
// outside the box through the script.
TEST(HousesBasicSession, AClickOnARowTogglesItAndAClickOutsideCloses) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    e.s->key(key_h);
    e.select(house_greece);
    const Font& font = e.state().font;
    // The house rows and two more, the last being the Soviet side. The count has to match the list
    // the editor opens, because the box computed from it decides where the scripted clicks land.
    const int rows = ally_house_rows + 2;
    const Rect box = check_list_box(font, rows);
    // The middle of row USSR's text: the row there is USSR's, and nothing is outside the box.
    int ussr_y = -1;
    // Walks down one pixel at a time to the first that belongs to USSR, then adds half the font
    // height to click in the middle of the text and not on the row's edge. It stays -1 if no pixel
    // answers to that row.
    for (int y = box.top; y < box.bottom && ussr_y < 0; ++y)
        if (check_list_row_at(font, rows, box.left + 20, y) == house_ussr) ussr_y = y + font.height() / 2;
    ASSERT_GE(ussr_y, 0);
    // The box's right edge is exclusive: a point at box.right already lies outside and belongs to
    // no row.
    EXPECT_EQ(check_list_row_at(font, rows, box.right, ussr_y), -1);
    // The first click toggles USSR; the second, five pixels beyond the right edge at the same
    // height, closes the list. Without it the list would still be waiting for input.
    e.edit_box(houses_boxes, house_key("Allies"),
               "click " + std::to_string(box.left + 20) + " " + std::to_string(ussr_y) + "\nclick " +
                   std::to_string(box.right + 5) + " " + std::to_string(ussr_y) + "\n");
    // One step for the toggle and none for the closing click.
    EXPECT_EQ(e.steps(), 1u);
    EXPECT_EQ(game_value(e.saved(), "Greece", "Allies"), "Greece,England,USSR");
    // The list closed on the click outside: a key goes to the editor again.
    e.s->key(key_ctrl_z);
    EXPECT_EQ(game_value(e.saved(), "Greece", "Allies"), "Greece,England");
}

// The name can be edited in Basic mode and in Map mode, so an edit in one must show in the other's
// box and in the map's settings.
TEST(HousesBasicSession, TheNameIsOneValueWithMapModesName) {
    EditedCopy e;
    ASSERT_TRUE(e.started()) << e.s->startup_text;
    e.s->key(key_n);
    e.edit_box(basic_boxes, static_cast<int>(BasicRow::name), cleared(10) + typed("North bay") + key_line(key_enter));
    e.s->key(0x1E61);  // Map mode
    EXPECT_EQ(e.state().layout.value_boxes[map_boxes + 5]->label(), "North bay");
    EXPECT_EQ(e.state().map.settings().name, std::optional<std::string>("North bay"));
    const std::vector<GameSection> sections = read_as_game(e.saved());
    const GameSection* basic = game_section(sections, "Basic");
    ASSERT_NE(basic, nullptr);
    // Counts the entries, since game_value stops at the first match and would not notice the name
    // being written a second time.
    int names = 0;
    for (const auto& [k, v] : basic->entries) names += k == "Name";
    EXPECT_EQ(names, 1);
}

}  // namespace
