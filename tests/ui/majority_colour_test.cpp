// The majority colour of a block, and pictures shrunk by it.
#include "editor/ui/gfx/majority_colour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorlex::ui;

namespace {

// A surface from rows of digits, one pixel a character.
Surface picture(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as the first. A character stands for its digit's value, which limits these pictures to
    // indexes 0 to 9.
    Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, static_cast<uint8_t>(rows[y][x] - '0'));
    return s;
}

// The inverse of picture, so that a failed comparison prints readable rows. It too is meant for
// indexes 0 to 9.
std::vector<std::string> rows_of(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = 0; y < s.height(); ++y) {
        std::string row;
        for (int x = 0; x < s.width(); ++x) row += static_cast<char>('0' + s.pixel(x, y));
        rows.push_back(row);
    }
    return rows;
}

TEST(MajorityColour, TheMostFrequentIndexWinsAndTheLowestBreaksTies) {
    const Surface s = picture({
        "1122",
        "1233",
        "9990",
    });
    struct Case {
        const char* name;
        // Left, top, right, bottom, with right and bottom excluded: {2, 0, 4, 2} covers columns 2
        // and 3 of rows 0 and 1.
        Rect r;
        int expected;
    };
    const Case cases[] = {
        {"the whole picture", Rect{0, 0, 4, 3}, 1},  // 1, 2 and 9 three times each
        {"a tie of two", Rect{2, 0, 4, 2}, 2},       // 2 2 3 3
        {"one pixel", Rect{3, 2, 4, 3}, 0},
        {"clipped at the edges", Rect{2, 1, 9, 9}, 3},  // 3 3 9 0
        {"empty", Rect{1, 1, 1, 2}, 0},
        {"outside", Rect{5, 5, 8, 8}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(majority_colour(s, c.r), c.expected) << c.name;
}

TEST(MajorityColour, ShrinkingRoundsUpAndCountsTheCutBlocksAsTheyAre) {
    // Five does not divide by 2 or 3, so the last blocks are cut. By 2, the bottom middle block is
    // just "70", a tie that goes to 0. By 3, the bottom left block holds three 4s and three 7s and
    // gives 4. By 8, a single block covers the picture, where 4 leads with six pixels.
    Surface s = picture({
        "11122",
        "13322",
        "44455",
        "44405",
        "77700",
    });
    s.set_palette(std::vector<Rgb>(256, Rgb{1, 2, 3}).data(), 256, 0);
    const Surface by2 = shrink_by_majority(s, 2);
    EXPECT_EQ(rows_of(by2), (std::vector<std::string>{"122", "445", "700"}));
    EXPECT_EQ(by2.palette()[200].blue, 3) << "the palette goes along";
    EXPECT_EQ(rows_of(shrink_by_majority(s, 3)), (std::vector<std::string>{"12", "40"}));
    EXPECT_EQ(rows_of(shrink_by_majority(s, 8)), (std::vector<std::string>{"4"}));
    EXPECT_EQ(rows_of(shrink_by_majority(s, 1)), rows_of(s));
}

}  // namespace
