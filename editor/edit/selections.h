#pragma once
// What the user last highlighted in each picker, chosen or cancelled: the
// type, owner, trigger and action that the next placement takes, and the
// house that a save names as [Base] Player when the scenario had none. The
// pickers write it; placement and save read it.
#include <array>

#include "editor/ui/layout/screen_layout.h"

namespace vorlex::edit {

using namespace vorlex::ui;

struct Selections {
    std::array<int, picker_count> index{};  // by PickerId

    int of(PickerId id) const { return index[static_cast<size_t>(id)]; }
    void set(PickerId id, int entry) { index[static_cast<size_t>(id)] = entry; }

    // The highlights the pickers start with (the triggers list starts on the
    // first trigger after "None" when there is one).
    static Selections of_pickers(const Pickers& pickers) {
        Selections s;
        for (int id = 0; id < picker_count; ++id)
            if (pickers.lists[static_cast<size_t>(id)].list)
                s.index[static_cast<size_t>(id)] = pickers.lists[static_cast<size_t>(id)].list->current_index();
        return s;
    }
};

}  // namespace vorlex::edit
