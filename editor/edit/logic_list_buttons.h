#pragma once
// The list buttons of Trigs and Teams mode, one code for both kinds of
// entry: New asks a name, Copy names the copy after the original, Delete of
// an entry that something refers to asks first, Rename asks the new name;
// and the move that Shift+Up and Shift+Down make. Each edit is one step.
#include <optional>
#include <string>
#include <vector>

#include "editor/edit/entry_list.h"
#include "editor/edit/logic_editing.h"
#include "editor/edit/text_field.h"

namespace vorlex::edit {

// What the buttons need of one kind of entry (Trigger or Team).
template <typename Entry>
struct LogicEntryKind {
    const char* what;  // "trigger", "team": for Delete's question
    std::vector<Entry> MissionLogic::*entries;
    int limit;
    LogicEditResult (*add)(const MissionLogic&, int, Entry);
    LogicEditResult (*remove)(const MissionLogic&, int);
    LogicEditResult (*rename)(const MissionLogic&, int, const std::string&);
    LogicEditResult (*move)(const MissionLogic&, int, int);
    std::vector<LogicReferrer> (*referrers)(const MissionLogic&, int);
    std::vector<std::string> (*names)(const MissionLogic&);
    // A new entry of that name with its defaults.
    Entry (*fresh)(EditContext&, const std::string&);
};

template <typename Entry>
Redraw add_entry(EditContext& state, const LogicEntryKind<Entry>& kind, Entry entry) {
    const int at = static_cast<int>((state.map.logic().*kind.entries).size());
    const LogicEditResult result = kind.add(state.map.logic(), at, std::move(entry));
    Redraw redraw = commit_logic(state, result);
    if (result.ok()) select_entry(state, at);
    return redraw;
}

template <typename Entry>
Redraw new_entry(EditContext& state, const LogicEntryKind<Entry>& kind) {
    // Refused before the name is asked: no name can make room.
    if (static_cast<int>((state.map.logic().*kind.entries).size()) >= kind.limit)
        return add_entry(state, kind, Entry{});
    const std::optional<std::string> name = enter_text(state, "", max_logic_name);
    Redraw redraw;
    redraw.list = true;  // the text field's window covered some of it
    if (!name) return redraw;
    redraw |= add_entry(state, kind, kind.fresh(state, *name));
    return redraw;
}

template <typename Entry>
Redraw copy_entry(EditContext& state, const LogicEntryKind<Entry>& kind, int selected) {
    if (selected < 0) return {};
    const MissionLogic& logic = state.map.logic();
    Entry copy = (logic.*kind.entries)[static_cast<size_t>(selected)];
    copy.name = unused_name(kind.names(logic), copy.name);
    // The copy is a new entry: it takes none of the original's comment lines or loaded text.
    copy.lines_before.clear();
    copy.loaded_line.clear();
    copy.loaded_key.clear();
    return add_entry(state, kind, std::move(copy));
}

template <typename Entry>
Redraw delete_entry(EditContext& state, const LogicEntryKind<Entry>& kind, int selected) {
    if (selected < 0) return {};
    const MissionLogic& logic = state.map.logic();
    EntryCursor& cursor = entry_cursor(state);
    const std::vector<LogicReferrer> referrers = kind.referrers(logic, selected);
    if (!referrers.empty() && cursor.delete_asked != selected) {
        cursor.delete_asked = selected;
        Redraw redraw;
        redraw.list = true;  // clears an older message first
        redraw.message = delete_question(kind.what, (logic.*kind.entries)[static_cast<size_t>(selected)].name,
                                         referrer_names(logic, referrers));
        return redraw;
    }
    cursor.delete_asked = -1;
    Redraw redraw = commit_logic(state, kind.remove(logic, selected));
    select_entry(state, selected);
    return redraw;
}

template <typename Entry>
Redraw rename_entry(EditContext& state, const LogicEntryKind<Entry>& kind, int selected) {
    if (selected < 0) return {};
    const MissionLogic& logic = state.map.logic();
    const std::optional<std::string> name =
        enter_text(state, (logic.*kind.entries)[static_cast<size_t>(selected)].name, max_logic_name);
    Redraw redraw;
    redraw.list = true;
    if (!name) return redraw;
    redraw |= commit_logic(state, kind.rename(logic, selected, *name));
    return redraw;
}

template <typename Entry>
Redraw move_entry(EditContext& state, const LogicEntryKind<Entry>& kind, int from, int to) {
    Redraw redraw = commit_logic(state, kind.move(state.map.logic(), from, to));
    select_entry(state, to);
    return redraw;
}

}  // namespace vorlex::edit
