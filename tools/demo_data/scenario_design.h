#pragma once
// The demo scenarios: designed landscapes (terrain and overlay layers) and
// the INI sections with the objects on them, ready to be written as
// scenario files with their layer packs.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_data/theater_templates.h"

namespace demo_data {

constexpr int map_side = 128;
constexpr int map_cell_count = map_side * map_side;
constexpr uint8_t no_overlay = 255;

inline int cell_at(int x, int y) { return y * map_side + x; }

// The three per-cell layers the packs carry.
struct MapLayers {
    std::vector<uint16_t> templates = std::vector<uint16_t>(map_cell_count, tmpl::none);
    std::vector<uint8_t> icons = std::vector<uint8_t>(map_cell_count, 0);
    std::vector<uint8_t> overlay = std::vector<uint8_t>(map_cell_count, no_overlay);

    // The .MAP layer: 16384 little-endian template numbers, then 16384 tile numbers.
    std::vector<uint8_t> map_layer() const;
    // The .OVL layer: 16384 overlay bytes.
    const std::vector<uint8_t>& overlay_layer() const { return overlay; }
};

struct IniEntryText {
    std::string key, value;
};

struct IniSectionText {
    std::string name;
    std::vector<IniEntryText> entries;
};

struct ScenarioDesign {
    std::string file_name;  // e.g. "scg01ea.ini"
    Theater theater = Theater::temperate;
    int x = 0, y = 0, width = 0, height = 0;  // the [Map] rectangle
    MapLayers layers;
    // Every section but the two packs, in file order.
    std::vector<IniSectionText> sections;

    // The first section of that name, or nullptr.
    const IniSectionText* section(const std::string& name) const;
};

// The demo scenarios: scg01ea.ini (temperate, the one the demo opens),
// scs01ea.ini (snow) and sci01ea.ini (interior).
std::vector<ScenarioDesign> demo_scenarios();

// A small temperate scenario for tests: one object of every kind on known
// cells (see the comments in its builder).
ScenarioDesign fixture_scenario();

// The scenario file text: the sections, then [MapPack] and [OverlayPack]
// encoded from the layers; CR LF line ends.
std::string scenario_text(const ScenarioDesign& design);

}  // namespace demo_data
