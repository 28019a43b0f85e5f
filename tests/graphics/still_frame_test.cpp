/*
 * Checks which still picture the editor shows for a game object, given its kind, name, facing and
 * surroundings. Vehicles, ants and infantry go by a table of 32 uneven facing steps, while ships
 * divide the circle into 16 by themselves. Frames run counter-clockwise from north, so east has a
 * higher number than west. One table of queries covers the kinds, including any second layer such
 * as a turret or roof; a sweep over the facings then guards the frame ranges, and the icon file
 * names are tested apart.
 */
#include "editor/graphics/still_frame.h"

#include <gtest/gtest.h>

#include <string>

using namespace vorlex::graphics;

TEST(StillFrame, FacingStepsFollowTheUnevenTable) {
    struct Case {
        int facing, step;
    };
    // The step is not facing / 8: 32 still gives step 3 and 33 gives 4, while 5 and 13 share step
    // 1, a span of nine facings. From 250 on the circle has closed and the step is 0 again.
    // Facings outside 0 to 255 wrap first, so 261 counts as 5 and gives step 1, and -6 counts as
    // 250 and gives 0.
    const Case cases[] = {{0, 0},     {4, 0},    {5, 1},    {13, 1},   {14, 2},   {32, 3},   {33, 4},
                          {64, 8},    {128, 16}, {132, 16}, {133, 17}, {192, 24}, {240, 30}, {241, 31},
                          {249, 31},  {250, 0},  {255, 0},  {256, 0},  {261, 1},  {-1, 0},   {-6, 0}};
    for (const Case& c : cases) EXPECT_EQ(facing_step(c.facing), c.step) << c.facing;
}

TEST(StillFrame, EachKindPicksItsFrame) {
    struct Case {
        const char* what;
        // Filled by position: kind, name, facing, neighbours, damage level, data value. The
        // neighbours mean a bit mask for walls but a plain count for ore and gems, so 8 is one
        // side of a wall but a fully surrounded ore cell.
        StillQuery query;
        // A vehicle's frame is (32 - step) % 32: facing 64 is step 8 and gives 24, facing 5 is
        // step 1 and gives 31. Ants and infantry fold four steps into one direction with rounding,
        // so facing 241, step 31, comes back to frame 0.
        int frame;
        const char* layer_shape;  // nullptr: no layer
        // Vehicle turrets follow the 32 body frames: at facing 64 that is 32 + 24 = 56. The MRJ
        // dish stays at 32 even when the body is at 16. A ship's turret counts from 0 in a shape
        // of its own with 32 rotations, so the cruiser at 64 pairs hull frame 12 with turret frame
        // 24.
        int layer_frame;
    };
    using K = StillKind;
    // Ships round the raw facing to the nearest sixteenth: 7 gives frame 0 and 8 gives 15, though
    // both lie in step 1 of the uneven table. A wall's frame is its neighbour mask plus 16 per
    // damage level, so 2 | 8 at level 1 is 10 + 16 = 26.
    const Case cases[] = {
        // Vehicles: 32 rotations counter-clockwise from north.
        {"vehicle north", {K::vehicle, "HARV", 0}, 0, nullptr, 0},
        {"vehicle east", {K::vehicle, "HARV", 64}, 24, nullptr, 0},
        {"vehicle south", {K::vehicle, "HARV", 128}, 16, nullptr, 0},
        {"vehicle west", {K::vehicle, "HARV", 192}, 8, nullptr, 0},
        {"vehicle one step right of north", {K::vehicle, "HARV", 5}, 31, nullptr, 0},
        {"vehicle at the wrap to north", {K::vehicle, "HARV", 250}, 0, nullptr, 0},
        {"tank turret after the body frames", {K::vehicle, "1TNK", 64}, 24, "", 56},
        {"jeep turret", {K::vehicle, "JEEP", 0}, 0, "", 32},
        {"mammoth turret west", {K::vehicle, "4TNK", 192}, 8, "", 40},
        {"radar dish at its first frame", {K::vehicle, "MRJ", 128}, 16, "", 32},
        {"gap generator dish", {K::vehicle, "MGG", 0}, 0, "", 32},
        // Ants: 8 rotations from the 32.
        {"ant north", {K::vehicle, "ANT1", 0}, 0, nullptr, 0},
        {"ant east", {K::vehicle, "ANT2", 64}, 6, nullptr, 0},
        {"ant south", {K::vehicle, "ANT3", 128}, 4, nullptr, 0},
        {"ant west", {K::vehicle, "ANT1", 192}, 2, nullptr, 0},
        {"ant rounding up to north", {K::vehicle, "ANT1", 241}, 0, nullptr, 0},
        // Infantry: 8 directions counter-clockwise.
        {"infantry north", {K::infantry, "E1", 0}, 0, nullptr, 0},
        {"infantry east", {K::infantry, "E1", 64}, 6, nullptr, 0},
        {"infantry south", {K::infantry, "DOG", 128}, 4, nullptr, 0},
        {"infantry west", {K::infantry, "C7", 192}, 2, nullptr, 0},
        {"infantry north-east", {K::infantry, "E1", 32}, 7, nullptr, 0},
        {"infantry at step 31", {K::infantry, "E1", 245}, 0, nullptr, 0},
        // Ships: 16 directions counter-clockwise; turrets from their own shapes.
        {"submarine north", {K::ship, "SS", 0}, 0, nullptr, 0},
        {"submarine east", {K::ship, "SS", 64}, 12, nullptr, 0},
        {"submarine south", {K::ship, "SS", 128}, 8, nullptr, 0},
        {"submarine west", {K::ship, "SS", 192}, 4, nullptr, 0},
        {"submarine rounding to north", {K::ship, "SS", 248}, 0, nullptr, 0},
        {"submarine just short of a step", {K::ship, "SS", 7}, 0, nullptr, 0},
        {"submarine at the next step", {K::ship, "SS", 8}, 15, nullptr, 0},
        {"cruiser turret", {K::ship, "CA", 64}, 12, "TURR.SHP", 24},
        {"destroyer launcher", {K::ship, "DD", 0}, 0, "SSAM.SHP", 0},
        {"gunboat gun", {K::ship, "PT", 128}, 8, "MGUN.SHP", 16},
        {"transport never turns", {K::ship, "LST", 64}, 0, nullptr, 0},
        // Buildings: undamaged; turrets turn like vehicles.
        {"building", {K::building, "FACT", 64}, 0, nullptr, 0},
        {"gun turret east", {K::building, "GUN", 64}, 24, nullptr, 0},
        {"anti-air west", {K::building, "AGUN", 192}, 8, nullptr, 0},
        {"SAM site south", {K::building, "SAM", 128}, 16, nullptr, 0},
        {"war factory roof", {K::building, "WEAP", 0}, 0, "WEAP2.SHP", 0},
        {"fake war factory roof", {K::building, "WEAF", 0}, 0, "WEAP2.SHP", 0},
        {"wall placed as a building", {K::building, "BRIK", 0, 5}, 5, nullptr, 0},
        // Overlays: walls by neighbours and damage, ore and gems by density.
        {"lone post", {K::overlay, "SBAG", 0, 0}, 0, nullptr, 0},
        {"wall north and south", {K::overlay, "CYCL", 0, 1 | 4}, 5, nullptr, 0},
        {"wall all round", {K::overlay, "FENC", 0, 15}, 15, nullptr, 0},
        {"damaged wall east and west", {K::overlay, "BRIK", 0, 2 | 8, 1}, 26, nullptr, 0},
        {"ore alone", {K::overlay, "GOLD01", 0, 0}, 0, nullptr, 0},
        {"ore with one neighbour", {K::overlay, "GOLD02", 0, 1}, 1, nullptr, 0},
        {"ore with two", {K::overlay, "GOLD03", 0, 2}, 3, nullptr, 0},
        {"ore with four", {K::overlay, "GOLD04", 0, 4}, 6, nullptr, 0},
        {"ore surrounded", {K::overlay, "GOLD01", 0, 8}, 11, nullptr, 0},
        {"gems alone", {K::overlay, "GEM01", 0, 0}, 0, nullptr, 0},
        {"gems with one neighbour", {K::overlay, "GEM02", 0, 1}, 1, nullptr, 0},
        {"gems surrounded stay at their last frame", {K::overlay, "GEM04", 0, 8}, 2, nullptr, 0},
        {"crate", {K::overlay, "WCRATE", 0, 15}, 0, nullptr, 0},
        // Smudges by data value; terrain objects always their first frame.
        {"smudge", {K::smudge, "CR1", 0, 0, 0, 3}, 3, nullptr, 0},
        {"smudge still", {K::smudge, "SC1"}, 0, nullptr, 0},
        {"terrain object", {K::terrain_object, "T01", 64}, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        const StillFrame f = still_frame(c.query);
        EXPECT_EQ(f.frame, c.frame) << c.what;
        EXPECT_EQ(f.has_layer, c.layer_shape != nullptr) << c.what;
        // A missing layer has already been reported by the line above, so its contents are not
        // compared as well.
        if (c.layer_shape && f.has_layer) {
            EXPECT_EQ(f.layer.shape, c.layer_shape) << c.what;
            EXPECT_EQ(f.layer.frame, c.layer_frame) << c.what;
        }
    }
}

TEST(StillFrame, EveryFacingGivesAFrameOfItsShape) {
    for (int facing = 0; facing < 256; ++facing) {
        // The cast lets one comparison check both ends of the range: a frame of -1 becomes a huge
        // unsigned number and fails too.
        EXPECT_LT(static_cast<unsigned>(rotation_frame(facing)), 32u) << facing;
        EXPECT_LT(static_cast<unsigned>(ant_frame(facing)), 8u) << facing;
        EXPECT_LT(static_cast<unsigned>(infantry_frame(facing)), 8u) << facing;
        EXPECT_LT(static_cast<unsigned>(ship_frame(facing)), 16u) << facing;
    }
}

// The icon name keeps at most four characters of the object's name before ICON.SHP, so EINSTEIN
// shrinks to EINS, while the shorter E1 is not padded.
TEST(StillFrame, CameoNames) {
    EXPECT_EQ(cameo_file_name(StillKind::building, "FACT"), "FACTICON.SHP");
    EXPECT_EQ(cameo_file_name(StillKind::vehicle, "1TNK"), "1TNKICON.SHP");
    EXPECT_EQ(cameo_file_name(StillKind::infantry, "EINSTEIN"), "EINSICON.SHP");
    EXPECT_EQ(cameo_file_name(StillKind::infantry, "E1"), "E1ICON.SHP");
}
