#pragma once
// Saving the scenario together with the layers: a layer that differs from
// what was loaded or last saved gets its pack section encoded afresh and its
// layer file rewritten, all in one atomic write with the scenario; a layer
// that did not change keeps its pack text byte for byte and its file as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "editor/scenario/atomic_file.h"

namespace vorlex::app {

struct EditorState;

// The layer files' bytes as last loaded or saved.
struct SavedLayers {
    std::vector<uint8_t> map_file;
    std::vector<uint8_t> overlay_file;
};

// Takes the map's layers as the ones on disk (after loading).
void remember_saved_layers(EditorState& state);

// The scenario's text as a save writes it: the packs of changed layers
// encoded afresh, the others as loaded. The autosave holds this too.
std::string scenario_text_with_layers(const EditorState& state, int house_index);

// Writes the scenario (house_index as for ScenarioWriter) and the changed
// layer files; on success the layers count as saved. A failure leaves every
// file as it was.
scenario::SaveResult save_scenario_and_layers(EditorState& state, int house_index);

}  // namespace vorlex::app
