#pragma once
// Saving the scenario together with the layers: a layer that differs from
// what its pack section holds gets the pack encoded afresh, one that differs
// from its layer file gets the file rewritten, all in one atomic write with
// the scenario; a pack that agrees keeps its text as last written (by the
// file as loaded or by the last save), and a file that agrees stays as it is.
// So after any save the packs and the layer files hold the map's layers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/scenario/atomic_file.h"

namespace vorlex::app {

struct EditorState;

// What the files hold since the load or the last save, for each of the two
// layers (map, overlay): the layer file's bytes, the layer its pack decodes
// to, and the pack's lines when a save wrote them (none: the loaded text).
struct SavedLayers {
    std::vector<uint8_t> map_file;
    std::vector<uint8_t> overlay_file;
    std::array<std::vector<uint8_t>, 2> pack_layers;
    std::array<std::optional<std::vector<std::string>>, 2> pack_lines;
};

// Takes the map's layers as the ones on disk (after loading), and the layers
// that scenario_text's packs decode to. A pack the text lacks counts as
// agreeing (a save adds none); one that does not decode, as differing.
void remember_saved_layers(EditorState& state, std::string_view scenario_text);

// The scenario's text as a save writes it: the packs of changed layers
// encoded afresh, the others as last written. The autosave holds this too.
// None, with the reason, when a layer cannot be packed for the game.
std::optional<std::string> scenario_text_with_layers(const EditorState& state, int house_index, std::string& reason);

// Writes the scenario (house_index as for ScenarioWriter) and the changed
// layer files; on success the layers count as saved. A failure (also a layer
// that cannot be packed for the game) leaves every file as it was.
scenario::SaveResult save_scenario_and_layers(EditorState& state, int house_index);

}  // namespace vorlex::app
