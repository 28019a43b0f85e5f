/*
 * Checks the 8-bit indexed surface and the drawing functions that work on it: fills, outlines,
 * lines, plain and keyed blits, and saving and restoring an area. Small surfaces are drawn on and
 * turned into text by picture(), so the expected results are readable rows of characters. Source
 * surfaces often come from numbered(), where the index tells which pixel was copied. Clipping runs
 * through nearly the whole file: rectangles exclude their right and bottom edges, and whatever
 * falls outside a surface is dropped.
 */
#include "editor/ui/gfx/surface.h"

#include <gtest/gtest.h>

#include <string>

using namespace vorlex::ui;

namespace {

// Renders a surface as rows of characters: '.' for 0, digits and letters for
// other indices, so a failing drawing shows what was drawn.
std::string picture(const Surface& s) {
    std::string out;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) {
            const int v = s.pixel(x, y);
            // Index 9 gives '9', 10 gives 'a' and 12 gives 'c'. Letters end at index 35, so
            // pictures are meant for small indices.
            out += v == 0 ? '.' : static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
        }
        out += '\n';
    }
    return out;
}

// A w x h surface whose pixel (x, y) has index y * w + x + 1 (never 0).
Surface numbered(int w, int h) {
    // In a 4 x 3 surface pixel (2, 1) gets 1 * 4 + 2 + 1 = 7. The index is cut to eight bits, so w
    // * h must stay at or below 255 for no pixel to become 0.
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.set_pixel(x, y, static_cast<uint8_t>(y * w + x + 1));
    return s;
}

}  // namespace

TEST(SurfaceTest, NewSurfaceIsBlankAndNegativeSizeIsEmpty) {
    Surface s(3, 2);
    EXPECT_EQ(s.width(), 3);
    EXPECT_EQ(s.max_x(), 2);
    EXPECT_EQ(s.max_y(), 1);
    EXPECT_EQ(picture(s), "...\n...\n");
    // One negative side empties the surface in both directions: the height becomes 0 although 5
    // was asked for.
    Surface none(-4, 5);
    EXPECT_EQ(none.width(), 0);
    EXPECT_EQ(none.height(), 0);
    EXPECT_TRUE(none.pixels().empty());
    // Drawing on an empty surface does nothing and does not crash.
    fill_rect(none, Rect{0, 0, 5, 5}, 1);
    draw_line(none, 0, 0, 4, 4, 1);
    blit(numbered(2, 2), Rect{0, 0, 2, 2}, none, 0, 0);
}

TEST(SurfaceTest, PaletteEntriesOutsideTheTableAreIgnored) {
    Surface s(1, 1);
    Rgb entries[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    s.set_palette(entries, 3, 254);  // only 254 and 255 exist
    EXPECT_EQ(s.palette()[254].red, 1);
    EXPECT_EQ(s.palette()[255].blue, 6);
    // Skipping does not shift the rest: entries[1] still goes to entry 0 and entries[2] to entry
    // 1.
    s.set_palette(entries, 3, -1);  // entry -1 skipped
    EXPECT_EQ(s.palette()[0].red, 4);
    EXPECT_EQ(s.palette()[1].red, 7);

    // The 99s mark slots that get_palette leaves unwritten.
    Rgb out[3] = {{99, 99, 99}, {99, 99, 99}, {99, 99, 99}};
    s.get_palette(out, 3, 254);
    EXPECT_EQ(out[0].red, 1);
    EXPECT_EQ(out[1].blue, 6);
    EXPECT_EQ(out[2].red, 99);  // nothing past 255 is copied
}

TEST(SurfaceTest, ChangedFlagFollowsDrawingAndPalette) {
    Surface s(4, 4);
    // Start from a lowered flag, so that what the constructor did to it plays no part.
    s.clear_changed();
    fill_rect(s, Rect{10, 10, 20, 20}, 3);  // wholly clipped: nothing changes
    EXPECT_FALSE(s.changed());
    fill_rect(s, Rect{0, 0, 1, 1}, 3);
    EXPECT_TRUE(s.changed());
    s.clear_changed();
    // No pixel changes here; realizing the palette raises the flag by itself.
    s.realize_palette(256, 0);
    EXPECT_TRUE(s.changed());
}

TEST(SurfaceTest, FillAndOutlineAreRightAndBottomExclusiveAndClipped) {
    struct Case {
        const char* name;
        Rect r;
        bool outline;
        const char* expected;
    };
    // The clipped cases show that an edge outside the surface is not moved inwards. The outline
    // {2, 2, 6, 6} has its right and bottom edges at 5, off the 4 x 4 surface, so its top and left
    // edges alone appear. In the outline 1 wide, the left and right edges fall on the same column.
    const Case cases[] = {
        {"fill inside", {1, 1, 3, 3}, false, "....\n.11.\n.11.\n....\n"},
        {"fill over the corner", {-2, -2, 2, 1}, false, "11..\n....\n....\n....\n"},
        {"fill empty", {2, 2, 2, 4}, false, "....\n....\n....\n....\n"},
        {"fill reversed", {3, 3, 1, 1}, false, "....\n....\n....\n....\n"},
        {"outline 3x3", {0, 0, 3, 3}, true, "111.\n1.1.\n111.\n....\n"},
        {"outline 1 wide", {1, 0, 2, 3}, true, ".1..\n.1..\n.1..\n....\n"},
        {"outline past the edge", {2, 2, 6, 6}, true, "....\n....\n..11\n..1.\n"},
    };
    for (const Case& c : cases) {
        Surface s(4, 4);
        if (c.outline)
            outline_rect(s, c.r, 1);
        else
            fill_rect(s, c.r, 1);
        EXPECT_EQ(picture(s), c.expected) << c.name;
    }
}

TEST(SurfaceTest, LinesIncludeBothEndsAndClip) {
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        const char* expected;
    };
    // The shallow line climbs 2 over 4 columns, so its exact rows are 0, 0.5, 1, 1.5 and 2; the
    // halves go up to 1 and 2, giving rows 0, 1, 1, 2, 2. The steep one runs from (1, 3) to (0, 0)
    // and loses a third of a column per row: 1, 0.67, 0.33, 0 round to columns 1, 1, 0, 0.
    const Case cases[] = {
        {"point", 1, 1, 1, 1, ".....\n.1...\n.....\n.....\n"},
        {"horizontal", 0, 0, 4, 0, "11111\n.....\n.....\n.....\n"},
        {"vertical backwards", 2, 3, 2, 1, ".....\n..1..\n..1..\n..1..\n"},
        {"diagonal", 0, 0, 3, 3, "1....\n.1...\n..1..\n...1.\n"},
        {"shallow, halves round away from the start", 0, 0, 4, 2, "1....\n.11..\n...11\n.....\n"},
        {"steep backwards", 1, 3, 0, 0, "1....\n1....\n.1...\n.1...\n"},
        {"end past the edge", 3, 0, 3, 100, "...1.\n...1.\n...1.\n...1.\n"},
        {"both ends far outside", -1000000, 2, 1000000, 2, ".....\n.....\n11111\n.....\n"},
        {"misses the surface", -5, -1, 10, -1, ".....\n.....\n.....\n.....\n"},
    };
    for (const Case& c : cases) {
        Surface s(5, 4);
        draw_line(s, c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(picture(s), c.expected) << c.name;
    }
}

TEST(SurfaceTest, HugeCoordinatesDoNotOverflow) {
    Surface s(3, 3);
    // The distance between these ends is 2^32 - 1, more than a 32-bit int holds, so widths and
    // slopes need wider arithmetic. The fill then covers the line, which leaves the picture to
    // show the fill alone.
    draw_line(s, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1);
    fill_rect(s, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 2);
    EXPECT_EQ(picture(s), "222\n222\n222\n");
    // Both blits land wholly off the surface, one past the right edge and one past the top left,
    // so the 2s must remain.
    blit(numbered(2, 2), Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, s, INT32_MAX, 0);
    blit(numbered(2, 2), Rect{0, 0, 2, 2}, s, INT32_MIN, INT32_MIN);
    EXPECT_EQ(picture(s), "222\n222\n222\n");
}

TEST(SurfaceTest, BlitClipsSourceAndDestination) {
    struct Case {
        // x and y say where the top left of src_rect goes before clipping. When clipping cuts the
        // source on the left or top, the destination moves along: with {-1, 2, 5, 9} at (0, 0),
        // source column 0 lands on column 1 and column 0 stays blank.
        const char* name;
        Rect src_rect;
        int x, y;
        const char* expected;
    };
    // Source is 3 x 3 numbered 1..9; destination 4 x 3, blank.
    const Case cases[] = {
        {"whole", {0, 0, 3, 3}, 0, 0, "123.\n456.\n789.\n"},
        {"part to the middle", {1, 1, 3, 2}, 1, 1, "....\n.56.\n....\n"},
        {"cut at the right", {0, 0, 3, 3}, 2, 1, "....\n..12\n..45\n"},
        {"cut at the top left", {0, 0, 3, 3}, -1, -2, "89..\n....\n....\n"},
        {"source rect past the source", {-1, 2, 5, 9}, 0, 0, ".789\n....\n....\n"},
        {"entirely off", {0, 0, 3, 3}, 4, 0, "....\n....\n....\n"},
    };
    const Surface src = numbered(3, 3);
    for (const Case& c : cases) {
        Surface dst(4, 3);
        blit(src, c.src_rect, dst, c.x, c.y);
        EXPECT_EQ(picture(dst), c.expected) << c.name;
    }
}

TEST(SurfaceTest, KeyedBlitLeavesIndexZeroTransparent) {
    Surface sprite(3, 2);
    sprite.set_pixel(0, 0, 5);
    sprite.set_pixel(2, 0, 6);
    sprite.set_pixel(1, 1, 7);
    Surface dst(3, 2);
    // A background of 9 makes skipped pixels visible; on a blank surface a copied 0 and a skipped
    // one would look the same.
    clear_surface(dst, 9);
    blit_keyed(sprite, Rect{0, 0, 3, 2}, dst, 0, 0);
    EXPECT_EQ(picture(dst), "596\n979\n");
    // The plain blit copies the zeros too.
    blit(sprite, Rect{0, 0, 3, 2}, dst, 0, 0);
    EXPECT_EQ(picture(dst), "5.6\n.7.\n");
}

TEST(SurfaceTest, KeyedBlitOfWideRowsMatchesPixelByPixel) {
    // Wide rows go through the eight-at-a-time path: every index, with
    // zeros among them and at the edges of each group of eight.
    const int w = 37, h = 9;
    // 37 is four groups of eight and five pixels over, so the end of a row is covered too. The
    // three extra columns leave a margin of two on the left and one on the right, where a write
    // outside the row would show.
    Surface sprite(w, h), dst(w + 3, h), expected(w + 3, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Zeros come at every third pixel. As 3 and 8 have no common factor, they reach each
            // position within a group of eight.
            const int v = (x * 37 + y * 101) % 256;
            sprite.set_pixel(x, y, static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : v));
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w + 3; ++x) {
            // The background runs from 255 down to 216 and is never 0, so a zero copied by mistake
            // is caught.
            dst.set_pixel(x, y, static_cast<uint8_t>(255 - x));
            expected.set_pixel(x, y, static_cast<uint8_t>(255 - x));
        }
    // The reference result is built one pixel at a time, without blit_keyed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (sprite.pixel(x, y) != 0) expected.set_pixel(x + 2, y, sprite.pixel(x, y));
    blit_keyed(sprite, Rect{0, 0, w, h}, dst, 2, 0);
    EXPECT_EQ(dst.pixels(), expected.pixels());
}

TEST(SurfaceTest, BlitKeepsIndicesWhatEverThePalettes) {
    Surface src = numbered(2, 1);
    Rgb red{255, 0, 0};
    // Changes entry 1 of the source alone. The blit copies index 1 as it is, without looking for a
    // matching colour in the destination.
    src.set_palette(&red, 1, 1);
    Surface dst(2, 1);
    blit(src, Rect{0, 0, 2, 1}, dst, 0, 0);
    EXPECT_EQ(dst.pixel(0, 0), 1);
    EXPECT_EQ(dst.palette()[1].red, 0);  // the destination's palette is its own
}

TEST(SurfaceTest, OverlappingBlitWithinOneSurface) {
    struct Case {
        const char* name;
        Rect src_rect;
        int x, y;
        bool keyed;
        const char* expected;
    };
    // Source and destination share pixels, so the order of copying matters. Moving "12" right by
    // one from left to right would read the freshly written 1 and give "111" instead of "112". In
    // the same way "keyed down" copied from the top row first would end in "123" where "456" is
    // expected.
    const Case cases[] = {
        {"down right", {0, 0, 2, 2}, 1, 1, false, "123\n412\n745\n"},
        {"up left", {1, 1, 3, 3}, 0, 0, false, "563\n896\n789\n"},
        {"right on the same rows", {0, 0, 2, 3}, 1, 0, false, "112\n445\n778\n"},
        {"keyed right on the same rows", {0, 0, 2, 3}, 1, 0, true, "112\n445\n778\n"},
        {"keyed down", {0, 0, 3, 2}, 0, 1, true, "123\n123\n456\n"},
    };
    for (const Case& c : cases) {
        // The blits overwrite their own source, so each case needs a new surface.
        Surface s = numbered(3, 3);
        if (c.keyed)
            blit_keyed(s, c.src_rect, s, c.x, c.y);
        else
            blit(s, c.src_rect, s, c.x, c.y);
        EXPECT_EQ(picture(s), c.expected) << c.name;
    }
}

TEST(SurfaceTest, SaveAndRestoreAreaPutsBackExactlyWhatWasThere) {
    Surface s = numbered(4, 3);
    const std::string before = picture(s);
    SavedArea area = save_area(s, Rect{2, 1, 9, 9});  // clipped to (2, 1, 4, 3)
    EXPECT_EQ(area.rect.left, 2);
    EXPECT_EQ(area.rect.right, 4);
    EXPECT_EQ(area.rect.bottom, 3);
    // The clipped area is 2 x 2. Its pixels are 7, 8, 11 and 12, which the picture shows as 78 and
    // bc.
    ASSERT_EQ(area.pixels.size(), 4u);
    clear_surface(s, 0);
    restore_area(s, area);
    EXPECT_EQ(picture(s), "....\n..78\n..bc\n");

    // Restoring twice, or after drawing over it, gives the saved pixels again.
    Surface t = numbered(4, 3);
    SavedArea whole = save_area(t, Rect{0, 0, 4, 3});
    fill_rect(t, Rect{1, 0, 3, 3}, 0);
    restore_area(t, whole);
    restore_area(t, whole);
    EXPECT_EQ(picture(t), before);

    // A damaged area (pixel count not matching) is not put back.
    SavedArea bad = whole;
    // Leaves 11 pixels for a 4 x 3 rectangle.
    bad.pixels.pop_back();
    clear_surface(t, 0);
    restore_area(t, bad);
    // The width is 2^32 - 1, which wraps around in 32-bit arithmetic; the check against the three
    // pixels has to survive that.
    const SavedArea huge{Rect{INT32_MIN, 0, INT32_MAX, 1}, {1, 2, 3}};
    restore_area(t, huge);
    EXPECT_EQ(picture(t), "....\n....\n....\n");
    // An area from a larger surface is cut to the smaller one.
    Surface small(2, 2);
    restore_area(small, whole);
    // Rows are read at the saved width of 4, not the clipped width of 2: the second row starts at
    // the fifth pixel, 5, and not at the third.
    EXPECT_EQ(picture(small), "12\n56\n");
}
