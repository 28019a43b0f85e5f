/*
 * Checks a screen of 800 by 600 pixels: its display and buffer surfaces, the palette given to
 * both, suspending and resuming, and shutdown. Opening returns something that tests false when it
 * fails and leaves the status and text in a ConsoleFailure. Suspend and resume work as a pair:
 * suspending keeps the display's pixels and hides the mouse cursor, and the next resume uses up
 * what was kept.
 */
#include "editor/ui/widgets/screen.h"

#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace vorlex::ui;

namespace {

const char no_display_lines[] =
    "Could not create display context for the screen.\n"
    "Initialisation failed. Bad luck...\n"
    "NO SUPPORT IS PROVIDED FOR THIS PROGRAM.\nIf it didn't work for you, tough luck\n";

TEST(Screen, BufferIsTheDisplaysLargestXAndY) {
    auto screen = test_screen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->display().width(), 800);
    EXPECT_EQ(screen->display().height(), 600);
    EXPECT_EQ(screen->buffer().width(), 799);
    EXPECT_EQ(screen->buffer().height(), 599);
}

TEST(Screen, NoDisplayGivesTheThreeLinesAndStatusOne) {
    ConsoleFailure failure;
    EXPECT_FALSE(Screen::open(15, "vorlex", failure)) << "a mode other than 800 x 600";
    EXPECT_EQ(failure.exit_status, 1);
    EXPECT_EQ(failure.text(), no_display_lines);

    // A fresh record, so the second check cannot pass on the status and text left by the first
    // failure.
    failure = ConsoleFailure{};
    EXPECT_FALSE(Screen::create(nullptr, failure)) << "no backend";
    EXPECT_EQ(failure.exit_status, 1);
    EXPECT_EQ(failure.text(), no_display_lines);
}

TEST(Screen, OpensTheHeadlessBackend) {
    setenv("VORLEX_BACKEND", "headless", 1);
    unsetenv("VORLEX_EVENTS");
    unsetenv("VORLEX_SCREENSHOT");
    ConsoleFailure failure;
    auto screen = Screen::open(display_mode_800x600, "vorlex test", failure);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and the
    // variable would stay set for later tests in this process.
    unsetenv("VORLEX_BACKEND");
    ASSERT_TRUE(screen) << failure.text() << failure.detail;
    EXPECT_EQ(screen->display().width(), 800);
    EXPECT_EQ(screen->buffer().width(), 799);
}

TEST(Screen, PaletteGoesToDisplayAndBuffer) {
    auto screen = test_screen();
    Rgb before{1, 2, 3};
    screen->set_palette(&before, 1, 255);  // entry 255 as the display had it

    std::vector<Rgb> entries(255);
    for (int i = 0; i < 255; ++i)
        entries[static_cast<size_t>(i)] = Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7};
    screen->set_palette(entries.data(), 255, 0);
    for (const Surface* s : {&screen->display(), &screen->buffer()}) {
        EXPECT_EQ(s->palette()[10].red, 10);
        EXPECT_EQ(s->palette()[254].green, 1);
        EXPECT_EQ(s->palette()[255].red, 1);  // not among the entries set
    }
}

TEST(Screen, SuspendSavesTheDisplayAndResumePutsItBack) {
    auto screen = test_screen();
    screen->show_mouse();
    Surface& display = screen->display();
    // One pixel per column; x % 600 keeps the row on the display, so x = 799 lands on row 199.
    for (int x = 0; x < 800; ++x) display.set_pixel(x, x % 600, static_cast<uint8_t>(x));
    const std::vector<uint8_t> before = display.pixels();

    EXPECT_EQ(screen->suspend_resume(suspend_display), 1);
    EXPECT_FALSE(screen->platform().mouse_visible());
    clear_surface(display, 9);  // whatever happened meanwhile
    EXPECT_EQ(screen->suspend_resume(resume_display), 1);
    EXPECT_TRUE(display.pixels() == before);
    EXPECT_TRUE(screen->platform().mouse_visible());

    // Nothing saved: nothing put back, the cursor count is left alone.
    display.set_pixel(0, 0, 77);
    // The first resume used up the saved pixels, so 77 survives this one. A single hide then makes
    // the cursor invisible, which it would not do if this resume had shown the cursor a second
    // time.
    EXPECT_EQ(screen->suspend_resume(resume_display), 1);
    EXPECT_EQ(display.pixel(0, 0), 77);
    screen->hide_mouse();
    EXPECT_FALSE(screen->platform().mouse_visible());

    EXPECT_EQ(screen->suspend_resume(0), 0);
    EXPECT_EQ(screen->suspend_resume(4), 0);
}

TEST(Screen, DestructionShutsTheBackendDownOnce) {
    int shutdowns = 0;
    {
        auto screen = test_screen(&shutdowns);
        screen->shutdown();
        EXPECT_EQ(shutdowns, 1);
        EXPECT_EQ(screen->buffer().width(), 0);  // the buffer goes first
    }
    // The destructor has run after the explicit shutdown, and the count is still 1.
    EXPECT_EQ(shutdowns, 1);
    { auto screen = test_screen(&shutdowns); }
    EXPECT_EQ(shutdowns, 2);
}

}  // namespace
