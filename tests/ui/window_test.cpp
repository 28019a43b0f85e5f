/*
 * Checks the window widget: building its picture from a tiled texture, the optional frame, and
 * showing and hiding it on a screen. The constructor makes the picture and keeps any failure for
 * creation_failure() instead of stopping. show() copies the picture to the display and, for a
 * window that saves beneath, first keeps the pixels it covers; hide() puts those back once. Tests
 * that compare the display fill it with known pixels beforehand.
 */
#include "editor/ui/widgets/window.h"

#include "tests/support/test_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vorlex::ui;

namespace {

Surface solid(int w, int h, uint8_t colour) {
    Surface s(w, h);
    clear_surface(s, colour);
    return s;
}

// Every pixel different within the texture, none of index 0.
Surface patterned(int w, int h) {
    // Indices run from 1 to 250. One step right adds 1 and one step down adds 7, so (3, 2) gets 1
    // + 17 = 18, and a picture shifted by a pixel reads differently.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, static_cast<uint8_t>(1 + (x + 7 * y) % 250));
    return s;
}

// Something on the screen a window can cover.
void scribble(Surface& s) {
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) s.set_pixel(x, y, static_cast<uint8_t>((x * 3 + y * 5) % 256));
}

// The frame adds 10 pixels on each side, so content of 4 x 3 gives 24 x 23. The outer edge has 15
// at the top and left and 0 at the right and bottom; the inner edge has the two colours the other
// way round. The inner edge lies on the content's own outermost pixels, from (10, 10) to (13, 12),
// and leaves two pixels of texture inside it.
TEST(WindowFrame, EightLinesOnTheSmallestPicture) {
    // Content 4 x 3 in a texture of colour 7 ('t'): '#' is colour 15, '.' colour 0.
    const std::vector<std::string> expected = {
        "#######################.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.",
        "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.",
        "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#ttttttttt....ttttttttt.", "#ttttttttt.tt#ttttttttt.",
        "#ttttttttt####ttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.",
        "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.",
        "#tttttttttttttttttttttt.", "#tttttttttttttttttttttt.", "#.......................",
    };
    const Window w(solid(1, 1, 7), 40, 30, 4, 3, WindowFrame::framed, WindowSaving::saves_beneath);
    ASSERT_FALSE(w.creation_failure().failed());
    const Surface& s = w.surface();
    // The sizes are asserted because the loop below uses y as an index into the 23 expected rows.
    ASSERT_EQ(s.width(), 24);
    ASSERT_EQ(s.height(), 23);
    for (int y = 0; y < s.height(); ++y) {
        std::string got;
        for (int x = 0; x < s.width(); ++x) {
            const uint8_t p = s.pixel(x, y);
            // A '?' stands for an index that neither the texture nor the frame uses.
            got += p == 15 ? '#' : p == 0 ? '.' : p == 7 ? 't' : '?';
        }
        EXPECT_EQ(got, expected[static_cast<size_t>(y)]) << "row " << y;
    }
}

TEST(WindowCreate, TextureTiledFromTheTopLeftAndCutAtTheEdges) {
    struct Case {
        int texture_w, texture_h, window_w, window_h;
    };
    const Case cases[] = {
        {64, 64, 225, 320},  // the property window: 4 x 6 copies, cut right and below
        {5, 3, 12, 7},       // not square: width and height must not be swapped
        {6, 4, 12, 8},       // exact fit
        {40, 40, 10, 10},    // one copy, larger than the window
    };
    for (const Case& c : cases) {
        const Surface texture = patterned(c.texture_w, c.texture_h);
        const Window w(texture, 0, 0, c.window_w, c.window_h, WindowFrame::plain, WindowSaving::overwrites);
        const Surface& s = w.surface();
        ASSERT_EQ(s.width(), c.window_w);
        ASSERT_EQ(s.height(), c.window_h);
        // Mismatches are counted and reported once per case; a check per pixel could print 72000
        // failures for the 225 x 320 window.
        int wrong = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                if (s.pixel(x, y) != texture.pixel(x % c.texture_w, y % c.texture_h)) ++wrong;
        EXPECT_EQ(wrong, 0) << c.texture_w << "x" << c.texture_h << " on " << c.window_w << "x" << c.window_h;
    }
}

TEST(WindowCreate, FramedInteriorStillShowsTheTiling) {
    const Surface texture = patterned(64, 64);
    // The picture is 225 x 320 with the inner edge on columns 10 and 214 and rows 10 and 309. So
    // (5, 5) lies in the border, (213, 308) just inside the inner corner, and (63, 64) on the
    // first row of the second row of tiles, matching texture pixel (63, 0).
    const Window w(texture, 580, 20, 205, 300, WindowFrame::framed, WindowSaving::saves_beneath);
    // Between the outer and the inner edge, and inside the inner one.
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{100, 200}, std::pair{213, 308}, std::pair{63, 64}})
        EXPECT_EQ(w.surface().pixel(x, y), texture.pixel(x % 64, y % 64)) << x << "," << y;
}

TEST(WindowGeometry, FrameGrowsTheRectangleByTheBorder) {
    struct Case {
        WindowFrame frame;
        int x, y, width, height, content_left, right_edge, bottom_edge;
    };
    // The position and size passed in are those of the content. Framed, 580 becomes 570 and 205
    // becomes 225, so the right edge is 570 + 225 = 795, one past the last column. content_left
    // stays at 580 with either frame.
    const Case cases[] = {
        {WindowFrame::framed, 570, 10, 225, 320, 580, 795, 330},
        {WindowFrame::plain, 580, 20, 205, 300, 580, 785, 320},
    };
    for (const Case& c : cases) {
        const Window w(solid(8, 8, 9), 580, 20, 205, 300, c.frame, WindowSaving::saves_beneath);
        EXPECT_EQ(w.x(), c.x);
        EXPECT_EQ(w.y(), c.y);
        EXPECT_EQ(w.width(), c.width);
        EXPECT_EQ(w.height(), c.height);
        EXPECT_EQ(w.content_left(), c.content_left);
        EXPECT_EQ(w.right_edge(), c.right_edge);
        EXPECT_EQ(w.bottom_edge(), c.bottom_edge);
    }
}

TEST(WindowShow, CopiesThePictureAndHideRestoresTheScreenExactly) {
    // Fully on screen, and hanging off the right and bottom edges.
    const std::pair<int, int> places[] = {{580, 20}, {700, 450}, {-15, -5}};
    for (const auto& [px, py] : places) {
        auto screen = test_screen();
        screen->show_mouse();
        Surface& display = screen->display();
        scribble(display);
        const std::vector<uint8_t> before = display.pixels();

        // The border moves the outer corner 10 further up and left: the second place starts at
        // (690, 440) and runs off the right and bottom, and the third starts at (-25, -15) and
        // runs off the left and top.
        Window w(patterned(64, 64), px, py, 205, 300, WindowFrame::framed, WindowSaving::saves_beneath);
        ASSERT_FALSE(w.show(*screen).failed());
        EXPECT_TRUE(w.beneath_saved());
        // The picture is on the screen where it fits.
        const int sx = std::max(w.x(), 0), sy = std::max(w.y(), 0);
        // Where the window starts off the screen, the first visible pixel is not the picture's
        // first: for the third place it is (25, 15).
        EXPECT_EQ(display.pixel(sx, sy), w.surface().pixel(sx - w.x(), sy - w.y()));
        // This point is on the display for all three places; the furthest is (790, 540).
        EXPECT_EQ(display.pixel(w.x() + 100, w.y() + 100), w.surface().pixel(100, 100));

        // A second show draws again but must not save the window as "beneath".
        ASSERT_FALSE(w.show(*screen).failed());
        // Had the second show saved again, the window's own picture would come back here instead
        // of the scribble.
        w.hide(*screen);
        EXPECT_FALSE(w.beneath_saved());
        EXPECT_TRUE(display.pixels() == before) << "window at " << px << "," << py;

        // Hidden already: a further hide leaves the screen alone.
        display.set_pixel(600, 100, 1);
        // At the first place (600, 100) lies under the window and held 252 before, so restoring a
        // second time would overwrite the 1.
        w.hide(*screen);
        EXPECT_EQ(display.pixel(600, 100), 1);
        // Every hide of the cursor was undone.
        EXPECT_TRUE(screen->platform().mouse_visible());
    }
}

TEST(WindowShow, WithoutSavingHideLeavesThePicture) {
    auto screen = test_screen();
    Surface& display = screen->display();
    scribble(display);
    Window w(solid(4, 4, 9), 100, 100, 50, 40, WindowFrame::plain, WindowSaving::overwrites);
    ASSERT_FALSE(w.show(*screen).failed());
    EXPECT_FALSE(w.beneath_saved());
    w.hide(*screen);
    // The first and last pixels of the 50 x 40 window, which reaches from (100, 100) to (149,
    // 139).
    EXPECT_EQ(display.pixel(100, 100), 9);
    EXPECT_EQ(display.pixel(149, 139), 9);
}

TEST(WindowShow, ShowPartCopiesOnlyTheTopLeftPartAndSavesNothing) {
    auto screen = test_screen();
    Surface& display = screen->display();
    clear_surface(display, 50);
    Window w(solid(4, 4, 9), 100, 100, 50, 40, WindowFrame::plain, WindowSaving::saves_beneath);
    // The window was created to save what is beneath, yet show_part keeps nothing, so a later hide
    // has nothing to put back.
    w.show_part(*screen, 20, 10);
    EXPECT_FALSE(w.beneath_saved());
    struct Probe {
        int x, y;
        uint8_t colour;
    };
    // A part of 20 x 10 ends at (119, 109). The next column, the next row and the pixel to the
    // left must still have the background's 50.
    const Probe probes[] = {{100, 100, 9}, {119, 109, 9}, {120, 100, 50}, {100, 110, 50}, {99, 100, 50}};
    for (const Probe& p : probes) EXPECT_EQ(display.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(WindowFailure, PictureThatCannotBeMadeIsReportedNotFatal) {
    struct Case {
        const char* what;
        int width, height;
        WindowFrame frame;
    };
    // A frame adds 20 to each side, so a width of -30 is still -10. The last size asks for 10^10
    // pixels, which does not fit in a 32-bit count.
    const Case cases[] = {
        {"no width", 0, 10, WindowFrame::plain},
        {"negative height", 10, -1, WindowFrame::plain},
        {"frame cannot make up a negative size", -30, 10, WindowFrame::framed},
        {"too large", 100000, 100000, WindowFrame::plain},
    };
    for (const Case& c : cases) {
        // The constructor returns normally in these cases; the caller learns of the failure from
        // creation_failure().
        Window w(solid(4, 4, 9), 10, 10, c.width, c.height, c.frame, WindowSaving::saves_beneath);
        EXPECT_EQ(w.creation_failure().exit_status, 1) << c.what;
        EXPECT_EQ(w.creation_failure().text(), "Could not create memory DC for window - you don't have enough memory\n")
            << c.what;
        // Using it anyway must not crash.
        auto screen = test_screen();
        (void)w.show(*screen);
        w.hide(*screen);
    }
}

TEST(WindowDestroy, FreesPictureAndSavedArea) {
    auto screen = test_screen();
    Surface& display = screen->display();
    clear_surface(display, 50);
    Window w(solid(4, 4, 9), 100, 100, 50, 40, WindowFrame::plain, WindowSaving::saves_beneath);
    ASSERT_FALSE(w.show(*screen).failed());
    // Frees the picture and the saved pixels without touching the display. The window's pixels
    // therefore stay on the screen, and code that wants the old contents back has to call hide()
    // first.
    w.destroy();
    EXPECT_FALSE(w.beneath_saved());
    EXPECT_EQ(w.surface().width(), 0);
    // Nothing is left to put back.
    w.hide(*screen);
    EXPECT_EQ(display.pixel(100, 100), 9);
}

}  // namespace
