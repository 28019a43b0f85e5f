#pragma once
// A copied region of the map: the layers and every object of a rectangle of
// cells, relative to its top-left corner, with triggers by name so that it
// can be pasted into another scenario. Also its text form, a small INI of
// its own that the clip file and the system clipboard hold.
#include <string>
#include <string_view>
#include <vector>

#include "editor/scenario/land_char_source.h"
#include "editor/scenario/map_change.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/trigger_names.h"

namespace vorlex::scenario {

// A rectangle of cells: the top-left cell's column and row, and its size.
struct CellRect {
    int column = 0, row = 0, width = 0, height = 0;

    // The rectangle between two cells, corners included, in either order.
    static CellRect between(CellIndex a, CellIndex b);
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(CellIndex cell) const;
    bool operator==(const CellRect& o) const {
        return column == o.column && row == o.row && width == o.width && height == o.height;
    }
};

struct Clip {
    int width = 0, height = 0;
    std::vector<LayerCell> layers;  // width * height, row by row
    struct Cell {
        int dx = 0, dy = 0;
        CellContents contents;  // waypoint -1: waypoints are not copied
    };
    std::vector<Cell> cells;                         // the cells that hold an object
    std::vector<std::pair<int, int>> base_order;     // (dx, dy) of the base entries in build-list order
    std::vector<std::string> trigger_names{"None"};  // what the records' trigger numbers name

    bool empty() const { return width <= 0 || height <= 0; }
};

// Everything in the rectangle (clipped to the map).
Clip copy_region(const ScenarioMap& map, const TriggerNames& triggers, CellRect rect);

// Cut's clearing: every object but waypoints removed, overlay 255, ground
// cleared (template 255 with the clear tile of each cell's place).
void clear_region(MapEdit& edit, CellRect rect, const LandCharSource& land);

// The template numbers the target's theater can draw, so that the model
// needs no knowledge of its tile files. A clip holds template numbers only,
// and another theater may have none of that number.
class TheaterTemplates {
public:
    virtual ~TheaterTemplates() = default;
    // Whether the theater maps template_number. Clear ground (0xFFFF,
    // 0x00FF) and template 0 are in every theater and are not asked.
    virtual bool maps(uint16_t template_number) const = 0;
};

struct PasteResult {
    int missing_triggers = 0;  // distinct trigger names the target lacks, set to "None"
    int kept_terrain = 0;      // cells whose template the target's theater lacks: their ground was kept
};
// Puts the clip with its top-left on cell: layers written, each copied
// object replacing the object of its kind (and sub-position) on its target
// cell, cells past the map's edge left out; base entries join the build
// list in the clip's order. A cell whose template the target's theater does
// not map keeps its own template and tile (its overlay is still pasted).
PasteResult paste_clip(MapEdit& edit, const Clip& clip, CellIndex top_left, const TriggerNames& target,
                       const LandCharSource& land, const TheaterTemplates& theater);

// The clip as text, and back. parse_clip answers false with a reason for
// text that is no clip or a damaged one, and leaves out unchanged.
std::string clip_text(const Clip& clip);
bool parse_clip(std::string_view text, Clip& out, std::string& error);
// The same with a map of the caller's as the little map the objects pass
// through, reset first: a map is 3.6 MB, and a caller that parses many
// clips makes it once.
std::string clip_text(const Clip& clip, ScenarioMap& scratch);
bool parse_clip(std::string_view text, Clip& out, std::string& error, ScenarioMap& scratch);

}  // namespace vorlex::scenario
