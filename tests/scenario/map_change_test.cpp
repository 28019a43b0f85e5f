#include "editor/scenario/map_change.h"

#include <gtest/gtest.h>

using namespace vorlex::scenario;

namespace {

// A model with a little of everything, to change and change back.
ScenarioMap sample_map() {
    ScenarioMap map;
    PlacementTemplate t;
    t.type = 3;
    t.owner = 2;
    map.place_structure(100, t);
    map.place_base(100, t);
    map.place_base(300, t);
    map.set_waypoint_cell(5, 100);
    map.set_waypoint(100, 5);
    map.set_template_at(200, 7, 2);
    map.set_overlay_at(200, 4);
    return map;
}

void expect_same(const ScenarioMap& a, const ScenarioMap& b) {
    for (CellIndex c = 0; c < map_cells; ++c) {
        ASSERT_TRUE(a.contents(c) == b.contents(c)) << "cell " << c;
        ASSERT_TRUE(layer_cell(a, c) == layer_cell(b, c)) << "layers of cell " << c;
    }
    EXPECT_EQ(a.waypoints(), b.waypoints());
    EXPECT_EQ(a.base_list(), b.base_list());
}

TEST(MapChange, EditLeavesTheMapAloneUntilApplied) {
    ScenarioMap map = sample_map();
    const ScenarioMap original = map;
    MapEdit edit(map);
    edit.contents(100).structure.health = 17;
    edit.layers(200).overlay = 9;
    edit.set_waypoint_cell(5, no_cell);
    expect_same(map, original);
    EXPECT_EQ(edit.contents(100).structure.health, 17);  // the edit sees its own changes
    EXPECT_EQ(edit.waypoint_cell(5), no_cell);
}

TEST(MapChange, ForwardsAndBackwardsRestoreEveryPart) {
    const struct {
        const char* what;
        void (*edit)(MapEdit&);
        size_t cells, waypoints, layers;
        bool base_list;
    } cases[] = {
        {"a record field", [](MapEdit& e) { e.contents(100).structure.owner = 7; }, 1, 0, 0, false},
        {"a waypoint moved between cells",
         [](MapEdit& e) {
             e.contents(100).waypoint = -1;
             e.contents(101).waypoint = 5;
             e.set_waypoint_cell(5, 101);
         },
         2, 1, 0, false},
        {"layers of two cells",
         [](MapEdit& e) {
             e.layers(200) = LayerCell{255, 0, 255, 3};
             e.layers(16383).overlay = 5;
         },
         0, 0, 2, false},
        {"a base entry removed from the middle of the list", [](MapEdit& e) { e.contents(100).base.type = -1; }, 1, 0,
         0, true},
        {"a base entry added", [](MapEdit& e) { e.contents(50).base.type = 4; }, 1, 0, 0, true},
        {"a base entry's type changed keeps the list", [](MapEdit& e) { e.contents(300).base.type = 9; }, 1, 0, 0,
         false},
        {"an edit that changes nothing back",
         [](MapEdit& e) {
             e.contents(100).structure.owner = 9;
             e.contents(100).structure.owner = 2;
             e.layers(200).overlay = 4;
         },
         0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScenarioMap map = sample_map();
        const ScenarioMap original = map;
        MapEdit edit(map);
        c.edit(edit);
        const MapChange change = edit.change();
        EXPECT_EQ(change.cells.size(), c.cells);
        EXPECT_EQ(change.waypoints.size(), c.waypoints);
        EXPECT_EQ(change.layers.size(), c.layers);
        EXPECT_EQ(change.base_list_changed, c.base_list);

        map.apply(change, ChangeDirection::forward);
        // What the edit saw is what the map now holds.
        for (const CellDelta& d : change.cells) EXPECT_TRUE(map.contents(d.cell) == d.after);
        map.apply(change, ChangeDirection::backward);
        expect_same(map, original);
        // Again, so that a redo after an undo lands on the same state.
        map.apply(change, ChangeDirection::forward);
        for (const CellDelta& d : change.cells) EXPECT_TRUE(map.contents(d.cell) == d.after);
        map.apply(change, ChangeDirection::backward);
        expect_same(map, original);
    }
}

TEST(MapChange, BuildListKeepsItsOrderThroughUndo) {
    ScenarioMap map = sample_map();  // list: 100, 300
    MapEdit remove(map);
    remove.contents(100).base.type = -1;
    const MapChange removed = remove.change();
    map.apply(removed, ChangeDirection::forward);
    EXPECT_EQ(map.base_list(), (std::vector<BaseListEntry>{{300, ""}}));
    map.apply(removed, ChangeDirection::backward);
    // Back in its first place, not at the end.
    EXPECT_EQ(map.base_list(), (std::vector<BaseListEntry>{{100, ""}, {300, ""}}));
}

TEST(MapChange, MergeKeepsTheFirstBeforeAndTheLastAfter) {
    ScenarioMap map = sample_map();
    const ScenarioMap original = map;
    MapEdit first(map);
    first.layers(200).overlay = 1;
    first.contents(100).structure.health = 5;
    MapChange stroke = first.change();
    map.apply(stroke, ChangeDirection::forward);
    MapEdit second(map);
    second.layers(200).overlay = 2;
    second.layers(201).overlay = 2;
    const MapChange more = second.change();
    map.apply(more, ChangeDirection::forward);
    stroke.merge(more);
    EXPECT_EQ(stroke.layers.size(), 2u);
    map.apply(stroke, ChangeDirection::backward);
    expect_same(map, original);
    EXPECT_EQ(stroke.first_cell(), 100);
}

TEST(ChangeHistory, UndoRedoAndANewStepDropsTheRedoSteps) {
    ChangeHistory history;
    auto step = [](CellIndex cell) {
        MapChange c;
        c.layers.push_back(LayerDelta{cell, LayerCell{}, LayerCell{1, 0, 255, 3}});
        return c;
    };
    EXPECT_EQ(history.undo(), nullptr);
    history.record(MapChange{});  // an empty change is no step
    EXPECT_FALSE(history.can_undo());
    history.record(step(1));
    history.record(step(2));
    history.record(step(3));
    ASSERT_NE(history.undo(), nullptr);
    const MapChange* second = history.undo();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->layers[0].cell, 2);
    const MapChange* redone = history.redo();
    ASSERT_NE(redone, nullptr);
    EXPECT_EQ(redone->layers[0].cell, 2);
    history.record(step(4));
    EXPECT_FALSE(history.can_redo());
    EXPECT_EQ(history.size(), 3u);
    EXPECT_EQ(history.undo()->layers[0].cell, 4);
    EXPECT_EQ(history.undo()->layers[0].cell, 2);
}

TEST(ChangeHistory, ExtendingTheLastStepKeepsOneStepUnlessItWasUndone) {
    ChangeHistory history;
    auto step = [](CellIndex cell, uint16_t before, uint16_t after) {
        MapChange c;
        c.layers.push_back(LayerDelta{cell, LayerCell{before, 0, 255, 3}, LayerCell{after, 0, 255, 3}});
        return c;
    };
    history.extend_last(step(1, 0xFFFF, 1));  // nothing to extend: a new step
    history.extend_last(step(2, 0xFFFF, 1));
    history.extend_last(step(1, 1, 2));  // the same cell again
    ASSERT_EQ(history.size(), 1u);
    const MapChange* stroke = history.undo();
    ASSERT_NE(stroke, nullptr);
    ASSERT_EQ(stroke->layers.size(), 2u);
    EXPECT_EQ(stroke->layers[0].before.template_number, 0xFFFF);  // the first before, the last after
    EXPECT_EQ(stroke->layers[0].after.template_number, 2);
    // With the step undone, extending records a new one in its place.
    history.extend_last(step(3, 0xFFFF, 1));
    EXPECT_EQ(history.size(), 1u);
    EXPECT_EQ(history.undo()->layers[0].cell, 3);
}

}  // namespace
