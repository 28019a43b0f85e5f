#include "editor/scenario/scenario_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "editor/scenario/scenario_digest.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/type_tables.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

const std::string data_dir = SCENARIO_TEST_DATA;
const std::string realdata_dir = VORLEX_REALDATA;

// A scenario document loaded into a fresh model, as start-up does it.
struct Loaded {
    explicit Loaded(IniFile doc) : ini(std::move(doc)) { load_scenario(ini, map, state); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;

    std::string saved(const IniFile& config, int house_index = 0) const {
        return ScenarioWriter(ini, config, map, state, house_index).text();
    }
};

// Names the first differing line, which reads far better than two whole files.
::testing::AssertionResult same_text(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    size_t line = 1, i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        if (expected[i] == '\n') ++line;
        ++i;
    }
    auto line_at = [](const std::string& s, size_t pos) {
        const size_t start = s.rfind('\n', pos == 0 ? 0 : pos - 1);
        const size_t from = start == std::string::npos || pos == 0 ? 0 : start + 1;
        return s.substr(from, s.find('\n', pos) - from);
    };
    return ::testing::AssertionFailure() << "first difference on line " << line
                                         << ":\n  expected: " << line_at(expected, i)
                                         << "\n  actual:   " << line_at(actual, i);
}

void expect_same_model(const Loaded& a, const Loaded& b) {
    EXPECT_EQ(a.map.x(), b.map.x());
    EXPECT_EQ(a.map.y(), b.map.y());
    EXPECT_EQ(a.map.width(), b.map.width());
    EXPECT_EQ(a.map.height(), b.map.height());
    EXPECT_TRUE(a.map.settings() == b.map.settings());
    EXPECT_EQ(a.map.waypoints(), b.map.waypoints());
    EXPECT_TRUE(a.map.trigger_names() == b.map.trigger_names());
    EXPECT_EQ(a.state.kept, b.state.kept);
    EXPECT_EQ(a.map.base_list(), b.map.base_list());
    int differing = 0;
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        if (a.map.contents(cell) != b.map.contents(cell)) {
            if (++differing <= 5) ADD_FAILURE() << "cell " << cell << " differs";
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ScenarioWriter, SmallCompleteScenarioMatchesExpectedFile) {
    // all_sections.ini has every object section, a repeated [Basic], a repeated
    // key, a section named like Units but longer (copied), [Base] entries out
    // of cell order, comments, and lacks [Waypoints] and [Smudge]; the banner
    // comes from the config.
    Loaded s(IniFile::read_file(data_dir + "/all_sections.ini"));
    const IniFile config = IniFile::read_file(data_dir + "/banner_config.ini");
    ASSERT_GT(s.ini.section_count(), 0) << "fixture missing";
    // Edits that the missing sections must carry when they are appended. The
    // smudge's own cell field differs from its cell: the cell is written twice.
    PlacementTemplate t;
    t.type = TypeTables::smudge.find_exact("SC2");
    t.cell = 12;
    t.depth = 2;
    s.map.place_smudge(800, t);
    s.map.set_waypoint_cell(98, 7740);
    s.map.set_waypoint(7740, 98);
    s.map.set_waypoint_cell(0, 129);
    s.map.set_waypoint(129, 0);
    const std::string expected = read_text(data_dir + "/all_sections.saved.ini");
    ASSERT_FALSE(expected.empty()) << "fixture missing";
    EXPECT_TRUE(same_text(expected, s.saved(config)));
}

TEST(ScenarioWriter, BaseWithoutPlayerNamesTheSelectedHouse) {
    const struct {
        const char* scenario;
        int house_index;
        const char* player_line;
    } cases[] = {
        {"[Base]\nPlayer=BadGuy\nCount=0\n", 3, "Player=BadGuy\r\n"},
        {"[Base]\nPlayer=\nCount=0\n", 3, "Player=\r\n"},  // present but empty is kept
        {"[Base]\nCount=0\n", 3, "Player=England\r\n"},
        {"[Map]\nX=1\n", 0, "Player=Spain\r\n"},
        {"[Map]\nX=1\n", 99, "Player=\r\n"},  // an index outside the houses names nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        Loaded s(IniFile::parse(c.scenario));
        std::string out;
        ScenarioWriter(s.ini, IniFile(), s.map, s.state, c.house_index).write_base(out);
        EXPECT_EQ(out, std::string("[Base]\r\n") + c.player_line + "Count=0\r\n\r\n");
    }
}

TEST(ScenarioWriter, OnlyExactSectionNamesAreOwned) {
    const struct {
        const char* name;
        bool owned;
        OwnedSection section;
    } cases[] = {
        {"STRUCTURES", true, OwnedSection::structures},
        {"structures2", false, OwnedSection::base},
        {"StructuresBackup", false, OwnedSection::base},
        {"Bases", false, OwnedSection::base},
        {"Bas", false, OwnedSection::base},
        {"base", true, OwnedSection::base},
        {"UnitsOld", false, OwnedSection::base},
        {"units", true, OwnedSection::units},
        {"CellTriggers", true, OwnedSection::cell_triggers},
        {"Cell", false, OwnedSection::base},
        {"smudge", true, OwnedSection::smudge},
        {"MapPack", false, OwnedSection::base},
        {"TerrainX", false, OwnedSection::base},
        {"TERRAIN", true, OwnedSection::terrain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwnedSection found = OwnedSection::base;
        EXPECT_EQ(ScenarioWriter::owned_section_of(c.name, &found), c.owned);
        if (c.owned) {
            EXPECT_EQ(found, c.section);
        }
    }
}

TEST(ScenarioWriter, EmptyDocumentGetsEveryOwnedSection) {
    Loaded s(IniFile{});
    EXPECT_EQ(s.saved(IniFile()),
              "[STRUCTURES]\r\n\r\n[UNITS]\r\n\r\n[INFANTRY]\r\n\r\n[SHIPS]\r\n\r\n"
              "[Base]\r\nPlayer=Spain\r\nCount=0\r\n\r\n[CellTriggers]\r\n\r\n[Waypoints]\r\n\r\n"
              "[TERRAIN]\r\n\r\n[SMUDGE]\r\n\r\n");
}

// The game trims more than the document does around a header, so it can
// find a [Digest] among the lines of a section the document copies. The copy
// keeps those lines as they stood; the digest the game reads there is then
// made afresh, or the game would refuse the saved file.
TEST(ScenarioWriter, ADigestTheGameFindsInACopiedSectionIsRefreshed) {
    const std::string objects =
        "[STRUCTURES]\r\n\r\n[UNITS]\r\n\r\n[INFANTRY]\r\n\r\n[SHIPS]\r\n\r\n"
        "[Base]\r\nPlayer=Spain\r\nCount=0\r\n\r\n[CellTriggers]\r\n\r\n[Waypoints]\r\n\r\n"
        "[TERRAIN]\r\n\r\n[SMUDGE]\r\n\r\n";
    const struct {
        const char* what;
        std::string scenario;
        std::string saved;  // "@" stands for the digest of the saved text
    } cases[] = {
        {"behind a vertical tab: no header to the document, the game's [Digest]", "[Foo]\nk=v\n\v[Digest]\n1=stale\n",
         "[Foo]\r\nk=v\r\n\v[Digest]\r\n1=@\r\n\r\n"},
        {"behind a form feed, with lines after its entry", "[Foo]\nk=v\n\f[Digest]\n1=stale\n; end\n",
         "[Foo]\r\nk=v\r\n\f[Digest]\r\n1=@\r\n; end\r\n\r\n"},
        {"blanks inside the brackets: another name to the document, [Digest] to the game",
         "[Foo]\nk=v\n[ Digest ]\n1=stale\n", "[Foo]\r\nk=v\r\n\r\n[ Digest ]\r\n1=@\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded s(IniFile::parse(c.scenario));
        std::string copied = c.saved;
        copied.replace(copied.find('@'), 1, "stale");
        EXPECT_TRUE(
            same_text(copied + objects, ScenarioWriter(s.ini, IniFile(), s.map, s.state, 0).text_before_digest()));
        const std::string saved = s.saved(IniFile());
        const std::optional<std::string> digest = expected_digest(saved);
        ASSERT_TRUE(digest) << "the game finds no [Digest] in the saved text";
        std::string expected = c.saved;
        expected.replace(expected.find('@'), 1, *digest);
        EXPECT_TRUE(same_text(expected + objects, saved));
    }
}

TEST(ScenarioWriter, BannerNeedsAtLeastOneEntry) {
    Loaded s(IniFile::parse("[Map]\nX=1\n"));
    const std::string body = s.saved(IniFile());
    EXPECT_EQ(s.saved(IniFile::parse("[IniEditMessage]\n")), body);
    EXPECT_EQ(s.saved(IniFile::parse("[IniEditMessage]\na=Saved by vorlex\nb= two \n")),
              ";Saved by vorlex\r\n;two\r\n\r\n" + body);
}

TEST(ScenarioWriter, RoundTripGivesTheSameModel) {
    Loaded first(IniFile::read_file(data_dir + "/all_sections.ini"));
    ASSERT_GT(first.ini.section_count(), 0) << "fixture missing";
    Loaded second(IniFile::parse(first.saved(IniFile())));
    expect_same_model(first, second);
    // And saving the reloaded model changes nothing more.
    EXPECT_TRUE(same_text(first.saved(IniFile()), second.saved(IniFile())));
}

TEST(ScenarioWriter, EditedModelSurvivesRoundTrip) {
    // Objects placed directly, with every kind on one cell and all five infantry
    // slots, so that field order and slot numbers are checked on reload.
    Loaded first(IniFile::parse("[Trigs]\nalpha=1\nbeta=2\n"));
    PlacementTemplate t;
    t.owner = 19;
    t.type = 3;
    t.health = 17;
    t.trigger = 2;
    t.facing = 224;
    t.action = 10;
    t.depth = 5;
    t.unknown = -1;
    t.repair = 1;
    t.cell = 4160;
    const CellIndex cell = 4160;
    first.map.place_structure(cell, t);
    first.map.place_vehicle(cell, t);
    first.map.place_ship(cell, t);
    for (int sub = 0; sub < infantry_sub_positions; ++sub) {
        t.type = sub;
        t.facing = 32 * sub;
        first.map.place_infantry(cell, sub, t);
    }
    first.map.place_cell_trigger(cell, t);
    first.map.place_base(cell, t);
    first.map.place_smudge(cell, t);
    first.map.set_terrain(cell, 34);
    first.map.set_waypoint(cell, 42);
    first.map.set_waypoint_cell(42, cell);
    t.cell = 16383;
    first.map.place_smudge(16383, t);

    Loaded second(IniFile::parse(first.saved(IniFile())));
    expect_same_model(first, second);
}

// --- saving to disk

TEST(WriteScenario, ReplacesTheFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("keep.ini");
    write_file(path, "[Map]\nX=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    Loaded s(IniFile::read_file(path));
    const SaveResult r = write_scenario(path, s.ini, IniFile(), s.map, s.state, 0);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(read_text(path), s.saved(IniFile()));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Nothing but the file itself is left in the folder.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteScenario, FollowsASymbolicLink) {
    TempDir dir;
    const std::string target = dir.file("real.ini"), link = dir.file("link.ini");
    write_file(target, "[Map]\nX=1\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    Loaded s(IniFile::read_file(link));
    ASSERT_TRUE(write_scenario(link, s.ini, IniFile(), s.map, s.state, 0).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_text(target), s.saved(IniFile()));
}

TEST(WriteScenario, ReplacesTheFileFoundUnderAnotherCase) {
    TempDir dir;
    write_file(dir.file("scg01ea.ini"), "[Map]\nX=1\n");
    Loaded s(IniFile::read_file(dir.file("scg01ea.ini")));
    ASSERT_TRUE(write_scenario(dir.file("SCG01EA.INI"), s.ini, IniFile(), s.map, s.state, 0).ok);
    EXPECT_EQ(read_text(dir.file("scg01ea.ini")), s.saved(IniFile()));
    EXPECT_FALSE(file_exists(dir.file("SCG01EA.INI")));
}

TEST(WriteScenario, MissingDirectoryFailsWithAReason) {
    TempDir dir;
    Loaded s(IniFile::parse("[Map]\nX=1\n"));
    const SaveResult r = write_scenario(dir.file("no/such/dir/x.ini"), s.ini, IniFile(), s.map, s.state, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
}

TEST(WriteScenario, ReadOnlyDirectoryLeavesTheOriginal) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
    TempDir dir;
    const std::string path = dir.file("ro.ini");
    const std::string original = "[Map]\nX=1\n";
    write_file(path, original);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    Loaded s(IniFile::read_file(path));
    const SaveResult r = write_scenario(path, s.ini, IniFile(), s.map, s.state, 0);
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(read_text(path), original);
}

TEST(WriteScenario, FullDiskLeavesTheOriginalAndNoTemporaryFile) {
    // A file size limit makes every write past it fail as a full disk would,
    // for root as well.
    TempDir dir;
    const std::string path = dir.file("full.ini");
    const std::string original = "[Map]\nX=1\n";
    write_file(path, original);
    Loaded s(IniFile::read_file(path));

    struct rlimit old_limit;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old_limit;
    small.rlim_cur = 64;  // far less than the saved text
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const SaveResult r = write_scenario(path, s.ini, IniFile(), s.map, s.state, 0);
    ::setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.reason.empty());
    EXPECT_EQ(read_text(path), original);
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(WriteScenario, RefusesToReplaceADirectory) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("sub.ini"));
    Loaded s(IniFile{});
    EXPECT_FALSE(write_scenario(dir.file("sub.ini"), s.ini, IniFile(), s.map, s.state, 0).ok);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub.ini")));
}

// --- real scenario files

TEST(RealScenarios, LoadAndSaveGiveTheResavedFiles) {
    const std::string resaved = realdata_dir + "/resaved";
    if (!std::filesystem::is_directory(resaved)) GTEST_SKIP() << "no real scenario files at " << resaved;
    TempDir dir;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resaved)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string copy = dir.file(name);
        std::filesystem::copy_file(realdata_dir + "/" + name, copy);
        std::filesystem::permissions(copy, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Loaded s(IniFile::read_file(copy));
        const SaveResult r = write_scenario(copy, s.ini, IniFile(), s.map, s.state, 0);
        ASSERT_TRUE(r.ok) << r.reason;
        // The resaved files were made by a save that dropped the comments
        // before the first section; ours gives them back at the top.
        std::string expected;
        for (const std::string_view comment : s.ini.leading_comments()) (expected += comment) += "\r\n";
        expected += read_text(entry.path().string());
        EXPECT_TRUE(same_text(expected, read_text(copy)));
        if (name == "small-temperate-lf.map") {
            EXPECT_EQ(expected.rfind(";by [At0m1-TA]\r\n[Basic]\r\n", 0), 0u);
        }
        // Loading the saved file gives the model back.
        expect_same_model(s, Loaded(IniFile::read_file(copy)));
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the resaved folder is empty";
}

// Every real file, read the game's way before and after an unedited save:
// each section the editor copies comes back with every entry, in its place
// among the others; each object section the game reads holds the same
// objects; and a second save changes nothing.
TEST(RealScenarios, EveryRealFileComesBackWhole) {
    if (!std::filesystem::is_directory(realdata_dir)) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    const char* owned_names[] = {"STRUCTURES", "UNITS",  "INFANTRY", "SHIPS", "Base",
                                 "CellTriggers", "Waypoints", "TERRAIN", "SMUDGE"};
    auto is_owned = [&](const std::string& name) {
        for (const char* n : owned_names)
            if (name == n) return true;
        return false;
    };
    // The sections a save copies, as the game keeps them: all but [Digest],
    // which a save recomputes, and the object sections the game reads.
    auto copied = [&](const std::vector<GameSection>& sections) {
        std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> out;
        std::vector<std::string> seen;
        for (const GameSection& s : sections) {
            if (s.name == "Digest") continue;
            if (is_owned(s.name) && std::find(seen.begin(), seen.end(), s.name) == seen.end()) {
                seen.push_back(s.name);
                continue;
            }
            out.emplace_back(s.name, s.entries);
        }
        return out;
    };
    // An object section's objects: the values (the keys of the numbered
    // sections are ordinals a save renumbers), else the entries, sorted. The
    // game compares the names in them without regard to case, and a save
    // writes a trigger as [Trigs] names it.
    auto objects = [](const GameSection* s, bool by_value) {
        std::vector<std::string> out;
        if (!s) return out;
        for (const auto& [key, value] : s->entries) {
            if (s->name == "Base" && (key == "Player" || key == "Count")) continue;
            std::string object = by_value ? value : key + "=" + value;
            for (char& c : object) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out.push_back(object);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(realdata_dir)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::string extension = entry.path().extension().string();
        if (extension != ".ini" && extension != ".mpr" && extension != ".map") continue;
        SCOPED_TRACE(name);
        const std::string original = read_text(entry.path().string());
        const Loaded first(IniFile::parse(original));
        const std::string saved = ScenarioWriter(first.ini, IniFile(), first.map, first.state, 0).text();
        const std::vector<GameSection> before = read_as_game(original);
        const std::vector<GameSection> after = read_as_game(saved);
        EXPECT_TRUE(copied(before) == copied(after)) << "a copied section differs";
        // And line by line: comments, blank lines and lines without "=" too.
        auto copied_lines = [](const IniFile& doc) {
            std::vector<std::vector<std::string>> out;
            for (const IniSection& s : doc.sections()) {
                OwnedSection owned;
                const bool regenerated = ScenarioWriter::owned_section_of(s.name, &owned) &&
                                         (&s == doc.find_section(s.name) ||
                                          (!doc.find_section(s.name) && &s == doc.find_any_section(s.name)));
                if (regenerated || ascii_iequal(s.name, "Digest")) continue;
                out.emplace_back(s.lines.begin(), s.lines.end());
                out.back().emplace(out.back().begin(), s.header);
            }
            return out;
        };
        EXPECT_TRUE(copied_lines(first.ini) == copied_lines(IniFile::parse(saved))) << "a copied line differs";
        for (const char* n : owned_names) {
            const bool numbered = std::string(n) == "STRUCTURES" || std::string(n) == "UNITS" ||
                                  std::string(n) == "INFANTRY" || std::string(n) == "SHIPS" || std::string(n) == "Base";
            EXPECT_EQ(objects(game_section(before, n), numbered), objects(game_section(after, n), numbered)) << n;
        }
        const Loaded second(IniFile::parse(saved));
        EXPECT_TRUE(same_text(saved, ScenarioWriter(second.ini, IniFile(), second.map, second.state, 0).text()))
            << "a second save differs";
        // The game checks [Digest] against the text: unedited and after an edit.
        if (stored_digest(original)) {
            EXPECT_EQ(stored_digest(saved), expected_digest(saved));
            Loaded edited(IniFile::parse(original));
            PlacementTemplate t;
            t.type = TypeTables::structures.find_exact("SILO");
            edited.map.place_structure(cell_at(64, 64), t);
            const std::string edited_text =
                ScenarioWriter(edited.ini, IniFile(), edited.map, edited.state, 0).text();
            ASSERT_TRUE(stored_digest(edited_text));
            EXPECT_EQ(stored_digest(edited_text), expected_digest(edited_text));
            EXPECT_NE(stored_digest(edited_text), stored_digest(saved)) << "the edit is in the digest";
        }
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no real files";
}

}  // namespace
