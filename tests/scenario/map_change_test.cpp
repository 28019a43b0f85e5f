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

// Whether the map is the one last loaded or saved, after a row of actions:
// e edit, u undo, r redo, s save.
TEST(ChangeHistory, KnowsWhetherTheMapIsTheSavedOne) {
    struct Case {
        const char* actions;
        bool at_saved;
    };
    const Case cases[] = {
        {"", true},          {"e", false},     {"eu", true},       // undone back to the load
        {"eur", false},      {"es", true},                         // saving marks the present
        {"esu", false},                                            // an undo past the save differs from the file
        {"esur", true},                                            // redone back to it
        {"eeus", true},                                            // a save with a redo step waiting
        {"eeusr", false},    {"eeusru", true}, {"eesuue", false},  // a new edit after two undos from the save
        {"eesuuer", false},                                        // nothing to redo: the saved state is gone
        {"eesuueuu", false},                                       // nor does undoing reach it
        {"eesuuesu", false},                                       // the new save marks another state
        {"eesuuesur", true}, {"u", true},                          // nothing to undo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        ChangeHistory history;
        CellIndex cell = 0;
        for (const char* a = c.actions; *a; ++a) {
            if (*a == 'e') {
                MapChange change;
                change.layers.push_back(LayerDelta{cell++, LayerCell{}, LayerCell{1, 0, 255, 3}});
                history.record(change);
            }
            if (*a == 'u') history.undo();
            if (*a == 'r') history.redo();
            if (*a == 's') history.mark_saved();
        }
        EXPECT_EQ(history.at_saved(), c.at_saved);
    }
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
    // A stroke saved halfway goes on in a step of its own, so the map is
    // seen as changed since the save.
    history.redo();
    history.mark_saved();
    history.extend_last(step(4, 0xFFFF, 1));
    EXPECT_EQ(history.size(), 2u);
    EXPECT_FALSE(history.at_saved());
}

}  // namespace

namespace {

// A change that puts a vehicle on each of n cells from first, and gives the
// layers of one more cell an overlay.
MapChange vehicles_on(const ScenarioMap& map, CellIndex first, int n) {
    MapEdit edit(map);
    for (int i = 0; i < n; ++i) edit.contents(first + i).vehicle.type = 1;
    edit.layers(first + n).overlay = 3;
    return edit.change();
}

}  // namespace

TEST(MapChange, TheMapNamesTheCellsOfTheChangesSinceARevision) {
    ScenarioMap map;
    const uint64_t start = map.revision();
    map.apply(vehicles_on(map, 10, 2), ChangeDirection::forward);
    const uint64_t after_first = map.revision();
    const MapChange second = vehicles_on(map, 500, 1);
    map.apply(second, ChangeDirection::forward);
    map.apply(second, ChangeDirection::backward);  // undone: its cells changed again
    EXPECT_EQ(map.revision(), start + 3);

    struct Case {
        const char* name;
        uint64_t since;
        std::vector<CellIndex> cells;
    };
    const Case cases[] = {
        {"from the start", start, {10, 11, 12, 500, 501, 500, 501}},
        {"after the first", after_first, {500, 501, 500, 501}},
        {"now", map.revision(), {}},
    };
    for (const Case& c : cases) {
        std::vector<CellIndex> cells = {-7};  // appended to, not replaced
        EXPECT_TRUE(map.cells_changed_since(c.since, cells)) << c.name;
        std::vector<CellIndex> expected = {-7};
        expected.insert(expected.end(), c.cells.begin(), c.cells.end());
        EXPECT_EQ(cells, expected) << c.name;
    }

    // A change larger than the map remembers: the revisions before it can
    // no longer be answered, the one it made can.
    const uint64_t before_large = map.revision();
    const int large = static_cast<int>(2 * ScenarioMap::changed_cells_kept + 1);
    map.apply(vehicles_on(map, 1000, large), ChangeDirection::forward);
    std::vector<CellIndex> cells;
    EXPECT_FALSE(map.cells_changed_since(before_large, cells));
    EXPECT_FALSE(map.cells_changed_since(start, cells));
    EXPECT_TRUE(map.cells_changed_since(map.revision(), cells));
    EXPECT_TRUE(cells.empty());
    // Many small changes after it: the latest are still known.
    for (int i = 0; i < large; ++i) {
        MapEdit edit(map);
        edit.contents(3000 + i % 7).vehicle.type = i % 5 + 1;  // a new type each time
        map.apply(edit.change(), ChangeDirection::forward);
    }
    EXPECT_TRUE(map.cells_changed_since(map.revision() - 10, cells));
    EXPECT_EQ(cells.size(), 10u);
    EXPECT_FALSE(map.cells_changed_since(before_large, cells));
}
