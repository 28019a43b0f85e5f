#include "editor/view/map_view.h"

#include <algorithm>
#include <cstring>

namespace vorlex::view {

MapView::MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen,
                 const Viewport& place)
    : map_(map), screen_(screen), place_(place), renderer_(map, sprites, tiles, place.cells()) {}

void MapView::draw_map_view() {
    HiddenMouse hidden(screen_);
    renderer_.draw(viewport(), screen_.buffer(), CurrentCellMarker::drawn);
    Surface& buffer = screen_.buffer();
    const Viewport view = viewport();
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
        return;
    }
    // Two distinct surfaces, both large enough: whole rows straight across.
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(display.row(y) + area.left, buffer.row(y) + area.left, static_cast<size_t>(area.width()));
}

}  // namespace vorlex::view
