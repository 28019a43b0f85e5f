#include "editor/view/map_view.h"

#include <algorithm>
#include <cstring>

namespace vorlex::view {

MapView::MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen,
                 const Viewport& place)
    : map_(map),
      screen_(screen),
      full_place_(place),
      place_(place),
      renderer_(map, sprites, tiles, std::max(place.cells(), viewport_at(zoom_cell_pixels[zoom_levels - 1]).cells())) {
    // The bitmaps' farthest pixels from their cells decide how far a drawing
    // can reach: right and down from the cell's corner, and, for sprites
    // drawn left of or above it, left and up.
    int beyond = 0, before = 0;
    auto take = [&](const Surface& s, SpriteOffset o = {0, 0}) {
        beyond = std::max({beyond, o.dx + s.width() - 1, o.dy + s.height() - 1});
        before = std::max({before, -o.dx, -o.dy});
    };
    auto take_all = [&take](const auto& set) {
        for (const Surface& s : set) take(s);
    };
    auto take_mobile = [&take](const auto& set, bool centred) {
        for (const Surface& s : set) take(s, mobile_sprite_offset(s, centred));
    };
    take_all(sprites.terrain_sprites);
    take_all(sprites.structure_sprites);
    take_mobile(sprites.vehicle_sprites, sprites.anchors.units_centred);
    take_mobile(sprites.ship_sprites, sprites.anchors.ships_centred);
    for (const Surface& s : sprites.infantry_sprites)
        for (int sub = 0; sub < infantry_sub_positions; ++sub)
            take(s, infantry_sprite_offset(s, sprites.anchors.infantry_centred, sub));
    take_all(sprites.base_sprites);
    take_all(sprites.smudge_sprites);
    take_all(sprites.overlay_sprites);
    take(sprites.waypoint_flag);
    // A bitmap n pixels past its cell's corner reaches ceil(n / 24) - 1 further cells.
    reach_cells_ = std::max(1, (beyond + map_cell_pixels - 1) / map_cell_pixels);
    // Soldiers stand up to a third of a cell off their own: at least one.
    reach_after_ = std::max(1, (before + map_cell_pixels - 1) / map_cell_pixels);
}

Viewport MapView::viewport_at(int cell_pixels) const {
    Viewport zoomed = full_place_.at(map_.view_origin());
    // Only sizes that divide the full size sample it on a whole-pixel grid.
    if (cell_pixels <= 0 || map_cell_pixels % cell_pixels != 0 || cell_pixels == full_place_.cell_pixels)
        return zoomed;
    zoomed.cell_pixels = cell_pixels;
    zoomed.columns = std::min(full_place_.columns * full_place_.cell_pixels / cell_pixels, map_columns);
    zoomed.rows = std::min(full_place_.rows * full_place_.cell_pixels / cell_pixels, map_rows);
    return zoomed;
}

void MapView::set_cell_pixels(int cell_pixels) { place_ = viewport_at(cell_pixels); }

void MapView::set_layers(const ViewLayers& layers) {
    renderer_.set_layers(layers, land_);
    if (minimap_) minimap_->set_land_view(layers.land ? &land_ : nullptr);
}

void MapView::set_land_colours(const LandColours& land) {
    land_ = land;
    set_layers(layers());
}

void MapView::draw_map_view() {
    HiddenMouse hidden(screen_);
    renderer_.draw(viewport(), screen_.buffer(), CurrentCellMarker::drawn);
    draw_symmetry_lines(screen_.buffer(), viewport());
    draw_bounds_frame(screen_.buffer(), viewport());
    draw_selection(screen_.buffer(), viewport());
}

void MapView::draw_map_cells(const CellRect& changed) {
    const Viewport view = viewport();
    const int oc = view.origin_column(), orow = view.origin_row();
    // The changed cells that the view shows.
    const int c0 = std::max(changed.column, oc), r0 = std::max(changed.row, orow);
    const int c1 = std::min(changed.column + changed.width, oc + view.columns);
    const int r1 = std::min(changed.row + changed.height, orow + view.rows);
    if (c0 >= c1 || r0 >= r1) return;
    Surface& buffer = screen_.buffer();
    if (scratch_.width() != buffer.width() || scratch_.height() != buffer.height())
        scratch_ = Surface(buffer.width(), buffer.height());
    // The cells whose bitmaps can reach the changed ones: up to reach_cells_
    // left and above, and reach_after_ right and below; the view draws none
    // from outside itself.
    Viewport area = view;
    const int a0 = std::max(c0 - reach_cells_, oc), b0 = std::max(r0 - reach_cells_, orow);
    const int a1 = std::min(c1 + reach_after_, oc + view.columns), b1 = std::min(r1 + reach_after_, orow + view.rows);
    area.origin = cell_at(a0, b0);
    area.columns = a1 - a0;
    area.rows = b1 - b0;
    area.left = view.column_left(a0 - oc);
    area.top = view.row_top(b0 - orow);
    HiddenMouse hidden(screen_);
    renderer_.draw(area, scratch_, CurrentCellMarker::drawn);
    const Rect cells{view.column_left(c0 - oc), view.row_top(r0 - orow), view.column_left(c1 - oc),
                     view.row_top(r1 - orow)};
    blit(scratch_, cells, buffer, cells.left, cells.top);
    // The copied cells may have covered a piece of a line.
    draw_symmetry_lines(buffer, view);
    draw_bounds_frame(buffer, view);
    draw_selection(buffer, view);
}

void MapView::draw_symmetry_lines(Surface& buffer, const Viewport& view) {
    if (!symmetry_lines_.any() || map_.width() <= 0 || map_.height() <= 0) return;
    constexpr uint8_t symmetry_colour = 15;
    // The playable area in pixels; an axis lies half way across it, on the
    // middle pixel of the middle cell when the cells are odd in number and
    // on the first pixel past the middle when they are even.
    const int c0 = map_.x() - view.origin_column(), r0 = map_.y() - view.origin_row();
    const Rect playable{view.column_left(c0), view.row_top(r0), view.column_left(c0 + map_.width()),
                        view.row_top(r0 + map_.height())};
    const int axis_x = (playable.left + playable.right) / 2, axis_y = (playable.top + playable.bottom) / 2;
    const Rect area = view.pixel_rect();
    auto vertical = [&](int top, int bottom) {
        if (axis_x < area.left || axis_x >= area.right) return;
        for (int y = std::max(top, area.top); y < std::min(bottom, area.bottom); ++y)
            buffer.set_pixel(axis_x, y, symmetry_colour);
    };
    auto horizontal = [&](int left, int right) {
        if (axis_y < area.top || axis_y >= area.bottom) return;
        for (int x = std::max(left, area.left); x < std::min(right, area.right); ++x)
            buffer.set_pixel(x, axis_y, symmetry_colour);
    };
    if (symmetry_lines_.vertical) vertical(playable.top, playable.bottom);
    if (symmetry_lines_.horizontal) horizontal(playable.left, playable.right);
    if (symmetry_lines_.centre) {
        // A cross reaching one cell each way from the centre.
        const int reach_x = view.column_left(1) - view.column_left(0), reach_y = view.row_top(1) - view.row_top(0);
        vertical(axis_y - reach_y, axis_y + reach_y + 1);
        horizontal(axis_x - reach_x, axis_x + reach_x + 1);
    }
}

void MapView::draw_bounds_frame(Surface& buffer, const Viewport& view) {
    if (!bounds_frame_ || map_.width() <= 0 || map_.height() <= 0) return;
    constexpr uint8_t frame_colour = 15;
    // On the outermost pixels of the playable cells, so that it shows at the
    // grid's edge too; a side outside the view is not drawn.
    const int c0 = map_.x() - view.origin_column(), r0 = map_.y() - view.origin_row();
    const Rect frame{view.column_left(c0), view.row_top(r0), view.column_left(c0 + map_.width()),
                     view.row_top(r0 + map_.height())};
    const Rect area = view.pixel_rect();
    auto in_area = [&](int x, int y) { return area.contains(x, y); };
    for (int x = std::max(frame.left, area.left); x < std::min(frame.right, area.right); ++x) {
        if (in_area(x, frame.top)) buffer.set_pixel(x, frame.top, frame_colour);
        if (in_area(x, frame.bottom - 1)) buffer.set_pixel(x, frame.bottom - 1, frame_colour);
    }
    for (int y = std::max(frame.top, area.top); y < std::min(frame.bottom, area.bottom); ++y) {
        if (in_area(frame.left, y)) buffer.set_pixel(frame.left, y, frame_colour);
        if (in_area(frame.right - 1, y)) buffer.set_pixel(frame.right - 1, y, frame_colour);
    }
}

void MapView::draw_selection(Surface& buffer, const Viewport& view) {
    // Over everything, the selection's outline: one pixel in colour 15 round
    // its cells, clipped to the view.
    if (selection_ && !selection_->empty()) {
        const int c0 = selection_->column - view.origin_column(), r0 = selection_->row - view.origin_row();
        const Rect cells{view.column_left(c0), view.row_top(r0), view.column_left(c0 + selection_->width),
                         view.row_top(r0 + selection_->height)};
        const Rect area = view.pixel_rect();
        const Rect shown{std::max(cells.left, area.left), std::max(cells.top, area.top),
                         std::min(cells.right, area.right), std::min(cells.bottom, area.bottom)};
        constexpr uint8_t selection_colour = 15;
        if (shown.left < shown.right && shown.top < shown.bottom) {
            // Only the edges that lie in view are drawn; a side cut off by the view's edge is not.
            for (int x = shown.left; x < shown.right; ++x) {
                if (cells.top == shown.top) buffer.set_pixel(x, shown.top, selection_colour);
                if (cells.bottom == shown.bottom) buffer.set_pixel(x, shown.bottom - 1, selection_colour);
            }
            for (int y = shown.top; y < shown.bottom; ++y) {
                if (cells.left == shown.left) buffer.set_pixel(shown.left, y, selection_colour);
                if (cells.right == shown.right) buffer.set_pixel(shown.right - 1, y, selection_colour);
            }
        }
    }
}

void MapView::present_map_view() {
    HiddenMouse hidden(screen_);
    if (minimap_) minimap_->draw(screen_);
    const Surface& buffer = screen_.buffer();
    Surface& display = screen_.display();
    const Rect area = place_.pixel_rect();
    if (area.left < 0 || area.top < 0 || buffer.width() < area.right || buffer.height() < area.bottom ||
        display.width() < area.right || display.height() < area.bottom) {
        blit(buffer, area, display, area.left, area.top);
    } else {
        // Two distinct surfaces, both large enough: whole rows straight across.
        for (int y = area.top; y < area.bottom; ++y)
            std::memcpy(display.row(y) + area.left, buffer.row(y) + area.left, static_cast<size_t>(area.width()));
    }
    if (overlay_) overlay_();
}

}  // namespace vorlex::view
