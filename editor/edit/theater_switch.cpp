/*
 * Lists the theaters the configuration maps and switches the map from one to another. The picker's
 * choice goes to switch_theater, which first has the application prepare the tiles, then builds
 * one MapEdit with theater_switch and commits it. theater_message works apart from that path and
 * only counts what the given theater can't show. Theater names are compared in capitals
 * throughout.
 */
#include "editor/edit/theater_switch.h"

#include <bitset>
#include <memory>

#include "core/ascii.h"
#include "editor/edit/pickers.h"
#include "editor/edit/tiles_land_chars.h"
#include "editor/scenario/theater_terrain.h"

namespace vorlex::edit {

using namespace core;

namespace {

constexpr std::string_view mappings_suffix = "Mappings";

// A map without a theater gives an empty string, which equals no theater that can be switched to.
std::string current_theater(const ScenarioMap& map) {
    const std::optional<std::string>& theater = map.settings().theater;
    return theater ? ascii_uppercase(*theater) : std::string();
}

// Without tiles no number is marked as mapped, so each cell in the bounds that isn't clear ground
// counts.
int cells_unmapped(const ScenarioMap& map, const TheaterTiles* tiles) {
    // 65536 bits: kept off the stack.
    auto mapped = std::make_unique<std::bitset<65536>>();
    if (tiles)
        for (const uint16_t number : tiles->template_numbers()) mapped->set(number);
    int count = 0;
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        const uint16_t t = map.template_at(cell);
        // As the check counts them: clear ground is always drawn as such.
        if (!is_clear_ground(t) && !mapped->test(t) && map.in_bounds(cell)) ++count;
    }
    return count;
}

}  // namespace

std::vector<std::string> mapped_theaters(const IniFile& config) {
    std::vector<std::string> names;
    for (const std::string& section : config.section_names()) {
        // The name must be longer than the suffix: a section called just "Mappings" would give an
        // empty theater name, and for a shorter one the subtraction below would wrap round.
        if (section.size() <= mappings_suffix.size()) continue;
        const std::string_view tail = std::string_view(section).substr(section.size() - mappings_suffix.size());
        if (!ascii_iequal(tail, mappings_suffix) || config.key_count(section) <= 0) continue;
        std::string name = ascii_uppercase(section.substr(0, section.size() - mappings_suffix.size()));
        // Compared after the change to capitals, so spellings that differ only in case give one
        // name, at the place of the first.
        bool seen = false;
        for (const std::string& n : names) seen |= n == name;
        if (!seen) names.push_back(std::move(name));
    }
    return names;
}

MapEdit theater_switch(const ScenarioMap& map, const std::string& theater, const TheaterTiles* tiles) {
    MapEdit edit(map);
    edit.settings().theater = theater;
    const TilesLandChars land(tiles);
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        // A working copy: derive_land_char changes this one, and the edit is touched only where
        // the result differs from the map. Cells whose land character stays the same thus add
        // nothing to the edit.
        LayerCell layers = layer_cell(map, cell);
        derive_land_char(layers, land);
        if (layers.land_char != map.land_char_at(cell)) edit.layers(cell).land_char = layers.land_char;
    }
    return edit;
}

std::string theater_message(const ScenarioMap& map, const std::string& theater, const TheaterTiles* tiles) {
    const int cells = cells_unmapped(map, tiles);
    const int objects = terrain_missing_in(map, theater);
    std::string text;
    if (cells > 0)
        text = std::to_string(cells) + (cells == 1 ? " cell uses a template " : " cells use templates ") + theater +
               " does not have";
    if (objects > 0) {
        if (!text.empty()) text += "; ";
        text += std::to_string(objects) + (objects == 1 ? " terrain object " : " terrain objects ") + theater +
                " does not have";
    }
    return text.empty() ? "Theater " + theater : text;
}

Redraw switch_theater(EditContext& state, const std::string& theater) {
    if (theater.empty() || ascii_uppercase(theater) == current_theater(state.map)) return {};
    const TheaterTiles* tiles = nullptr;
    // The tiles have to be ready before the edit is built, since the land characters are derived
    // from them. A failure here returns with the map unchanged.
    if (!state.prepare_theater || !state.prepare_theater(theater, tiles)) return {};
    if (!commit(state, theater_switch(state.map, theater, tiles))) return {};
    Redraw redraw;
    redraw.values = redraw.map = redraw.status = true;
    return redraw;
}

Redraw open_theater_picker(EditContext& state) {
    // A vorlex.ini that maps no theater has nothing to choose from.
    if (state.theaters.empty()) return {};
    const std::string current = current_theater(state.map);
    // Stays -1 when the map's theater is not among those listed. The entries of state.theaters
    // must be in capitals to match.
    int start = -1;
    for (size_t i = 0; i < state.theaters.size(); ++i)
        if (state.theaters[i] == current) start = static_cast<int>(i);
    const int chosen = pick_from_list(state, picker_theaters, start);
    // The answer is used as an index into state.theaters, so the picker's list has to keep the
    // same order. A negative answer changes nothing.
    if (chosen < 0 || chosen >= static_cast<int>(state.theaters.size())) return {};
    return switch_theater(state, state.theaters[static_cast<size_t>(chosen)]);
}

}  // namespace vorlex::edit
