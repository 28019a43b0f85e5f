#pragma once
// What the user last highlighted in each picker, chosen, or moved to and
// cancelled: the type, owner, trigger and action that the next placement
// takes, and the house that a save names as [Base] Player when the scenario
// had none. The pickers write it; placement and save read it.
#include <array>

#include "editor/ini/ini_file.h"
#include "editor/ui/layout/screen_layout.h"

namespace vorlex::edit {

using namespace vorlex::ui;

struct Selections {
    std::array<int, picker_count> index{};  // by PickerId
    // The owner that placement gives until the user picks a house: the
    // scenario's player. -1: the houses highlight. The save does not take
    // it, since [Base] names the computer's house, not the player's.
    int default_owner = -1;

    // The highlight of a list.
    int of(PickerId id) const { return index[static_cast<size_t>(id)]; }
    // What placement takes from a list: the highlight, except for the owner
    // while the scenario's player stands in for it.
    int for_placement(PickerId id) const { return id == picker_houses && default_owner != -1 ? default_owner : of(id); }
    void set(PickerId id, int entry) {
        index[static_cast<size_t>(id)] = entry;
        if (id == picker_houses) default_owner = -1;
    }

    // The highlights the pickers start with, and the scenario's player
    // (-1: none) as the owner of new objects.
    static Selections of_pickers(const Pickers& pickers, int player_house = -1) {
        Selections s;
        for (int id = 0; id < picker_count; ++id)
            if (pickers.lists[static_cast<size_t>(id)].list)
                s.index[static_cast<size_t>(id)] = pickers.lists[static_cast<size_t>(id)].list->current_index();
        s.default_owner = player_house;
        return s;
    }
};

// The house that [Basic] Player names (its whole value, letters in either
// case), or -1 when the scenario names none or no house of that name.
int scenario_player_house(const vorlex::ini::IniFile& scenario_ini);

}  // namespace vorlex::edit
