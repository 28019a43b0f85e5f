#include "editor/edit/layer_kinds.h"

#include "editor/edit/tiles_land_chars.h"

#include <algorithm>
#include <cstdio>

#include "editor/edit/object_kind.h"
#include "editor/edit/pickers.h"
#include "editor/scenario/type_tables.h"

namespace vorlex::edit {

namespace {

constexpr size_t template_name_length = 12;
constexpr int all_tiles = 0;  // the Tile list's first entry

std::string base_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The template the Template list's selection names, or null.
const TemplateFile* selected_template(const EditContext& state, uint16_t* number) {
    const int index = state.selections.of(picker_templates);
    if (!state.tiles || index < 0 || index >= state.tiles->entry_count()) return nullptr;
    *number = state.tiles->template_numbers()[static_cast<size_t>(index)];
    return &state.tiles->templates()[static_cast<size_t>(index)];
}

bool has_tile(const TemplateFile& file, int tile) {
    return tile >= 0 && tile < file.tile_count && file.index_table[static_cast<size_t>(tile)] != absent_tile;
}

// The tile the Tile list's selection names, or -1 for "All" (or none).
int selected_tile(const EditContext& state, const TemplateFile& file) {
    int entry = state.selections.of(picker_tiles);
    if (entry == all_tiles) return -1;
    for (int tile = 0; tile < file.tile_count; ++tile)
        if (has_tile(file, tile) && --entry == 0) return tile;
    return -1;
}

// The land character a load would give the cell's new tile: the tile's own,
// or the initial one when the theater knows none.
void set_tile(const EditContext& state, LayerCell& layers, uint16_t template_number, uint8_t tile) {
    layers.template_number = template_number;
    layers.icon = tile;
    derive_land_char(layers, TilesLandChars(state.tiles));
}

// What the Tiles mode's selection lays: its template, and its tile or -1
// for "All"; no file when nothing is selected.
struct TileChoice {
    const TemplateFile* file = nullptr;
    uint16_t number = 0;
    int tile = -1;
};
TileChoice tile_choice(const EditContext& state) {
    TileChoice choice;
    choice.file = selected_template(state, &choice.number);
    if (choice.file) choice.tile = selected_tile(state, *choice.file);
    return choice;
}

// What laying tiles did: placed any at all, and changed any cell.
struct Laid {
    bool placed = false;
    bool changed = false;
    Laid& operator|=(Laid o) {
        placed |= o.placed;
        changed |= o.changed;
        return *this;
    }
};

// Tile number tile of the choice's template on the cell at (column, row);
// clear ground takes its place's tile instead. Nothing for a cell off the
// grid or a tile the template lacks.
Laid put_tile(EditContext& state, const TileChoice& choice, int column, int row, int tile, MapEdit& edit) {
    if (column < 0 || row < 0 || column >= map_columns || row >= map_rows) return {};
    if (paints_as_clear_ground(choice.number)) tile = clear_ground_tile(column, row);
    // Tile numbers are bytes, so a larger template's further tiles are never on a map.
    if (tile > 255 || !has_tile(*choice.file, tile)) return {};
    LayerCell& layers = edit.layers(cell_at(column, row));
    const LayerCell before = layers;
    set_tile(state, layers, choice.number, static_cast<uint8_t>(tile));
    return Laid{true, layers != before};
}

// The whole template with its top-left on (column, row), as far as the grid goes.
Laid lay_template(EditContext& state, const TileChoice& choice, int column, int row, MapEdit& edit) {
    const TemplateSize size = state.template_sizes.of(choice.number, choice.file->tile_count);
    Laid laid;
    for (int i = 0; i < choice.file->tile_count && i <= 255; ++i)
        laid |= put_tile(state, choice, column + i % size.width, row + i / size.width, i, edit);
    return laid;
}

CellRect clipped_to_grid(CellRect r) {
    const int c0 = std::max(r.column, 0), r0 = std::max(r.row, 0);
    const int c1 = std::min(r.column + r.width, map_columns), r1 = std::min(r.row + r.height, map_rows);
    return CellRect{c0, r0, std::max(c1 - c0, 0), std::max(r1 - r0, 0)};
}

// The selection on every cell of the area (inside the grid): a tile on
// each, or whole templates side by side from its top-left.
Laid lay_tiles(EditContext& state, CellRect area, MapEdit& edit) {
    const TileChoice choice = tile_choice(state);
    if (!choice.file) return {};
    Laid laid;
    if (choice.tile >= 0 || paints_as_clear_ground(choice.number)) {
        for (int row = area.row; row < area.row + area.height; ++row)
            for (int column = area.column; column < area.column + area.width; ++column)
                laid |= put_tile(state, choice, column, row, choice.tile, edit);
        return laid;
    }
    const TemplateSize size = state.template_sizes.of(choice.number, choice.file->tile_count);
    for (int row = area.row; row < area.row + area.height; row += size.height)
        for (int column = area.column; column < area.column + area.width; column += size.width)
            laid |= lay_template(state, choice, column, row, edit);
    return laid;
}

// Whether a cell shows clear ground: FFFF and 255 always do, template 0
// where it holds its place's tile.
bool looks_clear(uint16_t template_number, uint8_t tile, CellIndex cell) {
    return is_clear_ground(template_number) || (template_number == 0 && tile == clear_tile_at(cell));
}

// The text of the box, cut where the value column ends.
void set_fitting_box(EditContext& state, int box, std::string text) {
    const PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(state.edit_mode)];
    const int room = value_column(window).right - value_column(window).left;
    while (!text.empty() && state.font.text_width(text) > room) text.pop_back();
    set_value_box(state, box, 0, text);
}

bool hit_box(const EditContext& state, int box, int x, int y) {
    return state.layout.value_boxes[static_cast<size_t>(box)]->hit(x, y);
}

Redraw values_redraw() {
    Redraw redraw;
    redraw.values = true;
    return redraw;
}

}  // namespace

std::vector<std::string> template_items(const TheaterTiles* tiles) {
    std::vector<std::string> items;
    if (tiles) {
        for (int i = 0; i < tiles->entry_count(); ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%X", static_cast<unsigned>(tiles->template_numbers()[i]));
            items.push_back(std::string(number) + " " +
                            base_name(tiles->templates()[static_cast<size_t>(i)].path).substr(0, template_name_length));
        }
    }
    // A list is never empty: the pickers expect a row to stand on.
    if (items.empty()) items.emplace_back("None");
    return items;
}

std::vector<std::string> tile_items(const TheaterTiles* tiles, int index) {
    std::vector<std::string> items = {"All"};
    if (!tiles || index < 0 || index >= tiles->entry_count()) return items;
    const TemplateFile& file = tiles->templates()[static_cast<size_t>(index)];
    for (int tile = 0; tile < file.tile_count; ++tile)
        if (has_tile(file, tile)) items.push_back(std::to_string(tile));
    return items;
}

bool place_tiles(EditContext& state, CellIndex c, MapEdit& edit) {
    return lay_tiles(state, CellRect{cell_column(c), cell_row(c), 1, 1}, edit).placed;
}

bool remove_tiles(EditContext& state, CellIndex c, MapEdit& edit) {
    LayerCell& layers = edit.layers(c);
    const uint8_t tile = clear_tile_at(c);
    if (layers.template_number == clear_template && layers.icon == tile) return false;
    set_tile(state, layers, clear_template, tile);
    return true;
}

uint8_t clear_tile_at(CellIndex cell) { return clear_ground_tile(cell_column(cell), cell_row(cell)); }

bool paint_area(EditContext& state, CellRect area, PaintAction action, MapEdit& edit) {
    area = clipped_to_grid(area);
    if (area.empty()) return false;
    if (action == PaintAction::place && state.edit_mode == mode_tiles) return lay_tiles(state, area, edit).changed;
    const ObjectKind& kind = object_kind(state.edit_mode);
    bool changed = false;
    for (int row = area.row; row < area.row + area.height; ++row)
        for (int column = area.column; column < area.column + area.width; ++column)
            changed |= (action == PaintAction::erase ? kind.remove : kind.place)(state, cell_at(column, row), edit);
    return changed;
}

bool fill_cell(EditContext& state, CellIndex cell, CellIndex origin, PaintAction action, MapEdit& edit) {
    const ObjectKind& kind = object_kind(state.edit_mode);
    if (action == PaintAction::erase) return kind.remove(state, cell, edit);
    if (state.edit_mode != mode_tiles) return kind.place(state, cell, edit);
    const TileChoice choice = tile_choice(state);
    if (!choice.file) return false;
    int tile = choice.tile;
    if (tile < 0) {
        // The template repeated from the origin in both directions.
        const TemplateSize size = state.template_sizes.of(choice.number, choice.file->tile_count);
        const int dx = cell_column(cell) - cell_column(origin), dy = cell_row(cell) - cell_row(origin);
        const int x = ((dx % size.width) + size.width) % size.width, y = ((dy % size.height) + size.height) % size.height;
        tile = y * size.width + x;
    }
    return put_tile(state, choice, cell_column(cell), cell_row(cell), tile, edit).changed;
}

bool fills_alike(const EditContext& state, CellIndex a, CellIndex b) {
    if (state.edit_mode == mode_overlay) return state.map.overlay_at(a) == state.map.overlay_at(b);
    const uint16_t ta = state.map.template_at(a), tb = state.map.template_at(b);
    const bool clear_a = looks_clear(ta, state.map.icon_at(a), a), clear_b = looks_clear(tb, state.map.icon_at(b), b);
    if (clear_a || clear_b) return clear_a && clear_b;
    return ta == tb && state.map.icon_at(a) == state.map.icon_at(b);
}

void show_tiles(EditContext& state, const CellContents*) {
    const std::vector<std::string> templates = template_items(state.tiles);
    const int t = state.selections.of(picker_templates);
    set_fitting_box(state, tiles_boxes, t >= 0 && t < static_cast<int>(templates.size()) ? templates[t] : "");
    const std::vector<std::string> tiles = tile_items(state.tiles, t);
    const int k = state.selections.of(picker_tiles);
    set_fitting_box(state, tiles_boxes + 1, k >= 0 && k < static_cast<int>(tiles.size()) ? tiles[k] : "");
}

Redraw click_tiles(EditContext& state, CellIndex, int x, int y) {
    if (hit_box(state, tiles_boxes, x, y)) {
        const int before = state.selections.of(picker_templates);
        pick_from_list(state, picker_templates);
        const int now = state.selections.of(picker_templates);
        if (now != before) {
            const ConsoleFailure failure = replace_list_picker(
                state.layout.pickers.lists[picker_tiles], picker_tiles, state.font, state.sprites.window_texture,
                state.sprites.arrow_up, state.sprites.arrow_down, tile_items(state.tiles, now));
            state.note_failure(failure);
            state.selections.set(picker_tiles, all_tiles);
        }
        return values_redraw();
    }
    if (hit_box(state, tiles_boxes + 1, x, y)) {
        pick_from_list(state, picker_tiles);
        return values_redraw();
    }
    return {};
}

bool place_overlay(EditContext& state, CellIndex c, MapEdit& edit) {
    LayerCell& layers = edit.layers(c);
    const int type = state.selections.of(picker_overlays);
    if (type < 0 || type >= TypeTables::overlays.count || layers.overlay == type) return false;
    layers.overlay = static_cast<uint8_t>(type);
    return true;
}

bool remove_overlay(EditContext&, CellIndex c, MapEdit& edit) {
    LayerCell& layers = edit.layers(c);
    if (layers.overlay == no_overlay) return false;
    layers.overlay = no_overlay;
    return true;
}

void show_overlay(EditContext& state, const CellContents*) {
    set_value_box(state, overlay_box, 0, TypeTables::overlays.name_or_empty(state.selections.of(picker_overlays)));
}

Redraw click_overlay(EditContext& state, CellIndex, int x, int y) {
    if (!hit_box(state, overlay_box, x, y)) return {};
    pick_from_list(state, picker_overlays);
    return values_redraw();
}

bool is_layer_mode(int mode) { return mode == mode_tiles || mode == mode_overlay; }

}  // namespace vorlex::edit
