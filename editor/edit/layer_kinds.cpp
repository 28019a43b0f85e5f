#include "editor/edit/layer_kinds.h"

#include "editor/edit/tiles_land_chars.h"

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
    uint16_t number = 0;
    const TemplateFile* file = selected_template(state, &number);
    if (!file) return false;
    const int tile = selected_tile(state, *file);
    if (tile >= 0) {
        set_tile(state, edit.layers(c), number, static_cast<uint8_t>(tile));
        return true;
    }
    const TemplateSize size = state.template_sizes.of(number, file->tile_count);
    const int column = cell_column(c), row = cell_row(c);
    bool placed = false;
    // Tile numbers are bytes, so a larger template's further tiles are never on a map.
    for (int i = 0; i < file->tile_count && i <= 255; ++i) {
        if (!has_tile(*file, i)) continue;
        const int x = column + i % size.width, y = row + i / size.width;
        if (x >= map_columns || y >= map_rows) continue;
        set_tile(state, edit.layers(cell_at(x, y)), number, static_cast<uint8_t>(i));
        placed = true;
    }
    return placed;
}

bool remove_tiles(EditContext& state, CellIndex c, MapEdit& edit) {
    LayerCell& layers = edit.layers(c);
    if (layers.template_number == clear_template && layers.icon == clear_tile) return false;
    set_tile(state, layers, clear_template, clear_tile);
    return true;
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
