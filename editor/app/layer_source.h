#pragma once
// Where the editor takes a scenario's layers from: its layer files, or, when
// they are missing, the scenario's own packs.
#include <string>

#include "core/console_failure.h"
#include "editor/app/editor_state.h"

namespace vorlex::app {

// Reads both layer files into state.map. When one is missing (not there at
// all, as opposed to unreadable) and the scenario text has its packs, the
// packs are decoded instead; a pack that does not decode answers the
// decoder's words. Without packs the layer file's own failure stands.
ConsoleFailure load_scenario_layers(EditorState& state, const std::string& scenario_text);

}  // namespace vorlex::app
