#pragma once
// The model of one scenario map: 128 x 128 cells with their four layers and
// their objects, the playable rectangle, the view origin and the current cell.
// It draws nothing: operations that change what is shown answer whether they
// did, and the caller redraws.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scenario/cell_contents.h"
#include "editor/scenario/cell_index.h"
#include "editor/scenario/mission_logic.h"
#include "editor/scenario/occupied_cells.h"
#include "editor/scenario/placement_template.h"
#include "editor/scenario/trigger_names.h"

namespace vorlex::scenario {

class LandCharSource;
struct MapChange;
enum class ChangeDirection;

// One entry of the [Base] build list, which is the computer player's build
// order: a cell whose base record holds the entry, or the loaded text of an
// entry that no record holds.
struct BaseListEntry {
    CellIndex cell = no_cell;  // no_cell: kept_value holds the entry
    std::string kept_value;
    bool operator==(const BaseListEntry& o) const { return cell == o.cell && kept_value == o.kept_value; }
};

// Takes the entry that the base record of cell holds out of a build list.
void remove_held_base(std::vector<BaseListEntry>& list, CellIndex cell);

// What [Map] and [Basic] say of the map as a whole: the playable rectangle,
// the theater and the scenario's name. None: the scenario has no such key.
struct MapSettings {
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::optional<std::string> theater;  // [Map] Theater as written
    std::optional<std::string> name;     // [Basic] Name
    bool operator==(const MapSettings& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height && theater == o.theater &&
               name == o.name;
    }
    bool operator!=(const MapSettings& o) const { return !(*this == o); }
};

constexpr uint16_t no_template = 0xFFFF;
constexpr uint8_t no_overlay = 255;
constexpr uint8_t default_land_char = 3;

// Size of the map view in cells at full size (24 pixels a cell), the size
// a map's view has until set_view_size changes it.
constexpr int view_columns = 23;
constexpr int view_rows = 22;

class ScenarioMap {
public:
    // Every layer and every cell at its initial value; all records empty.
    ScenarioMap();

    // --- playable rectangle, from the texts of [Map] Height, Width, X, Y (0 until set)
    void set_height(std::string_view text);
    void set_width(std::string_view text);
    void set_x(std::string_view text);
    void set_y(std::string_view text);
    int32_t height() const { return settings_.height; }
    int32_t width() const { return settings_.width; }
    int32_t x() const { return settings_.x; }
    int32_t y() const { return settings_.y; }
    // The rectangle with the theater and the name; a load sets them, and
    // while editing only apply changes them.
    const MapSettings& settings() const { return settings_; }
    void set_theater(std::optional<std::string> theater) { settings_.theater = std::move(theater); }
    void set_name(std::optional<std::string> name) { settings_.name = std::move(name); }
    // The mission logic, and the trigger names that objects' and cells'
    // trigger numbers index ("None", then the triggers' names). A load sets
    // them; while editing only apply changes them, so the names always
    // follow the triggers.
    const MissionLogic& logic() const { return logic_; }
    const TriggerNames& trigger_names() const { return trigger_names_; }
    void set_logic(MissionLogic logic);
    // What a reset took away from logic(), to read the next scenario's logic
    // into and hand to set_logic: its storage serves again. Empty or not,
    // read_logic reads over it whole.
    MissionLogic take_spare_logic() { return std::move(spare_logic_); }

    // True when the cell lies inside the playable rectangle.
    bool in_bounds(CellIndex cell) const;
    // The playable rectangle as far as it lies on the grid: columns left to
    // right - 1, rows top to bottom - 1; none when right <= left or bottom <= top.
    struct GridRect {
        int left, top, right, bottom;
        bool empty() const { return right <= left || bottom <= top; }
    };
    GridRect bounds_on_grid() const;

    // --- view and current cell
    // Top-left cell of the view, which shows view_column_count() x
    // view_row_count() cells (23 x 22 unless set otherwise).
    CellIndex view_origin() const { return view_origin_; }
    int view_column_count() const { return view_column_count_; }
    int view_row_count() const { return view_row_count_; }
    // The view's size in cells from now on (each cut to 1..128); the origin
    // is clamped again for it. A zoomed view shows more cells.
    void set_view_size(int columns, int rows);
    // Origin one column left of and one row above (column, row), clamped so
    // the view stays inside the grid.
    void set_view_origin(int column, int row);
    // set_view_origin with the column and row of cell.
    void set_view_origin_to_cell(CellIndex cell);
    // Moves the origin one cell in a keypad direction (7 8 9 / 4 6 / 1 2 3);
    // false when nothing moved (at the edge, or 5 or any other number).
    bool scroll_view(int direction);
    CellIndex current_cell() const { return current_cell_; }
    // Stored unchanged; -1 means none.
    void set_current_cell(CellIndex cell) { current_cell_ = cell; }

    // --- layers; a cell outside 0..16383 answers the initial value
    uint8_t overlay_at(CellIndex cell) const;
    uint16_t template_at(CellIndex cell) const;
    uint8_t icon_at(CellIndex cell) const;
    uint8_t land_char_at(CellIndex cell) const;
    // The whole layers, map_cells values each in cell order, for passes
    // over every cell that would otherwise ask cell by cell.
    const uint16_t* template_layer() const { return template_layer_.data(); }
    const uint8_t* icon_layer() const { return icon_layer_.data(); }
    const uint8_t* overlay_layer() const { return overlay_layer_.data(); }
    // Single-cell setters, for building small maps (invalid cells are ignored).
    void set_overlay_at(CellIndex cell, uint8_t overlay);
    void set_template_at(CellIndex cell, uint16_t template_number, uint8_t icon);
    void set_land_char_at(CellIndex cell, uint8_t land_char);
    // Fills overlay_layer from the bytes of an overlay file: one byte per
    // cell; a shorter input leaves the remaining cells as they are, bytes
    // beyond 16384 are ignored.
    void load_overlay_layer(const uint8_t* bytes, size_t size);
    // Fills template_layer (bytes 0..32767, 16-bit little-endian per cell)
    // and icon_layer (bytes 32768..49151) from the bytes of a map file; what
    // the input lacks stays as it is, a partial 16-bit value is not taken.
    void load_map_layers(const uint8_t* bytes, size_t size);
    // For every cell in ascending order, the land character of its tile when
    // the source knows one (non-zero); otherwise the cell keeps its value.
    void derive_land_chars(const LandCharSource& tiles);
    // The same for the cells of only.
    void derive_land_chars(const LandCharSource& tiles, const CellSet& only);

    // --- cell contents. contents() requires a valid cell; the operations
    // below ignore invalid cells and sub-positions and answer -1 for them.
    // The writable contents() is for writing the cell before the next
    // occupied(): that call takes the cell's records into the index.
    CellContents& contents(CellIndex cell);
    const CellContents& contents(CellIndex cell) const;

    // The cells that hold an object of the kind (infantry: at any
    // sub-position), ascending, up to date with every write.
    const CellSet& occupied(CellKind kind) const;
    // As freshly constructed, with only the cells written since cleared.
    void reset();

    // The cell's own waypoint number. The table below is kept beside it:
    // two numbers may name one cell, which then shows the one set last.
    void set_waypoint(CellIndex cell, int32_t number);
    int32_t waypoint_at(CellIndex cell) const;
    // The waypoint table: the cell of each number 0..99, -1 when unset or
    // when the number is out of range.
    CellIndex waypoint_cell(int number) const;
    void set_waypoint_cell(int number, CellIndex cell);
    const std::array<CellIndex, waypoint_count>& waypoints() const { return waypoints_; }
    void set_terrain(CellIndex cell, int32_t index);
    // The first terrain name equal to name; no match leaves the cell unchanged.
    void set_terrain_by_name(CellIndex cell, std::string_view name);
    int32_t terrain_at(CellIndex cell) const;
    // The place_ operations copy the template's fields into the cell's record,
    // overwriting it whole; a template type (or trigger) -1 empties it.
    void place_structure(CellIndex cell, const PlacementTemplate& t);
    int32_t structure_at(CellIndex cell) const;
    void place_vehicle(CellIndex cell, const PlacementTemplate& t);
    int32_t vehicle_at(CellIndex cell) const;
    // The sub-position chooses the record; it is not part of the copy.
    void place_infantry(CellIndex cell, int sub_position, const PlacementTemplate& t);
    int32_t infantry_at(CellIndex cell, int sub_position) const;
    void place_ship(CellIndex cell, const PlacementTemplate& t);
    int32_t ship_at(CellIndex cell) const;
    void place_cell_trigger(CellIndex cell, const PlacementTemplate& t);
    int32_t cell_trigger_at(CellIndex cell) const;
    // Also keeps the build list: a base entry that appears goes to its end,
    // one that is removed leaves it, one whose type changes keeps its place.
    void place_base(CellIndex cell, const PlacementTemplate& t);
    int32_t base_at(CellIndex cell) const;
    // The build list in order: loaded entries in file order, then those placed since.
    const std::vector<BaseListEntry>& base_list() const { return base_list_; }
    // Appends the text of a loaded entry that no record holds.
    void append_kept_base(std::string value);
    // The fields of loaded entries beyond those of their kind, as the text
    // that followed the last field the record holds (from its "," on); a
    // record's extra names one. Only loading adds to them.
    int32_t add_extra_fields(std::string text);
    // nullptr for no_extra_fields or an index this map never gave.
    const std::string* extra_fields(int32_t index) const;

    // --- the one route by which the editor changes the model: a change
    // written forwards (its after values) or backwards (its before values).
    void apply(const MapChange& change, ChangeDirection direction);
    // Counts the changes applied, so that a drawing made from the map can
    // tell whether it is still current.
    uint64_t revision() const { return revision_; }
    // Appends to out the cells that the changes applied after revision
    // touched (repeats kept). False when the map no longer knows them all:
    // it remembers the cells of its latest changes, changed_cells_kept at
    // least; a change of the bounds, which reaches every cell, forgets them.
    static constexpr size_t changed_cells_kept = 2048;
    bool cells_changed_since(uint64_t revision, std::vector<CellIndex>& out) const;
    void place_smudge(CellIndex cell, const PlacementTemplate& t);
    int32_t smudge_at(CellIndex cell) const;

private:
    CellIndex current_cell_;
    CellIndex view_origin_;
    int view_column_count_ = view_columns;
    int view_row_count_ = view_rows;
    std::vector<uint8_t> overlay_layer_;
    std::vector<uint16_t> template_layer_;
    std::vector<uint8_t> icon_layer_;
    std::vector<uint8_t> land_char_layer_;
    std::vector<CellContents> contents_;
    std::vector<BaseListEntry> base_list_;
    std::vector<std::string> extra_fields_;
    std::array<CellIndex, waypoint_count> waypoints_;
    MapSettings settings_;
    MissionLogic logic_;
    MissionLogic spare_logic_;
    TriggerNames trigger_names_;
    uint64_t revision_ = 0;
    // The cells of the latest changes, each with the revision it gave the map.
    struct ChangedCell {
        uint64_t revision;
        CellIndex cell;
    };
    std::vector<ChangedCell> changed_cells_;
    uint64_t changed_cells_forgotten_ = 0;  // the latest revision some of whose cells are gone
    // The index of occupied cells, and the cells handed out for writing
    // since it was brought up to date (all of them when too many were).
    mutable std::array<CellSet, cell_kind_count> occupied_;
    mutable std::vector<CellIndex> unindexed_;
    mutable bool all_unindexed_ = false;
    // Every cell whose records were written since construction or reset.
    CellSet written_;
    void note_changed_cell(CellIndex cell);
    void derive_land_char(CellIndex cell, const LandCharSource& tiles);
    void index_cell(CellIndex cell) const;
    void wrote(CellIndex cell) {
        written_.set(cell, true);
        index_cell(cell);
    }
    // A write of one kind's record changes only that kind's set: each
    // object a load places comes here.
    void wrote(CellIndex cell, CellKind kind);
    void name_triggers();
};

}  // namespace vorlex::scenario
