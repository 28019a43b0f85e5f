#pragma once
// A change to the map: what the touched cells, waypoint table entries, layer
// cells, build list, settings and mission logic held before and after. ScenarioMap::apply writes it
// forwards or backwards; nothing else changes the model while editing, so
// undo, painting and paste all share this one route. A change holds only
// what it touches, so its size grows with the edit, not with the map.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "editor/scenario/cell_contents.h"
#include "editor/scenario/cell_index.h"
#include "editor/scenario/land_char_source.h"
#include "editor/scenario/logic_change.h"
#include "editor/scenario/scenario_map.h"

namespace vorlex::scenario {

enum class ChangeDirection { forward, backward };
struct LogicEditResult;

// The four layers of one cell.
struct LayerCell {
    uint16_t template_number = no_template;
    uint8_t icon = 0;
    uint8_t overlay = no_overlay;
    uint8_t land_char = default_land_char;
    bool operator==(const LayerCell& o) const {
        return template_number == o.template_number && icon == o.icon && overlay == o.overlay &&
               land_char == o.land_char;
    }
    bool operator!=(const LayerCell& o) const { return !(*this == o); }
};

struct CellDelta {
    CellIndex cell;
    CellContents before, after;
};

struct WaypointDelta {
    int number;
    CellIndex before, after;
};

struct LayerDelta {
    CellIndex cell;
    LayerCell before, after;
};

struct MapChange {
    std::vector<CellDelta> cells;  // each cell once, in ascending order
    std::vector<WaypointDelta> waypoints;
    std::vector<LayerDelta> layers;
    bool base_list_changed = false;
    std::vector<BaseListEntry> base_list_before, base_list_after;
    // The bounds, the theater or the name.
    bool settings_changed = false;
    MapSettings settings_before, settings_after;
    // Triggers, teams, houses, [Basic] and the briefing. A trigger deleted
    // or moved also renumbers the objects and cells that carry one, in cells.
    LogicChange logic;

    bool empty() const {
        return cells.empty() && waypoints.empty() && layers.empty() && !base_list_changed && !settings_changed &&
               logic.empty();
    }
    // The lowest cell that the change touches, or no_cell (a logic change
    // touches no cell of its own).
    CellIndex first_cell() const;
    // Appends other after this one, as one change: for a cell in both, the
    // before of this and the after of other.
    void merge(const MapChange& other);
};

// The layers of one cell of a map.
LayerCell layer_cell(const ScenarioMap& map, CellIndex cell);

// The land character a cell gets with its tile, as a load gives it: the
// tile's own when the theater knows one, else the initial one.
void derive_land_char(LayerCell& cell, const LandCharSource& land);

// Builds a change against a map without touching it: the edits are made on
// copies of what they touch, and change() answers what differs. A base record
// that appears joins the end of the build list; one that disappears leaves it.
class MapEdit {
public:
    explicit MapEdit(const ScenarioMap& map) : map_(map) {}

    // The cell's contents as edited so far, to be changed in place. Requires a valid cell.
    CellContents& contents(CellIndex cell);
    // The waypoint table entry as edited so far.
    CellIndex waypoint_cell(int number) const;
    void set_waypoint_cell(int number, CellIndex cell);
    // The cell's layers as edited so far, to be changed in place.
    LayerCell& layers(CellIndex cell);
    // The bounds, theater and name as edited so far, to be changed in place.
    MapSettings& settings();

    // Puts a logic edit's change into this one: a trigger that it deletes or
    // moves renumbers the trigger of every object and cell that carries one
    // (deleted: objects get "None", cells lose their trigger). A second call
    // joins the first (LogicChange::merge).
    void add_logic(const LogicChange& change);
    // The logic as edited so far.
    const MissionLogic& logic() const { return logic_ ? *logic_ : map_.logic(); }

    // A base entry that appears on cell joins the build list in the order of
    // these calls, before those that appear without one (cell order).
    void append_base_order(CellIndex cell) { base_order_.push_back(cell); }

    // What differs from the map; empty when the edits changed nothing.
    MapChange change() const;

private:
    const ScenarioMap& map_;
    std::vector<CellIndex> base_order_;
    std::map<CellIndex, CellContents> cells_;
    std::map<int, CellIndex> waypoints_;
    std::map<CellIndex, LayerCell> layers_;
    std::optional<MapSettings> settings_;
    LogicChange logic_change_;
    std::optional<MissionLogic> logic_;  // after logic_change_
};

// The change that a logic edit makes to the map, with the objects and cells
// it renumbers; empty for a refused edit.
MapChange logic_edit(const ScenarioMap& map, const LogicEditResult& edit);

// The changes made so far, for undo and redo. Unbounded: every step is kept.
class ChangeHistory {
public:
    // Records a change already applied; drops the steps that were undone.
    void record(MapChange change);
    // Joins a change already applied to the last step (MapChange::merge), so
    // that a brush stroke stays one step however many cells it paints.
    // Records it as a new step when there is none, the last was undone, or
    // the last is the saved state.
    void extend_last(const MapChange& change);
    bool can_undo() const { return done_ > 0; }
    bool can_redo() const { return done_ < steps_.size(); }
    // The change to write backwards, or null; the step counts as undone.
    const MapChange* undo();
    // The change to write forwards again, or null.
    const MapChange* redo();
    size_t size() const { return steps_.size(); }
    size_t done() const { return done_; }
    // The map as it stands is the one last loaded or saved.
    void mark_saved() { saved_ = done_; }
    // False once the map differs from the marked one by a step: after an
    // edit, an undo past the mark, or an edit that dropped the marked step.
    bool at_saved() const { return saved_ == done_; }

private:
    // saved_ when the marked state was dropped with the steps after an undo.
    static constexpr size_t unreachable = static_cast<size_t>(-1);
    std::vector<MapChange> steps_;
    size_t done_ = 0;
    size_t saved_ = 0;  // the value of done_ at the mark
};

}  // namespace vorlex::scenario
