// The mission logic model: read as the game reads it (checked against a
// small model of the game's own reading), written back line for line when
// unedited, and edits that keep every trigger and team index whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_references.h"
#include "editor/scenario/mission_logic.h"
#include "tests/support/game_ini_model.h"
#include "tests/support/game_logic_model.h"
#include "tests/support/test_files.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

// The folder comes from the build through the VORLEX_REALDATA macro. It may be absent, in which
// case real_files finds nothing and the real data test is skipped.
const std::string realdata_dir = VORLEX_REALDATA;

// The logic sections as a save puts them, CR LF line ends.
std::string logic_text(const MissionLogic& logic) {
    // Gives the model's sections as one text with a blank line after each. The edit tests feed it
    // to the game's model and also compare it whole, to see that undoing restores headers,
    // comments and entries alike.
    std::string out;
    for (const LogicSectionLines& s : logic_section_lines(logic)) {
        out += s.header + "\r\n";
        for (const std::string& line : s.lines) out += line + "\r\n";
        out += "\r\n";
    }
    return out;
}

// Writes the 18 numbers in the same "name=a,b,c" form as the model's own name and value(), so a
// differing field shows up in a readable line instead of a bare number.
std::string game_trigger_text(const GameTrigger& t) {
    std::string out = t.name + "=";
    for (int i = 0; i < 18; ++i) out += (i ? "," : "") + std::to_string(t.fields[i]);
    return out;
}

// Our model agrees with the game's reading of the same text.
void expect_agrees_with_game(const MissionLogic& logic, const std::string& text, const std::string& where) {
    // The same text is read by the game's model and the results are compared entry by entry. The
    // ASSERTs guard the indexing that follows: on a count mismatch they leave this function only,
    // and the calling test goes on.
    const std::vector<GameTrigger> triggers = game_triggers(text);
    ASSERT_EQ(logic.triggers.size(), triggers.size()) << where;
    for (size_t i = 0; i < triggers.size(); ++i) {
        const Trigger& t = logic.triggers[i];
        EXPECT_EQ(t.name + "=" + t.value(), game_trigger_text(triggers[i])) << where << " trigger " << i;
        // The number of fields found is compared too, because a line with too few fields could
        // otherwise give the same 18 values as a complete one.
        EXPECT_EQ(t.tokens, triggers[i].tokens) << where << " trigger " << i;
    }
    const std::vector<GameTeam> teams = game_teams(text);
    ASSERT_EQ(logic.teams.size(), teams.size()) << where;
    for (size_t i = 0; i < teams.size(); ++i) {
        const Team& t = logic.teams[i];
        const GameTeam& g = teams[i];
        const std::string at = where + " team " + t.name;
        EXPECT_EQ(t.name, g.name) << at;
        // The order must be that of GameTeam::header, since the two are compared by index. The
        // trigger stands last, at index 6, which is also where game_team_triggers reads it.
        const int32_t header[7] = {t.house, t.flags, t.priority, t.init_num, t.max_allowed, t.origin, t.trigger};
        for (int k = 0; k < 7; ++k) EXPECT_EQ(header[k], g.header[k]) << at << " field " << k;
        ASSERT_EQ(t.members.size(), g.members.size()) << at;
        for (size_t k = 0; k < g.members.size(); ++k) {
            EXPECT_EQ(t.members[k].type_name, g.members[k].type) << at;
            EXPECT_EQ(t.members[k].quantity, g.members[k].quantity) << at;
        }
        ASSERT_EQ(t.missions.size(), g.missions.size()) << at;
        for (size_t k = 0; k < g.missions.size(); ++k) {
            EXPECT_EQ(t.missions[k].mission, g.missions[k].first) << at;
            EXPECT_EQ(t.missions[k].argument, g.missions[k].second) << at;
        }
        // Both sides must also agree that a value ended before all its parts were read, as with
        // "t=2,0,7", which stops within the seven header numbers.
        EXPECT_EQ(t.short_value, g.ran_out) << at;
    }
}

// Looks at the folder itself, not at folders below it, and compares extensions with their case, so
// "A.INI" is not taken. A missing folder gives an empty list and no exception. The order of the
// files is whatever the file system yields.
std::vector<std::string> real_files() {
    std::vector<std::string> out;
    if (!std::filesystem::is_directory(realdata_dir)) return out;
    for (const auto& entry : std::filesystem::directory_iterator(realdata_dir)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ini" || ext == ".mpr" || ext == ".map"))
            out.push_back(entry.path().string());
    }
    return out;
}

// The section of exactly that name the game reads: the first holding an entry it keeps.
const IniSection* read_section(const IniFile& doc, const std::string& name) {
    // A section of the right name but without an entry is passed over, so a later one of the same
    // name can be the one returned. The pointer leads into doc and is good only while doc lives;
    // nullptr means that no section qualifies.
    for (const IniSection& s : doc.sections()) {
        if (s.name != name) continue;
        std::string k, v;
        for (const std::string_view line : s.lines)
            if (game_entry_of_line(line, &k, &v)) return &s;
    }
    return nullptr;
}

}  // namespace

TEST(MissionLogicRealData, UneditedSectionsComeBackLineForLineAndReadAsTheGameReadsThem) {
    const std::vector<std::string> files = real_files();
    // Real files are optional, so their absence skips the test and does not fail it.
    if (files.empty()) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    int with_triggers = 0;
    for (const std::string& path : files) {
        const std::string text = read_text(path);
        const IniFile doc = IniFile::parse(text);
        const MissionLogic logic = read_logic(doc);
        // The bool adds 0 or 1. The count is needed at the end: if no file had a trigger, the
        // checks above could all pass without having compared one.
        with_triggers += !logic.triggers.empty();
        for (const LogicSectionLines& s : logic_section_lines(logic)) {
            // Each section the model would write must come from one the file has. Its header and
            // all its lines, comments included, are then compared with that section, as nothing
            // has been edited.
            const IniSection* loaded = read_section(doc, s.name);
            ASSERT_NE(loaded, nullptr) << path << " [" << s.name << "]";
            EXPECT_EQ(s.header, loaded->header) << path;
            EXPECT_EQ(s.lines, std::vector<std::string>(loaded->lines.begin(), loaded->lines.end())) << path << " [" << s.name << "]";
        }
        expect_agrees_with_game(logic, text, path);
        // Every house, [Basic] and [Briefing] the file has is held.
        for (const KeyedSection& h : logic.houses) EXPECT_EQ(h.present(), read_section(doc, h.name()) != nullptr);
        EXPECT_EQ(logic.briefing.present(), read_section(doc, "Briefing") != nullptr) << path;
        if (logic.briefing.present()) {
            EXPECT_EQ(logic.briefing.text(), game_briefing(text)) << path;
        }
    }
    EXPECT_GT(with_triggers, 0) << "no real file with [Trigs] was read";
}

// ---- lines as the game reads them, bad ones included

TEST(MissionLogicReading, OddLinesReadAsTheGameReadsThemAndComeBackUnchanged) {
    // This value makes a line of 128 bytes, one more than the game keeps, so the final "26" is
    // read as 2.
    const std::string long_team =
        "wave=2,0,7,0,0,-1,-1,5,E1:5,E2:5,E3:5,E4:5,DOG:1,13,16:10,16:11,16:12,16:13,16:14,16:15,16:16,16:17,16:18,16:19,16:20,16:21,3:26";
    struct Case {
        const char* name;
        std::string section;  // "Trigs" or "TeamTypes"
        std::string line;
    };
    // Each line goes wrong in one way. In the first, the empty field between two commas is
    // skipped, and the 19 pieces then give exactly 18 fields. The huge numbers lie outside the
    // range of 32 bits on either side, so they test where reading stops, and "abc" or "-" test
    // text with no number in it.
    const std::vector<Case> cases = {
        {"empty fields collapse", "Trigs", "t=0,,1,0,0,13,-1,5,0,-1,0,1,-1,-1,-255,0,-1,-1,-1"},
        {"fields past the 18th are ignored", "Trigs", "t=0,1,0,0,13,-1,5,0,-1,0,1,-1,-1,-255,0,-1,-1,-1,7,8"},
        {"too few fields", "Trigs", "t=0,1,2"},
        {"huge numbers stop at the 32-bit ends", "Trigs",
         "t=99999999999,-99999999999,0,0,13,-1,5,0,-1,0,1,-1,-1,4294967295,0,-1,-1,-1"},
        {"garbage reads as atoi reads it", "Trigs", "t=abc,1x,-,+3,  4,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"a comment ends the value", "Trigs", "t=0,1,0,0,13,-1,5;0,-1,0,1"},
        {"blanks around key and value", "Trigs", "  t  =  0,1,0,0,13,-1,5,0,-1,0,1,-1,-1,-255,0,-1,-1,-1  "},
        {"an unknown first type ends the member list", "TeamTypes", "t=2,0,7,0,0,-1,-1,2,XYZ:3,E1:2,1,3:4"},
        {"an unknown later type is skipped", "TeamTypes", "t=2,0,7,0,0,-1,-1,2,E1:3,XYZ:2,1,3:4"},
        {"only five member pairs are read", "TeamTypes", "t=2,0,7,0,0,-1,-1,6,E1:1,E2:1,E3:1,E4:1,E6:1,E7:1,1,3:4"},
        {"colons and commas swap inside pairs", "TeamTypes", "t=2,0,7,0,0,-1,-1,2,e1,3:1tnk:2,2:3,4,5,6"},
        {"a huge mission count stops at the value's end", "TeamTypes", "t=2,0,7,0,0,-1,-1,1,E1:1,2000000000,3:4"},
        {"a value that ends in its header", "TeamTypes", "t=2,0,7"},
        {"expansion types are members", "TeamTypes", "t=2,0,7,0,0,-1,-1,3,SHOK:2,CTNK:1,MSUB:1,0"},
        {"the game keeps 127 bytes of a line", "TeamTypes", long_team},
        {"no value is no entry", "Trigs", "t="},
    };
    for (const Case& c : cases) {
        // A well-formed "next" entry follows the odd line, so the test also notices when a bad
        // value disturbs the entry after it. Its filler has 18 fields for a trigger; for a team it
        // has seven header numbers and two counts of zero.
        const std::string text =
            "[" + c.section + "]\r\n" + c.line +
            "\r\nnext=" + (c.section == "Trigs" ? "0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0" : "1,0,0,0,0,-1,-1,0,0") +
            "\r\n";
        const IniFile doc = IniFile::parse(text);
        const MissionLogic logic = read_logic(doc);
        expect_agrees_with_game(logic, text, c.name);
        const std::vector<std::string> lines = c.section == "Trigs" ? trigger_lines(logic) : team_lines(logic);
        // All lines must come back as they stood, even those the reading cuts short or ignores.
        // "t=" is no entry, yet it must still be there.
        EXPECT_EQ(lines, std::vector<std::string>(doc.sections()[0].lines.begin(), doc.sections()[0].lines.end())) << c.name;
    }
}

TEST(MissionLogicReading, EveryShortLineSplitsAsTheGameSplitsIt) {
    // Every line of up to six bytes over the bytes that matter, read as the
    // only line of a section by us and by the game's model.
    std::vector<std::string> lines = every_text_up_to(6, "a=; \t");
    // These three lines are 128 bytes long, so the last byte falls outside the 127 that are kept.
    // Here 126 letters and "=" fill the room and the "v" is lost, which leaves a key without a
    // value.
    lines.push_back(std::string(126, 'k') + "=v");
    // With one letter less, "v" is the 127th byte and stays while "w" is cut, so the entry has the
    // value "v".
    lines.push_back(std::string(125, 'k') + "=vw");
    // Here the cut takes the semicolon, and the value is the 125 letters before it.
    lines.push_back("k=" + std::string(125, 'v') + ";");
    for (const std::string& line : lines) {
        const std::vector<GameSection> game = read_as_game("[S]\n" + line + "\n");
        // The views may point into line, so they are used only within this round of the loop.
        std::string_view key, value;
        const bool entry = game_entry_of_line(line, &key, &value);
        // The game's model lists no section that lacks an entry, so an empty result means that the
        // line was not one. The single space for a line between "[S]" and the end makes that test
        // exact.
        ASSERT_EQ(entry, !game.empty()) << "\"" << line << "\"";
        if (!entry) continue;
        EXPECT_EQ(std::string(key), game[0].entries[0].first) << "\"" << line << "\"";
        EXPECT_EQ(std::string(value), game[0].entries[0].second) << "\"" << line << "\"";
    }
}

// The sections of each text are read both ways and compared by their entries. What is tested is
// the choice among several sections of a name, so doubled sections hold different entries: taking
// the wrong [Greece] would give IQ=2 where IQ=1 is expected.
TEST(MissionLogicReading, EachSectionIsTheFirstOfItsExactNameThatHoldsAnEntry) {
    // A complete entry of 18 fields, so that a [Trigs] section holding it counts as one with an
    // entry. "x=" in the second case does not count, and the section there is passed over.
    const char* const trig = "t=0,0,0,0,0,-1,0,0,-1,0,0,-1,-1,0,0,-1,-1,0";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one of each", std::string("[Basic]\nName=x\n[Trigs]\n") + trig + "\n[Greece]\nCredits=5\n[Briefing]\n1=hi\n"},
        {"a section without entries is passed over",
         std::string("[Trigs]\n; none\nx=\n[Greece]\n;c\n[Trigs]\n") + trig + "\n[Greece]\nIQ=1\n"},
        {"the first of two with entries",
         std::string("[Greece]\nIQ=1\n[Greece]\nIQ=2\n[Trigs]\n") + trig + "\n[Trigs]\nu=1\n"},
        {"names are compared exactly", std::string("[trigs]\n") + trig + "\n[GREECE]\nIQ=1\n[BASIC]\nName=x\n"},
        {"houses in any order", "[USSR]\nIQ=1\n[Spain]\nIQ=2\n[England]\nIQ=3\n[Neutral]\nIQ=4\n"},
    };
    for (const auto& c : cases) {
        const std::vector<GameSection> game = read_as_game(c.text);
        const MissionLogic logic = read_logic(IniFile::parse(c.text));
        // The keys of the section the game reads for that name, in order.
        auto game_keys = [&](const std::string& name) {
            // A section the game does not find gives an empty list, which matches a section that
            // the model holds as absent. That is how the case with only differently cased names is
            // checked.
            std::vector<std::string> keys;
            if (const GameSection* s = game_section(game, name))
                for (const auto& e : s->entries) keys.push_back(e.first + "=" + e.second);
            return keys;
        };
        auto our_keys = [](const std::vector<std::string>& lines) {
            // Comments and lines without an entry are kept by the model but unknown to the game,
            // so they are left out before comparing. Key and value are copied into strings at
            // once, as the views are reused for the next line.
            std::vector<std::string> keys;
            std::string_view k, v;
            for (const std::string& line : lines)
                if (game_entry_of_line(line, &k, &v)) keys.push_back(std::string(k) + "=" + std::string(v));
            return keys;
        };
        // Every house is checked, also those that the text does not mention; for these both sides
        // must say that there is none.
        for (const KeyedSection& h : logic.houses) {
            EXPECT_EQ(h.present(), game_section(game, h.name()) != nullptr) << c.name << " " << h.name();
            EXPECT_EQ(our_keys(h.lines()), game_keys(h.name())) << c.name << " " << h.name();
        }
        EXPECT_EQ(our_keys(logic.basic.lines()), game_keys("Basic")) << c.name;
        EXPECT_EQ(our_keys(logic.briefing.lines()), game_keys("Briefing")) << c.name;
        EXPECT_EQ(our_keys(trigger_lines(logic)), game_keys("Trigs")) << c.name;
    }
}

// Everything the model holds of a logic, one field at a time.
std::string everything_of(const MissionLogic& logic) {
    // Prints what was read along with what was kept for writing back: the loaded line, key and
    // fields, the tail and the lines before each entry. A leftover in any of these would stay
    // invisible in the values but could come out in a later save. A field added to the model needs
    // to be added here as well.
    std::string out;
    auto lines = [&](const char* what, const std::vector<std::string>& v) {
        out += what;
        for (const std::string& l : v) out += "|" + l;
        out += "\n";
    };
    for (const Trigger& t : logic.triggers) {
        out += "trigger " + t.name + " tokens " + std::to_string(t.tokens) + " tail " + t.tail + " line " +
               t.loaded_line + " key " + t.loaded_key + " fields";
        for (int32_t f : t.fields) out += " " + std::to_string(f);
        for (int32_t f : t.loaded_fields) out += " " + std::to_string(f);
        out += "\n";
        lines("before", t.lines_before);
    }
    for (const Team& t : logic.teams) {
        out += "team " + t.name + " " + t.value() + " short " + std::to_string(t.short_value) + " tail " + t.tail +
               " line " + t.loaded_line + " key " + t.loaded_key + "\n";
        for (const TeamMember& m : t.members)
            out += " member " + m.type_name + " " + std::to_string(static_cast<int>(m.kind)) + " " +
                   std::to_string(m.type) + " " + std::to_string(m.quantity) + "\n";
        lines("before", t.lines_before);
    }
    for (const ListSection* s : {&logic.trigs_section, &logic.teams_section}) {
        out += "list " + std::to_string(s->present) + " " + s->header + "\n";
        lines("trailing", s->trailing);
    }
    // Spain, Germany and Multi8.
    for (const KeyedSection* k : {&logic.houses[0], &logic.houses[5], &logic.houses[19], &logic.basic}) {
        out += "keyed " + k->name() + " " + std::to_string(k->present()) + " " + k->header() + "\n";
        lines("lines", k->lines());
    }
    out += "briefing " + std::to_string(logic.briefing.present()) + " " + logic.briefing.header() + "\n";
    lines("lines", logic.briefing.lines());
    return out;
}

// A logic read over one that held another scenario's ends exactly as one
// read fresh: no field, kept line, member or section of the earlier stays.
TEST(MissionLogicReading, ReadingOverAnotherLogicLeavesNothingOfIt) {
    // This text fills as much of the model as it can: comments before and after entries, text past
    // the last field, values that are too short, houses, and a header with a comment. Each is
    // something that a later reading could forget to clear.
    const std::string full =
        "[TeamTypes]\n; wave\nwave=2,7,5,0,1,3,1,2,E1:4,1TNK:2,2,3:5,16:6,junk\nshort=1,2\n; after\n"
        "[Trigs]\n; first\nwin=0,1,0,0,11,-1,2,0,1,0,1,-1,-1,-255,0,1,2,-1,extra\nfew=1,2,3\n; trailing\n"
        "[Spain]\nCredits=10\n; note\n"
        "[Multi8]\nIQ=1\n"
        "[Basic]\nName=full\nPlayer=Greece\n"
        "[Briefing] ; kept\n1=one@two\n2=three\n";
    // Shares the trigger name "few" with the full text but has other numbers, and names a
    // different house. Reusing an old entry by name or position would show here.
    const std::string small =
        "[TeamTypes]\nlone=3,0,1,0,0,-1,-1,1,e1:3,0\n"
        "[Trigs]\nfew=4,5\n"
        "[Germany]\nCredits=7\n";
    // Has no logic section at all, so reading it over another logic must clear everything without
    // meeting any section that would prompt it.
    const std::string none = "[Map]\nX=1\n";
    const std::string* const texts[] = {&full, &small, &none};
    // All nine pairs are tried, each text over itself included.
    for (const std::string* before : texts) {
        for (const std::string* after : texts) {
            SCOPED_TRACE(*before + "\n--- then ---\n" + *after);
            MissionLogic logic = read_logic(IniFile::parse(*before));
            const IniFile doc = IniFile::parse(*after);
            // Reads into the logic that already holds the earlier text; the next line compares it
            // with one read into a fresh logic.
            read_logic(doc, logic);
            EXPECT_EQ(everything_of(logic), everything_of(read_logic(doc)));
        }
    }
}

TEST(MissionLogicReading, TheLongTeamLineLosesItsLastDigitAsInTheGame) {
    const std::string line =
        "wave=2,0,7,0,0,-1,-1,5,E1:5,E2:5,E3:5,E4:5,DOG:1,13,16:10,16:11,16:12,16:13,16:14,16:15,16:16,16:17,16:18,16:19,16:20,16:21,3:26";
    // The test depends on this length: the 127 bytes kept end after the "2" of "3:26", so the last
    // mission's argument is 2. A line of any other length would not show the cut at this digit.
    ASSERT_EQ(line.size(), 128u);
    const std::optional<Team> team = read_team(line);
    ASSERT_TRUE(team);
    ASSERT_FALSE(team->missions.empty());
    EXPECT_EQ(team->missions.back().argument, 2);
    // The cut affects only the reading. The line written for the unedited team still has all 128
    // bytes.
    EXPECT_EQ(line_of(*team), line);  // unedited: as loaded
}

// ---- edits, checked through the game's reading

namespace {

// The references are set up so that each edit has something to shift: wave names trigger 1 in its
// seventh number, guard has -1 for none, go uses teams 0 and 1, and kill uses team 1 and triggers
// 0 and 1.
const char* const fixture =
    "[TeamTypes]\r\n"
    "; the attack wave\r\n"
    "wave=2,7,5,0,1,3,1,2,E1:4,1TNK:2,2,3:5,16:6\r\n"
    "guard=2,0,7,0,0,-1,-1,1,e1:3,1,5:30\r\n"
    "\r\n"
    "[Trigs]\r\n"
    // event2 and action2 are "none" but store team 1 and trigger 2: unused, never renumbered
    "win=0,1,0,0,11,-1,2,0,1,0,1,-1,-1,-255,0,1,2,-1\r\n"
    // create team 0, reinforce team 1
    "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1\r\n"
    // when team 1 leaves the map: destroy trigger 0, force trigger 1
    "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,0,-1,22,-1,1,-1\r\n"
    "\r\n";

// Reads the fixture anew on each call, so a test may change its logic without touching another's.
MissionLogic fixture_logic() { return read_logic(IniFile::parse(fixture)); }

// The logic is written out and read by the game's model, so the edit tests compare what the game
// would get from the saved text and not the model's own fields.
std::vector<std::string> game_trigger_lines(const MissionLogic& logic) {
    std::vector<std::string> out;
    for (const GameTrigger& t : game_triggers(logic_text(logic))) out.push_back(game_trigger_text(t));
    return out;
}

// Gives for example "wave:1": the team's name and the last of its seven header numbers, the index
// of its trigger or -1.
std::vector<std::string> game_team_triggers(const MissionLogic& logic) {
    std::vector<std::string> out;
    for (const GameTeam& t : game_teams(logic_text(logic))) out.push_back(t.name + ":" + std::to_string(t.header[6]));
    return out;
}

// Its first action is 12 with trigger 2, a reference of its own. The add cases expect that 2
// unchanged even at the front, so a new trigger's references are taken as already in the numbering
// after the insertion.
Trigger new_trigger(const std::string& name) {
    Trigger t;
    t.name = name;
    t.fields = {0, 1, 0, 0, 13, -1, 5, 0, -1, 0, 12, -1, 2, 0, 0, -1, -1, 0};
    return t;
}

// The trigger is left at its default, which the case that adds "mid" expects to be written as -1.
// One member and one mission give both lists something to write.
Team new_team(const std::string& name) {
    Team t;
    t.name = name;
    t.members.push_back(TeamMember{"E1", MemberKind::infantry, 0, 2});
    t.missions.push_back(TeamMission{3, 4});
    return t;
}

}  // namespace

// An edit does not change the logic it is given; it returns a change, or a refusal. Each case
// applies the change forward, checks the numbers the game would read, then applies it backward and
// expects the loaded text again.
TEST(MissionLogicEdits, EachEditRenumbersTheReferencesAndUndoesToTheLoadedLines) {
    struct Case {
        const char* name;
        LogicEditResult (*edit)(const MissionLogic&);
        std::vector<std::string> triggers;       // as the game reads them after
        std::vector<std::string> team_triggers;  // each team's trigger index after
    };
    // The expected win line stays the same whenever triggers or teams are renumbered, although it
    // stores team 1 and trigger 2. Those sit in parts whose type is 0, and renumbering them would
    // change a line nobody edited.
    const std::string win = "win=0,1,0,0,11,-1,2,0,1,0,1,-1,-1,-255,0,1,2,-1";
    // In the first case team 0 goes: references to it become -1 and those to team 1 become 0, so
    // go changes in both actions. Deleting trigger 0 works alike. Moving trigger 2 to the front
    // makes old 0 into 1 and old 1 into 2, so kill, now first, reads 1 and 2 and wave follows from
    // 1 to 2.
    const std::vector<Case> cases = {
        {"delete a team",
         [](const MissionLogic& l) { return delete_team(l, 0); },
         {win, "go=0,2,0,1,13,-1,10,0,-1,0,4,-1,-1,-1,7,0,-1,-1", "kill=2,2,0,0,23,0,0,0,-1,0,12,-1,0,-1,22,-1,1,-1"},
         {"guard:-1"}},
        {"delete a trigger",
         [](const MissionLogic& l) { return delete_trigger(l, 0); },
         {"go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1", "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,-1,-1,22,-1,0,-1"},
         {"wave:0", "guard:-1"}},
        {"move a trigger to the front",
         [](const MissionLogic& l) { return move_trigger(l, 2, 0); },
         {"kill=2,2,0,0,23,1,0,0,-1,0,12,-1,1,-1,22,-1,2,-1", win, "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1"},
         {"wave:2", "guard:-1"}},
        {"move a trigger to the end",
         [](const MissionLogic& l) { return move_trigger(l, 0, 2); },
         {"go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1", "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,2,-1,22,-1,0,-1", win},
         {"wave:0", "guard:-1"}},
        {"add a trigger at the front",
         [](const MissionLogic& l) { return add_trigger(l, 0, new_trigger("first")); },
         {"first=0,1,0,0,13,-1,5,0,-1,0,12,-1,2,0,0,-1,-1,0", win, "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1",
          "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,1,-1,22,-1,2,-1"},
         {"wave:2", "guard:-1"}},
        {"add a trigger at the end",
         [](const MissionLogic& l) { return add_trigger(l, 3, new_trigger("last")); },
         {win, "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1", "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,0,-1,22,-1,1,-1",
          "last=0,1,0,0,13,-1,5,0,-1,0,12,-1,2,0,0,-1,-1,0"},
         {"wave:1", "guard:-1"}},
        {"move a team",
         [](const MissionLogic& l) { return move_team(l, 1, 0); },
         {win, "go=0,2,0,1,13,-1,10,0,-1,0,4,1,-1,-1,7,0,-1,-1", "kill=2,2,0,0,23,0,0,0,-1,0,12,-1,0,-1,22,-1,1,-1"},
         {"guard:-1", "wave:1"}},
        {"add a team between",
         [](const MissionLogic& l) { return add_team(l, 1, new_team("mid")); },
         {win, "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,2,-1,-1", "kill=2,2,0,0,23,2,0,0,-1,0,12,-1,0,-1,22,-1,1,-1"},
         {"wave:1", "mid:-1", "guard:-1"}},
        {"rename a trigger",
         [](const MissionLogic& l) { return rename_trigger(l, 1, "advance"); },
         {win, "advance=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1",
          "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,0,-1,22,-1,1,-1"},
         {"wave:1", "guard:-1"}},
        {"edit a house value keeps its high bits",
         [](const MissionLogic& l) {
             // The stored -255 has 1 in its low byte. Setting house 2 replaces just that byte,
             // which gives -254 and not a plain 2.
             Trigger t = l.triggers[0];
             t.set(TriggerField::action1_data, edited_data(t.get(TriggerField::action1_data), 2, LogicData::house));
             return set_trigger(l, 0, t);
         },
         {"win=0,1,0,0,11,-1,2,0,1,0,1,-1,-1,-254,0,1,2,-1", "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1",
          "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,0,-1,22,-1,1,-1"},
         {"wave:1", "guard:-1"}},
        {"edit a sound keeps its high bits",
         [](const MissionLogic& l) {
             // The action becomes 19 and its data is made from -65400, whose low byte is 136.
             // Replacing that by 7 gives -65400 - 136 + 7 = -65529.
             Trigger t = l.triggers[2];
             t.set(TriggerField::action2_type, 19);
             t.set(TriggerField::action2_data, edited_data(-65400, 7, LogicData::sound));
             return set_trigger(l, 2, t);
         },
         {win, "go=0,2,0,1,13,-1,10,0,-1,0,4,0,-1,-1,7,1,-1,-1",
          "kill=2,2,0,0,23,1,0,0,-1,0,12,-1,0,-1,19,-1,1,-65529"},
         {"wave:1", "guard:-1"}},
    };
    const MissionLogic loaded = fixture_logic();
    for (const Case& c : cases) {
        // The change is applied to a copy, so loaded stays as the measure for both the kept lines
        // and the undo.
        MissionLogic logic = loaded;
        const LogicEditResult r = c.edit(logic);
        // A refused edit has nothing to apply, so the test stops here and shows the refusal's
        // message.
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.refusal;
        apply_logic_change(logic, r.change, ChangeDirection::forward);
        EXPECT_EQ(game_trigger_lines(logic), c.triggers) << c.name;
        EXPECT_EQ(game_team_triggers(logic), c.team_triggers) << c.name;
        expect_agrees_with_game(logic, logic_text(logic), c.name);
        // Entries the edit left alone keep their loaded line.
        const std::vector<std::string> lines = trigger_lines(logic);
        // The entries that count as left alone are those whose name and value are the same as
        // before. rfind(..., 0) == 0 asks whether the line begins with the name and "=", and the
        // rest is then compared with the old value.
        for (const Trigger& t : loaded.triggers)
            for (const std::string& line : lines)
                if (line.rfind(t.name + "=", 0) == 0 && line.substr(t.name.size() + 1) == t.value()) {
                    EXPECT_EQ(line, t.loaded_line) << c.name;
                }
        apply_logic_change(logic, r.change, ChangeDirection::backward);
        // The whole text is compared, so undoing must bring back comments, the order of entries
        // and the spelling of the lines, not merely the numbers.
        EXPECT_EQ(logic_text(logic), logic_text(loaded)) << c.name;
    }
}

TEST(MissionLogicEdits, RenumberedAndRenamedAreAnswered) {
    const MissionLogic logic = fixture_logic();
    // Moving kill from 2 to 0 changes both trigger numbers it uses and the one wave holds. The
    // referrers are named by their index after the move: kill is listed as 0, not as 2.
    const LogicEditResult moved = move_trigger(logic, 2, 0);
    const std::vector<LogicReferrer> expected = {
        {LogicReferrer::Owner::trigger, 0, TriggerField::action1_trigger},
        {LogicReferrer::Owner::trigger, 0, TriggerField::action2_trigger},
        {LogicReferrer::Owner::team, 0, TriggerField::persistence},
    };
    EXPECT_EQ(moved.change.renumbered, expected);
    const LogicEditResult renamed = rename_trigger(logic, 1, "advance");
    // The rename is optional in a change, so it is checked before it is read. It carries both
    // names, the old one and the new.
    ASSERT_TRUE(renamed.change.trigger_rename);
    EXPECT_EQ(renamed.change.trigger_rename->old_name, "go");
    EXPECT_EQ(renamed.change.trigger_rename->new_name, "advance");
}

TEST(MissionLogicEdits, WhoRefersIsAskedOfUsedFieldsOnly) {
    const MissionLogic logic = fixture_logic();
    // win stores trigger 2 and team 1 in fields its "no action" does not use.
    EXPECT_EQ(trigger_referrers(logic, 1),
              (std::vector<LogicReferrer>{{LogicReferrer::Owner::trigger, 2, TriggerField::action2_trigger},
                                          {LogicReferrer::Owner::team, 0, TriggerField::persistence}}));
    // win alone stores trigger 2, and in an action of type 0, so nobody counts as referring to it.
    EXPECT_EQ(trigger_referrers(logic, 2), std::vector<LogicReferrer>{});
    // go uses team 1 in its second action and kill in its first event. The team 1 that win stores
    // in its second event does not count, as that event is of type 0.
    EXPECT_EQ(team_referrers(logic, 1),
              (std::vector<LogicReferrer>{{LogicReferrer::Owner::trigger, 1, TriggerField::action2_team},
                                          {LogicReferrer::Owner::trigger, 2, TriggerField::event1_team}}));
}

TEST(MissionLogicEdits, LimitsAndNamesAreRefusedWithTheirMessage) {
    // Filled straight to the limits of 80 triggers and 60 teams without going through the edits,
    // so that the next addition is the first one too many.
    MissionLogic full = fixture_logic();
    while (full.triggers.size() < 80) full.triggers.push_back(new_trigger("t" + std::to_string(full.triggers.size())));
    while (full.teams.size() < 60) full.teams.push_back(new_team("m" + std::to_string(full.teams.size())));
    const MissionLogic logic = fixture_logic();
    struct Case {
        const char* name;
        LogicEditResult result;
        std::string refusal;
    };
    // The edits are made while the table is built, and none is applied, so each one meets the
    // fixture as loaded. Lengths are tried on both sides of the limit: 23 characters pass and 24
    // do not. Changing just the case of an entry's own name is allowed, since the only holder of
    // that name is the entry itself.
    const std::vector<Case> cases = {
        {"81st trigger", add_trigger(full, 80, new_trigger("more")), too_many_triggers},
        {"61st team", add_team(full, 60, new_team("more")), too_many_teams},
        {"24 characters", add_trigger(logic, 0, new_trigger(std::string(24, 'a'))), name_too_long},
        {"23 characters", add_trigger(logic, 0, new_trigger(std::string(23, 'a'))), ""},
        {"empty", rename_team(logic, 0, ""), name_empty},
        {"a comma", rename_trigger(logic, 0, "a,b"), name_bad_character},
        {"a blank at the end", rename_team(logic, 0, "wave "), name_bad_character},
        {"None", rename_trigger(logic, 0, "none"), name_none},
        {"taken, in other case", rename_trigger(logic, 0, "GO"), name_taken},
        {"its own name in other case", rename_trigger(logic, 1, "GO"), ""},
        {"a team name taken", add_team(logic, 0, new_team("Guard")), name_taken},
        {"no such trigger", delete_trigger(logic, 3), no_such_entry},
        {"no such team", move_team(logic, 0, 2), no_such_entry},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.refusal, c.refusal) << c.name;
        // A refusal must come with an empty change, and an accepted edit with one that does
        // something.
        EXPECT_EQ(c.result.change.empty(), !c.refusal.empty()) << c.name;
    }
}

// The comment above wave belongs to that entry, so moving the team behind guard takes the comment
// along. Left in place, it would describe the wrong team.
TEST(MissionLogicEdits, CommentsGoWithTheirEntry) {
    MissionLogic logic = fixture_logic();
    const LogicEditResult r = move_team(logic, 0, 1);
    apply_logic_change(logic, r.change, ChangeDirection::forward);
    EXPECT_EQ(team_lines(logic), (std::vector<std::string>{"guard=2,0,7,0,0,-1,-1,1,e1:3,1,5:30", "; the attack wave",
                                                           "wave=2,7,5,0,1,3,1,2,E1:4,1TNK:2,2,3:5,16:6"}));
}

TEST(MissionLogicEdits, AnEditedTeamIsWrittenAsTheGameWritesIt) {
    MissionLogic logic = fixture_logic();
    // An edit works on a copy of the entry, which set_team turns into a change; the logic itself
    // is untouched until that is applied.
    Team t = logic.teams[1];
    t.members[0].quantity = 5;
    t.members.push_back(TeamMember{"SHOK", MemberKind::infantry, 24, 1});
    t.missions.push_back(TeamMission{16, 3});
    const LogicEditResult r = set_team(logic, 1, t);
    apply_logic_change(logic, r.change, ChangeDirection::forward);
    // Index 2 is guard, after the comment and wave. Both counts follow the lists: two members and
    // two missions. The untouched "e1" keeps its spelling from the file, while the new member is
    // written as given.
    EXPECT_EQ(team_lines(logic)[2], "guard=2,0,7,0,0,-1,-1,2,e1:5,SHOK:1,2,5:30,16:3");
    expect_agrees_with_game(logic, logic_text(logic), "edited team");
}

// ---- data shown and edited through its narrow bits

TEST(LogicTables, NarrowDataShowsItsLowBitsAndKeepsTheRest) {
    // shown is what the editor displays of a stored number, and stored_after is what must be
    // stored once edit_to has been entered. For a house, -255 shows 1 and becomes -254 when set to
    // 2.
    struct Case {
        int32_t stored;
        LogicData kind;
        int32_t shown;
        int32_t edit_to;
        int32_t stored_after;
    };
    // A time or waypoint is taken whole, so 450 becomes 12. Speech set to the 43 it already shows
    // leaves -213 as it was. An entry of 300 for a house is reduced to its low byte, 300 - 256 =
    // 44.
    const Case cases[] = {
        {-255, LogicData::house, 1, 2, -254},    {-65400, LogicData::sound, 136, 7, -65529},
        {-213, LogicData::speech, 43, 43, -213}, {450, LogicData::time, 450, 12, 12},
        {-1, LogicData::waypoint, -1, 5, 5},     {1, LogicData::house, 1, 300, 44},  // only the low byte is taken
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_data(c.stored, c.kind), c.shown) << c.stored;
        EXPECT_EQ(edited_data(c.stored, c.edit_to, c.kind), c.stored_after) << c.stored;
    }
    // These are the types the fixture relies on for its references; if the tables said otherwise,
    // the edits would renumber the wrong fields.
    EXPECT_TRUE(LogicTables::action(4)->uses_team);
    EXPECT_TRUE(LogicTables::action(22)->uses_trigger);
    EXPECT_TRUE(LogicTables::event(23)->uses_team);
    // A number outside the tables gives nullptr, so a caller has to check before looking at the
    // entry.
    EXPECT_EQ(LogicTables::action(37), nullptr);
    EXPECT_EQ(LogicTables::event(-1), nullptr);
}

// ---- houses, [Basic] and the briefing

TEST(MissionLogicKeys, HouseAndBasicKeysReadAsTheGameAndSetInPlace) {
    // Holds the forms a number can take, "13", "$1F" and "3h", a key whose case is not the game's,
    // a lower-case section of the same name and a switch that is neither yes nor no.
    const std::string text =
        "[Greece]\r\nTechLevel=13\r\n; note\r\nGroundSpeed=2\r\nCredits=$1F\r\nIQ=3h\r\nAllies=turkey,Multi1,allied,x\r\n"
        "PlayerControl=Yes\r\n\r\n[greece]\r\nTechLevel=1\r\n\r\n[Basic]\r\nName=A mission\r\nToCarryOver=maybe\r\n";
    MissionLogic logic = read_logic(IniFile::parse(text));
    // A reference into the logic, so the settings made below show up in logic_section_lines.
    KeyedSection& greece = logic.houses[1];
    EXPECT_EQ(greece.int_value("TechLevel"), 13);  // not the lower-case section's
    // Both a leading "$" and a trailing "h" mark a hexadecimal number: $1F is 16 + 15 = 31.
    EXPECT_EQ(greece.int_value("Credits"), 31);
    EXPECT_EQ(greece.int_value("IQ"), 3);
    EXPECT_EQ(greece.value("Groundspeed"), std::nullopt);  // the key is not the game's
    EXPECT_EQ(greece.bool_value("PlayerControl"), true);
    // "maybe" is no valid switch and gives no value, which keeps it apart from a plain false.
    EXPECT_EQ(logic.basic.bool_value("ToCarryOver"), std::nullopt);
    // The list is taken apart name by name, and names with no effect stay in it as ignored, so all
    // four are returned. "turkey" is found in lower case, and "allied" stands for a side instead
    // of one house.
    const std::vector<AllyName> allies = allies_of(*greece.value("Allies"));
    ASSERT_EQ(allies.size(), 4u);
    EXPECT_EQ(allies[0].kind, AllyName::Kind::house);
    EXPECT_EQ(allies[0].house, 7);
    EXPECT_EQ(allies[1].kind, AllyName::Kind::ignored);
    EXPECT_EQ(allies[2].kind, AllyName::Kind::allied_side);
    EXPECT_EQ(allies[3].kind, AllyName::Kind::ignored);

    // A key that exists is changed on its own line, so order and comments stay. "$1F" keeps its
    // spelling because that key is not set.
    greece.set_int("TechLevel", 5);
    greece.set_bool("PlayerControl", false);
    greece.erase("IQ");
    // Setting a key in an absent section is enough to bring it about: [USSR] is then written with
    // that single line.
    logic.houses[2].set_int("Credits", 30);  // a section the file lacks
    EXPECT_EQ(greece.lines(), (std::vector<std::string>{"TechLevel=5", "; note", "GroundSpeed=2", "Credits=$1F",
                                                        "Allies=turkey,Multi1,allied,x", "PlayerControl=no"}));
    const std::vector<LogicSectionLines> sections = logic_section_lines(logic);
    // Three sections are written, with [USSR] following [Greece] by house order. The lower-case
    // [greece] is not among them, as the model did not read it.
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].header, "[USSR]");
    EXPECT_EQ(sections[1].lines, std::vector<std::string>{"Credits=30"});
}

TEST(MissionLogicKeys, BriefingIsWrittenAsTheGameWritesItAndReadsBack) {
    std::string long_text;
    // Thirty sentences of 18 characters, each followed by a blank or, after every fifth, by "@@".
    // The text is far longer than one line but, at 575 characters, still under the limit.
    for (int i = 0; i < 30; ++i) long_text += "Destroy the bridge" + std::string(i % 5 == 4 ? "@@" : " ");
    // Takes off the last character, one of the two "@" after the final sentence, so the text ends
    // in a single one.
    long_text.pop_back();
    struct Case {
        const char* name;
        std::string text;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"short", "Hold the line.@Then go.", ""},
        {"several lines", long_text, ""},
        {"a word longer than a line", std::string(80, 'x'), ""},
        {"a semicolon", "one; two", "The briefing may not hold \";\""},
        {"too long", std::string(1024, 'a'), "The briefing is too long: at most 1023 characters"},
    };
    for (const Case& c : cases) {
        // Each case starts from a briefing that already has a text, so it can be seen whether a
        // refusal leaves that text alone.
        MissionLogic logic = read_logic(IniFile::parse("[Briefing]\r\n1=old\r\n"));
        std::string message;
        EXPECT_EQ(logic.briefing.set_text(c.text, &message), c.refusal.empty()) << c.name;
        EXPECT_EQ(message, c.refusal) << c.name;
        if (!c.refusal.empty()) {
            // A refused text must not be taken in part: the old briefing stays complete.
            EXPECT_EQ(logic.briefing.text(), "old") << c.name;
            continue;
        }
        // The lines must be numbered from 1 without a gap, in the order they are written.
        int key = 1;
        for (const std::string& line : logic.briefing.lines()) {
            const std::string prefix = std::to_string(key++) + "=";
            EXPECT_EQ(line.rfind(prefix, 0), 0u) << c.name;
            // The width limit holds for the text alone, so the key and "=" are taken off first.
            EXPECT_LE(line.size() - prefix.size(), briefing_line_width) << c.name;
        }
        // A word longer than a line is split, which the game's join reads with a blank.
        const std::string expected = c.text.size() == 80 ? std::string(75, 'x') + " xxxxx" : c.text;
        // Read back by the game's model, the lines must join to the text that was set. For the
        // word of 80 letters this is 75, a blank and the remaining 5, since the join puts a blank
        // between lines.
        EXPECT_EQ(game_briefing(logic_text(logic)), expected) << c.name;
    }
}
