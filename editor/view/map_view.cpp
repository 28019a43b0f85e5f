#include "editor/view/map_view.h"

#include <cstring>

namespace vorlex::view {

MapView::MapView(const ScenarioMap& map, const SpriteSets& sprites, const TheaterTiles* tiles, Screen& screen,
                 const Viewport& place)
    : map_(map), screen_(screen), place_(place), renderer_(map, sprites, tiles, place.cells()) {}

void MapView::draw_map_view() {
    HiddenMouse hidden(screen_);
    renderer_.draw(viewport(), screen_.buffer(), CurrentCellMarker::drawn);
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
