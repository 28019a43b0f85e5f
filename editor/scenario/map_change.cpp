/*
 * Collects edits to a map, turns them into a record of before and after values, and keeps such
 * records for undo and redo. MapEdit copies a cell, layer or settings from the map when they are
 * first asked for and lets the caller alter the copy; the map itself is not touched. change() then
 * compares the copies with the map and keeps only real differences. ChangeHistory stores these
 * changes in order, with done_ marking how many are in force and saved_ which point was saved, and
 * can merge a further change into the last step.
 */
#include "editor/scenario/map_change.h"

#include <algorithm>

#include "editor/scenario/logic_references.h"

namespace vorlex::scenario {

// Gives the lowest valid cell touched, or no_cell when the change holds only things without a
// cell, such as settings, logic or the base list.
CellIndex MapChange::first_cell() const {
    CellIndex first = no_cell;
    auto take = [&first](CellIndex c) {
        if (valid_cell(c) && (first == no_cell || c < first)) first = c;
    };
    for (const CellDelta& d : cells) take(d.cell);
    for (const LayerDelta& d : layers) take(d.cell);
    for (const WaypointDelta& d : waypoints) {
        // Both ends count, since a moved waypoint alters the cell it left as well as the one it
        // reaches.
        take(d.before);
        take(d.after);
    }
    return first;
}

namespace {

// Merges deltas keyed by K: a key in both keeps the earlier before and the later after.
template <typename Delta, typename Key>
void merge_deltas(std::vector<Delta>& into, const std::vector<Delta>& later, Key key) {
    // Expects later to start from the state that into leaves. Waypoint 3 moved from 100 to 200 and
    // then from 200 to 300 becomes one delta from 100 to 300. A delta that returns to its starting
    // value stays in the list with before and after equal.
    for (const Delta& d : later) {
        auto same = std::find_if(into.begin(), into.end(), [&](const Delta& e) { return key(e) == key(d); });
        if (same == into.end())
            into.push_back(d);
        else
            same->after = d.after;
    }
}

}  // namespace

void MapChange::merge(const MapChange& other) {
    merge_deltas(cells, other.cells, [](const CellDelta& d) { return d.cell; });
    // Merging appends cells that are new to the list, so the order by cell has to be restored.
    std::sort(cells.begin(), cells.end(), [](const CellDelta& a, const CellDelta& b) { return a.cell < b.cell; });
    merge_deltas(waypoints, other.waypoints, [](const WaypointDelta& d) { return d.number; });
    merge_deltas(layers, other.layers, [](const LayerDelta& d) { return d.cell; });
    if (other.base_list_changed) {
        // The before value is taken over only if this change had none; otherwise the older one
        // must stay, or undoing would stop at the state between the two.
        if (!base_list_changed) base_list_before = other.base_list_before;
        base_list_after = other.base_list_after;
        base_list_changed = true;
    }
    if (other.settings_changed) {
        if (!settings_changed) settings_before = other.settings_before;
        settings_after = other.settings_after;
        settings_changed = true;
    }
    logic.merge(other.logic);
}

LayerCell layer_cell(const ScenarioMap& map, CellIndex cell) {
    LayerCell v;
    v.template_number = map.template_at(cell);
    v.icon = map.icon_at(cell);
    v.overlay = map.overlay_at(cell);
    v.land_char = map.land_char_at(cell);
    return v;
}

void derive_land_char(LayerCell& cell, const LandCharSource& land) {
    const uint8_t c = land.land_char(cell.template_number, cell.icon);
    // The source's 0 counts as no character and is replaced by the default. Template and icon must
    // be set before this is called, as the result is derived from them.
    cell.land_char = c != 0 ? c : default_land_char;
}

// Copies the cell from the map on the first call and returns that same copy afterwards, so edits
// add up. Asking for a cell without altering it does no harm, because change() drops copies equal
// to the map.
CellContents& MapEdit::contents(CellIndex cell) {
    auto found = cells_.find(cell);
    if (found == cells_.end()) found = cells_.emplace(cell, map_.contents(cell)).first;
    return found->second;
}

// Looks at the pending moves first, so a caller sees its own edits, and makes no entry by reading.
CellIndex MapEdit::waypoint_cell(int number) const {
    const auto found = waypoints_.find(number);
    return found == waypoints_.end() ? map_.waypoint_cell(number) : found->second;
}

void MapEdit::set_waypoint_cell(int number, CellIndex cell) {
    // A number outside 0 to waypoint_count - 1 is ignored without notice.
    if (number >= 0 && number < waypoint_count) waypoints_[number] = cell;
}

LayerCell& MapEdit::layers(CellIndex cell) {
    auto found = layers_.find(cell);
    if (found == layers_.end()) found = layers_.emplace(cell, layer_cell(map_, cell)).first;
    return found->second;
}

MapSettings& MapEdit::settings() {
    if (!settings_) settings_ = map_.settings();
    return *settings_;
}

namespace {

// The cell's contents with every present object's and the cell trigger's
// number as the logic change gives it; false when none changed.
bool renumber_triggers(CellContents& c, const LogicChange& change) {
    bool changed = false;
    auto renumber = [&](int32_t& trigger, int32_t none_value) {
        const int32_t now = renumbered_trigger(change, trigger, ChangeDirection::forward, none_value);
        if (now != trigger) changed = true;
        trigger = now;
    };
    // An object without a trigger says "None"; a cell's "None" would name
    // a trigger that does not exist, so the cell loses its trigger instead.
    constexpr int32_t object_none = 0, cell_none = -1;
    // A type of -1 means there is no object; its trigger field is left alone so that an empty slot
    // does not count as changed.
    if (c.structure.type != -1) renumber(c.structure.trigger, object_none);
    if (c.vehicle.type != -1) renumber(c.vehicle.trigger, object_none);
    for (MobileRecord& r : c.infantry)
        if (r.type != -1) renumber(r.trigger, object_none);
    if (c.ship.type != -1) renumber(c.ship.trigger, object_none);
    if (c.cell_trigger.trigger != -1) renumber(c.cell_trigger.trigger, cell_none);
    return changed;
}

}  // namespace

void MapEdit::add_logic(const LogicChange& change) {
    if (change.empty()) return;
    // Without a renumbering no cell can need a new trigger number, so the walk over the whole map
    // is skipped.
    if (!change.trigger_index_after.empty()) {
        for (CellIndex cell = 0; cell < map_cells; ++cell) {
            const auto edited = cells_.find(cell);
            // Contents already edited here take precedence over the map's, so pending objects are
            // renumbered too. The work is done on a local copy, and contents() is called only for
            // a cell that changed; otherwise every cell of the map would end up in cells_. Objects
            // put in after this call must already carry the new numbers.
            CellContents c = edited == cells_.end() ? map_.contents(cell) : edited->second;
            if (renumber_triggers(c, change)) contents(cell) = c;
        }
    }
    // The first change starts from the map's logic and later ones build on the result, so their
    // indexes refer to the state left by the one before.
    if (!logic_) logic_ = map_.logic();
    apply_logic_change(*logic_, change, ChangeDirection::forward);
    logic_change_.merge(change);
}

MapChange logic_edit(const ScenarioMap& map, const LogicEditResult& edit) {
    // A failed edit yields an empty change, so the caller need not test for failure before using
    // the result.
    if (!edit.ok()) return MapChange{};
    MapEdit e(map);
    e.add_logic(edit.change);
    return e.change();
}

MapChange MapEdit::change() const {
    MapChange change;
    std::vector<BaseListEntry> list = map_.base_list();
    std::vector<CellIndex> appearing;
    for (const auto& [cell, after] : cells_) {
        const CellContents& before = map_.contents(cell);
        if (before == after) continue;
        change.cells.push_back(CellDelta{cell, before, after});
        const bool was = before.base.type != -1, now = after.base.type != -1;
        // The build list is touched only when a base entry appears or vanishes. One that merely
        // changes within its cell keeps its place in the list.
        if (was == now) continue;
        change.base_list_changed = true;
        if (now) {
            appearing.push_back(cell);
        } else {
            remove_held_base(list, cell);
        }
    }
    // New entries go to the end of the build list: first in the order asked for, then by cell.
    auto take = [&](CellIndex cell) {
        auto found = std::find(appearing.begin(), appearing.end(), cell);
        // Cells that gained no base entry are passed over, and a taken cell is erased, so
        // base_order_ may name a cell twice or one whose entry was removed again.
        if (found == appearing.end()) return;
        appearing.erase(found);
        list.push_back(BaseListEntry{cell, {}});
    };
    for (const CellIndex cell : base_order_) take(cell);
    while (!appearing.empty()) take(appearing.front());
    if (change.base_list_changed) {
        change.base_list_before = map_.base_list();
        change.base_list_after = std::move(list);
    }
    for (const auto& [number, after] : waypoints_) {
        const CellIndex before = map_.waypoint_cell(number);
        if (before != after) change.waypoints.push_back(WaypointDelta{number, before, after});
    }
    for (const auto& [cell, after] : layers_) {
        const LayerCell before = layer_cell(map_, cell);
        if (before != after) change.layers.push_back(LayerDelta{cell, before, after});
    }
    if (settings_ && *settings_ != map_.settings()) {
        change.settings_changed = true;
        change.settings_before = map_.settings();
        change.settings_after = *settings_;
    }
    // Taken from the changes gathered by add_logic(), not found by comparison like the rest.
    change.logic = logic_change_;
    return change;
}

void ChangeHistory::record(MapChange change) {
    if (change.empty()) return;
    // The marked state lay among the undone steps: no undo reaches it again.
    if (saved_ != unreachable && saved_ > done_) saved_ = unreachable;
    // Drops the undone steps, since they start from a state that the new step replaces. The saved_
    // test has to come first: with 5 steps saved at 5 and 2 undone, saved_ is 5 and done_ is 3, so
    // the mark is given up.
    steps_.resize(done_);
    steps_.push_back(std::move(change));
    done_ = steps_.size();
}

void ChangeHistory::extend_last(const MapChange& change) {
    if (change.empty()) return;
    // The saved state is kept as it was: a stroke saved halfway goes on in a new step.
    if (done_ == 0 || done_ != steps_.size() || saved_ == done_) {
        record(change);
        return;
    }
    steps_.back().merge(change);
}

const MapChange* ChangeHistory::undo() {
    if (!can_undo()) return nullptr;
    // done_ is lowered first, so it indexes the step to take back. The caller has to apply its
    // before values; the pointer leads into steps_ and should not be kept past the next record()
    // or extend_last().
    return &steps_[--done_];
}

const MapChange* ChangeHistory::redo() {
    if (!can_redo()) return nullptr;
    // Returns the first undone step and then counts it as done, the mirror of undo().
    return &steps_[done_++];
}

}  // namespace vorlex::scenario
