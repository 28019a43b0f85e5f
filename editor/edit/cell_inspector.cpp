/*
 * Draws the current mode's property window in two stages. draw_property_window opens the window
 * and draws what stays put, the heading and labels, then hands over to show_cell_properties. That
 * one wipes the value column and lets the mode's ObjectKind fill it from the current cell, so it
 * can also run alone when just the values change. The layer modes get their brush size added last.
 */
#include "editor/edit/cell_inspector.h"

#include <algorithm>
#include <array>

#include "editor/edit/brush.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/object_kind.h"

namespace vorlex::edit {

namespace {

constexpr const char* brush_label = "Brush";
constexpr uint8_t brush_value_colour = 15;  // as the value boxes' text

}  // namespace

void draw_infantry_squares(EditContext& state, const CellContents* contents) {
    HiddenMouse hidden(state.screen);
    Surface& display = state.screen.display();
    for (const int sub : infantry_square_fill_order) fill_rect(display, infantry_square(sub), infantry_square_colour);
    if (contents) {
        for (int sub = 0; sub < infantry_sub_positions; ++sub) {
            const int32_t type = contents->infantry[sub].type;
            // A type without a sprite leaves its square blank; the test also keeps the index below
            // in range.
            if (type < 0 || type >= infantry_sprite_count) continue;
            const Surface& sprite = state.sprites.infantry_sprites[static_cast<size_t>(type)];
            // Sprites carry a spare last row and column that is never shown.
            const int w = sprite.width() - 1, h = sprite.height() - 1;
            const int shown_w = std::min(w, infantry_square_size), shown_h = std::min(h, infantry_square_size);
            const Rect square = infantry_square(sub);
            if (state.sprites.anchors.infantry_centred) {
                // Art centred on the soldier shows its middle, centred in the square.
                const int sx = (w - shown_w) / 2, sy = (h - shown_h) / 2;
                blit_keyed(sprite, Rect{sx, sy, sx + shown_w, sy + shown_h}, display,
                           square.left + (infantry_square_size - shown_w) / 2,
                           square.top + (infantry_square_size - shown_h) / 2);
            } else {
                blit_keyed(sprite, Rect{0, 0, shown_w, shown_h}, display, square.left, square.top);
            }
        }
    }
    // The outline comes last so that no sprite covers it.
    outline_rect(display, infantry_square(state.infantry_sub_position), infantry_square_outline_colour);
}

void draw_property_window(EditContext& state) {
    PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(state.edit_mode)];
    const ConsoleFailure shown = window.show(state.screen);
    if (shown.failed()) {
        state.note_failure(shown);
        return;
    }
    {
        // This block ends before show_cell_properties, which hides the mouse for its own drawing.
        HiddenMouse hidden(state.screen);
        Surface& display = state.screen.display();
        const WindowText& text = window_text(state.edit_mode);
        const int left = window.content_left();
        state.font.draw(display, left + text.heading_offset, form_heading_y, text.heading, form_heading_colour);
        for (int k = 0; k < value_boxes_of(state.edit_mode).count; ++k)
            state.font.draw(display, left + form_label_indent, form_row_y(state.edit_mode, k),
                            text.labels[static_cast<size_t>(k)], form_label_colour);
        if (is_layer_mode(state.edit_mode))
            state.font.draw(display, left + form_label_indent, brush_row_y(state.edit_mode), brush_label,
                            form_label_colour);
    }
    show_cell_properties(state);
}

void show_cell_properties(EditContext& state) {
    const int mode = state.edit_mode;
    const PropertyWindow& window = *state.layout.property_windows[static_cast<size_t>(mode)];
    {
        HiddenMouse hidden(state.screen);
        // Wiping the whole column removes the brush size too, which is why it is drawn again
        // below.
        fill_rect(state.screen.display(), value_column(window), value_column_colour);
    }
    // Brought into range before kind.show, since the sub-position picks a square and an infantry
    // record.
    if (state.infantry_sub_position < 0 || state.infantry_sub_position >= infantry_sub_positions)
        state.infantry_sub_position = 0;

    const CellIndex cell = state.map.current_cell();
    // No record is read without a current cell: the boxes stay empty.
    const CellContents* contents = valid_cell(cell) ? &state.map.contents(cell) : nullptr;
    const ObjectKind& kind = object_kind(mode);
    // A kind that works without a cell goes on to show with null contents and has to cope with
    // that; for the others the boxes are just emptied.
    if (!contents && !kind.works_without_cell) {
        const ValueBoxRange boxes = value_boxes_of(mode);
        clear_value_boxes(state, boxes.first, boxes.count);
        return;
    }
    kind.show(state, contents);
    if (is_layer_mode(mode)) {
        // Drawn on the value column, which every display fills afresh.
        HiddenMouse hidden(state.screen);
        state.font.draw(state.screen.display(), value_column(window).left, brush_row_y(mode),
                        brush_text(state.brush_side), brush_value_colour);
    }
}

}  // namespace vorlex::edit
