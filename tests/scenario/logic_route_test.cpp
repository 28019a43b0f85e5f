// Mission logic edits through the one change route: each saved and read back
// as the game reads it, undone back to the loaded file and redone; objects
// and cells follow a trigger that is deleted, moved or renamed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/scenario/logic_references.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/game_logic_model.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

// Drives edits on scenarios parsed from text and judges them mainly by the file that is written
// out. A Loaded keeps the parsed file, the map, the state and the change history together. The
// logic functions work out an edit from the current logic, logic_edit turns their result into a
// MapChange, and commit applies and records it. The saved text then passes through the game
// readers and the formatters below, which squeeze it into one short line per case. Undo and redo
// take a change from the history, and the test applies it to the map itself.
const std::string realdata_dir = VORLEX_REALDATA;

struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    // The writer gets the parsed file as well as the model, so ini has to stay around after
    // loading. The empty IniFile is a temporary that lives to the end of this expression, and
    // text() is called within it.
    std::string saved() const { return ScenarioWriter(ini, IniFile(), map, state, 0).text(); }
    // Applies and records a change, as the editor commits one.
    void commit(MapChange change) {
        // Applied first, because the next line moves the change away and it cannot be used after
        // that.
        map.apply(change, ChangeDirection::forward);
        history.record(std::move(change));
    }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
    ChangeHistory history;
};

// Three triggers: t1's first action forces trigger 2 (t2), the team's
// trigger is t2; every kind of object and two cells carry t1 or t2.
const char* const fixture =
    "[Basic]\nName=Route\nPlayer=Greece\n"
    "[Greece]\nCredits=10\n"
    "[TeamTypes]\nteam1=1,0,7,0,0,-1,2,1,E1:1,0\n"
    "[Trigs]\n"
    "t0=0,1,0,0,0,-1,0,0,-1,0,1,-1,-1,-255,0,-1,-1,0\n"
    "; forces t2\n"
    "t1=0,1,0,0,0,-1,0,0,-1,0,22,-1,2,0,0,-1,-1,0\n"
    "t2=0,1,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0\n"
    "[STRUCTURES]\n0=Greece,POWR,256,1000,0,t1,1,0\n"
    "[UNITS]\n0=Greece,JEEP,256,1001,0,Guard,t2\n"
    "[INFANTRY]\n0=Greece,E1,256,1002,0,Guard,0,t1\n"
    "[SHIPS]\n0=Greece,DD,256,1003,0,Guard,t2\n"
    "[CellTriggers]\n1004=t1\n1005=t2\n"
    "[Briefing]\n1=Hello.\n";

// The triggers as the game reads them: name, persistence and the trigger
// index of the first action; then the team's trigger index.
std::string game_logic(const std::string& text) {
    std::string out;
    // Positions count from 0: field 12 of t1 in the fixture is 2, which gives "t1:0:2", and header
    // value 6 of team1 is 2, which gives "team:2". Both are indexes into the trigger list, so they
    // must shift when the list does.
    for (const GameTrigger& t : game_triggers(text))
        out += t.name + ":" + std::to_string(t.fields[0]) + ":" + std::to_string(t.fields[12]) + " ";
    for (const GameTeam& t : game_teams(text)) out += "team:" + std::to_string(t.header[6]);
    return out;
}

// The trigger name each object and cell carries, as the game reads the file.
std::string carried(const std::string& text) {
    const std::vector<GameSection> game = read_as_game(text);
    std::string out;
    auto field = [&](const char* section, const char* tag, size_t index) {
        const GameSection* s = game_section(game, section);
        // A section that is absent adds nothing to the line, so a lost section shows up as a
        // missing tag in the comparison.
        if (!s) return;
        for (const auto& [key, value] : s->entries) {
            std::vector<std::string> f;
            size_t from = 0;
            // Splits by hand so that empty fields keep their place. The loop pushes what stands
            // before each comma, and the push after it adds the last field, which has no comma
            // behind it.
            for (size_t comma; (comma = value.find(',', from)) != std::string::npos; from = comma + 1)
                f.push_back(value.substr(from, comma - from));
            f.push_back(value.substr(from));
            // An entry too short to have the field gives "?", which no expected line contains, so
            // it fails the case instead of reading past the end.
            out += std::string(tag) + ":" + (index < f.size() ? f[index] : "?") + " ";
        }
    };
    field("STRUCTURES", "S", 5);
    field("UNITS", "U", 6);
    field("INFANTRY", "I", 7);
    field("SHIPS", "H", 6);
    // Cells are keyed by cell number and the whole value is the name, so no splitting is needed:
    // 1004=t1 becomes "C1004:t1".
    if (const GameSection* s = game_section(game, "CellTriggers"))
        for (const auto& [key, value] : s->entries) out += "C" + key + ":" + value + " ";
    return out;
}

std::string game_value(const std::string& text, const char* section, const char* key) {
    const std::vector<GameSection> game = read_as_game(text);
    const GameSection* s = game_section(game, section);
    // A missing section and a missing key give the same text, so a test comparing with a real
    // value fails on either.
    if (!s) return "(none)";
    for (const auto& [k, v] : s->entries)
        if (k == key) return v;
    return "(none)";
}

Trigger named(const std::string& name) {
    Trigger t;
    t.name = name;
    return t;
}

// Has to come back character for character, '@' included. It also serves as the edit for real
// files that have no trigger to delete.
const std::string long_briefing =
    "Commander, the bridge at the river must stand until our convoy is across.@Hold it, then clear the "
    "town to the north of every enemy unit you find there.";

TEST(LogicRoute, EditsSaveAsTheGameReadsThemUndoToTheLoadedFileAndRedo) {
    using Edit = std::function<MapChange(const ScenarioMap&)>;
    // Wraps a function on the logic alone into one on the map. The logic is read when the case
    // runs, so each edit is worked out from that case's own freshly loaded map.
    auto edit = [](std::function<LogicEditResult(const MissionLogic&)> f) {
        return [f](const ScenarioMap& map) { return logic_edit(map, f(map.logic())); };
    };
    struct Case {
        const char* what;
        Edit change;
        const char* logic;    // game_logic of the saved file
        const char* objects;  // carried
        std::function<void(const std::string&)> also;
    };
    // Objects carry triggers by name in the file, so adding or moving a trigger must leave this
    // line as it is even though the indexes behind it change.
    const char* unchanged_objects = "S:t1 U:t2 I:t1 H:t2 C1004:t1 C1005:t2 ";
    // The logic column shows the renumbering. Deleting t1 moves t2 from 2 to 1, so the team goes
    // to 1; deleting t2 itself turns both references to it into -1. Moving t2 to the front makes
    // them 0. In the objects column a deleted trigger leaves "None" on an object, while a cell's
    // entry disappears.
    const Case cases[] = {
        {"add before all", edit([](const MissionLogic& l) { return add_trigger(l, 0, named("new")); }),
         "new:0:0 t0:0:-1 t1:0:3 t2:0:-1 team:3", unchanged_objects, nullptr},
        {"delete t1: its carriers lose it", edit([](const MissionLogic& l) { return delete_trigger(l, 1); }),
         "t0:0:-1 t2:0:-1 team:1", "S:None U:t2 I:None H:t2 C1005:t2 ", nullptr},
        {"delete t2 with its referrers", edit([](const MissionLogic& l) { return delete_trigger(l, 2); }),
         "t0:0:-1 t1:0:-1 team:-1", "S:t1 U:None I:t1 H:None C1004:t1 ", nullptr},
        {"move t2 first", edit([](const MissionLogic& l) { return move_trigger(l, 2, 0); }),
         "t2:0:-1 t0:0:-1 t1:0:0 team:0", unchanged_objects, nullptr},
        {"move t0 last", edit([](const MissionLogic& l) { return move_trigger(l, 0, 2); }),
         "t1:0:1 t2:0:-1 t0:0:-1 team:1", unchanged_objects, nullptr},
        {"rename t1", edit([](const MissionLogic& l) { return rename_trigger(l, 1, "bridge"); }),
         "t0:0:-1 bridge:0:2 t2:0:-1 team:2", "S:bridge U:t2 I:bridge H:t2 C1004:bridge C1005:t2 ", nullptr},
        {"a field set",
         edit([](const MissionLogic& l) {
             Trigger t = l.triggers[0];
             t.set(TriggerField::persistence, 2);
             return set_trigger(l, 0, t);
         }),
         "t0:2:-1 t1:0:2 t2:0:-1 team:2", unchanged_objects,
         [](const std::string& text) {
             // The field was -255 in the fixture, whose low byte is 1. Writing back just that byte
             // would turn it into 1.
             EXPECT_EQ(game_triggers(text)[0].fields[13], -255) << "an untouched field keeps its high bits";
         }},
        {"two deletes joined into one step",
         [](const ScenarioMap& map) {
             MapEdit e(map);
             // The second delete is worked out from e.logic(), which already lacks t0, so index 0
             // now means t1. The team's index goes from 2 to 1 to 0, and a single undo has to
             // bring both triggers back.
             e.add_logic(delete_trigger(e.logic(), 0).change);
             e.add_logic(delete_trigger(e.logic(), 0).change);  // t1, now first
             return e.change();
         },
         "t2:0:-1 team:0", "S:None U:t2 I:None H:t2 C1005:t2 ", nullptr},
        {"a house key",
         edit([](const MissionLogic& l) {
             KeyedSection s = l.houses[1];  // Greece
             s.set_int("Credits", 50);
             return set_house(l, 1, s);
         }),
         "t0:0:-1 t1:0:2 t2:0:-1 team:2", unchanged_objects,
         [](const std::string& text) { EXPECT_EQ(game_value(text, "Greece", "Credits"), "50"); }},
        {"a house section the file lacked",
         edit([](const MissionLogic& l) {
             // The fixture has no [USSR], yet the logic has an entry for that house to copy and
             // edit; saving must then create the section.
             KeyedSection s = l.houses[2];  // USSR
             s.set("Allies", "BadGuy");
             return set_house(l, 2, s);
         }),
         "t0:0:-1 t1:0:2 t2:0:-1 team:2", unchanged_objects,
         [](const std::string& text) { EXPECT_EQ(game_value(text, "USSR", "Allies"), "BadGuy"); }},
        {"a [Basic] key",
         edit([](const MissionLogic& l) {
             KeyedSection s = l.basic;
             s.set("Theme", "BIGF226M");
             return set_basic(l, s);
         }),
         "t0:0:-1 t1:0:2 t2:0:-1 team:2", unchanged_objects,
         [](const std::string& text) {
             EXPECT_EQ(game_value(text, "Basic", "Theme"), "BIGF226M");
             // Setting one key must leave the others in the section alone.
             EXPECT_EQ(game_value(text, "Basic", "Name"), "Route");
         }},
        {"the briefing", edit([](const MissionLogic& l) { return set_briefing(l, long_briefing); }),
         "t0:0:-1 t1:0:2 t2:0:-1 team:2", unchanged_objects,
         [](const std::string& text) { EXPECT_EQ(game_briefing(text), long_briefing); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(fixture);
        const std::string loaded = s.saved();
        // Pins the starting point, so that a wrong result below can be put down to the edit and
        // not to loading or saving.
        ASSERT_EQ(game_logic(loaded), "t0:0:-1 t1:0:2 t2:0:-1 team:2");
        ASSERT_EQ(carried(loaded), unchanged_objects);

        MapChange change = c.change(s.map);
        // An empty change is how a refused edit looks, and committing one would make the undo
        // check pass for nothing.
        ASSERT_FALSE(change.empty());
        s.commit(std::move(change));
        const std::string edited = s.saved();
        EXPECT_EQ(game_logic(edited), c.logic);
        EXPECT_EQ(carried(edited), c.objects);
        if (c.also) c.also(edited);
        // The names objects index are the triggers', "None" first.
        std::vector<std::string> names = {"None"};
        // Trigger i of the file stands at i + 1 here, so after a delete or a move this list must
        // have been rebuilt along with the logic.
        for (const GameTrigger& t : game_triggers(edited)) names.push_back(t.name);
        EXPECT_EQ(s.map.trigger_names().names(), names);
        // Read back, the model gives the same file again.
        EXPECT_EQ(Loaded(edited).saved(), edited);

        // The history only hands out the change; the map moves when it is applied, backward for
        // undo and forward for redo.
        s.map.apply(*s.history.undo(), ChangeDirection::backward);
        EXPECT_EQ(s.saved(), loaded) << "undone";
        s.map.apply(*s.history.redo(), ChangeDirection::forward);
        EXPECT_EQ(s.saved(), edited) << "redone";
    }
}

TEST(LogicRoute, RefusalsChangeNothing) {
    Loaded s(fixture);
    KeyedSection renamed = s.map.logic().basic;
    renamed.set("Name", "Other");
    const LogicEditResult name = set_basic(s.map.logic(), renamed);
    EXPECT_EQ(name.refusal, name_in_settings) << "[Basic] Name belongs to the map's settings";
    // logic_edit turns a refused result into an empty change, so a caller need only test for
    // empty.
    EXPECT_TRUE(logic_edit(s.map, name).empty());
    // A ';' starts a comment in an INI line, so the rest of the text would be lost on reading.
    EXPECT_TRUE(logic_edit(s.map, set_briefing(s.map.logic(), "no; comments")).empty());
    // Index 0 is t0, and t2 is already taken. Objects refer to triggers by name, so two alike
    // could not be told apart.
    EXPECT_TRUE(logic_edit(s.map, rename_trigger(s.map.logic(), 0, "t2")).empty());
    EXPECT_TRUE(logic_edit(s.map, set_briefing(s.map.logic(), "Hello.")).empty()) << "the same text";
}

TEST(LogicRoute, ATemplatesTriggerFollowsBothWays) {
    Loaded s(fixture);
    // Both changes are worked out from the same unedited logic and neither is applied. They are
    // locals because the cases point at them.
    const LogicChange del = delete_trigger(s.map.logic(), 1).change;
    const LogicChange add = add_trigger(s.map.logic(), 1, named("new")).change;
    struct Case {
        const LogicChange* change;
        int32_t trigger;
        ChangeDirection direction;
        int32_t none_value, expected;
    };
    // Trigger numbers here have None at 0, so list index 1 (t1) is number 2. A number above the
    // deleted one drops by one, 3 to 2, and rises again going backward. The number of a trigger
    // that goes away becomes none_value: 0 for a template, -1 for a cell.
    const Case cases[] = {
        {&del, 2, ChangeDirection::forward, 0, 0},    // t1 deleted: None
        {&del, 2, ChangeDirection::forward, -1, -1},  // a cell loses it
        {&del, 3, ChangeDirection::forward, 0, 2},    // t2 moves up
        {&del, 1, ChangeDirection::forward, 0, 1},    // t0 stays
        {&del, 2, ChangeDirection::backward, 0, 3},   // undone: t2 back
        {&del, 0, ChangeDirection::forward, 0, 0},    // None stays None
        {&del, 9, ChangeDirection::forward, 0, 9},    // past the list
        {&add, 2, ChangeDirection::forward, 0, 3},
        {&add, 2, ChangeDirection::backward, 0, 0},  // the new one is gone again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        EXPECT_EQ(renumbered_trigger(*c.change, c.trigger, c.direction, c.none_value), c.expected);
    }
}

TEST(LogicRoute, RealFilesSaveUneditedAsLoadedAndALogicEditUndoesToThem) {
    if (!std::filesystem::is_directory(realdata_dir)) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(realdata_dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".ini" && ext != ".mpr") continue;
        SCOPED_TRACE(entry.path().filename().string());
        Loaded s(read_text(entry.path().string()));
        // The yardstick is the first save, not the raw file, since saving may respell or reorder
        // sections the model owns.
        const std::string loaded = s.saved();
        // Every logic section the file had comes back line for line.
        const IniFile again = IniFile::parse(loaded);
        for (const LogicSectionLines& l : logic_section_lines(s.map.logic())) {
            const IniSection* was = logic_section_read(s.ini, l.name);
            const IniSection* now = logic_section_read(again, l.name);
            // Both pointers are read below, so a section missing on either side must stop the test
            // here.
            ASSERT_TRUE(was && now) << l.name;
            EXPECT_EQ(now->header, was->header);
            EXPECT_EQ(now->lines, was->lines) << l.name;
        }
        // Read before the commit, which changes the trigger list.
        const bool triggers = !s.map.logic().triggers.empty();
        s.commit(triggers ? logic_edit(s.map, delete_trigger(s.map.logic(), 0))
                          : logic_edit(s.map, set_briefing(s.map.logic(), long_briefing)));
        // Shows that the edit reached the file; otherwise the undo check below would prove
        // nothing.
        EXPECT_NE(s.saved(), loaded);
        s.map.apply(*s.history.undo(), ChangeDirection::backward);
        EXPECT_EQ(s.saved(), loaded);
        ++checked;
    }
    // A folder that exists but holds no matching file fails instead of passing with nothing
    // checked.
    EXPECT_GT(checked, 0);
}

}  // namespace
