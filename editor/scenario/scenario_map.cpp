/*
 * Holds the scenario being edited as one record set per cell, flat layers for templates, icons,
 * overlays and land characters, and map-wide lists for waypoints, base entries, extra fields and
 * mission logic. Loading fills it through the setters and place calls; later edits and their
 * undoing arrive as a MapChange in apply, which also raises the revision and notes the changed
 * cells. Beside the records runs an index of which cells hold which kind: the place calls update
 * it at once, while cells handed out for writing are indexed at the next occupied call. Reset
 * clears only cells marked as written, so each write has to mark its cell.
 */
#include "editor/scenario/scenario_map.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "core/little_endian.h"
#include "editor/scenario/decimal_text.h"
#include "editor/scenario/land_char_source.h"
#include "editor/scenario/logic_references.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::scenario {

using namespace core;

namespace {

constexpr CellIndex initial_cell = cell_at(1, 1);

bool valid_sub_position(int sub_position) { return sub_position >= 0 && sub_position < infantry_sub_positions; }

// Cells handed out for writing that are remembered one by one; past that the
// whole index is made again, so remembering never allocates.
constexpr size_t unindexed_kept = 4096;

// Every record of c empty again, record by record: a block copy of a whole
// cell starts slowly, and a reset clears one for each cell written.
void clear_records(CellContents& c) {
    // A record added to CellContents makes the sizes differ and stops the build until the new
    // record is cleared below and added to the sum.
    static_assert(sizeof(CellContents) == sizeof c.waypoint + sizeof c.terrain + sizeof c.smudge + sizeof c.structure +
                                              sizeof c.vehicle + sizeof c.infantry + sizeof c.ship +
                                              sizeof c.cell_trigger + sizeof c.base,
                  "every record of a cell is cleared here");
    c.waypoint = CellContents{}.waypoint;
    c.terrain = {};
    c.smudge = {};
    c.structure = {};
    c.vehicle = {};
    for (InfantryRecord& r : c.infantry) r = {};
    c.ship = {};
    c.cell_trigger = {};
    c.base = {};
}

}  // namespace

// Presence is read from one field per kind, with -1 meaning none, so type 0 and waypoint 0 count
// as held. A cell trigger has no type and is judged by its trigger, and infantry counts as held
// while at least one sub-position is taken.
bool holds(const CellContents& c, CellKind kind) {
    switch (kind) {
        case CellKind::terrain: return c.terrain.type != -1;
        case CellKind::smudge: return c.smudge.type != -1;
        case CellKind::structure: return c.structure.type != -1;
        case CellKind::vehicle: return c.vehicle.type != -1;
        case CellKind::infantry:
            for (const InfantryRecord& r : c.infantry)
                if (r.type != -1) return true;
            return false;
        case CellKind::ship: return c.ship.type != -1;
        case CellKind::cell_trigger: return c.cell_trigger.trigger != -1;
        case CellKind::base: return c.base.type != -1;
        case CellKind::waypoint: return c.waypoint != -1;
    }
    return false;
}

ScenarioMap::ScenarioMap()
    : current_cell_(initial_cell),
      view_origin_(initial_cell),
      overlay_layer_(map_cells, no_overlay),
      template_layer_(map_cells, no_template),
      icon_layer_(map_cells, 0),
      land_char_layer_(map_cells, default_land_char),
      // Copies of one empty record: a copy is a block move, the default
      // constructor a store per field of each of the 16384.
      contents_(map_cells, CellContents{}) {
    waypoints_.fill(no_cell);
    // Room for the full list is taken once; the list is only ever cleared afterwards, which keeps
    // its capacity, so contents can add to it without allocating.
    unindexed_.reserve(unindexed_kept);
}

// Returns the map to its state after construction while keeping the large buffers. Revisions start
// again at 0, so a revision number a caller remembered from before the reset must not be passed to
// cells_changed_since.
void ScenarioMap::reset() {
    // Has to run before written_ is cleared, since that set is the only list of the cells that
    // need emptying.
    written_.for_each([this](CellIndex cell) { clear_records(contents_[static_cast<size_t>(cell)]); });
    written_.clear();
    for (CellSet& s : occupied_) s.clear();
    unindexed_.clear();
    all_unindexed_ = false;
    current_cell_ = initial_cell;
    view_origin_ = initial_cell;
    view_column_count_ = view_columns;
    view_row_count_ = view_rows;
    // Byte fills (no_template is 0xFFFF, both bytes alike): one memset each.
    static_assert(no_template == 0xFFFF);
    std::memset(overlay_layer_.data(), no_overlay, overlay_layer_.size());
    std::memset(template_layer_.data(), 0xFF, template_layer_.size() * sizeof(uint16_t));
    std::memset(icon_layer_.data(), 0, icon_layer_.size());
    std::memset(land_char_layer_.data(), default_land_char, land_char_layer_.size());
    base_list_.clear();
    extra_fields_.clear();
    waypoints_.fill(no_cell);
    settings_ = MapSettings{};
    // The old logic is set aside rather than destroyed, and the loader picks it up with
    // take_spare_logic to read the next scenario into. What a move leaves behind is unspecified,
    // hence the fresh value assigned to logic_ next.
    spare_logic_ = std::move(logic_);
    logic_ = MissionLogic{};
    trigger_names_.clear();
    revision_ = 0;
    changed_cells_.clear();
    changed_cells_forgotten_ = 0;
}

namespace {

// Each kind's set takes or drops the cell. Kind by kind with the kind known
// at compile time, so that no test of a record goes through a switch: every
// write of a load indexes its cell.
template <int... kind>
void index_records(std::array<CellSet, cell_kind_count>& sets, const CellContents& c, CellIndex cell,
                   std::integer_sequence<int, kind...>) {
    (sets[kind].set(cell, holds(c, static_cast<CellKind>(kind))), ...);
}

}  // namespace

// Brings all kinds of one cell up to date, for writes where it is not known which record was
// touched.
void ScenarioMap::index_cell(CellIndex cell) const {
    index_records(occupied_, contents_[static_cast<size_t>(cell)], cell,
                  std::make_integer_sequence<int, cell_kind_count>{});
}

// Call it after the record is changed, because it reads the record to decide whether the cell
// joins or leaves the kind's set. A cell whose record became -1 leaves that set but stays in
// written_.
void ScenarioMap::wrote(CellIndex cell, CellKind kind) {
    written_.set(cell, true);
    occupied_[static_cast<size_t>(kind)].set(cell, holds(contents_[static_cast<size_t>(cell)], kind));
}

// Settles the cells handed out by contents before answering, so a const call still updates the
// index. Writing through a reference from contents must be finished before this call: the cell is
// dropped from the pending list here, and a later write through the same reference would go
// unnoticed.
const CellSet& ScenarioMap::occupied(CellKind kind) const {
    if (all_unindexed_) {
        // Once the list has overflowed, the cells it missed are known only from written_, so each
        // cell ever written since the last reset is indexed again.
        written_.for_each([this](CellIndex cell) { index_cell(cell); });
        all_unindexed_ = false;
        unindexed_.clear();
    }
    for (const CellIndex cell : unindexed_) index_cell(cell);
    unindexed_.clear();
    return occupied_[static_cast<size_t>(kind)];
}

void ScenarioMap::set_height(std::string_view text) { settings_.height = decimal_value(text); }
void ScenarioMap::set_width(std::string_view text) { settings_.width = decimal_value(text); }
void ScenarioMap::set_x(std::string_view text) { settings_.x = decimal_value(text); }
void ScenarioMap::set_y(std::string_view text) { settings_.y = decimal_value(text); }

void ScenarioMap::set_logic(MissionLogic logic) {
    logic_ = std::move(logic);
    name_triggers();
}

// Rebuilds the name table from logic_, and must follow every change of the triggers, as in
// set_logic and apply; otherwise trigger fields would be looked up among outdated names.
void ScenarioMap::name_triggers() {
    // Each name copied once, straight from its trigger.
    trigger_names_.clear();
    // One more than the triggers, because the table also has "None" as its entry 0.
    trigger_names_.reserve(logic_.triggers.size() + 1);
    for (const Trigger& t : logic_.triggers) trigger_names_.add(t.name);
}

bool ScenarioMap::in_bounds(CellIndex cell) const {
    if (!valid_cell(cell)) return false;
    // 64-bit so that huge [Map] values cannot overflow the edge sums.
    const int64_t column = cell_column(cell), row = cell_row(cell);
    const MapSettings& b = settings_;
    // Both edges are inclusive: x = 1 with width 62 covers columns 1 to 62. A width of 0 puts the
    // last column before the first, so no cell is inside.
    return b.x <= column && column <= int64_t{b.x} + b.width - 1 && b.y <= row && row <= int64_t{b.y} + b.height - 1;
}

ScenarioMap::GridRect ScenarioMap::bounds_on_grid() const {
    // 64-bit sums, so that huge [Map] values cannot overflow; an edge left
    // of or above the grid is as good as 0 for an empty rectangle.
    const MapSettings& b = settings_;
    // The right and bottom edges are exclusive: x = 1 with width 62 gives 63, and x = -5 with
    // width 10 gives 5, with the left edge raised to 0.
    const int64_t right = std::clamp<int64_t>(int64_t{b.x} + b.width, 0, map_columns);
    const int64_t bottom = std::clamp<int64_t>(int64_t{b.y} + b.height, 0, map_rows);
    // The left and top edges are not limited from above. A left edge beyond the grid therefore
    // stays at or past the right one, which makes the rectangle empty.
    return GridRect{std::max(b.x, 0), std::max(b.y, 0), static_cast<int>(right), static_cast<int>(bottom)};
}

// A view that grows may hang over the right or bottom edge, so the present origin is set again to
// be clamped against the new size. The + 1 turns grid coordinates into the 1-based ones
// set_view_origin takes. Keeping the counts within the grid also keeps the upper limits there from
// going negative.
void ScenarioMap::set_view_size(int columns, int rows) {
    view_column_count_ = std::clamp(columns, 1, map_columns);
    view_row_count_ = std::clamp(rows, 1, map_rows);
    set_view_origin(cell_column(view_origin_) + 1, cell_row(view_origin_) + 1);
}

// Column and row count from 1: column 1 and anything below it give grid column 0. The upper limit
// keeps the whole view on the grid, not just its first cell.
void ScenarioMap::set_view_origin(int column, int row) {
    // Clamped before subtracting, so no argument can overflow.
    const int c = std::min(std::max(column, 1) - 1, map_columns - view_column_count_);
    const int r = std::min(std::max(row, 1) - 1, map_rows - view_row_count_);
    view_origin_ = cell_at(c, r);
}

// The grid coordinates go in as 1-based ones, so the view starts one cell up and left of the given
// cell: column 10, row 5 gives an origin at column 9, row 4. In column 0 or row 0 the clamp holds
// that coordinate at 0.
void ScenarioMap::set_view_origin_to_cell(CellIndex cell) { set_view_origin(cell_column(cell), cell_row(cell)); }

// Directions are laid out like a numeric keypad: 7, 8 and 9 go up, 1, 2 and 3 down, 4 left and 6
// right. The answer is true only if the origin moved, so 5, an unknown number or a step against
// the edge gives false.
bool ScenarioMap::scroll_view(int direction) {
    int dc = 0, dr = 0;
    switch (direction) {
        case 7:
            dc = -1;
            dr = -1;
            break;
        case 8: dr = -1; break;
        case 9:
            dc = 1;
            dr = -1;
            break;
        case 4: dc = -1; break;
        case 6: dc = 1; break;
        case 1:
            dc = -1;
            dr = 1;
            break;
        case 2: dr = 1; break;
        case 3:
            dc = 1;
            dr = 1;
            break;
        default: return false;
    }
    int column = cell_column(view_origin_), row = cell_row(view_origin_);
    // Each coordinate stops at its own edge, so a diagonal step still slides along the other.
    const int new_column = std::min(std::max(column + dc, 0), map_columns - view_column_count_);
    const int new_row = std::min(std::max(row + dr, 0), map_rows - view_row_count_);
    if (new_column == column && new_row == row) return false;
    view_origin_ = cell_at(new_column, new_row);
    return true;
}

uint8_t ScenarioMap::overlay_at(CellIndex cell) const { return valid_cell(cell) ? overlay_layer_[cell] : no_overlay; }
uint16_t ScenarioMap::template_at(CellIndex cell) const {
    return valid_cell(cell) ? template_layer_[cell] : no_template;
}
uint8_t ScenarioMap::icon_at(CellIndex cell) const { return valid_cell(cell) ? icon_layer_[cell] : 0; }
uint8_t ScenarioMap::land_char_at(CellIndex cell) const {
    return valid_cell(cell) ? land_char_layer_[cell] : default_land_char;
}

void ScenarioMap::set_overlay_at(CellIndex cell, uint8_t overlay) {
    if (valid_cell(cell)) overlay_layer_[cell] = overlay;
}

// Leaves the land character as it was; derive_land_char has to run afterwards if it should follow
// the new template and icon.
void ScenarioMap::set_template_at(CellIndex cell, uint16_t template_number, uint8_t icon) {
    if (!valid_cell(cell)) return;
    template_layer_[cell] = template_number;
    icon_layer_[cell] = icon;
}

void ScenarioMap::set_land_char_at(CellIndex cell, uint8_t land_char) {
    if (valid_cell(cell)) land_char_layer_[cell] = land_char;
}

// Input shorter than the layer leaves the remaining cells as they were, and bytes beyond
// overlay_file_size are ignored.
void ScenarioMap::load_overlay_layer(const uint8_t* bytes, size_t size) {
    const size_t n = std::min(size, overlay_file_size);
    std::copy(bytes, bytes + n, overlay_layer_.begin());
}

// The data holds all template numbers first, two bytes each, then one icon byte per cell. Short
// input fills only the leading cells, and an odd byte at the end of the templates is dropped: 5
// bytes give 2 templates and no icons.
void ScenarioMap::load_map_layers(const uint8_t* bytes, size_t size) {
    const size_t templates = std::min(size, template_layer_bytes) / 2;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The file's byte order is the host's: every load copies the layer whole.
    if (templates > 0) std::memcpy(template_layer_.data(), bytes, templates * sizeof(uint16_t));
#else
    for (size_t i = 0; i < templates; ++i) template_layer_[i] = le16(bytes + 2 * i);
#endif
    if (size > template_layer_bytes) {
        const size_t icons = std::min(size - template_layer_bytes, icon_layer_bytes);
        std::copy(bytes + template_layer_bytes, bytes + template_layer_bytes + icons, icon_layer_.begin());
    }
}

// Reads the template and icon layers, so both must be filled first. An answer of 0 keeps the
// character already there, and the cell itself is not checked here.
void ScenarioMap::derive_land_char(CellIndex cell, const LandCharSource& tiles) {
    const uint8_t c = tiles.land_char(template_layer_[cell], icon_layer_[cell]);
    if (c != 0) land_char_layer_[cell] = c;
}

void ScenarioMap::derive_land_chars(const LandCharSource& tiles) {
    for (CellIndex cell = 0; cell < map_cells; ++cell) derive_land_char(cell, tiles);
}

void ScenarioMap::derive_land_chars(const LandCharSource& tiles, const CellSet& only) {
    only.for_each([&](CellIndex cell) { derive_land_char(cell, tiles); });
}

// Gives write access without knowing what will be written, so the cell is marked as written and
// queued for indexing. The cell must be valid, as only an assert tests it. A cell asked for
// repeatedly is queued repeatedly, which merely indexes it again; the call that finds the list
// full sets the flag instead, and from then on nothing more is queued.
CellContents& ScenarioMap::contents(CellIndex cell) {
    assert(valid_cell(cell));
    written_.set(cell, true);
    if (!all_unindexed_) {
        if (unindexed_.size() < unindexed_kept)
            unindexed_.push_back(cell);
        else
            all_unindexed_ = true;
    }
    return contents_[static_cast<size_t>(cell)];
}

const CellContents& ScenarioMap::contents(CellIndex cell) const {
    assert(valid_cell(cell));
    return contents_[static_cast<size_t>(cell)];
}

// Sets only the cell's own record. The table from number to cell is separate and is set by
// set_waypoint_cell; neither updates the other, so the loader calls both.
void ScenarioMap::set_waypoint(CellIndex cell, int32_t number) {
    if (!valid_cell(cell)) return;
    contents_[cell].waypoint = number;
    wrote(cell, CellKind::waypoint);
}
int32_t ScenarioMap::waypoint_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].waypoint : -1; }

CellIndex ScenarioMap::waypoint_cell(int number) const {
    return number >= 0 && number < waypoint_count ? waypoints_[static_cast<size_t>(number)] : no_cell;
}

void ScenarioMap::set_waypoint_cell(int number, CellIndex cell) {
    if (number >= 0 && number < waypoint_count) waypoints_[static_cast<size_t>(number)] = cell;
}

void ScenarioMap::set_terrain(CellIndex cell, int32_t index) {
    if (!valid_cell(cell)) return;
    contents_[cell].terrain.type = index;
    wrote(cell, CellKind::terrain);
}

// A name without an exact match leaves the cell untouched. The loader relies on this: it finds
// terrain_at still -1 and keeps the entry as text.
void ScenarioMap::set_terrain_by_name(CellIndex cell, std::string_view name) {
    const int index = TypeTables::terrain.find_exact(name);
    if (index >= 0) set_terrain(cell, index);
}

int32_t ScenarioMap::terrain_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].terrain.type : -1; }

void ScenarioMap::place_structure(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    copy_template(contents_[cell].structure, t);
    wrote(cell, CellKind::structure);
}
int32_t ScenarioMap::structure_at(CellIndex cell) const {
    return valid_cell(cell) ? contents_[cell].structure.type : -1;
}

void ScenarioMap::place_vehicle(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    copy_template(contents_[cell].vehicle, t);
    wrote(cell, CellKind::vehicle);
}
int32_t ScenarioMap::vehicle_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].vehicle.type : -1; }

// Each sub-position is a slot of its own, so placing one soldier leaves the others in the cell
// alone.
void ScenarioMap::place_infantry(CellIndex cell, int sub_position, const PlacementTemplate& t) {
    if (!valid_cell(cell) || !valid_sub_position(sub_position)) return;
    copy_template(contents_[cell].infantry[sub_position], t);
    wrote(cell, CellKind::infantry);
}
int32_t ScenarioMap::infantry_at(CellIndex cell, int sub_position) const {
    return valid_cell(cell) && valid_sub_position(sub_position) ? contents_[cell].infantry[sub_position].type : -1;
}

void ScenarioMap::place_ship(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    copy_template(contents_[cell].ship, t);
    wrote(cell, CellKind::ship);
}
int32_t ScenarioMap::ship_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].ship.type : -1; }

void ScenarioMap::place_cell_trigger(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    contents_[cell].cell_trigger.trigger = t.trigger;
    wrote(cell, CellKind::cell_trigger);
}
int32_t ScenarioMap::cell_trigger_at(CellIndex cell) const {
    return valid_cell(cell) ? contents_[cell].cell_trigger.trigger : -1;
}

// Keeps the build list in step with the record. A newly filled cell goes to the end of the list,
// an emptied one loses its entry, and replacing one type by another keeps the entry and so its
// place in the build order.
void ScenarioMap::place_base(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    BaseRecord& r = contents_[cell].base;
    // Read before the record is overwritten, since the old type decides whether the list needs an
    // entry.
    const bool was_present = r.type != -1;
    const bool now_present = t.type != -1;
    r.type = t.type;
    r.extra = t.extra;
    wrote(cell, CellKind::base);
    if (!was_present && now_present) {
        base_list_.push_back(BaseListEntry{cell, {}});
    } else if (was_present && !now_present) {
        remove_held_base(base_list_, cell);
    }
}

// Entries kept as text carry no_cell, so looking for a cell on the map passes over them. No match
// leaves the list as it is.
void remove_held_base(std::vector<BaseListEntry>& list, CellIndex cell) {
    const auto held = std::find_if(list.begin(), list.end(), [cell](const BaseListEntry& e) { return e.cell == cell; });
    if (held != list.end()) list.erase(held);
}

// Records refer to the text by the number returned. Texts are added at the end, so earlier numbers
// stay good until reset empties the list.
int32_t ScenarioMap::add_extra_fields(std::string text) {
    extra_fields_.push_back(std::move(text));
    return static_cast<int32_t>(extra_fields_.size() - 1);
}

// The pointer goes into a vector and may dangle after the next add_extra_fields, so use or copy
// the text before adding more.
const std::string* ScenarioMap::extra_fields(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= extra_fields_.size()) return nullptr;
    return &extra_fields_[static_cast<size_t>(index)];
}

// With no_cell in place of a cell the entry has no record on the map, only its text and its
// position in the build order.
void ScenarioMap::append_kept_base(std::string value) {
    base_list_.push_back(BaseListEntry{no_cell, std::move(value)});
}
int32_t ScenarioMap::base_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].base.type : -1; }

void ScenarioMap::place_smudge(CellIndex cell, const PlacementTemplate& t) {
    if (!valid_cell(cell)) return;
    copy_template(contents_[cell].smudge, t);
    wrote(cell, CellKind::smudge);
}
int32_t ScenarioMap::smudge_at(CellIndex cell) const { return valid_cell(cell) ? contents_[cell].smudge.type : -1; }

// Tags the cell with the current revision, so the revision must be raised before the first cell of
// a change is noted; that order keeps the list sorted for cells_changed_since.
void ScenarioMap::note_changed_cell(CellIndex cell) {
    // Half are forgotten at a time, so that noting a cell costs little however many come.
    if (changed_cells_.size() >= 2 * changed_cells_kept) {
        const auto keep_from = changed_cells_.end() - static_cast<std::ptrdiff_t>(changed_cells_kept);
        // Remembers the newest revision among the dropped cells. Cells sharing that revision may
        // be split between dropped and kept, so only questions about this revision or a later one
        // can still be answered in full.
        changed_cells_forgotten_ = (keep_from - 1)->revision;
        changed_cells_.erase(changed_cells_.begin(), keep_from);
    }
    changed_cells_.push_back(ChangedCell{revision_, cell});
}

// False means the list no longer reaches back that far: out is untouched and the caller has to
// treat every cell as changed. Otherwise cells are appended to out without clearing it, and one
// may appear twice. With noted revisions 3, 3, 5 and 6, asking since 3 gives the last two.
bool ScenarioMap::cells_changed_since(uint64_t revision, std::vector<CellIndex>& out) const {
    if (revision < changed_cells_forgotten_) return false;
    // Revisions rise along the list: the cells after revision are its tail.
    auto first = std::partition_point(changed_cells_.begin(), changed_cells_.end(),
                                      [&](const ChangedCell& c) { return c.revision <= revision; });
    for (; first != changed_cells_.end(); ++first) out.push_back(first->cell);
    return true;
}

// Plays a change forward or back by writing its stored after or before values, not by computing
// differences, so the map must be in the state the change expects. Going back raises the revision
// too, because to a drawing it is one more change.
void ScenarioMap::apply(const MapChange& change, ChangeDirection direction) {
    ++revision_;
    const bool forward = direction == ChangeDirection::forward;
    for (const CellDelta& d : change.cells) {
        if (!valid_cell(d.cell)) continue;
        // The whole cell is replaced, and any of its kinds may appear or vanish, so wrote is
        // called without naming a kind.
        contents_[d.cell] = forward ? d.after : d.before;
        wrote(d.cell);
        note_changed_cell(d.cell);
    }
    // Covers only the table from number to cell; the waypoint number inside a cell's record comes
    // with the cell deltas above.
    for (const WaypointDelta& d : change.waypoints) set_waypoint_cell(d.number, forward ? d.after : d.before);
    for (const LayerDelta& d : change.layers) {
        if (!valid_cell(d.cell)) continue;
        note_changed_cell(d.cell);
        const LayerCell& v = forward ? d.after : d.before;
        template_layer_[d.cell] = v.template_number;
        icon_layer_[d.cell] = v.icon;
        overlay_layer_[d.cell] = v.overlay;
        land_char_layer_[d.cell] = v.land_char;
    }
    // The cells above were written without place_base, which would have maintained the list, so a
    // change to the build list brings the whole list, order included.
    if (change.base_list_changed) base_list_ = forward ? change.base_list_after : change.base_list_before;
    if (change.settings_changed) {
        const MapSettings& now = forward ? change.settings_after : change.settings_before;
        // New bounds put cells in and out of the playable area without
        // touching them: a drawing made before knows none of them now.
        if (now.x != settings_.x || now.y != settings_.y || now.width != settings_.width ||
            now.height != settings_.height)
            changed_cells_forgotten_ = revision_;
        // Assigned only after the comparison above, which needs the old bounds. If they differ at
        // revision 7, asking for changes since 6 fails, while asking since 7 works again.
        settings_ = now;
    }
    if (!change.logic.empty()) {
        apply_logic_change(logic_, change.logic, direction);
        // Comes after the logic has changed, since the names are copied from the triggers as they
        // now stand.
        if (change.logic.triggers_changed) name_triggers();
    }
}

}  // namespace vorlex::scenario
