#pragma once
// A right-button stroke in progress: from the button going down to it going
// up, every cell painted joins one history step.
#include <cstddef>

#include "editor/scenario/cell_index.h"

namespace vorlex::edit {

struct PaintStroke {
    bool active = false;
    scenario::CellIndex last_cell = scenario::no_cell;  // the cell painted last, no_cell before the first
    // The history step the stroke has grown so far (its index + 1 in the
    // history), 0 before its first change.
    size_t step = 0;
};

}  // namespace vorlex::edit
