// Three-way merges of scenarios by what the game reads: disjoint edits are
// both taken, one edit made on both sides is taken once, and edits that
// clash are reported with both sides' lines. A merged file is checked the
// game's way: its [Digest] and its packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/meaning_merge.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_meaning.h"
#include "tests/decoder/support/game_pack_model.h"
#include "tests/scenario/decoder_side.h"
#include "tests/scenario/meaning_fixture.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

using Edit = std::function<void(Scene&)>;

// Each line gets its own line end, so comparing two joined lists compares their order and number
// as well as their words, and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A text that does not read is recorded as a failure, but the test goes on with whatever m then
// holds, so a comparison failing right after this one may only be its echo.
ScenarioMeaning meaning_of(const std::string& text) {
    ScenarioMeaning m;
    std::string error;
    EXPECT_TRUE(read_meaning(text, m, &error)) << error;
    return m;
}

// The tests pass whole file texts in the order base, ours, theirs, and a default-built IniFile as
// the last argument.
MergeResult merged(const std::string& base, const std::string& ours, const std::string& theirs) {
    return merge_scenarios(base, ours, theirs, vorlex::ini::IniFile{});
}

// A merged text is one the game takes: the digest it computes is the one
// stored, and both packs read whole, to the layers expected.
void expect_game_reads(const std::string& text, const std::vector<uint8_t>& map_layer,
                       const std::vector<uint8_t>& overlay_layer) {
    // This has to be checked by itself: a text with neither a stored digest nor any section to
    // hash gives "" for both, and the comparison below would pass.
    EXPECT_NE(game_stored_digest(text), "");
    EXPECT_EQ(game_stored_digest(text), game_digest(text));
    // The expected layer's size is also the size asked of the pack, so callers must pass full
    // layers: 3 * 16384 bytes for the map and 16384 for the overlay.
    const GameRead map = game_read_scenario_pack(text, "MapPack", map_layer.size());
    const GameRead overlay = game_read_scenario_pack(text, "OverlayPack", overlay_layer.size());
    EXPECT_EQ(map.fault, "");
    EXPECT_EQ(overlay.fault, "");
    // The layers are compared inside EXPECT_TRUE so that a failure prints the short message and
    // not the contents of two large vectors.
    EXPECT_TRUE(map.bytes == map_layer) << "the game reads another map layer";
    EXPECT_TRUE(overlay.bytes == overlay_layer) << "the game reads another overlay layer";
    // The same text goes through the decoder as a second reader beside the game's model. Index 0
    // is the map layer and index 1 the overlay layer.
    const std::vector<std::vector<uint8_t>> decoded = decoded_layers(text);
    EXPECT_TRUE(decoded[0] == map_layer) << "the decoder reads another map layer";
    EXPECT_TRUE(decoded[1] == overlay_layer) << "the decoder reads another overlay layer";
}

// The line is appended without a look at the names already there, unlike Scene::set, which would
// replace the first line of that name. The new trigger therefore takes the next index in [Trigs],
// and house fills the second field.
void add_trigger(Scene& s, const std::string& name, const std::string& house) {
    s.section("Trigs").lines.push_back(name + "=0," + house + ",0,0,1,-1,0,0,-1,0,4,-1,-1,-1,0,-1,-1,-1");
}

TEST(ScenarioMerge, DisjointEditsAreBothTaken) {
    struct Case {
        const char* what;
        Edit ours, theirs;
    };
    // The edits named ours and theirs touch different cells, objects, keys or list entries, so any
    // pairing of them should merge without a conflict. They are kept as variables because the last
    // case applies them all together.
    const Edit ours_corner = [](Scene& s) { s.set_template(1, 1, 0x20, 0); };
    const Edit theirs_corner = [](Scene& s) {
        s.set_template(126, 126, 0x21, 3);
        s.set_overlay(125, 126, 0x0B);
    };
    // Cells are numbered y * 128 + x, so 1101 is 8 * 128 + 77, the cell (77,8). Key 2 is new to
    // the small scene, which makes this an added unit, while the structure edit below changes the
    // strength of an existing one.
    const Edit ours_unit = [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,None"); };
    const Edit theirs_structure = [](Scene& s) { s.set("STRUCTURES", "0", "Greece,POWR,128,1300,0,None,1,0"); };
    const Edit ours_rule = [](Scene& s) { s.set("General", "Crush", "2"); };
    const Edit theirs_map = [](Scene& s) { s.set("Map", "Width", "96"); };
    // Both sides append after the same last trigger, so each new trigger has the same index in its
    // own file. In the merge only one can keep it, and the other moves up by one.
    const Edit ours_trigger = [](Scene& s) { add_trigger(s, "ours1", "1"); };
    const Edit theirs_trigger = [](Scene& s) { add_trigger(s, "theirs1", "3"); };
    const Case cases[] = {
        {"terrain in two corners", ours_corner, theirs_corner},
        {"an object added and another changed", ours_unit, theirs_structure},
        {"one removed, another moved",
         [](Scene& s) { s.erase("SHIPS", "1"); },
         [](Scene& s) { s.set("INFANTRY", "0", "Greece,E1,256,1201,0,Guard,0,None"); }},
        {"a copied section and a [Map] key", ours_rule, theirs_map},
        {"a copied section added on one side", [](Scene& s) { s.set("Aftermath", "NewUnitsEnabled", "1"); }, nullptr},
        {"triggers appended on both sides", ours_trigger, theirs_trigger},
        {"everything at once",
         [&](Scene& s) {
             // The edits are captured by reference, which holds because the cases are used only
             // within this test, while those variables still live.
             for (const Edit& e : {ours_corner, ours_unit, ours_rule, ours_trigger}) e(s);
         },
         [&](Scene& s) {
             for (const Edit& e : {theirs_corner, theirs_structure, theirs_map, theirs_trigger}) e(s);
         }},
    };
    const Scene base = small_scene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene ours = base, theirs = base, both = base;
        // The scene called both gets ours' edits first and then theirs', so its appended triggers
        // stand in that order. It is the expected result, built without the merge.
        for (Scene* s : {&ours, &both})
            if (c.ours) c.ours(*s);
        for (Scene* s : {&theirs, &both})
            if (c.theirs) c.theirs(*s);
        const MergeResult r = merged(scenario_text(base), scenario_text(ours), scenario_text(theirs));
        // ASSERT leaves the whole test, not just this case, so the cases after a failing one are
        // not run.
        ASSERT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        // The comparison is by meaning because the merged text need not be written byte for byte
        // as the fixture writes the expected scene.
        const MeaningDiff diff = diff_meanings(meaning_of(scenario_text(both)), meaning_of(r.text));
        EXPECT_TRUE(diff.same()) << joined(diff.lines);
        expect_game_reads(r.text, both.map_layer, both.overlay_layer);
    }
}

// A text given for two of the three files is read once: the merge is the
// one of three texts read apart, and of meanings the caller read itself.
TEST(ScenarioMerge, ATextGivenTwiceMergesAsThreeTextsRead) {
    const Scene base = small_scene();
    Scene edited = base;
    edited.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,None");
    edited.set_template(64, 64, 7, 1);
    const std::string b = scenario_text(base), e = scenario_text(edited);
    struct Case {
        const char* what;
        std::string base, ours, theirs;
    };
    // With base b, a side that holds e is the only change, or the same change twice, and the
    // result is the edited scene. With e in all three places nothing changed, and the result is
    // the edited scene again.
    const Case cases[] = {
        {"ours unchanged", b, b, e},
        {"theirs unchanged", b, e, b},
        {"both alike", b, e, e},
        {"all three alike", e, e, e},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MergeResult r = merged(c.base, c.ours, c.theirs);
        ASSERT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        // Here each of the three texts is read by itself, even where two are equal, to give a
        // result that owes nothing to reading a repeated text once.
        const ScenarioMeaning mb = meaning_of(c.base), mo = meaning_of(c.ours), mt = meaning_of(c.theirs);
        const auto map = std::make_unique<ScenarioMap>();
        MergeWorkspace workspace{*map, decoder::encode_pack};
        // The caller supplies the three meanings, the map and the pack encoder, and still has to
        // hand over ours as text beside its meaning.
        const MergeResult apart = merge_meanings(mb, mo, mt, c.ours, vorlex::ini::IniFile{}, workspace);
        ASSERT_TRUE(apart.clean()) << apart.error << joined(apart.conflicts);
        // The texts must agree byte for byte, which is stricter than the comparison by meaning
        // used in the other tests.
        EXPECT_EQ(r.text, apart.text);
        const Scene& expected = c.theirs == e || c.ours == e ? edited : base;
        expect_game_reads(r.text, expected.map_layer, expected.overlay_layer);
    }
}

// A section that ours holds without an entry the game keeps is none to the
// game: a section of its name that theirs adds is written beside it and
// read as the only one, also when ours' lines end the file without a line
// end, and with control bytes in a value written as theirs holds them.
TEST(ScenarioMerge, ASectionAddedBesideOneWithoutEntriesReadsAsAdded) {
    const Scene base = small_scene();
    Scene theirs = base;
    theirs.set("PBOX", "23", "./templates/int");
    // The length is given because the value holds two zero bytes. Built from the bare literal, the
    // string would end at the first of them, after 10 of its 16 bytes.
    theirs.set("PBOX", "24", std::string("./templat\x05\0\0 e\x81\x0F", 16));
    struct Case {
        const char* what;
        std::string ours;
    };
    const std::string b = scenario_text(base);
    // In each case ours' own [PBOX] lines hold no "=", so they make no entry. The first case also
    // ends in the middle of a line: a header written straight after those bytes would be part of
    // that line and not a section.
    const Case cases[] = {
        {"at the end without a line end", b + "[PBOX]\r\nno entries here\r\n06\\\xFF\xFF`\x90"},
        {"at the end with a line end", b + "[PBOX]\r\nno entries here\r\n"},
        {"first, and one of its name in other case", "[pbox]\r\nno entries\r\n[PBOX]\r\n\r\n" + b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MergeResult r = merged(b, c.ours, scenario_text(theirs));
        ASSERT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        const std::vector<GameSection> read = read_as_game(r.text);
        const GameSection* pbox = game_section(read, "PBOX");
        ASSERT_NE(pbox, nullptr);
        // Both entries are expected in theirs' order and with the control bytes intact, so the
        // second again needs its explicit length of 16.
        const std::vector<std::pair<std::string, std::string>> expected = {
            {"23", "./templates/int"}, {"24", std::string("./templat\x05\0\0 e\x81\x0F", 16)}};
        EXPECT_EQ(pbox->entries, expected);
        expect_game_reads(r.text, base.map_layer, base.overlay_layer);
        // Ours adds nothing that the game reads, so the merge must mean exactly what theirs means.
        EXPECT_TRUE(diff_meanings(meaning_of(scenario_text(theirs)), meaning_of(r.text)).same());
    }
}

// A merge writes both packs and the editor's sections even where ours lacks
// them: a section copied as lines keeps its name beside them.
TEST(ScenarioMerge, ACopiedSectionNamedAsAPackInOtherCaseReadsBackUnchanged) {
    // The two sections are named like the packs except for the case of their letters, and their
    // lines are ordinary entries here. The merge has to keep them apart from the [MapPack] and
    // [OverlayPack] it writes itself.
    const std::string text = "[Basic]\r\nName=x\r\n\r\n[OverlAyPack]\r\n1=XgAAIIH\r\n2=II/mcA\r\n\r\n[mappack]\r\n1=A\r\n";
    // Ours equals base in both rounds, so theirs is the expected meaning: first with no change at
    // all, then with one section added.
    for (const std::string& theirs : {text, text + "[General]\r\nCrush=2\r\n"}) {
        const MergeResult r = merged(text, text, theirs);
        ASSERT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        const std::vector<GameSection> read = read_as_game(r.text);
        const GameSection* copied = game_section(read, "OverlAyPack");
        ASSERT_NE(copied, nullptr);
        // Both lines must survive. Had the section been taken for a pack, its entries would have
        // been replaced by pack lines.
        EXPECT_EQ(copied->entries.size(), 2u);
        EXPECT_TRUE(diff_meanings(meaning_of(theirs), meaning_of(r.text)).same());
    }
}

// An object or a cell finds its trigger by name: one whose trigger is not
// there is read otherwise, so one kept from a side while the other removes
// its trigger, or added naming one that only the other side adds, clashes.
TEST(ScenarioMerge, AnObjectWhoseTriggerTheMergeRemovesOrAddsIsAConflict) {
    Scene base = small_scene();
    // The base structure is tied to lose1 so that the first case can remove a trigger that is in
    // use.
    base.set("STRUCTURES", "0", "Greece,POWR,256,1300,0,lose1,1,0");
    struct Case {
        const char* what;
        Edit ours, theirs;
        const char* conflict;
    };
    // In each case the sides edit different sections, so nothing clashes line by line, and only
    // the reference from one to the other makes the conflict. Conflicts name the cell by its
    // coordinates: 1300 is 10 * 128 + 20, shown as (20,10), and 2001 is 15 * 128 + 81, shown as
    // (81,15).
    const Case cases[] = {
        {"the trigger removed by theirs",
         [](Scene& s) { s.set("STRUCTURES", "0", "Greece,POWR,$,1300,0,lose1,1,0"); },
         [](Scene& s) { s.erase("Trigs", "lose1"); },
         "STRUCTURES (20,10) refers to trigger lose1, which the merge removes"},
        {"a trigger added by theirs that ours' new unit names",
         [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,late"); },
         [](Scene& s) { add_trigger(s, "late", "1"); },
         "UNITS (77,8) refers to trigger late, which its side lacks and the merge adds"},
        {"a cell trigger kept by ours whose trigger theirs removes",
         [](Scene& s) { s.set("CellTriggers", "2001", "lose1"); },
         [](Scene& s) { s.erase("Trigs", "lose1"); },
         "[CellTriggers] (81,15) refers to trigger lose1, which the merge removes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene ours = base, theirs = base;
        c.ours(ours);
        c.theirs(theirs);
        const MergeResult r = merged(scenario_text(base), scenario_text(ours), scenario_text(theirs));
        // A conflict is not an error: error stays empty, the reasons are in conflicts, and no text
        // is given.
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.text, "");
        // The line only has to be among the conflicts, so a case may report others beside it.
        EXPECT_NE(std::find(r.conflicts.begin(), r.conflicts.end(), c.conflict), r.conflicts.end())
            << joined(r.conflicts);
    }
}

TEST(ScenarioMerge, TheSameEditOnBothSidesIsTakenOnce) {
    // These cover an object added, changed in place by a move, or removed, a list entry added or
    // changed, a copied section, a [Map] key and a terrain cell. Taking one twice would show most
    // plainly for the trigger, which would then stand in [Trigs] two times.
    const Edit edits[] = {
        [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,None"); },
        [](Scene& s) { add_trigger(s, "both1", "1"); },
        [](Scene& s) { s.set("TeamTypes", "strike", "2,0,5,0,0,1,1,1,E1:5,0"); },
        [](Scene& s) { s.set("General", "Crush", "2"); },
        [](Scene& s) { s.set("Map", "Height", "80"); },
        [](Scene& s) { s.set_template(64, 64, 7, 1); },
        [](Scene& s) { s.erase("UNITS", "1"); },
        [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,256,1101,0,Guard,None"); },  // a move
    };
    const Scene base = small_scene();
    // The edits carry no names, so the trace gives their position in the array, counted from 0.
    for (size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE("edit " + std::to_string(i));
        Scene edited = base;
        edits[i](edited);
        // Theirs written otherwise, so the sides agree in meaning only.
        TextForm other;
        // Other line ends and a wider pack make the two edited texts differ in bytes, so the merge
        // cannot find the sides equal just by comparing the texts.
        other.line_end = "\n";
        other.pack_width = 90;
        const MergeResult r = merged(scenario_text(base), scenario_text(edited), scenario_text(edited, other));
        ASSERT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        const MeaningDiff diff = diff_meanings(meaning_of(scenario_text(edited)), meaning_of(r.text));
        EXPECT_TRUE(diff.same()) << joined(diff.lines);
        expect_game_reads(r.text, edited.map_layer, edited.overlay_layer);
    }
}

TEST(ScenarioMerge, ClashingEditsAreConflictsWithBothSidesLines) {
    struct Case {
        const char* what;
        Edit ours, theirs;
        std::vector<std::string> conflicts;
    };
    const Case cases[] = {
        {"a cell", [](Scene& s) { s.set_template(5, 5, 1, 0); }, [](Scene& s) { s.set_template(5, 5, 2, 0); },
         {"ours: terrain: 1 cell in (5,5) FFFF.00 -> 0001.00", "theirs: terrain: 1 cell in (5,5) FFFF.00 -> 0002.00"}},
        {"an overlay", [](Scene& s) { s.set_overlay(30, 30, 6); }, [](Scene& s) { s.set_overlay(30, 30, 0xFF); },
         {"ours: overlay: 1 cell in (30,30) 05 -> 06", "theirs: overlay: 1 cell in (30,30) 05 -> --"}},
        {"an object changed both ways",
         [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,128,1100,0,Guard,None"); },
         [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,256,1100,64,Guard,None"); },
         {"ours: UNITS ~ (76,8) 1TNK: strength 256 -> 128", "theirs: UNITS ~ (76,8) 1TNK: facing 0 -> 64"}},
        {"an object moved on one side and changed on the other",
         [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,256,1101,0,Guard,None"); },
         [](Scene& s) { s.set("UNITS", "0", "Greece,1TNK,128,1100,0,Guard,None"); },
         {"ours: UNITS ~ (76,8) -> (77,8) 1TNK", "theirs: UNITS ~ (76,8) 1TNK: strength 256 -> 128"}},
        {"an object removed on one side and changed on the other", [](Scene& s) { s.erase("STRUCTURES", "0"); },
         [](Scene& s) { s.set("STRUCTURES", "0", "Greece,POWR,128,1300,0,None,1,0"); },
         {"ours: STRUCTURES - (20,10) POWR", "theirs: STRUCTURES ~ (20,10) POWR: strength 256 -> 128"}},
        {"two objects added on one cell", [](Scene& s) { s.set("UNITS", "2", "Greece,2TNK,256,1101,0,Guard,None"); },
         [](Scene& s) { s.set("UNITS", "2", "Greece,JEEP,256,1101,0,Guard,None"); },
         {"ours: UNITS + (77,8) 2TNK: Greece,2TNK,256,0,Guard,None",
          "theirs: UNITS + (77,8) JEEP: Greece,JEEP,256,0,Guard,None"}},
        {"a key", [](Scene& s) { s.set("Map", "Width", "96"); }, [](Scene& s) { s.set("Map", "Width", "80"); },
         {"ours: [Map] Width: 64 -> 96", "theirs: [Map] Width: 64 -> 80"}},
        {"a trigger", [](Scene& s) { s.set("Trigs", "win1", "0,3,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1"); },
         [](Scene& s) { s.set("Trigs", "win1", "0,4,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1"); },
         {"ours: [Trigs] ~ win1: house 2 -> 3", "theirs: [Trigs] ~ win1: house 2 -> 4"}},
        {"a copied section", [](Scene& s) { s.set("General", "Crush", "2"); },
         [](Scene& s) { s.set("General", "BuildSpeed", "1"); },
         {"ours: [General] @@ -1,1 +1,1 @@", "ours: [General] -Crush=1.5", "ours: [General] +Crush=2",
          "theirs: [General] @@ -2,1 +2,1 @@", "theirs: [General] -BuildSpeed=.8", "theirs: [General] +BuildSpeed=1"}},
    };
    const Scene base = small_scene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene ours = base, theirs = base;
        c.ours(ours);
        c.theirs(theirs);
        const MergeResult r = merged(scenario_text(base), scenario_text(ours), scenario_text(theirs));
        EXPECT_EQ(r.error, "");
        EXPECT_FALSE(r.clean());
        EXPECT_EQ(r.text, "");
        // The whole list is compared, so an extra, missing or reordered conflict line fails the
        // case.
        EXPECT_EQ(joined(r.conflicts), joined(c.conflicts));
    }
}

// The lists as the game reads the merge: every entry of [Trigs] and
// [TeamTypes] in file order, a repeated name too, each index as a number.
TEST(ScenarioMerge, ListIndexesKeepTheirEntriesAndNamesakesStayApart) {
    using Entries = std::vector<std::pair<std::string, std::string>>;
    // win1, lose1 and raid repeat what the small scene holds, and must be changed together with
    // it. The three twin values differ only in the second field, the house: 1, 3 and 5.
    const std::string win1 = "0,2,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1",
                      lose1 = "0,2,0,0,1,-1,0,0,-1,0,5,0,0,-1,0,-1,-1,-1",
                      twin_a = "0,1,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1",
                      twin_b = "0,3,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1",
                      twin_c = "0,5,0,0,1,-1,0,0,-1,0,4,0,-1,-1,0,-1,-1,-1",
                      extra = "0,4,0,0,1,-1,0,0,-1,0,5,0,1,-1,0,-1,-1,-1", raid = "2,0,7,0,0,1,0,1,3TNK:2,1,0:0";
    auto trigger = [](const std::string& name, const std::string& value) {
        // The captures are copies because the returned edit runs long after the strings passed in
        // are gone. Appending to the lines directly also allows a second entry of the same name,
        // which Scene::set would not add.
        return [=](Scene& s) { s.section("Trigs").lines.push_back(name + "=" + value); };
    };
    auto team = [](const std::string& name, const std::string& value) {
        return [=](Scene& s) { s.section("TeamTypes").lines.push_back(name + "=" + value); };
    };
    // The small scene has win1 and lose1 at indexes 0 and 1, so the twins become 2 and 3. The
    // cases below that write lines[3] change the second twin.
    const Edit twins = [&](Scene& s) {
        trigger("twin", twin_a)(s);
        trigger("twin", twin_b)(s);
    };
    struct Case {
        const char* what;
        // Only base may be left null. Ours and theirs are called unchecked below, and calling an
        // empty std::function throws.
        Edit base, ours, theirs;
        Entries trigs, teams;                // as the game reads a clean merge
        std::vector<std::string> conflicts;  // or the conflicts
    };
    // Teams and triggers refer to each other by index, counted from 0. The small scene has one
    // team, raid at 0, so a guards added by theirs becomes 1: an alarm that asks for team 5 still
    // names none, but one that asks for team 1 would suddenly name guards, a conflict. Likewise
    // watch asks for trigger 2, which extra would become. The quiet trigger also holds a 1 in that
    // field, but its action does not read it, so it merges.
    const Case cases[] = {
        {"a team index past the teams stays past them",
         nullptr,
         trigger("alarm", "0,2,0,0,1,-1,0,0,-1,0,7,5,-1,0,0,-1,-1,0"),
         team("guards", "2,0,7,0,0,1,-1,1,E1:2,0"),
         {{"win1", win1}, {"lose1", lose1}, {"alarm", "0,2,0,0,1,-1,0,0,-1,0,7,5,-1,0,0,-1,-1,0"}},
         {{"raid", raid}, {"guards", "2,0,7,0,0,1,-1,1,E1:2,0"}},
         {}},
        {"a team index that names no team would name one the other side adds",
         nullptr,
         trigger("alarm", "0,2,0,0,1,-1,0,0,-1,0,7,1,-1,0,0,-1,-1,0"),
         team("guards", "2,0,7,0,0,1,-1,1,E1:2,0"),
         {},
         {},
         {"[Trigs] alarm: action1_team 1 names no team, but in the merge it would name team guards"}},
        {"a team's trigger index that names no trigger would name one the other side adds",
         nullptr,
         team("watch", "2,0,7,0,0,1,2,1,E1:1,0"),
         trigger("extra", extra),
         {},
         {},
         {"[TeamTypes] watch: trigger 2 names no trigger, but in the merge it would name trigger extra"}},
        {"an index the trigger does not read may come to name an entry",
         nullptr,
         trigger("quiet", "0,2,0,0,1,-1,0,0,-1,0,1,1,-1,0,0,-1,-1,0"),
         team("guards", "2,0,7,0,0,1,-1,1,E1:2,0"),
         {{"win1", win1}, {"lose1", lose1}, {"quiet", "0,2,0,0,1,-1,0,0,-1,0,1,1,-1,0,0,-1,-1,0"}},
         {{"raid", raid}, {"guards", "2,0,7,0,0,1,-1,1,E1:2,0"}},
         {}},
        {"namesakes: the second changed, a trigger added",
         twins,
         [&](Scene& s) { s.section("Trigs").lines[3] = "twin=" + twin_c; },
         trigger("extra", extra),
         {{"win1", win1}, {"lose1", lose1}, {"twin", twin_a}, {"twin", twin_c}, {"extra", extra}},
         {{"raid", raid}},
         {}},
        {"a namesake added on one side is kept",
         nullptr,
         trigger("win1", twin_a),
         trigger("extra", extra),
         {{"win1", win1}, {"lose1", lose1}, {"win1", twin_a}, {"extra", extra}},
         {{"raid", raid}},
         {}},
        {"a team refers to the second namesake",
         twins,
         team("late", "2,0,7,0,0,1,3,1,E1:1,0"),
         trigger("extra", extra),
         {{"win1", win1}, {"lose1", lose1}, {"twin", twin_a}, {"twin", twin_b}, {"extra", extra}},
         {{"raid", raid}, {"late", "2,0,7,0,0,1,3,1,E1:1,0"}},
         {}},
        {"both sides change the same namesake",
         twins,
         [&](Scene& s) { s.section("Trigs").lines[3] = "twin=" + twin_c; },
         [&](Scene& s) { s.section("Trigs").lines[3] = "twin=" + twin_a; },
         {},
         {},
         {"ours: [Trigs] ~ twin (2): house 3 -> 5", "theirs: [Trigs] ~ twin (2): house 3 -> 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene base = small_scene();
        // The case's own change to base comes before the copies are made, so both sides start with
        // it and it counts as no edit.
        if (c.base) c.base(base);
        Scene ours = base, theirs = base;
        c.ours(ours);
        c.theirs(theirs);
        const MergeResult r = merged(scenario_text(base), scenario_text(ours), scenario_text(theirs));
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(joined(r.conflicts), joined(c.conflicts));
        // A case with conflicts yields no text, so there are no lists to read and the remaining
        // checks do not apply.
        if (!c.conflicts.empty()) {
            EXPECT_EQ(r.text, "");
            continue;
        }
        const std::vector<GameSection> game = read_as_game(r.text);
        // The pairs hold pointers to the expected lists, so the lists are not copied into the
        // braces.
        for (const auto& [name, expected] : {std::pair{"Trigs", &c.trigs}, std::pair{"TeamTypes", &c.teams}}) {
            const GameSection* list = game_section(game, name);
            ASSERT_NE(list, nullptr) << name;
            EXPECT_EQ(list->entries, *expected) << name;
        }
        // No case here edits terrain or overlays, so the layers must come out as base has them.
        expect_game_reads(r.text, base.map_layer, base.overlay_layer);
    }
}

TEST(ScenarioMerge, AFileThatDoesNotReadIsAnErrorNamingTheSide) {
    const std::string good = scenario_text(small_scene());
    std::string broken = good;
    const size_t pack = broken.find("[MapPack]");
    ASSERT_NE(pack, std::string::npos);
    // The first 8 characters after "1=" are overwritten with the same number of valid Base64
    // characters. The line still decodes, with its first 6 bytes all 0xFF, so the damage lies in
    // the packed data and not in the Base64.
    broken.replace(broken.find("1=", pack) + 2, 8, "////////");
    const MergeResult r = merged(good, good, broken);
    // rfind with position 0 can only match at the very start, so this tests that the error begins
    // with the side and the section.
    EXPECT_EQ(r.error.rfind("THEIRS: [MapPack]", 0), 0u) << r.error;
    EXPECT_EQ(r.text, "");
}

// The body of the pack section the game reads (the first of that name with
// an entry) replaced by lines.
std::string with_pack(const std::string& text, const std::string& name, const std::vector<std::string>& lines) {
    // The new lines take the line end that the file already uses, with "\n" when it has no "\r\n".
    const std::string end = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    size_t at = 0;
    while ((at = text.find("[" + name + "]", at)) != std::string::npos) {
        // A header counts only at the start of a line. The same characters inside a line are
        // stepped over by one and the search goes on.
        if (at != 0 && text[at - 1] != '\n') {
            ++at;
            continue;
        }
        const size_t body = text.find('\n', at) + 1;
        // The search starts at the header's own line end, so a section with no body, followed at
        // once by another header, is seen to stop where its body would begin.
        size_t stop = text.find("\n[", body - 1);
        stop = stop == std::string::npos ? text.size() : stop + 1;
        // A section without "=" has no entry and is not the one the game reads, so the search goes
        // on from the next header.
        if (text.substr(body, stop - body).find('=') == std::string::npos) {
            at = stop;
            continue;
        }
        std::string fresh;
        for (const std::string& l : lines) fresh += l + end;
        // The header is kept as it was, and a blank line parts the new body from the section that
        // follows.
        return text.substr(0, body) + fresh + end + text.substr(stop);
    }
    ADD_FAILURE() << "no [" << name << "] with entries";
    return text;
}

std::string with_layers(const std::string& text, const std::vector<uint8_t>& map, const std::vector<uint8_t>& overlay) {
    // The overlay is replaced in the result of the first call, so the text has both new packs.
    // [Digest] is left alone and is still the one stored for the old text.
    const std::string once = with_pack(text, "MapPack", pack_lines(true, map, PackForm::encoder, 70));
    return with_pack(once, "OverlayPack", pack_lines(false, overlay, PackForm::encoder, 70));
}

TEST(ScenarioMerge, RealScenariosMergeEditsFromBothSides) {
    const std::string realdata = VORLEX_REALDATA;
    if (!std::filesystem::is_directory(realdata)) GTEST_SKIP() << "no real scenario files at " << realdata;
    int merged_files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(realdata)) {
        const std::string ext = entry.path().extension().string();
        // The extensions are compared with case, so a file ending in ".INI" is passed over.
        if (!entry.is_regular_file() || (ext != ".ini" && ext != ".mpr" && ext != ".map")) continue;
        SCOPED_TRACE(entry.path().string());
        const std::string base = read_text(entry.path().string());
        const std::string end = base.find("\r\n") != std::string::npos ? "\r\n" : "\n";
        // A section appended to a file whose last line has no end starts a line of its own.
        const std::string open = !base.empty() && base.back() != '\n' ? end : "";
        const std::vector<std::vector<uint8_t>> layers = decoded_layers(base);
        // Both sizes are checked before the layers are indexed at fixed places below. A file that
        // fails here ends the whole test.
        ASSERT_EQ(layers[0].size(), size_t{3 * 16384});
        ASSERT_EQ(layers[1].size(), size_t{16384});
        // Ours: a cell at the top left and a section of its own; theirs: a
        // cell and an overlay at the bottom right and another section.
        std::vector<uint8_t> ours_map = layers[0], theirs_map = layers[0], both_map = layers[0];
        std::vector<uint8_t> theirs_overlay = layers[1];
        // Byte 2 * 129 belongs to cell 129, which is 1 * 128 + 1 or (1,1), at two template bytes a
        // cell. The exclusive or changes the byte whatever the file holds, so the edit is always a
        // real one.
        for (std::vector<uint8_t>* m : {&ours_map, &both_map}) (*m)[2 * 129] = static_cast<uint8_t>((*m)[2 * 129] ^ 0x11);
        // This is the tile byte of cell 16384 - 130 = 16254, or (126,126): the tiles are the last
        // 16384 bytes of the layer, after the templates.
        for (std::vector<uint8_t>* m : {&theirs_map, &both_map}) (*m)[3 * 16384 - 130] ^= 0x01;
        // Cell 16253 is (125,126). It becomes 3, or 4 if it was 3 already, so theirs always
        // differs from base.
        theirs_overlay[16384 - 131] = static_cast<uint8_t>(theirs_overlay[16384 - 131] == 3 ? 4 : 3);
        const std::string ours_section = open + "[VorlexOurs]" + end + "Note=ours" + end + end;
        const std::string theirs_section = open + "[VorlexTheirs]" + end + "Note=theirs" + end + end;
        const std::string ours = with_layers(base, ours_map, layers[1]) + ours_section;
        const std::string theirs = with_layers(base, theirs_map, theirs_overlay) + theirs_section;
        // Ours' section already ends the file's last line, so theirs' leading line end is cut off
        // before it is appended.
        const std::string both = with_layers(base, both_map, theirs_overlay) + ours_section + theirs_section.substr(open.size());

        const MergeResult r = merged(base, ours, theirs);
        EXPECT_TRUE(r.clean()) << r.error << joined(r.conflicts);
        // The failure is already recorded, and going on lets the remaining files be tried.
        if (!r.clean()) continue;
        const MeaningDiff diff = diff_meanings(meaning_of(both), meaning_of(r.text));
        EXPECT_TRUE(diff.same()) << joined(diff.lines);
        // The digest of the merge is checked only for files whose base stores one.
        if (!game_stored_digest(base).empty()) {
            EXPECT_EQ(game_stored_digest(r.text), game_digest(r.text));
        }
        const GameRead map = game_read_scenario_pack(r.text, "MapPack", both_map.size());
        EXPECT_EQ(map.fault, "");
        EXPECT_TRUE(map.bytes == both_map);
        ++merged_files;
    }
    // Without this the test would pass on a directory that holds no scenario file.
    EXPECT_GT(merged_files, 0);
}

}  // namespace
