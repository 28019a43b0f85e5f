#include "editor/edit/cell_inspector.h"

#include <algorithm>
#include <array>

#include "editor/edit/object_kind.h"

namespace {

constexpr uint8_t heading_colour = 103;
constexpr uint8_t label_colour = 0;
constexpr uint8_t value_column_colour = 139;
constexpr uint8_t square_colour = 0;
constexpr uint8_t square_outline_colour = 15;
constexpr int heading_y = 40;
constexpr int label_indent = 10;       // from the window's content_left
constexpr int value_column_indent = 100;
constexpr int first_row_y = 70;
constexpr int row_step = 30;
// The value column stops short of the inner frame.
constexpr int value_column_margin = 11;
constexpr int square_size = 24;

// The top-left corners of the sub-position squares: 0 in the centre, then
// the corners top left, top right, bottom left, bottom right.
struct Corner {
    int x, y;
};
constexpr std::array<Corner, infantry_sub_positions> square_corners = {{
    {654, 274}, {630, 250}, {678, 250}, {630, 298}, {678, 298},
}};
// The squares are filled in the order the map view stacks the soldiers.
constexpr std::array<int, infantry_sub_positions> square_fill_order = {1, 2, 0, 3, 4};

bool valid_sub_position(int sub) { return sub >= 0 && sub < infantry_sub_positions; }

}  // namespace

void draw_infantry_squares(EditState& state, const CellContents* contents) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    for (const int sub : square_fill_order) fill_rect(display, infantry_square(sub), square_colour);
    if (contents) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            const int32_t type = contents->infantry[sub].type;
            if (type < 0 || type >= infantry_sprite_count) continue;
            const Surface& sprite = state.sprites.infantry_sprites[static_cast<size_t>(type)];
            // Sprites carry a spare last row and column that is never shown.
            const Rect source{0, 0, std::min(sprite.width() - 1, square_size), std::min(sprite.height() - 1, square_size)};
            const Rect square = infantry_square(sub);
            blit_keyed(sprite, source, display, square.left, square.top);
        }
    }
    outline_rect(display, infantry_square(state.infantry_sub_position), square_outline_colour);
}

Rect infantry_square(int sub_position) {
    if (!valid_sub_position(sub_position)) return Rect{};
    const Corner& c = square_corners[static_cast<size_t>(sub_position)];
    return Rect{c.x, c.y, c.x + square_size, c.y + square_size};
}

void draw_property_window(EditState& state) {
    PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(state.edit_mode)];
    const UiFailure shown = window.show(state.screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return;
    }
    {
        HiddenMouse hidden(state.screen);
        Surface& display = state.screen.display();
        const ObjectKind& kind = object_kind(state.edit_mode);
        const int left = window.content_left();
        state.font.draw(display, left + kind.heading_offset, heading_y, kind.heading, heading_colour);
        for (int k = 0; k < kind.box_count; ++k)
            state.font.draw(display, left + label_indent, first_row_y + row_step * k, kind.labels[static_cast<size_t>(k)],
                            label_colour);
    }
    show_cell_properties(state);
}

void show_cell_properties(EditState& state) {
    const int mode = state.edit_mode;
    const PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(mode)];
    {
        HiddenMouse hidden(state.screen);
        const Rect column{window.content_left() + value_column_indent, first_row_y,
                          window.right_edge() - value_column_margin, window.bottom_edge() - value_column_margin};
        fill_rect(state.screen.display(), column, value_column_colour);
    }
    if (!valid_sub_position(state.infantry_sub_position)) state.infantry_sub_position = 0;

    const CellIndex cell = state.map.current_cell();
    // No record is read without a current cell: the boxes stay empty.
    const CellContents* contents = valid_cell(cell) ? &state.map.contents(cell) : nullptr;
    const ObjectKind& kind = object_kind(mode);
    if (!contents && !kind.works_without_cell) {
        clear_value_boxes(state, kind.first_box, kind.box_count);
        return;
    }
    kind.show(state, contents);
}
