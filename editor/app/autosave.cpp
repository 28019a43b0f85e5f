/*
 * Keeps a spare copy of the unsaved scenario on disk and brings it back after a session that ended
 * without saving. start_autosave decides whether a waiting copy is newer than the scenario, and
 * its offered flag is what lets restore_autosave act. While editing, autosave_tick compares the
 * history's step count with written_steps to tell whether the copy is behind, and a save resets
 * both sides of that comparison. The editing state must exist before start_autosave, which reads
 * its history at once.
 */
#include "editor/app/autosave.h"
#include "editor/app/layer_save.h"
#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"
#include "editor/app/unsaved_changes.h"
#include "editor/edit/tiles_land_chars.h"
#include "editor/scenario/logic_references.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "editor/edit/placement.h"
#include "editor/scenario/pack_layers.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"

namespace vorlex::app {

using namespace core;

namespace {

// Counts in nanoseconds so that two files written within the same second still compare in order: 5
// s and 20 ns becomes 5000000020.
long long mtime_ns(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

double now(const EditorState& state) { return state.screen->platform().clock_seconds(); }

// The result of unlink is ignored, so having no autosave on disk is no error. Clearing offered
// keeps a later Ctrl+R from looking for the removed file.
void remove_autosave(EditorState& state) {
    ::unlink(autosave_path(state.scenario_path).c_str());
    state.autosave.offered = false;
}

}  // namespace

// "maps/scen.ini" becomes "maps/.scen.ini.autosave"; a bare "scen.ini" stays in the current folder
// as ".scen.ini.autosave".
std::string autosave_path(const std::string& scenario_path) {
    const size_t slash = scenario_path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : scenario_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? scenario_path : scenario_path.substr(slash + 1);
    return folder + "." + name + ".autosave";
}

double autosave_interval_from_environment() {
    const char* text = std::getenv("VORLEX_AUTOSAVE_SECONDS");
    if (!text || !*text) return default_autosave_seconds;
    char* end = nullptr;
    // strtoul sets errno on overflow but does not clear it on success, so an old value would make
    // a good number look bad.
    errno = 0;
    const unsigned long seconds = std::strtoul(text, &end, 10);
    // "90s" stops at the "s" and gets the default. A leading minus is turned away here because
    // strtoul would accept it and wrap the value round.
    if (*end || errno || text[0] == '-') return default_autosave_seconds;
    return static_cast<double>(seconds);
}

void start_autosave(EditorState& state, double interval_seconds) {
    AutosaveState& a = state.autosave;
    a.interval_seconds = interval_seconds;
    // The steps already done count as written, so the first autosave waits for a further change.
    a.written_steps = state.edit->history.done();
    a.last_seconds = now(state);
    struct stat autosave {
    }, scenario{};
    // A folder or other special file under that name is not offered. When the scenario itself
    // cannot be examined, the test below is passed over and the autosave is offered.
    if (::stat(autosave_path(state.scenario_path).c_str(), &autosave) != 0 || !S_ISREG(autosave.st_mode)) return;
    // An older one was overtaken by a save made elsewhere and is stale.
    if (::stat(state.scenario_path.c_str(), &scenario) == 0 && mtime_ns(autosave) <= mtime_ns(scenario)) return;
    a.offered = true;
    draw_message(state, "Autosave found: Ctrl+R restores it");
}

void autosave_tick(EditorState& state) {
    AutosaveState& a = state.autosave;
    if (a.interval_seconds <= 0 || !state.edit) return;
    const double t = now(state);
    if (t - a.last_seconds < a.interval_seconds) return;
    // Set before the write is tried, so a failing disk is tried once an interval and not on each
    // tick.
    a.last_seconds = t;
    if (!has_unsaved_changes(state) || state.edit->history.done() == a.written_steps) return;
    std::string reason;
    try {
        const int house_index = state.edit->selections.of(picker_houses);
        if (const std::optional<std::string> text = scenario_text_with_layers(state, house_index, reason)) {
            const WriteResult written = write_file_atomically(autosave_path(state.scenario_path), *text);
            if (!written.ok) reason = written.reason;
        }
    } catch (const std::bad_alloc&) {
        reason = "out of memory";
    }
    if (!reason.empty()) {
        // Tried again at the next interval; the edits stay in memory.
        draw_message(state, "Autosave failed: " + reason);
        return;
    }
    // Reached after a successful write alone; a failure leaves the old count, which keeps the next
    // interval's attempt due.
    a.written_steps = state.edit->history.done();
    // Once written, the autosave holds this session's edits, not an older one's.
    a.offered = false;
}

// Call this after the scenario file is safely written, since it deletes the spare copy.
void scenario_saved(EditorState& state) {
    state.edit->history.mark_saved();
    state.autosave.written_steps = state.edit->history.done();
    remove_autosave(state);
}

void discard_autosave(EditorState& state) { remove_autosave(state); }

// The failure returns come before offered is cleared, so Ctrl+R can be tried again after one.
void restore_autosave(EditorState& state) {
    if (!state.autosave.offered) return;
    const std::string path = autosave_path(state.scenario_path);
    const InputFile file = read_input_file(path, scenario_file_limit);
    if (file.error != InputError::none) {
        draw_message(state, "Restore failed: " + path + ": " + input_error_words(file, scenario_file_limit));
        return;
    }
    // The autosave is loaded as a scenario of its own, then the map is made
    // equal to it through one change, so one undo takes it all back.
    auto saved = std::make_unique<ScenarioMap>();
    ScenarioState saved_state;
    load_scenario(IniFile::parse(file.bytes), *saved, saved_state);
    const PackLayersResult packs = load_layers_from_packs(*saved, file.bytes);
    if (packs.outcome == PackLayersResult::Outcome::broken) {
        draw_message(state, "Restore failed: " + path + ": " + packs.words);
        return;
    }
    // An outcome that is neither broken nor decoded restores the rest but keeps the present
    // templates, icons and overlay.
    const bool take_layers = packs.outcome == PackLayersResult::Outcome::decoded;

    // The bounds, the name and the theater come back too; another theater
    // is loaded first, as a switch loads it, and gives every cell its land.
    const std::optional<std::string>& theater = saved->settings().theater;
    const TheaterTiles* land_tiles = state.tiles.get();
    bool take_theater = theater && theater != state.map.settings().theater;
    // A theater that cannot be prepared does not stop the restore; it goes on with the present
    // one.
    if (take_theater && !(state.edit->prepare_theater && state.edit->prepare_theater(*theater, land_tiles)))
        take_theater = false;
    MapEdit edit(state.map);
    edit.settings() = saved->settings();
    // The settings were copied whole, so the theater is put back here; otherwise the map would
    // name one whose tiles were not loaded.
    if (!take_theater) edit.settings().theater = state.map.settings().theater;
    for (CellIndex cell = 0; cell < map_cells; ++cell) {
        edit.contents(cell) = saved->contents(cell);
        LayerCell& layers = edit.layers(cell);
        if (take_layers) {
            const LayerCell restored = layer_cell(*saved, cell);
            // Land is derived again just where the ground differs, after both fields are set,
            // because it follows from template and icon together.
            if (restored.template_number != layers.template_number || restored.icon != layers.icon) {
                layers.template_number = restored.template_number;
                layers.icon = restored.icon;
                derive_land_char(layers, TilesLandChars(land_tiles));
            }
            layers.overlay = restored.overlay;
        }
        // With another theater the land comes from other tiles, so cells with unchanged ground
        // need it derived again too.
        if (take_theater) derive_land_char(layers, TilesLandChars(land_tiles));
    }
    for (int n = 0; n < waypoint_count; ++n) edit.set_waypoint_cell(n, saved->waypoint_cell(n));
    // The objects' trigger numbers index the autosave's triggers, which come with them.
    edit.add_logic(replace_logic(edit.logic(), saved->logic()));
    // The file stays on disk, since the restored edits are still unsaved.
    state.autosave.offered = false;
    commit(*state.edit, edit);
    Redraw all;
    all.values = all.map = all.status = true;
    redraw_after_edit(state, all);
}

}  // namespace vorlex::app
