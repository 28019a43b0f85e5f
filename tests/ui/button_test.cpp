#include "editor/ui/widgets/button.h"

#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vorlex::ui;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConsoleFailure failure;
        screen = Screen::create(std::make_unique<TestPlatform>(), failure);
        ASSERT_TRUE(screen) << failure.text();
        screen->show_mouse();
        clear_surface(screen->display(), 50);
    }
    uint8_t at(int x, int y) const { return screen->display().pixel(x, y); }

    Font font = checker_font();
    std::unique_ptr<Screen> screen;
};

TEST_F(ButtonTest, HitIsRightAndBottomExclusive) {
    const Button b(10, 20, 14, 0, "Exit", font);  // bounds (10, 20, 42, 28)
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {10, 20, true}, {41, 27, true}, {42, 20, false}, {41, 28, false}, {9, 20, false}, {10, 19, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.hit(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(b.right(), 42);
}

TEST_F(ButtonTest, AClickEdgeWidensTheHitToItButNeverOnAnEmptyLabel) {
    Button b(10, 20, 139, 15, "USSR", font);  // bounds (10, 20, 42, 28)
    b.set_click_edge(60);
    struct Case {
        int x, y;
        bool hit;
    };
    const Case cases[] = {
        {10, 20, true}, {42, 20, true}, {59, 27, true}, {60, 20, false}, {9, 20, false}, {50, 28, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.hit(c.x, c.y), c.hit) << c.x << "," << c.y;
    // A label longer than the edge keeps its own bounds.
    b.set_label(*screen, "Multi1 and more");
    EXPECT_TRUE(b.hit(120, 20));
    b.set_label(*screen, "");
    EXPECT_FALSE(b.hit(10, 20));
    EXPECT_FALSE(b.hit(30, 20));
}

TEST_F(ButtonTest, LabelKeepsAtMost27Characters) {
    struct Case {
        std::string text, label;
    };
    const std::string long_name = "A_TRIGGER_NAME_FROM_THE_FILE_THAT_GOES_ON";
    const Case cases[] = {
        {std::string(27, 'x'), std::string(27, 'x')},
        {std::string(28, 'x'), std::string(27, 'x')},
        {long_name, long_name.substr(0, 27)},
    };
    for (const Case& c : cases) {
        Button b(0, 0, 139, 15, c.text, font);
        EXPECT_EQ(b.label(), c.label);
        EXPECT_EQ(b.bounds().width(), 8 * static_cast<int>(c.label.size()));
        // The same when the label is set later.
        b.set_label(*screen, "");
        b.set_label(*screen, c.text);
        EXPECT_EQ(b.label(), c.label);
        EXPECT_EQ(b.right(), 8 * static_cast<int>(c.label.size()));
    }
}

TEST_F(ButtonTest, ConstructionDrawsNothingAndDrawFillsTheBounds) {
    const Button b(100, 200, 14, 0, "Save", font);
    EXPECT_EQ(at(100, 200), 50);
    b.draw(*screen);
    EXPECT_EQ(at(100, 200), 0);   // a set pixel of the label
    EXPECT_EQ(at(101, 200), 14);  // a clear one shows the background
    EXPECT_EQ(at(130, 207), 14);  // a clear pixel in the last row
    EXPECT_EQ(at(132, 200), 50);  // outside
    EXPECT_EQ(at(100, 208), 50);
    EXPECT_TRUE(screen->platform().mouse_visible());
}

TEST_F(ButtonTest, SetLabelFillsTheOldBoundsThenDrawsTheNewLabel) {
    Button b(100, 200, 139, 15, "Vehicles", font);  // 64 pixels wide
    b.draw(*screen);
    b.set_label(*screen, "E1");  // 16 pixels wide
    EXPECT_EQ(at(100, 200), 15);
    EXPECT_EQ(at(116, 200), 139);  // the old label is gone, the old bounds filled
    EXPECT_EQ(at(163, 207), 139);
    EXPECT_EQ(b.bounds().right, 116);
    // Clicks now follow the shorter label.
    EXPECT_FALSE(b.hit(120, 202));

    // A longer label is drawn past the filled rectangle, over what is there.
    fill_rect(screen->display(), Rect{100, 190, 200, 220}, 50);
    b.set_label(*screen, "Harmless");
    EXPECT_EQ(at(101, 200), 139);  // a clear pixel inside the old bounds: filled
    EXPECT_EQ(at(116, 200), 15);
    EXPECT_EQ(at(117, 200), 50);  // a clear pixel past them: what was there
    EXPECT_EQ(at(120, 200), 15);
    EXPECT_TRUE(b.hit(150, 202));

    // An empty label covers nothing.
    b.set_label(*screen, "");
    EXPECT_EQ(at(100, 200), 139);
    EXPECT_EQ(at(163, 200), 139);
    EXPECT_FALSE(b.hit(100, 200));
    EXPECT_TRUE(screen->platform().mouse_visible());
}

}  // namespace
