#pragma once
// One table of the edit modes' object kinds: how each kind is shown in its
// property window, placed, deleted and edited. Placement, the cell inspector
// and property editing all work from it, so a new kind is one more entry.
#include <array>
#include <cstdint>
#include <vector>

#include "editor/edit/edit_context.h"

namespace vorlex::edit {

// One editable property of a kind, in box order.
struct PropertyField {
    int picker;       // a PickerId, or number_field
    int32_t maximum;  // for the number field
    // The field in the cell's record of the shown object.
    int32_t& (*field)(CellContents& cell, int sub_position);
    // The template field that the number also goes to, or null.
    int32_t PlacementTemplate::*template_field;
    bool redraws_map;           // the field changes the picture of the cell
    bool none_cancels = false;  // a picker choice of entry 0 ("None") counts as a cancel
};
constexpr int number_field = -1;

struct EntryListKind;  // PropertyField::picker for the number field

// What a kind does; its window's texts and boxes are the layout's.
struct ObjectKind {
    int mode;  // its EditMode

    // Puts the kind's object on the cell, made from the selections and the
    // template; false when nothing may be placed there (never replaces).
    bool (*place)(EditContext& state, CellIndex cell, MapEdit& edit);
    // Takes it off the cell; false when there is none.
    bool (*remove)(EditContext& state, CellIndex cell, MapEdit& edit);
    // Fills the value boxes from the cell (null: no current cell).
    void (*show)(EditContext& state, const CellContents* cell);
    // The properties that a click on their box edits, in box order; the
    // waypoint number is edited by edit_click instead.
    std::vector<PropertyField> fields;
    // Clicks that are not on a field's box (null: none). Answers what to redraw.
    Redraw (*extra_click)(EditContext& state, CellIndex cell, int x, int y) = nullptr;
    // The window shows something and extra_click works without a current
    // cell (the infantry sub-position squares read no record).
    bool works_without_cell = false;
    // The list of entries the mode shows over the map view, or null.
    const EntryListKind* entry_list = nullptr;
};

// The kind of an EditMode.
const ObjectKind& object_kind(int mode);

// Box k of the value boxes that start at first, for the shows.
void set_value_box(EditContext& state, int first, int k, const std::string& text);
void clear_value_boxes(EditContext& state, int first, int count);

}  // namespace vorlex::edit
