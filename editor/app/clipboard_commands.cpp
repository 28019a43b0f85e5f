#include "editor/app/clipboard_commands.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/atomic_writer.h"
#include "core/input_file.h"
#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/placement.h"
#include "editor/edit/tiles_land_chars.h"
#include "editor/scenario/clip.h"

namespace vorlex::app {

using namespace core;

namespace {

// A clip holds at most the whole map; its text is far below this.
constexpr size_t clip_file_limit = 16 * mebibyte;

// Makes every folder on the way to path; the last component is the file.
void make_parents(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0700);
}

// Draws the view again, with the selection as it now is.
void redraw_view(EditorState& state) {
    state.view->set_selection(state.selection);
    state.view->draw_map_view();
    state.view->present_map_view();
}

// After a cut or a paste: the map, the status panel and the values.
void redraw_after_change(EditorState& state) {
    Redraw redraw;
    redraw.values = redraw.map = redraw.status = true;
    state.view->set_selection(state.selection);
    redraw_after_edit(state, redraw);
}

bool write_clip(EditorState& state, const Clip& clip) {
    const std::string text = clip_text(clip);
    state.screen->platform().set_clipboard_text(text);
    const std::string path = clip_file_path();
    make_parents(path);
    const WriteResult written = write_file_atomically(path, text);
    if (!written.ok) draw_message(state, "Copy failed: " + written.reason);
    return written.ok;
}

}  // namespace

std::string clip_file_path() {
    if (const char* named = std::getenv("VORLEX_CLIP"); named && *named) return named;
    if (const char* state_home = std::getenv("XDG_STATE_HOME"); state_home && state_home[0] == '/')
        return std::string(state_home) + "/vorlex/clip.ini";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/state/vorlex/clip.ini";
}

bool track_selection(EditorState& state, const Event& event, int x, int y) {
    const Viewport view = state.view->viewport();
    if (event.what == event_mouse_down && event.message == mouse_left && view.contains(x, y)) {
        if (event.modifiers & modifier_shift) {
            state.selection_press = select_cell_at(view, x, y);
            return false;  // the press itself draws as a plain click does
        }
        state.selection_press = no_cell;
        if (!state.selection) return false;
        state.selection.reset();
        return true;
    }
    if (event.what == event_mouse_up && event.message == mouse_left && state.selection_press != no_cell) {
        // A release outside the view selects up to the view's nearest edge.
        const Rect area = view.pixel_rect();
        const int cx = std::min(std::max(x, area.left), area.right - 1);
        const int cy = std::min(std::max(y, area.top), area.bottom - 1);
        state.selection = CellRect::between(state.selection_press, select_cell_at(view, cx, cy));
        state.selection_press = no_cell;
        return true;
    }
    return false;
}

void drop_selection(EditorState& state) {
    if (!state.selection) return;
    state.selection.reset();
    redraw_view(state);
}

void copy_command(EditorState& state) {
    if (!state.selection) return;
    write_clip(state, copy_region(state.map, state.map.trigger_names(), *state.selection));
}

void cut_command(EditorState& state) {
    if (!state.selection) return;
    if (!write_clip(state, copy_region(state.map, state.map.trigger_names(), *state.selection))) return;
    MapEdit edit(state.map);
    clear_region(edit, *state.selection, TilesLandChars(state.tiles.get()));
    commit(*state.edit, edit);
    redraw_after_change(state);
}

void paste_command(EditorState& state) {
    const CellIndex at = state.map.current_cell();
    if (!valid_cell(at)) return;
    // Text from the system clipboard that is a clip comes first, so a clip
    // copied in another window pastes too; else the clip file.
    Clip clip;
    std::string error;
    if (!parse_clip(state.screen->platform().clipboard_text(), clip, error)) {
        const InputFile file = read_input_file(clip_file_path(), clip_file_limit);
        if (file.error == InputError::not_found) {
            draw_message(state, "Nothing to paste: copy a selection first");
            return;
        }
        if (file.error != InputError::none) {
            draw_message(state, "Paste failed: " + clip_file_path() + ": " + input_error_words(file, clip_file_limit));
            return;
        }
        if (!parse_clip(file.bytes, clip, error)) {
            draw_message(state, "Paste failed: the clip file is damaged (" + error + ")");
            return;
        }
    }
    MapEdit edit(state.map);
    const PasteResult result = paste_clip(edit, clip, at, state.map.trigger_names(),
                                          TilesLandChars(state.tiles.get()), TilesTheaterTemplates(state.tiles.get()));
    commit(*state.edit, edit);
    redraw_after_change(state);
    // What the paste could not bring over, a line each.
    int line = 0;
    if (result.kept_terrain > 0) draw_message(state, paste_kept_terrain_message(result.kept_terrain), line++);
    if (result.missing_triggers > 0)
        draw_message(state,
                     std::to_string(result.missing_triggers) +
                         (result.missing_triggers == 1 ? " trigger" : " triggers") +
                         " not in this scenario: set to None",
                     line);
}

std::string paste_kept_terrain_message(int cells) {
    // Worded like the triggers' line, and short enough for the map view.
    return "Pasted; " + std::to_string(cells) +
           (cells == 1 ? " cell kept its terrain: template" : " cells kept their terrain: templates") +
           " not in this theater";
}

}  // namespace vorlex::app
