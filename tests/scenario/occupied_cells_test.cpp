// The index of occupied cells against the cell records: after every way the
// records change (placing, the change route forwards and backwards, paste,
// writes through contents(), loading, reset) each kind's set is exactly the
// cells whose records hold that kind.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/clip.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/occupied_cells.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"
#include "editor/scenario/scenario_writer.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;
using namespace vorlex::ini;

namespace {

// The first cell where the index and the records part, as "KIND cell N"; "" when none.
std::string index_fault(const ScenarioMap& map) {
    const char* names[] = {"terrain", "smudge", "structure", "vehicle", "infantry",
                           "ship",    "cell_trigger", "base", "waypoint"};
    for (int k = 0; k < cell_kind_count; ++k) {
        const CellKind kind = static_cast<CellKind>(k);
        const CellSet& set = map.occupied(kind);
        int counted = 0;
        for (CellIndex cell = 0; cell < map_cells; ++cell) {
            const bool held = holds(map.contents(cell), kind);
            counted += held;
            if (held != set.has(cell)) return std::string(names[k]) + " cell " + std::to_string(cell);
        }
        if (counted != set.count()) return std::string(names[k]) + " count";
        std::vector<CellIndex> visited;
        set.for_each([&](CellIndex c) { visited.push_back(c); });
        if (static_cast<int>(visited.size()) != counted) return std::string(names[k]) + " visits";
        for (size_t i = 1; i < visited.size(); ++i)
            if (visited[i - 1] >= visited[i]) return std::string(names[k]) + " order";
    }
    return "";
}

PlacementTemplate of_type(int32_t type) {
    PlacementTemplate t;
    t.type = type;
    t.trigger = type;
    return t;
}

struct NoLand : LandCharSource {
    uint8_t land_char(uint16_t, uint8_t) const override { return 0; }
};
struct EveryTemplate : TheaterTemplates {
    bool maps(uint16_t) const override { return true; }
};

TEST(OccupiedCells, FollowEveryWayTheRecordsChange) {
    auto map = std::make_unique<ScenarioMap>();
    ScenarioMap& m = *map;
    EXPECT_EQ(index_fault(m), "");

    // Each placing operation, on cells at both ends of a word of the set and
    // at the grid's ends; then each taken away again on some of them.
    const CellIndex cells[] = {0, 63, 64, 200, 8191, 16383};
    using Place = void (*)(ScenarioMap&, CellIndex);
    const Place places[] = {
        [](ScenarioMap& map, CellIndex c) { map.set_terrain(c, 1); },
        [](ScenarioMap& map, CellIndex c) { map.place_smudge(c, of_type(2)); },
        [](ScenarioMap& map, CellIndex c) { map.place_structure(c, of_type(3)); },
        [](ScenarioMap& map, CellIndex c) { map.place_vehicle(c, of_type(4)); },
        [](ScenarioMap& map, CellIndex c) { map.place_infantry(c, 3, of_type(5)); },
        [](ScenarioMap& map, CellIndex c) { map.place_ship(c, of_type(1)); },
        [](ScenarioMap& map, CellIndex c) { map.place_cell_trigger(c, of_type(0)); },
        [](ScenarioMap& map, CellIndex c) { map.place_base(c, of_type(6)); },
        [](ScenarioMap& map, CellIndex c) { map.set_waypoint(c, 7); },
    };
    for (const CellIndex c : cells)
        for (size_t p = 0; p < std::size(places); ++p) {
            places[p](m, c);
            ASSERT_EQ(index_fault(m), "") << "operation " << p << " on " << c;
        }
    m.place_vehicle(63, of_type(-1));
    m.place_infantry(64, 3, of_type(-1));
    m.place_infantry(200, 0, of_type(2));  // a second soldier, then the first gone: still infantry
    m.place_infantry(200, 3, of_type(-1));
    m.set_terrain(0, -1);
    m.place_base(16383, of_type(-1));
    m.set_waypoint(8191, -1);
    ASSERT_EQ(index_fault(m), "") << "after removing";

    // Writes through contents(), more than are remembered one by one.
    for (CellIndex c = 0; c < map_cells; c += 3) m.contents(c).ship.type = c % 2 ? 1 : -1;
    ASSERT_EQ(index_fault(m), "") << "after writing through contents()";
    m.contents(5).structure.type = 9;
    ASSERT_EQ(index_fault(m), "") << "after one write through contents()";

    // The change route forwards, backwards and forwards again.
    MapEdit edit(m);
    for (const CellIndex c : {CellIndex{1}, CellIndex{64}, CellIndex{9000}}) {
        edit.contents(c).vehicle.type = 2;
        edit.contents(c).infantry[1].type = -1;
        edit.contents(c).cell_trigger.trigger = -1;
    }
    const MapChange change = edit.change();
    for (const ChangeDirection d : {ChangeDirection::forward, ChangeDirection::backward, ChangeDirection::forward}) {
        m.apply(change, d);
        ASSERT_EQ(index_fault(m), "") << "after applying the change";
    }

    // A paste of a region that holds objects of every kind.
    const Clip clip = copy_region(m, m.trigger_names(), CellRect{0, 0, 70, 2});
    MapEdit paste(m);
    paste_clip(paste, clip, cell_at(40, 60), m.trigger_names(), NoLand{}, EveryTemplate{});
    m.apply(paste.change(), ChangeDirection::forward);
    ASSERT_EQ(index_fault(m), "") << "after a paste";

    // Reset: the records and the index as a new map's.
    m.reset();
    EXPECT_EQ(index_fault(m), "");
    const auto fresh = std::make_unique<ScenarioMap>();
    for (CellIndex c = 0; c < map_cells; ++c) ASSERT_TRUE(m.contents(c) == fresh->contents(c)) << "cell " << c;
    for (int k = 0; k < cell_kind_count; ++k) EXPECT_TRUE(m.occupied(static_cast<CellKind>(k)).empty());
}

// Loading a real scenario after another into one reset map gives what a
// fresh map gives: the same index and the same saved text.
TEST(OccupiedCells, AResetMapLoadsAsAFreshOne) {
    const std::string realdata = VORLEX_REALDATA;
    const std::string first = realdata + "/mission-interior-a.ini", second = realdata + "/mission-snow-a.ini";
    if (read_text(first).empty() || read_text(second).empty()) GTEST_SKIP() << "no real scenario files";
    const IniFile config;
    auto saved = [&](const ScenarioMap& map, const ScenarioState& state, const IniFile& doc) {
        return ScenarioWriter(doc, config, map, state, 0).text();
    };
    const IniFile a = IniFile::parse(read_text(first)), b = IniFile::parse(read_text(second));
    auto reused = std::make_unique<ScenarioMap>();
    ScenarioState state_a;
    load_scenario(a, *reused, state_a);
    ASSERT_EQ(index_fault(*reused), "");
    reused->reset();
    ScenarioState state_b;
    load_scenario(b, *reused, state_b);
    EXPECT_EQ(index_fault(*reused), "");

    auto fresh = std::make_unique<ScenarioMap>();
    ScenarioState state_fresh;
    load_scenario(b, *fresh, state_fresh);
    EXPECT_EQ(saved(*reused, state_b, b), saved(*fresh, state_fresh, b));
    for (int k = 0; k < cell_kind_count; ++k)
        EXPECT_EQ(reused->occupied(static_cast<CellKind>(k)).count(), fresh->occupied(static_cast<CellKind>(k)).count());
}

}  // namespace
