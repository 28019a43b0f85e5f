/*
 * Shows and edits the map's own settings: theater, playable area and name. A click on a box asks
 * for a value and commits it as one edit, with with_bound fitting a typed bound to the grid. A
 * drag on the frame keeps its state in state.bounds_drag: begin_bounds_drag fills it from the
 * press, bounds_drag_event recomputes the bounds from that start at each motion, and the release
 * clears it. Both ways commit a MapEdit, and the redraw they answer depends on whether anything
 * changed.
 */
#include "editor/edit/map_mode.h"

#include <algorithm>
#include <cstdlib>

#include "editor/edit/object_kind.h"
#include "editor/edit/pickers.h"
#include "editor/edit/text_field.h"
#include "editor/edit/theater_switch.h"

namespace vorlex::edit {

namespace {

// The window's boxes follow those counted by map_boxes: theater, the four bounds, then the name.
// hit_box uses these numbers as indexes into the layout's value boxes, so they must keep the
// layout's order.
constexpr int theater_box = map_boxes;
constexpr int first_bound_box = map_boxes + 1;  // X, then Y, Width, Height
constexpr int name_box = map_boxes + 5;
constexpr const char* no_theater = "-";

// A position and a size on one axis of the grid, cells cells long.
struct Span {
    // The span covers start to start + size - 1; start + size is the first cell past it.
    int32_t start, size;
};

// The size is clamped first because the room left for start depends on it. On 128 cells, start 120
// with size 20 becomes start 108, size 20.
Span clamped_span(Span s, int cells) {
    s.size = std::clamp(s.size, 1, cells);
    s.start = std::clamp(s.start, 0, cells - s.size);
    return s;
}

// a / b rounded to the nearest integer, halves up, for either sign of a; b > 0.
int nearest_quotient(int a, int b) {
    // Integer division cuts toward zero, which would round negative distances differently from
    // positive ones, so the negative branch rounds down by hand. With b = 24, a = 12 gives 1, -12
    // gives 0 and -13 gives -1.
    const int shifted = a + b / 2;
    return shifted >= 0 ? shifted / b : -((-shifted + b - 1) / b);
}

// The box's text cut where the value column ends.
void set_fitting_box(EditContext& state, int box, std::string text) {
    // The room is measured in Map mode's window, so this serves that window's boxes only.
    const PropertyWindow& window = *state.layout.property_windows[mode_map];
    const int room = value_column(window).right - value_column(window).left;
    while (!text.empty() && state.font.text_width(text) > room) text.pop_back();
    set_value_box(state, box, 0, text);
}

bool hit_box(const EditContext& state, int box, int x, int y) {
    return state.layout.value_boxes[static_cast<size_t>(box)]->hit(x, y);
}

int32_t bound_of(const MapSettings& s, BoundsField field) {
    switch (field) {
        case BoundsField::x: return s.x;
        case BoundsField::y: return s.y;
        case BoundsField::width: return s.width;
        case BoundsField::height: return s.height;
    }
    return 0;
}

Redraw values_redraw() {
    Redraw redraw;
    redraw.values = true;
    return redraw;
}

Redraw settings_redraw() {
    Redraw redraw;
    // Cells enter and leave the playable area: the whole view changes.
    redraw.values = redraw.map = true;
    return redraw;
}

// Applies the edit as the drag's history step: its first change records a
// step, later ones join it. False when nothing changed.
bool commit_to_drag(EditContext& state, const MapEdit& edit) {
    return commit_joining(state, edit.change(), state.bounds_drag.step);
}

}  // namespace

// Only the axis of the field is touched. The partner bound wins over the typed value: with Width
// 20, typing 120 for X gives 108, and with X 100, typing 50 for Width gives 28. A typed Width of 0
// becomes 1.
MapSettings with_bound(MapSettings settings, BoundsField field, int32_t value) {
    const bool columns = field == BoundsField::x || field == BoundsField::width;
    const int cells = columns ? map_columns : map_rows;
    Span span = columns ? Span{settings.x, settings.width} : Span{settings.y, settings.height};
    if (field == BoundsField::x || field == BoundsField::y) {
        span.size = std::clamp(span.size, 1, cells);
        span.start = std::clamp(value, 0, cells - span.size);
    } else {
        span.start = std::clamp(span.start, 0, cells - 1);
        span.size = std::clamp(value, 1, cells - span.start);
    }
    (columns ? settings.x : settings.y) = span.start;
    (columns ? settings.width : settings.height) = span.size;
    return settings;
}

std::string bounds_message(const MapSettings& s) {
    return "Map bounds " + std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.width) + " x " +
           std::to_string(s.height);
}

// The edit is left as it is, and false tells the caller that nothing changed.
bool place_nothing(EditContext&, CellIndex, MapEdit&) { return false; }

void show_map_settings(EditContext& state, const CellContents*) {
    const MapSettings& s = state.map.settings();
    set_fitting_box(state, theater_box, s.theater && !s.theater->empty() ? *s.theater : no_theater);
    // The order is that of BoundsField and of the boxes on screen; click_map_settings counts with
    // the same k.
    const int32_t bounds[] = {s.x, s.y, s.width, s.height};
    for (int k = 0; k < 4; ++k) set_value_box(state, first_bound_box, k, std::to_string(bounds[k]));
    // A name longer than the box shows its beginning.
    set_fitting_box(state, name_box, s.name.value_or(""));
}

Redraw click_map_settings(EditContext& state, CellIndex, int x, int y) {
    if (hit_box(state, theater_box, x, y)) {
        return open_theater_picker(state);
    }
    for (int k = 0; k < 4; ++k) {
        if (!hit_box(state, first_bound_box + k, x, y)) continue;
        // The cast holds only while BoundsField lists its values in box order.
        const BoundsField field = static_cast<BoundsField>(k);
        const int cells = field == BoundsField::x || field == BoundsField::width ? map_columns : map_rows;
        // The number field keeps 0..cells; with_bound fits it to the other bound.
        const int32_t value = enter_number(state, bound_of(state.map.settings(), field), cells);
        // A cancel is -1, which keeps it apart from 0, a value that can be typed.
        if (value == -1) return {};
        MapEdit edit(state.map);
        edit.settings() = with_bound(state.map.settings(), field, value);
        // An unchanged value still redraws the box the number field covered.
        return commit(state, edit) ? settings_redraw() : values_redraw();
    }
    if (hit_box(state, name_box, x, y)) {
        if (!enter_map_name(state)) return {};
        return values_redraw();
    }
    return {};
}

// True means that a name was entered, not that it differs from the old one. The result of commit
// is left aside so that the caller redraws the box either way.
bool enter_map_name(EditContext& state) {
    const std::optional<std::string> name = enter_text(state, state.map.settings().name.value_or(""), name_limit);
    if (!name) return false;
    MapEdit edit(state.map);
    edit.settings().name = *name;
    commit(state, edit);
    return true;
}

// A cell of 9 pixels gives a reach of 3; cells of 24 are held to 4 and cells of 3 are raised to 2.
int frame_grab_pixels(int cell_pixels) { return std::clamp(cell_pixels / 3, 2, 4); }

int grabbed_sides(const EditContext& state, int x, int y) {
    const Viewport view = state.view.viewport();
    const MapSettings& s = state.map.settings();
    if (!view.contains(x, y) || s.width <= 0 || s.height <= 0) return 0;
    // The settings count cells from the map's corner, the viewport from its own, so the view's
    // origin is taken off first.
    const int c0 = s.x - view.origin_column(), r0 = s.y - view.origin_row();
    // The frame's lines are the playable area's outermost pixels.
    const int left = view.column_left(c0), right = view.column_left(c0 + s.width) - 1;
    const int top = view.row_top(r0), bottom = view.row_top(r0 + s.height) - 1;
    const int grab = frame_grab_pixels(view.cell_pixels);
    // The pointer must be near the frame on both axes. Without this, a press level with the left
    // edge but far below the area would grab that edge.
    const bool along_x = x >= left - grab && x <= right + grab;
    const bool along_y = y >= top - grab && y <= bottom + grab;
    if (!along_x || !along_y) return 0;
    int sides = 0;
    // Of two lines in reach (a narrow area), the nearer one.
    const int to_left = std::abs(x - left), to_right = std::abs(x - right);
    // Each axis adds at most one side, so a corner comes out as two bits, one from each axis. At
    // equal distance the right or bottom side is taken.
    if (std::min(to_left, to_right) <= grab) sides |= to_left < to_right ? side_left : side_right;
    const int to_top = std::abs(y - top), to_bottom = std::abs(y - bottom);
    if (std::min(to_top, to_bottom) <= grab) sides |= to_top < to_bottom ? side_top : side_bottom;
    if (sides != 0) return sides;
    // Here the pointer is farther than the reach from all four lines, so a press within the frame
    // takes the whole area.
    return x > left && x < right && y > top && y < bottom ? whole_area : 0;
}

MapSettings dragged_bounds(const MapSettings& start, int sides, int columns, int rows) {
    MapSettings s = start;
    // One axis: a start edge, an end edge, or both (the whole span moves).
    auto drag_axis = [](Span span, bool start_side, bool end_side, int by, int cells) {
        // This runs even for an axis with no side grabbed, so bounds that lie outside the grid are
        // brought inside it by the first motion of a drag.
        span = clamped_span(span, cells);
        if (start_side && end_side) {
            span.start = std::clamp(span.start + by, 0, cells - span.size);
        } else if (start_side) {
            // The end is held fixed while the start moves. With start 10 and size 20, moving by 25
            // stops at start 29, size 1.
            const int end = span.start + span.size;
            span.start = std::clamp(span.start + by, 0, end - 1);
            span.size = end - span.start;
        } else if (end_side) {
            // The start stays, so the size can grow only to the grid's edge: from start 10 it ends
            // at 118, however far the pointer goes.
            span.size = std::clamp(span.size + by, 1, cells - span.start);
        }
        return span;
    };
    const Span across = drag_axis(Span{s.x, s.width}, sides & side_left, sides & side_right, columns, map_columns);
    const Span down = drag_axis(Span{s.y, s.height}, sides & side_top, sides & side_bottom, rows, map_rows);
    s.x = across.start;
    s.width = across.size;
    s.y = down.start;
    s.height = down.size;
    return s;
}

bool begin_bounds_drag(EditContext& state, const Event& press, int x, int y) {
    BoundsDrag& drag = state.bounds_drag;
    // Cleared before any test, so a press that grabs nothing leaves no old drag active, and a new
    // drag does not join the history step of the last one.
    drag = BoundsDrag{};
    if (state.edit_mode != mode_map || press.what != event_mouse_down || press.message != mouse_left) return false;
    if (press.modifiers & modifier_shift) return false;
    const int sides = grabbed_sides(state, x, y);
    if (sides == 0) return false;
    drag.active = true;
    drag.sides = sides;
    drag.press_x = x;
    drag.press_y = y;
    // The settings as they were at the press; each motion is worked out from them and not from the
    // last result.
    drag.start = state.map.settings();
    return true;
}

bool is_bounds_drag_event(const EditContext& state, const Event& event) {
    return state.bounds_drag.active && (event.what == event_mouse_move || event.what == event_mouse_up);
}

Redraw bounds_drag_event(EditContext& state, const Event& event, int x, int y) {
    BoundsDrag& drag = state.bounds_drag;
    const bool released = event.what == event_mouse_up && (event.message & mouse_left);
    const bool button_gone = event.what == event_mouse_move && !(event.modifiers & modifier_left_button);
    if (!drag.active || released || button_gone) {
        // The motions have already been committed, so ending the drag only clears its state. The
        // position of the release itself is not applied.
        drag = BoundsDrag{};
        return {};
    }
    // Another button's release also arrives here while a drag is going; it changes nothing and the
    // drag goes on.
    if (event.what != event_mouse_move) return {};
    const int cell = state.view.viewport().cell_pixels;
    // The distance is measured from the press, not from the last event, so rounding does not add
    // up, and a pointer that went past the grid's edge and came back gives the earlier bounds
    // again. With cells of 24 pixels, the first column to the right is reached at 12 pixels.
    const int columns = nearest_quotient(x - drag.press_x, cell), rows = nearest_quotient(y - drag.press_y, cell);
    MapEdit edit(state.map);
    edit.settings() = dragged_bounds(drag.start, drag.sides, columns, rows);
    // Motions that stay within the same rounded cell change nothing and cost no redraw.
    return commit_to_drag(state, edit) ? settings_redraw() : Redraw{};
}

}  // namespace vorlex::edit
