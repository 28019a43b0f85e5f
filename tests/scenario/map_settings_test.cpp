// The map's bounds, theater and name: carried by the change route and
// written into [Map] and [Basic] in place, as the game reads them.
#include <gtest/gtest.h>

#include <functional>

#include "editor/scenario/map_change.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "tests/support/game_ini_model.h"

using namespace vorlex::scenario;

namespace {

// The map and state are default-built before the constructor body runs, so load_scenario has whole
// objects to fill. saved() hands the writer the same ini the map was loaded from, which is what
// lets a test ask for untouched lines to come back as written.
struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
    std::string saved() const { return ScenarioWriter(ini, IniFile(), map, state, 0).text(); }
};

// Joins the section's entries as key=value with one space between, in the order the game model
// lists them. An absent section gives "(none)", so it can't be mistaken for a section that is
// there but has no entries, which gives an empty string.
std::string entries(const std::vector<GameSection>& game, const char* section) {
    const GameSection* s = game_section(game, section);
    if (!s) return "(none)";
    std::string out;
    for (const auto& [key, value] : s->entries) out += (out.empty() ? "" : " ") + key + "=" + value;
    return out;
}

TEST(MapSettings, ChangeCarriesThemBothWaysAndJoinsAsOneStep) {
    Loaded s("[Basic]\nName=Old\n[Map]\nTheater=TEMPERATE\nX=1\nY=2\nWidth=50\nHeight=60\n");
    const MapSettings original = s.map.settings();
    EXPECT_EQ(original.name, std::optional<std::string>("Old"));

    MapEdit unchanged(s.map);
    unchanged.settings();  // looked at, not changed
    // Calling settings() on an edit hands out something writable, so the call alone must not
    // count: a change is empty unless a value differs.
    EXPECT_TRUE(unchanged.change().empty());

    MapEdit first(s.map);
    first.settings().x = 5;
    const MapChange a = first.change();
    ASSERT_TRUE(a.settings_changed);
    s.map.apply(a, ChangeDirection::forward);
    EXPECT_EQ(s.map.x(), 5);
    // With X=5 and Width=50 the map spans columns 5 to 54. Under the loaded X=1 it spanned 1 to
    // 50, so both answers flip with the edit, which shows that the bounds follow the applied
    // settings.
    EXPECT_TRUE(s.map.in_bounds(cell_at(54, 2)));
    EXPECT_FALSE(s.map.in_bounds(cell_at(4, 2)));

    // Opened only after the first change is applied, so its before state already has x at 5. The
    // joined step must therefore take its before from the first change, not from this one.
    MapEdit second(s.map);
    second.settings().theater = "SNOW";
    second.settings().name = "New";
    const MapChange b = second.change();
    s.map.apply(b, ChangeDirection::forward);

    // A drag is many changes kept as one step: the first before, the last after.
    MapChange joined = a;
    joined.merge(b);
    EXPECT_TRUE(joined.settings_before == original);
    EXPECT_TRUE(joined.settings_after == s.map.settings());
    s.map.apply(joined, ChangeDirection::backward);
    EXPECT_TRUE(s.map.settings() == original);
    s.map.apply(joined, ChangeDirection::forward);
    EXPECT_EQ(s.map.settings().theater, std::optional<std::string>("SNOW"));
    EXPECT_EQ(s.map.x(), 5);
}

TEST(MapSettings, WriterSetsWhatChangedInPlaceAndKeepsTheRest) {
    struct Case {
        const char* what;
        const char* text;
        std::function<void(MapSettings&)> change;
        const char* map;    // [Map] as the game reads the saved file
        const char* basic;  // [Basic]
        const char* kept;   // a line the save must keep as written, or ""
    };
    // The X line has a space, a leading zero and a trailing comment, all of which a writer that
    // formatted every number anew would lose. The game model reads it as 01.
    const char* loaded = "[Basic]\nName=Old map\nPlayer=Greece\n[Map]\nTheater=temperate\nX= 01 ;odd\nY=1\n"
                         "Width=126\nHeight=126\n";
    const Case cases[] = {
        {"nothing changed keeps every line", loaded, [](MapSettings&) {},
         "Theater=temperate X=01 Y=1 Width=126 Height=126", "Name=Old map Player=Greece", "X= 01 ;odd"},
        {"a changed bound, the others as written", loaded, [](MapSettings& m) { m.width = 64; },
         "Theater=temperate X=01 Y=1 Width=64 Height=126", "Name=Old map Player=Greece", "X= 01 ;odd"},
        {"theater and name", loaded,
         [](MapSettings& m) {
             m.theater = "SNOW";
             m.name = "New map";
         },
         "Theater=SNOW X=01 Y=1 Width=126 Height=126", "Name=New map Player=Greece", "Player=Greece"},
        {"the key keeps its spelling; a repeat, which the game may read instead, is set too",
         "[Map]\nwidth=10\nX=0\nwidth=20\nY=0\nHeight=5\n", [](MapSettings& m) { m.width = 30; },
         "width=30 X=0 width=30 Y=0 Height=5", "(none)", "X=0"},
        {"missing keys are added at the end", "[Map]\nTheater=SNOW\n;end\n",
         [](MapSettings& m) {
             // Y and Width are missing from the text too but are not set here, and the expected
             // [Map] has neither: only what the edit set is added.
             m.x = 3;
             m.height = 7;
         },
         "Theater=SNOW X=3 Height=7", "(none)", ";end"},
        {"missing sections are made", "[Units]\n", [](MapSettings& m) {
             m.width = 9;
             m.name = "Fresh";
         },
         "Width=9", "Name=Fresh", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded s(c.text);
        MapEdit e(s.map);
        // The lambda changes the edit's settings; the map has them only after apply, so saved()
        // must come later.
        c.change(e.settings());
        s.map.apply(e.change(), ChangeDirection::forward);
        const std::string text = s.saved();
        const std::vector<GameSection> game = read_as_game(text);
        EXPECT_EQ(entries(game, "Map"), c.map);
        EXPECT_EQ(entries(game, "Basic"), c.basic);
        if (*c.kept) {
            // The inputs end their lines with a bare \n, yet the kept line is looked for with
            // \r\n: its words must survive, while its line end is the writer's.
            EXPECT_NE(text.find(std::string(c.kept) + "\r\n"), std::string::npos) << text;
        }
        // Read back, the model has what was set.
        Loaded again(text);
        // For the repeated width key this holds whichever of the two lines the loader takes, as
        // both were set to 30.
        EXPECT_TRUE(again.map.settings() == s.map.settings());
    }
}

}  // namespace
