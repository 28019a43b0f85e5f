/*
 * Keeps the drawn theater in step with the one the model names. Graphics are first loaded into a
 * separate TheaterGraphics bundle and put in use only once the whole load has succeeded, so a
 * failed file leaves the current picture untouched. The callback set by connect_theater_switch
 * loads such a bundle ahead of an edit and parks it in state.ready_theater, where follow_theater
 * picks it up after the model has changed. Start-up calls the load and the install directly,
 * before the view, minimap and edit context exist.
 */
#include "editor/app/theater_follow.h"

#include "core/data_path.h"
#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/theater_switch.h"
#include "editor/graphics/built_in_tile.h"

namespace vorlex::app {

namespace {

// Compares what the theater text resolved to, not the text itself, so two spellings that choose
// the same theater count as equal.
bool same_choice(const TheaterChoice& a, const TheaterChoice& b) {
    return a.name == b.name && a.mapping_section == b.mapping_section && a.unknown_tile_file == b.unknown_tile_file &&
           a.known == b.known;
}

TheaterChoice choice_for(const EditorState& state, const std::optional<std::string>& theater) {
    return choose_theater(state.config_ini, theater ? &*theater : nullptr);
}

// "Theater SNOW not loaded: <the failure's first line>".
std::string refusal(const TheaterChoice& choice, const ConsoleFailure& failure) {
    // One line is kept and its line ends are stripped, because the message is drawn as a single
    // line; a failure without lines leaves the reason empty.
    std::string why = failure.lines.empty() ? std::string() : failure.lines.front();
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r')) why.pop_back();
    return "Theater " + choice.name + " not loaded: " + why;
}

// Needs edit.tiles to point at the new tiles already, since both lists are built from them. The
// tiles list starts with template 0, as it does at start-up.
void replace_tiles_lists(EditorState& state) {
    EditContext& edit = *state.edit;
    const SpriteSets& s = state.sprites;
    for (const PickerId id : {picker_templates, picker_tiles}) {
        ListPicker& picker = state.layout.pickers.lists[static_cast<size_t>(id)];
        if (!picker.list) continue;
        const std::vector<std::string> items =
            id == picker_templates ? template_items(edit.tiles) : tile_items(edit.tiles, 0);
        edit.note_failure(
            replace_list_picker(picker, id, state.font, s.window_texture, s.arrow_up, s.arrow_down, items));
        // The old selection counted rows of the replaced list, so it is taken again from the new
        // one.
        if (picker.list) edit.selections.set(id, picker.list->current_index());
    }
}

void draw_everything(EditorState& state) {
    state.view->draw_map_view();
    state.view->present_map_view();
    redraw_status_panel(state);
    draw_property_window(*state.edit);
}

}  // namespace

// Changes nothing in state: whatever is loaded goes to out, which the caller drops on failure.
ConsoleFailure load_theater_graphics(const EditorState& state, const TheaterChoice& choice, TheaterGraphics& out) {
    const Surface& display = state.screen->display();
    out.choice = choice;
    out.tiles.reset();
    const std::string& folder = state.data.folder;
    out.sprites.reset();
    // A data folder with art of its own for either theater changes the
    // sprites and the palette too; one without keeps them as they are.
    if (!same_theater_art(folder, state.sprites.theater, choice.name)) {
        // Only the name is filled in, because the fallback image that belongs to choice is loaded
        // separately below.
        TheaterChoice art;
        art.name = choice.name;
        out.sprites = std::make_unique<SpriteSets>();
        if (ConsoleFailure failure = load_sprite_sets_ahead(display, art, *out.sprites, folder); failure.failed()) {
            out.sprites.reset();
            return failure;
        }
    }
    // The theater's images carry the palette they will be drawn in, and the
    // built-in tile takes its nearest colours: with new sprites, theirs.
    const Surface& screen = out.sprites ? out.sprites->offmap_tile : display;
    // An unknown theater is no failure: out.tiles stays null and the built-in tile is the
    // fallback.
    if (!choice.known) {
        out.fallback = built_in_unknown_tile(screen);
        return ConsoleFailure{};
    }
    ConsoleFailure failure = load_bitmap(screen, core::data_path(folder, choice.unknown_tile_file), out.fallback);
    if (failure.failed()) return failure;
    // The tiles get the address of the image inside state.sprites, not of out.fallback:
    // install_theater moves the new image into that place, while the bundle itself is soon
    // destroyed.
    const Surface* fallback = &state.sprites.fallback_tile_image;
    out.tiles = std::make_unique<TheaterTiles>(fallback);
    failure = build_theater_tiles(state.config_ini, screen, choice.mapping_section, fallback, *out.tiles, folder);
    if (failure.failed()) out.tiles.reset();
    return failure;
}

void install_theater(EditorState& state, TheaterGraphics&& graphics) {
    // Moved into the same object: the view, the minimap and the editors keep
    // pointing at state.sprites.
    if (graphics.sprites) {
        state.sprites = std::move(*graphics.sprites);
        if (state.screen) apply_sprite_palette(state.sprites, state.screen->display(), state.screen->buffer());
    }
    // Must come after the sprites are moved in, as that assignment replaces the whole of
    // state.sprites, this image included.
    state.sprites.fallback_tile_image = std::move(graphics.fallback);
    // This destroys the old tiles, so the view, the minimap and the edit context hold stale
    // pointers until they are given the new one below; nothing may draw in between.
    state.tiles = std::move(graphics.tiles);
    state.drawn_theater = graphics.choice;
    state.drawn_for = state.map.settings().theater;
    const TheaterTiles* tiles = state.tiles.get();
    if (state.view) state.view->set_tiles(tiles);
    if (state.minimap) state.minimap->set_tiles(tiles);
    if (state.edit) {
        state.edit->tiles = tiles;
        replace_tiles_lists(state);
    }
}

// A refusal leaves drawn_for as it was, so the next call finds the difference again and retries
// the load.
TheaterFollow follow_theater(EditorState& state) {
    const std::optional<std::string>& theater = state.map.settings().theater;
    // Most changes leave the theater alone: one comparison tells.
    if (theater == state.drawn_for) return TheaterFollow::unchanged;
    const TheaterChoice wanted = choice_for(state, theater);
    if (same_choice(wanted, state.drawn_theater)) {
        state.drawn_for = theater;  // the same theater spelt otherwise
        return TheaterFollow::unchanged;
    }
    // Taken out of state even when it turns out not to match, so a bundle prepared for some other
    // theater is dropped here and not kept for later.
    std::unique_ptr<TheaterGraphics> graphics = std::move(state.ready_theater);
    if (!graphics || !same_choice(graphics->choice, wanted)) {
        graphics = std::make_unique<TheaterGraphics>();
        const ConsoleFailure failure = load_theater_graphics(state, wanted, *graphics);
        if (failure.failed()) {
            draw_message(state, refusal(wanted, failure));
            return TheaterFollow::refused;
        }
    }
    install_theater(state, std::move(*graphics));
    // The message comes after the drawing, which would otherwise cover it.
    draw_everything(state);
    draw_message(state, wanted.known ? theater_message(state.map, wanted.name, state.tiles.get())
                                     : unknown_theater_message(wanted));
    return TheaterFollow::followed;
}

// Needs state.edit. The callback holds state by reference, so state must outlive it.
void connect_theater_switch(EditorState& state) {
    EditContext& edit = *state.edit;
    edit.theaters = mapped_theaters(state.config_ini);
    edit.prepare_theater = [&state](const std::string& theater, const TheaterTiles*& tiles) {
        auto graphics = std::make_unique<TheaterGraphics>();
        const TheaterChoice choice = choose_theater(state.config_ini, &theater);
        const ConsoleFailure failure = load_theater_graphics(state, choice, *graphics);
        if (failure.failed()) {
            draw_message(state, refusal(choice, failure));
            return false;
        }
        // The pointer stays good when the bundle moves into ready_theater, since only its
        // ownership changes hands; the next prepared theater replaces the bundle and ends it. It
        // is null for an unknown theater.
        tiles = graphics->tiles.get();
        state.ready_theater = std::move(graphics);
        return true;
    };
}

}  // namespace vorlex::app
