// The Houses and Basic modes' reading and writing of keys, without a screen:
// what a box shows, what an Allies toggle writes, what a typed number is.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor/edit/basic_mode.h"
#include "editor/edit/houses_mode.h"
#include "editor/edit/key_fields.h"

using namespace vorlex::edit;

namespace {

// Calls the key functions directly on values built in memory and compares the text, rows or
// numbers they return, so no screen, file or event script is involved. Most tests loop over a
// table of cases, with a trace naming the failing one; the others build a KeyedSection through
// section_of and ask what would be shown for it. The constants serve both as house numbers and as
// indexes into the rows of ally_rows, except multi1, which is passed only as a house.
constexpr int spain = 0, greece = 1, ussr = 2, england = 3, neutral = 10, multi1 = 12;

// A section holding lines, as loaded.
KeyedSection section_of(const std::string& name, const std::vector<std::string>& lines) {
    KeyedSection s(name);
    for (const std::string& line : lines) {
        // Splits at the first "=", so a value may hold further ones. Every line must contain one:
        // without it npos + 1 wraps to 0 and the whole line would become both key and value.
        const size_t eq = line.find('=');
        s.set(line.substr(0, eq), line.substr(eq + 1));
    }
    return s;
}

TEST(HouseKeys, AnAlliesToggleTakesOutEveryNameOfTheRowOrAddsTheGamesName) {
    struct Case {
        const char* what;
        std::string value;
        int row;
        std::string after;
    };
    // The value alone decides the direction of a toggle: "USSR,ussr,Greece" names the USSR, so
    // both spellings go, while ",,Greece,," lacks England, which is appended. Names that stay keep
    // the spelling they had.
    const Case cases[] = {
        {"added at the end", "Greece,England", ussr, "Greece,England,USSR"},
        {"taken out in any case, blanks trimmed", "greece, England", greece, "England"},
        {"every time it is written", "USSR,ussr,Greece", ussr, "Greece"},
        {"the last one out leaves nothing (no key)", "England", england, ""},
        {"names the game ignores stay", "Multi1,Greece,Bogus", greece, "Multi1,Bogus"},
        {"empty fields collapse", ",,Greece,,", england, "Greece,England"},
        {"the Allied side by either word", "allied,Greece,Allies", ally_row_allied_side, "Greece"},
        {"the Soviet side added as its word", "", ally_row_soviet_side, "soviet"},
        {"a side word does not stand for its houses", "allies", greece, "allies,Greece"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(toggled_allies(c.value, c.row), c.after);
    }
}

TEST(HouseKeys, AllyRowsCheckWhatTheValueNamesAndFixTheHouseAndNeutral) {
    // The lower-case "england" must still check its row, "soviet" must check the side's row but
    // not the USSR's, and "Multi1" has no row to check.
    const KeyedSection greek = section_of("Greece", {"Allies=england,soviet,Multi1"});
    const std::vector<CheckRow> rows = ally_rows(greek, greece);
    // An assertion that ends the test, because the lines below index the rows directly.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_FALSE(rows[spain].checked);
    EXPECT_TRUE(rows[greece].checked && rows[greece].fixed);
    EXPECT_TRUE(rows[neutral].checked && rows[neutral].fixed);
    EXPECT_TRUE(rows[england].checked && !rows[england].fixed);
    EXPECT_FALSE(rows[ussr].checked);
    EXPECT_FALSE(rows[ally_row_allied_side].checked);
    EXPECT_TRUE(rows[ally_row_soviet_side].checked);
    // A Multi house has no row of its own, and only Neutral is fixed for it.
    const std::vector<CheckRow> multi = ally_rows(KeyedSection("Multi1"), multi1);
    for (int row = 0; row < 14; ++row) EXPECT_EQ(multi[static_cast<size_t>(row)].fixed, row == neutral) << row;
}

TEST(HouseKeys, AnAbsentKeyShowsTheGamesDefaultInParentheses) {
    const KeyedSection s = section_of("USSR", {"Credits=80", "Edge=Air"});
    // Finds the key by name, so the test doesn't depend on the order of house_keys. A misspelt
    // name yields a text that fails the comparison readably.
    auto shown = [&](const char* key) {
        for (int k = 0; k < house_key_count; ++k)
            if (std::string(house_keys[k].key) == key) return house_key_shown(s, k);
        return std::string("no such key");
    };
    EXPECT_EQ(shown("Credits"), "80");
    EXPECT_EQ(shown("Edge"), "Air");
    EXPECT_EQ(shown("IQ"), "(rules)");
    EXPECT_EQ(shown("PlayerControl"), "(no)");
    EXPECT_EQ(shown("Allies"), "(Neutral)");
    EXPECT_EQ(shown("Firepower"), "(country)");
}

TEST(KeyFields, ATypedNumberIsADecimalThatFits32BitsOrNothing) {
    using Kind = TypedNumber::Kind;
    struct Case {
        std::string text;
        Kind kind;
        int32_t value;
    };
    // Blank text erases, whereas a lone sign is refused. The lowest value is written as
    // -2147483647 - 1 because 2147483648 does not fit a 32-bit int before the minus applies.
    const Case cases[] = {
        {"", Kind::erase, 0},
        {"   ", Kind::erase, 0},
        {"150", Kind::number, 150},
        {" -1 ", Kind::number, -1},
        {"+7", Kind::number, 7},
        {"2147483647", Kind::number, 2147483647},
        {"-2147483648", Kind::number, -2147483647 - 1},
        {"2147483648", Kind::refused, 0},
        {"99999999999999999999", Kind::refused, 0},
        {"1.5", Kind::refused, 0},
        {"-", Kind::refused, 0},
        {"12a", Kind::refused, 0},
        {"$10", Kind::refused, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const TypedNumber n = typed_number(c.text);
        EXPECT_EQ(n.kind, c.kind);
        // The 0 in the erase and refused cases is only a filler, so value is compared for numbers
        // alone.
        if (c.kind == Kind::number) {
            EXPECT_EQ(n.value, c.value);
        }
    }
}

TEST(BasicKeys, FlagsAreJudgedByTheirFirstCharacterWithNoAsTheDefault) {
    const KeyedSection basic =
        section_of("Basic", {"ToCarryOver=Yes", "ToInherit=true", "SkipScore=1", "OneTimeOnly=no", "Official=maybe"});
    std::vector<std::string> set;
    // The labels are collected in row order, and the vector comparison below makes that order
    // count.
    for (const CheckRow& r : flag_rows(basic))
        if (r.checked) set.push_back(r.label);
    EXPECT_EQ(set, (std::vector<std::string>{"ToCarryOver", "ToInherit", "SkipScore"}));
    EXPECT_EQ(basic_row_shown(basic, BasicRow::flags), "ToCarryOver,ToInherit,SkipScore");
    EXPECT_EQ(basic_row_shown(KeyedSection("Basic"), BasicRow::flags), "(none)");
    EXPECT_EQ(basic_row_shown(basic, BasicRow::player), "(Greece)");
    EXPECT_EQ(basic_row_shown(section_of("Basic", {"Player=USSR"}), BasicRow::player), "USSR");
}

TEST(BasicKeys, TheBriefingListShowsItsLinesBrokenAtTheAtSignAndWrapped) {
    // Grows by 5 characters to exactly 100. Fifteen words fill 75, so the break falls right after
    // a blank, which stays on the first line; the remaining 25 characters form the second.
    std::string long_line;
    while (long_line.size() < 100) long_line += "word ";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    // Empty text gives no lines at all, not one empty line, while the two "@" in "Go.@@Now." leave
    // an empty line between the sentences.
    const Case cases[] = {
        {"none", "", {}},
        {"one line", "Hold the coast.", {"Hold the coast."}},
        {"\"@\" breaks", "Go.@@Now.", {"Go.", "", "Now."}},
        {"a long line wraps after a blank within 75", long_line, {long_line.substr(0, 75), long_line.substr(75)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(briefing_shown_lines(c.text), c.lines);
    }
}

}  // namespace
