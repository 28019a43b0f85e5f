#pragma once
// What Trigs and Teams mode share: committing a logic edit through the
// change route (a refusal goes to the message line instead), the pickers
// of the logic's values (teams and triggers by name, a data value by its
// kind), and the names New and Copy give.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/edit/edit_context.h"
#include "editor/scenario/logic_references.h"

namespace vorlex::edit {

// Shown in a box whose field the chosen event, action or mission does not use.
constexpr const char* unused_field_text = "-";

// Applies a logic edit as one history step, objects and cells following a
// trigger's renumbering and renaming; a refused edit changes nothing and
// answers its refusal as the message. Answers what to redraw.
Redraw commit_logic(EditContext& state, const LogicEditResult& result);

// "None" then the names, for a reference that may point nowhere: list
// entry k + 1 is entry k, 0 is -1.
std::vector<std::string> names_with_none(const std::vector<std::string>& names);
std::vector<std::string> trigger_names_of(const MissionLogic& logic);
std::vector<std::string> team_names_of(const MissionLogic& logic);
// A trigger or team index as its name; "None" for -1, "#n (none)" for an
// index that points nowhere.
std::string reference_text(const std::vector<std::string>& names, int32_t index);
// Opens the list of names with None on index; answers the new index or
// none when cancelled.
std::optional<int32_t> pick_reference(EditContext& state, const std::vector<std::string>& names, int32_t index);

// A stored value of that kind as its box shows it (only the bits the game
// reads), "-" for LogicData::none.
std::string data_box_text(const EditContext& state, int32_t stored, LogicData kind);
// Edits a stored value of that kind with its picker or the number field,
// keeping the bits the game does not read. None when cancelled or when
// the kind holds nothing.
std::optional<int32_t> edit_data(EditContext& state, int32_t stored, LogicData kind);

// The referrers as the message line names them: "team raid, trigger
// lose", each entry once.
std::string referrer_names(const MissionLogic& logic, const std::vector<LogicReferrer>& referrers);
// Delete's question about entry (what: "trigger", "team") with referrers.
std::string delete_question(const std::string& what, const std::string& name, const std::string& referrers);

// A name no entry of names has: base, else base with the lowest number
// from 2 on that fits in the name limit.
std::string unused_name(const std::vector<std::string>& names, const std::string& base);

}  // namespace vorlex::edit
