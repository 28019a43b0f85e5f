#include "editor/view/map_renderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vorlex::view {

namespace {

// A rectangle of cells is at most a row of the grid wide.
constexpr int max_columns = map_columns;

// Infantry sub-positions in drawing order, and their offsets from the cell's
// top-left pixel: 0 in the middle, 1..4 towards the corners. The order lets
// the soldiers further down and to the right stand in front. The offsets are
// multiples of 4, so a zoomed cell's soldiers lie on its pixel grid too.
constexpr std::array<int, infantry_sub_positions> infantry_order = {1, 2, 0, 3, 4};
constexpr std::array<SpriteOffset, infantry_sub_positions> infantry_offsets = {{{0, 0}, {-8, -8}, {8, -8}, {-8, 8}, {8, 8}}};
// A centred soldier's point from the cell's middle: the game's five spots,
// a quarter of a cell from the middle towards each corner.
constexpr std::array<SpriteOffset, infantry_sub_positions> infantry_spots = {{{0, 0}, {-6, -6}, {6, -6}, {-6, 6}, {6, 6}}};

// The top-left pixel of bitmap centred on (x, y); sprites carry a spare row
// and column that is not part of the picture.
SpriteOffset centred_on(const Surface& bitmap, int x, int y) {
    return {x - (bitmap.width() - 1) / 2, y - (bitmap.height() - 1) / 2};
}

// v / step rounded down: a centred sprite may start left of its cell.
int floor_div(int v, int step) { return v >= 0 ? v / step : -((-v + step - 1) / step); }

// The copies below are the inner loops of every redraw (a busy view copies
// hundreds of thousands of pixels), so they work on groups of bytes: 16 at
// a time in vector registers, 8 at a time in a 64-bit word for short rows.
// A row that is not a whole number of groups ends with a group that overlaps
// the one before; its result is computed from the target as it was before
// the row was touched and stored last. The overlapping bytes get the same
// value from both groups, and no load waits on a store it partly overlaps.
using Bytes16 = uint8_t __attribute__((vector_size(16)));

inline Bytes16 keyed_16(const uint8_t* from, const uint8_t* to) {
    Bytes16 source, target;
    std::memcpy(&source, from, sizeof source);
    std::memcpy(&target, to, sizeof target);
    // Where the source is 0 the mask keeps the target; elsewhere the
    // target bits are cleared and the source, being non-zero, fills them.
    const Bytes16 keep = reinterpret_cast<Bytes16>(source == 0);
    return (target & keep) | source;
}

inline uint64_t keyed_8(const uint8_t* from, const uint8_t* to) {
    uint64_t source, target;
    std::memcpy(&source, from, sizeof source);
    std::memcpy(&target, to, sizeof target);
    // Bit 7 of each byte of opaque is set when that byte of source is non-zero.
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL, high = 0x8080808080808080ULL;
    const uint64_t opaque = (((source & low7) + low7) | source) & high;
    const uint64_t replaced = (opaque >> 7) * 0xFF;
    return (target & ~replaced) | source;
}

void keyed_copy_row(const uint8_t* from, uint8_t* to, int n) {
    if (n >= 16) {
        const int last = n - 16;
        const Bytes16 tail = keyed_16(from + last, to + last);
        for (int i = 0; i < last; i += 16) {
            const Bytes16 group = keyed_16(from + i, to + i);
            std::memcpy(to + i, &group, sizeof group);
        }
        std::memcpy(to + last, &tail, sizeof tail);
    } else if (n >= 8) {
        const uint64_t head = keyed_8(from, to), tail = keyed_8(from + n - 8, to + n - 8);
        std::memcpy(to, &head, sizeof head);
        std::memcpy(to + n - 8, &tail, sizeof tail);
    } else {
        for (int i = 0; i < n; ++i)
            if (from[i] != 0) to[i] = from[i];
    }
}

// Copies the top-left width x height pixels of src to (x, y) of dst, leaving
// dst unchanged under pixels of index 0; cut at every edge of dst. Row
// pointers are taken once: a store through a byte pointer may alias
// anything, so asking the surfaces for each row would reload their fields
// after every row written.
void keyed_copy(const Surface& src, int width, int height, Surface& dst, int x, int y) {
    width = std::min(width, src.width());
    height = std::min(height, src.height());
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(width, dst.width() - x), bottom = std::min(height, dst.height() - y);
    if (right <= left || bottom <= top) return;
    const size_t src_stride = static_cast<size_t>(src.width()), dst_stride = static_cast<size_t>(dst.width());
    const uint8_t* from = src.row(top) + left;
    uint8_t* to = dst.row(y + top) + x + left;
    const int n = right - left;
    for (int r = top; r < bottom; ++r, from += src_stride, to += dst_stride) keyed_copy_row(from, to, n);
}

// Whether a copy leaves the target as it is under pixels of index 0.
enum class Keyed { yes, no };

// A zoomed copy: every step-th pixel of every step-th row of the top-left
// width x height pixels of src, from its pixel (0, 0), to one pixel each from
// (x, y) of dst; cut at every edge of dst. A zoomed view drawn so is the
// full-size drawing sampled, as every bitmap of it lies at a multiple of
// step from the view's corner.
void sampled_copy(const Surface& src, int width, int height, int step, Surface& dst, int x, int y, Keyed keyed) {
    width = std::min(width, src.width());
    height = std::min(height, src.height());
    const int w = (width + step - 1) / step, h = (height + step - 1) / step;
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(w, dst.width() - x), bottom = std::min(h, dst.height() - y);
    if (right <= left || bottom <= top) return;
    for (int j = top; j < bottom; ++j) {
        const uint8_t* from = src.row(j * step);
        uint8_t* to = dst.row(y + j) + x;
        if (keyed == Keyed::yes) {
            for (int i = left; i < right; ++i)
                if (const uint8_t p = from[i * step]; p != 0) to[i] = p;
        } else {
            for (int i = left; i < right; ++i) to[i] = from[i * step];
        }
    }
}

// Object bitmaps carry one spare row and column that is never shown, so a
// 25 x 25 file fills exactly one cell. step: as for sampled_copy.
void draw_sprite(const Surface* bitmap, Surface& buffer, int x, int y, int step) {
    if (!bitmap) return;
    if (step == 1)
        keyed_copy(*bitmap, bitmap->width() - 1, bitmap->height() - 1, buffer, x, y);
    else
        sampled_copy(*bitmap, bitmap->width() - 1, bitmap->height() - 1, step, buffer, x, y, Keyed::yes);
}

// Markers are shown whole, cut to one cell.
void draw_marker(const Surface& bitmap, Surface& buffer, int x, int y, int step) {
    if (step == 1)
        keyed_copy(bitmap, map_cell_pixels, map_cell_pixels, buffer, x, y);
    else
        sampled_copy(bitmap, map_cell_pixels, map_cell_pixels, step, buffer, x, y, Keyed::yes);
}

// The current cell's marker in a zoomed cell of n pixels: its first and last
// rows and columns are both kept (plain sampling would drop the last), so
// its one-pixel frame stays whole.
void draw_fitted_marker(const Surface& bitmap, int n, Surface& buffer, int x, int y) {
    const int last = map_cell_pixels - 1;
    for (int j = 0; j < n; ++j) {
        const int sy = n > 1 ? j * last / (n - 1) : 0, ty = y + j;
        if (sy >= bitmap.height() || ty < 0 || ty >= buffer.height()) continue;
        const uint8_t* from = bitmap.row(sy);
        uint8_t* to = buffer.row(ty);
        for (int i = 0; i < n; ++i) {
            const int sx = n > 1 ? i * last / (n - 1) : 0, tx = x + i;
            if (sx < bitmap.width() && tx >= 0 && tx < buffer.width() && from[sx] != 0) to[tx] = from[sx];
        }
    }
}

// Terrain tiles replace the cells' pixels whole. Cells do not overlap, so
// the order of the copies does not matter: full-size tiles are copied one
// buffer row at a time, left to right, which keeps the writes in sequence.
// Smaller tile images, and a buffer too small for the view, go through the
// clipping copy. A null tile is skipped.
void draw_tiles(const std::vector<const Surface*>& tiles, const Viewport& view, Surface& buffer) {
    if (const int step = view.sample_step(); step != 1) {
        // A zoomed view copies a quarter or a sixteenth of the pixels; the
        // plain clipped copy of each cell does.
        for (int i = 0; i < view.cells(); ++i)
            if (const Surface* tile = tiles[static_cast<size_t>(i)])
                sampled_copy(*tile, map_cell_pixels, map_cell_pixels, step, buffer, view.column_left(i % view.columns),
                             view.row_top(i / view.columns), Keyed::no);
        return;
    }
    const Rect area = view.pixel_rect();
    const bool buffer_holds_view =
        area.left >= 0 && area.top >= 0 && buffer.width() >= area.right && buffer.height() >= area.bottom;
    const size_t stride = static_cast<size_t>(buffer.width());
    for (int r = 0; r < view.rows; ++r) {
        // Row 0 of each whole tile of this cell row and its stride, or null.
        std::array<const uint8_t*, max_columns> pixels{};
        std::array<size_t, max_columns> strides{};
        for (int c = 0; c < view.columns; ++c) {
            const Surface* image = tiles[static_cast<size_t>(r * view.columns + c)];
            if (!image) continue;  // filled by the land view
            const Surface& tile = *image;
            if (buffer_holds_view && tile.width() >= map_cell_pixels && tile.height() >= map_cell_pixels) {
                pixels[c] = tile.row(0);
                strides[c] = static_cast<size_t>(tile.width());
            } else {
                blit(tile, Rect{0, 0, map_cell_pixels, map_cell_pixels}, buffer, view.column_left(c), view.row_top(r));
            }
        }
        if (!buffer_holds_view) continue;
        // Held in a local: a store through a byte pointer could change the
        // view as far as the compiler knows, which would reload it every cell.
        const int columns = view.columns;
        uint8_t* line = buffer.row(view.row_top(r)) + view.left;
        for (size_t y = 0; y < map_cell_pixels; ++y, line += stride)
            for (int c = 0; c < columns; ++c)
                if (pixels[c]) std::memcpy(line + c * map_cell_pixels, pixels[c] + y * strides[c], map_cell_pixels);
    }
}

// The land view's cells, those whose tile is null, each filled with its
// colour; whole buffer rows at a time as draw_tiles does, or clipped.
void fill_land(const std::vector<const Surface*>& tiles, const std::vector<CellSprites>& cells, const Viewport& view,
               Surface& buffer) {
    const Rect area = view.pixel_rect();
    // A zoomed view fills its smaller cells through the clipped fill.
    const bool buffer_holds_view = area.left >= 0 && area.top >= 0 && buffer.width() >= area.right &&
                                   buffer.height() >= area.bottom && view.cell_pixels == map_cell_pixels;
    const int columns = view.columns, n = view.cell_pixels;
    for (int r = 0; r < view.rows; ++r) {
        const size_t first = static_cast<size_t>(r * columns);
        if (!buffer_holds_view) {
            for (int c = 0; c < columns; ++c) {
                if (tiles[first + c]) continue;
                const int x = view.column_left(c), y = view.row_top(r);
                fill_rect(buffer, Rect{x, y, x + n, y + n}, cells[first + c].land);
            }
            continue;
        }
        for (int y = view.row_top(r); y < view.row_top(r) + map_cell_pixels; ++y) {
            uint8_t* line = buffer.row(y) + view.left;
            for (int c = 0; c < columns; ++c)
                if (!tiles[first + c]) std::memset(line + c * map_cell_pixels, cells[first + c].land, map_cell_pixels);
        }
    }
}

// The grid: the last pixel column and row of every cell of the view, cut to
// the buffer; one pixel wide at every zoom.
void draw_grid(const Viewport& view, Surface& buffer) {
    const Rect area = view.pixel_rect();
    const int left = std::max(area.left, 0), right = std::min(area.right, buffer.width());
    const int top = std::max(area.top, 0), bottom = std::min(area.bottom, buffer.height());
    if (left >= right || top >= bottom) return;
    const int n = view.cell_pixels, last = n - 1;
    // The first cell's right edge at or after left (area.left may lie left of the buffer).
    int first_x = area.left + last;
    if (first_x < left) first_x += (left - first_x + last) / n * n;
    for (int y = top; y < bottom; ++y) {
        uint8_t* line = buffer.row(y);
        if ((y - area.top) % n == last) {
            std::memset(line + left, grid_colour, static_cast<size_t>(right - left));
            continue;
        }
        for (int x = first_x; x < right; x += n) line[x] = grid_colour;
    }
}

// The tile images of one redraw. A view repeats few (template, tile) pairs
// (clear ground and water make up most of a map) while a theater maps a few
// hundred templates, each lookup a search; so each pair is looked up once
// per redraw. Nothing survives the redraw.
class TileLookup {
public:
    explicit TileLookup(const TheaterTiles& tiles) : tiles_(tiles) { keys_.fill(empty); }
    const Surface& tile_image(uint16_t template_number, uint8_t icon) {
        const uint32_t key = static_cast<uint32_t>(template_number) << 8 | icon;
        const size_t slot = (key * 0x9E3779B1u) >> (32 - slot_bits);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            images_[slot] = &tiles_.tile_image(template_number, icon);
        }
        return *images_[slot];
    }

private:
    static constexpr int slot_bits = 7;
    static constexpr uint32_t empty = 0xFFFFFFFFu;  // no 24-bit key is this
    const TheaterTiles& tiles_;
    std::array<uint32_t, 1 << slot_bits> keys_;
    std::array<const Surface*, 1 << slot_bits> images_;
};

template <size_t N>
int8_t sprite_number(int32_t type, const std::array<Surface, N>&) {
    static_assert(N <= 127, "sprite numbers are held in a signed byte");
    return type >= 0 && static_cast<size_t>(type) < N ? static_cast<int8_t>(type) : no_sprite;
}

// The top-left pixel of visible cell i, counted along the rows.
int cell_x(const Viewport& view, size_t i) { return view.column_left(static_cast<int>(i % view.columns)); }
int cell_y(const Viewport& view, size_t i) { return view.row_top(static_cast<int>(i / view.columns)); }

// One sprite pass over the visible cells, rows from the top, columns from the left.
template <size_t N>
void draw_sprite_pass(const std::vector<CellSprites>& layers, const Viewport& view, int8_t CellSprites::*layer,
                      const std::array<Surface, N>& set, Surface& buffer) {
    const int step = view.sample_step();
    for (size_t i = 0; i < static_cast<size_t>(view.cells()); ++i) {
        const int8_t n = layers[i].*layer;
        if (n != no_sprite) draw_sprite(&set[static_cast<size_t>(n)], buffer, cell_x(view, i), cell_y(view, i), step);
    }
}

// One pass of moving objects: as draw_sprite_pass, each sprite where
// mobile_sprite_offset puts it.
template <size_t N>
void draw_mobile_pass(const std::vector<CellSprites>& layers, const Viewport& view, int8_t CellSprites::*layer,
                      const std::array<Surface, N>& set, bool centred, Surface& buffer) {
    if (!centred) return draw_sprite_pass(layers, view, layer, set, buffer);
    const int step = view.sample_step();
    for (size_t i = 0; i < static_cast<size_t>(view.cells()); ++i) {
        const int8_t n = layers[i].*layer;
        if (n == no_sprite) continue;
        const Surface& bitmap = set[static_cast<size_t>(n)];
        const SpriteOffset o = mobile_sprite_offset(bitmap, true);
        draw_sprite(&bitmap, buffer, cell_x(view, i) + floor_div(o.dx, step), cell_y(view, i) + floor_div(o.dy, step),
                    step);
    }
}

}  // namespace

SpriteOffset mobile_sprite_offset(const Surface& bitmap, bool centred) {
    if (!centred) return {0, 0};
    return centred_on(bitmap, map_cell_pixels / 2, map_cell_pixels / 2);
}

SpriteOffset infantry_sprite_offset(const Surface& bitmap, bool centred, int sub_position) {
    if (sub_position < 0 || sub_position >= infantry_sub_positions) sub_position = 0;
    if (!centred) {
        return infantry_offsets[static_cast<size_t>(sub_position)];
    }
    const SpriteOffset spot = infantry_spots[static_cast<size_t>(sub_position)];
    return centred_on(bitmap, map_cell_pixels / 2 + spot.dx, map_cell_pixels / 2 + spot.dy);
}

MapRenderer::MapRenderer(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, int max_cells)
    : map_(map),
      sprites_(sprites),
      tiles_(tiles),
      tiles_of_cells_(static_cast<size_t>(std::max(max_cells, 0))),
      sprites_of_cells_(static_cast<size_t>(std::max(max_cells, 0))) {}

void MapRenderer::draw(const Viewport& view, Surface& buffer, CurrentCellMarker marker) {
    assert(view.columns > 0 && view.columns <= max_columns && view.rows > 0 && view.cells() <= max_cells() &&
           view.cell_pixels > 0 && map_cell_pixels % view.cell_pixels == 0);
    const int step = view.sample_step();
    const SpriteSets& s = sprites_;
    std::vector<const Surface*>& tiles = tiles_of_cells_;
    std::vector<CellSprites>& layers = sprites_of_cells_;

    // The area's cells in drawing order: o + 128 * row + column. The area
    // lies inside the grid, so a cell off the grid cannot occur; it would
    // show the off-map tile and nothing else.
    const size_t cells = static_cast<size_t>(view.cells());
    std::optional<TileLookup> lookup;
    if (tiles_) lookup.emplace(*tiles_);
    for (size_t i = 0; i < cells; ++i) {
        const CellIndex cell = view.cell_of(static_cast<int>(i % view.columns), static_cast<int>(i / view.columns));
        // Only the terrain tiles look at the bounds; everything later is drawn
        // on off-map cells too.
        tiles[i] = &s.offmap_tile;
        if (map_.in_bounds(cell) && layers_.land) {
            tiles[i] = nullptr;
        } else if (map_.in_bounds(cell)) {
            tiles[i] = &s.fallback_tile_image;
            if (lookup) {
                const TileRef shown =
                    tiles_->shown_tile(map_.template_at(cell), map_.icon_at(cell), cell_column(cell), cell_row(cell));
                tiles[i] = &lookup->tile_image(shown.template_number, shown.tile_number);
            }
        }

        CellSprites& l = layers[i];
        l.land = land_.of(map_.land_char_at(cell));
        const uint8_t overlay = map_.overlay_at(cell);
        l.overlay = overlay == no_overlay ? no_sprite : sprite_number(overlay, s.overlay_sprites);
        if (!valid_cell(cell)) {
            l.smudge = l.base = l.structure = l.vehicle = l.ship = l.terrain = no_sprite;
            l.infantry.fill(no_sprite);
            l.cell_trigger = l.waypoint = false;
            continue;
        }
        const CellContents& c = map_.contents(cell);
        l.smudge = sprite_number(c.smudge.type, s.smudge_sprites);
        l.base = sprite_number(c.base.type, s.base_sprites);
        l.structure = sprite_number(c.structure.type, s.structure_sprites);
        l.vehicle = sprite_number(c.vehicle.type, s.vehicle_sprites);
        l.ship = sprite_number(c.ship.type, s.ship_sprites);
        l.terrain = sprite_number(c.terrain.type, s.terrain_sprites);
        for (int sub = 0; sub < infantry_sub_positions; ++sub)
            l.infantry[static_cast<size_t>(sub)] = sprite_number(c.infantry[sub].type, s.infantry_sprites);
        l.cell_trigger = c.cell_trigger.trigger != -1;
        l.waypoint = c.waypoint != -1;
    }

    // The twelve passes; a later pass, and a later cell within a pass, draws
    // over what is there. A layer switched off skips its passes; with the
    // land view the ground is its land kind's colour, without its smudge.
    const ViewLayers& on = layers_;
    draw_tiles(tiles, view, buffer);  // 1
    if (on.land) fill_land(tiles, layers, view, buffer);
    if (!on.land) draw_sprite_pass(layers, view, &CellSprites::smudge, s.smudge_sprites, buffer);      // 2
    if (on.overlay) draw_sprite_pass(layers, view, &CellSprites::overlay, s.overlay_sprites, buffer);  // 3
    if (on.markers)                                                                                    // 4
        for (size_t i = 0; i < cells; ++i)
            if (layers[i].cell_trigger)
                draw_marker(s.cell_trigger_marker, buffer, cell_x(view, i), cell_y(view, i), step);
    if (on.objects) {
        draw_sprite_pass(layers, view, &CellSprites::base, s.base_sprites, buffer);            // 5
        draw_sprite_pass(layers, view, &CellSprites::structure, s.structure_sprites, buffer);  // 6
    }
    if (on.markers)  // 7
        for (size_t i = 0; i < cells; ++i)
            if (layers[i].waypoint) draw_sprite(&s.waypoint_flag, buffer, cell_x(view, i), cell_y(view, i), step);
    if (on.objects) {
        draw_mobile_pass(layers, view, &CellSprites::vehicle, s.vehicle_sprites, s.anchors.units_centred,  // 8
                         buffer);
        draw_mobile_pass(layers, view, &CellSprites::ship, s.ship_sprites, s.anchors.ships_centred, buffer);  // 9
        for (size_t i = 0; i < cells; ++i) {                                                                   // 10
            for (const int sub : infantry_order) {
                const int8_t n = layers[i].infantry[static_cast<size_t>(sub)];
                if (n == no_sprite) continue;
                const Surface& bitmap = s.infantry_sprites[static_cast<size_t>(n)];
                const SpriteOffset o = infantry_sprite_offset(bitmap, s.anchors.infantry_centred, sub);
                draw_sprite(&bitmap, buffer, cell_x(view, i) + floor_div(o.dx, step),
                            cell_y(view, i) + floor_div(o.dy, step), step);
            }
        }
    }
    // 11: terrain objects, so trees stand over the units beneath them.
    if (on.terrain_objects) draw_sprite_pass(layers, view, &CellSprites::terrain, s.terrain_sprites, buffer);
    // The grid over every object, each cell's own right and bottom edge, so
    // that a cell drawn alone carries the same lines as in the whole view.
    if (on.grid) draw_grid(view, buffer);
    // 12: the current cell's marker over everything, when it is in the area.
    int c = 0, r = 0;
    if (marker == CurrentCellMarker::drawn && view.shows(map_.current_cell(), c, r)) {
        if (step == 1)
            draw_marker(s.selected_marker, buffer, view.column_left(c), view.row_top(r), step);
        else
            draw_fitted_marker(s.selected_marker, view.cell_pixels, buffer, view.column_left(c), view.row_top(r));
    }
}

Surface render_cells(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, const Viewport& area,
                     const ViewLayers& layers, const LandColours& land) {
    Viewport at_corner = area;
    at_corner.left = at_corner.top = 0;
    Surface picture(area.columns * area.cell_pixels, area.rows * area.cell_pixels);
    // Every loaded bitmap carries the display's palette.
    picture.set_palette(sprites.offmap_tile.palette().data(), 256, 0);
    MapRenderer renderer(map, sprites, tiles, area.cells());
    renderer.set_layers(layers, land);
    renderer.draw(at_corner, picture, CurrentCellMarker::left_out);
    return picture;
}

}  // namespace vorlex::view
