#include "editor/app/startup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "core/input_file.h"
#include "editor/app/autosave.h"
#include "editor/app/layer_source.h"
#include "editor/app/main_loop.h"
#include "editor/app/message_line.h"
#include "editor/app/theater_follow.h"
#include "editor/app/unsaved_changes.h"
#include "editor/edit/cell_inspector.h"
#include "editor/edit/layer_kinds.h"
#include "editor/edit/theater_switch.h"
#include "editor/edit/tiles_land_chars.h"
#include "editor/shell/shell.h"
#include "editor/scenario/decimal_text.h"
#include "editor/scenario/land_char_source.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/type_tables.h"
#include "filecase/file_case.h"

namespace vorlex::app {

using namespace core;
using namespace filecase;
using namespace vorlex::scenario;
using namespace vorlex::edit;
using namespace vorlex::shell;

namespace {

constexpr const char* no_support = "NO SUPPORT IS PROVIDED FOR THIS PROGRAM\n";
constexpr const char* font_file = "vorlex.fnt";

ConsoleFailure failure(int status, std::string text) {
    ConsoleFailure result;
    result.exit_status = status;
    result.lines = {std::move(text)};
    return result;
}

// Ends the graphics phase before a fatal message, so it reaches the console.
ConsoleFailure fail_graphics(EditorState& state, int status, std::string text) {
    if (state.screen) state.screen->shutdown();
    return failure(status, std::move(text));
}

std::vector<std::string> table_names(const NameTable& table) {
    std::vector<std::string> names;
    for (int i = 0; i < table.count; ++i) names.emplace_back(table.name(i));
    return names;
}

ConsoleFailure create_widgets(EditorState& state) {
    ScreenLayout& layout = state.layout;
    const SpriteSets& sprites = state.sprites;
    ConsoleFailure windows = create_property_windows(layout, sprites.window_texture);
    if (windows.failed()) return fail_graphics(state, windows.exit_status, windows.text());
    create_command_buttons(layout, state.font);
    create_value_boxes(layout, state.font);

    PickerItems items;
    items[picker_houses] = table_names(TypeTables::houses);
    items[picker_structures] = table_names(TypeTables::structures);
    items[picker_triggers] = state.map.trigger_names().names();
    items[picker_actions] = table_names(TypeTables::actions);
    items[picker_vehicles] = table_names(TypeTables::vehicles);
    items[picker_ships] = table_names(TypeTables::ships);
    items[picker_infantry] = table_names(TypeTables::infantry);
    items[picker_terrain] = table_names(TypeTables::terrain);
    items[picker_smudge] = table_names(TypeTables::smudge);
    items[picker_templates] = template_items(state.tiles.get());
    items[picker_tiles] = tile_items(state.tiles.get(), 0);
    items[picker_overlays] = table_names(TypeTables::overlays);
    items[picker_theaters] = mapped_theaters(state.config_ini);
    ConsoleFailure pickers =
        create_pickers(layout, state.font, sprites.window_texture, sprites.arrow_up, sprites.arrow_down, items);
    if (pickers.failed()) return fail_graphics(state, pickers.exit_status, pickers.text());
    return {};
}

// Whether the scenario named as typed is there to be opened; one that is
// there but cannot be read is refused later, with its reason.
bool scenario_exists(const std::string& typed_path) {
    struct stat st {};
    return ::stat(find_file_as_typed(typed_path).c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void draw_first_screen(EditorState& state) {
    draw_command_buttons(state.layout, *state.screen);
    state.view->draw_map_view();
    state.view->present_map_view();
    redraw_status_panel(state);
    draw_property_window(*state.edit);
}

}  // namespace

ConsoleFailure start_console_phase(EditorState& state, const std::string& scenario_path, std::string& out) {
    state.scenario_path = find_file_as_typed(scenario_path);
    // A missing file gives an empty document, as it always has; anything
    // that is there but cannot be taken is refused with its reason.
    const InputFile scenario = read_input_file(state.scenario_path, scenario_file_limit);
    state.data = find_data_folder(DataEnvironment::of_process());
    const std::string config_path = state.data.config_path();
    const InputFile config = read_input_file(config_path, config_file_limit);
    out += "Loading .ini file\n";
    if (scenario.error != InputError::none && scenario.error != InputError::not_found)
        return failure(1, "Could not read scenario file (" + state.scenario_path +
                              "): " + input_error_words(scenario, scenario_file_limit) + "\n" + no_support);
    if (!state.data.found) return failure(1, data_folder_not_found_text(state.data) + no_support);
    if (config.error != InputError::none && config.error != InputError::not_found)
        return failure(1, std::string("Could not read configuration file (") + config_path +
                              "): " + input_error_words(config, config_file_limit) + "\n" + no_support);
    state.scenario_ini = IniFile::parse(scenario.bytes);
    state.config_ini = IniFile::parse(config.bytes);
    state.scenario_file.loaded(state.scenario_path, scenario.error == InputError::none ? &scenario.status : nullptr);
    load_scenario(state.scenario_ini, state.map, state.scenario);

    const ConsoleFailure layers = load_scenario_layers(state, scenario.bytes);
    if (layers.failed()) return layers;
    remember_saved_layers(state, scenario.bytes);
    return {};
}

ConsoleFailure start_graphics_phase(EditorState& state, std::string& out, std::unique_ptr<Platform> platform) {
    ConsoleFailure display;
    if (platform) {
        state.screen = Screen::create(std::move(platform), display);
    } else {
        state.screen = Screen::open(display_mode_800x600, window_title(state), display);
    }
    if (!state.screen) return failure(display.exit_status ? display.exit_status : 1, display.text());
    Screen& screen = *state.screen;
    clear_surface(screen.display(), 14);

    std::string font_error;
    const std::string font_path = state.data.path(font_file);
    if (!state.font.load_file(font_path, font_error)) {
        return fail_graphics(
            state, 1, "Graphics error: " + font_error + "\nFailed loading font " + font_path + "\n" + no_support);
    }

    out += "Loading graphics...\n";
    const std::string* theater = state.map.settings().theater ? &*state.map.settings().theater : nullptr;
    const TheaterChoice choice = choose_theater(state.config_ini, theater);
    // The sprites and the palette are the theater's art; its tiles and
    // fallback image come below, from where a switch loads them too, so the
    // fallback here is only the built-in one meanwhile.
    TheaterChoice art;
    art.name = choice.name;
    ConsoleFailure sprites = load_sprite_sets(screen.display(), screen.buffer(), art, state.sprites, state.data.folder);
    if (sprites.failed()) return fail_graphics(state, 1, sprites.text());

    // A theater vorlex.ini does not know has no tiles: the view draws the
    // built-in unknown tile, and the objects are edited as ever.
    TheaterGraphics graphics;
    ConsoleFailure tiles = load_theater_graphics(state, choice, graphics);
    if (tiles.failed()) return fail_graphics(state, 1, tiles.text());
    install_theater(state, std::move(graphics));

    // The home waypoint places the view when it is set, else the map's corner.
    const CellIndex home = state.map.waypoint_cell(home_waypoint);
    if (home != no_cell) {
        state.map.set_view_origin_to_cell(home);
    } else {
        const std::string_view* x = state.scenario_ini.value("Map", "X");
        const std::string_view* y = state.scenario_ini.value("Map", "Y");
        state.map.set_view_origin(x ? decimal_value(*x) : 0, y ? decimal_value(*y) : 0);
    }
    // Without tiles no land character is known and every cell keeps its default.
    if (state.tiles) state.map.derive_land_chars(TilesLandChars(state.tiles.get()));

    state.view = std::make_unique<MapView>(state.map, state.sprites, state.tiles.get(), screen);
    state.minimap = std::make_unique<Minimap>(state.map, state.sprites, state.tiles.get());
    state.view->attach_minimap(state.minimap.get());
    state.edit.reset(
        new EditContext{state.map, state.scenario, state.layout, *state.view, screen, state.sprites, state.font});
    state.edit->tiles = state.tiles.get();
    state.edit->template_sizes = TemplateSizes::from_config(state.config_ini);
    ConsoleFailure widgets = create_widgets(state);
    if (widgets.failed()) return widgets;
    state.edit->selections = Selections::of_pickers(state.layout.pickers, scenario_player_house(state.scenario_ini));
    connect_theater_switch(state);

    state.map.set_current_cell(home);
    screen.show_mouse();
    draw_first_screen(state);
    const ConsoleFailure& shown = state.edit->failure;
    if (shown.failed()) return fail_graphics(state, shown.exit_status, shown.text());
    start_autosave(state, autosave_interval_from_environment());
    // Under the autosave's offer, when there is one, so that both can be read.
    if (!choice.known) draw_message(state, unknown_theater_message(choice), state.autosave.offered ? 1 : 0);
    return {};
}

int run_vorlex(int argc, char** argv) {
    if (const std::optional<int> status = run_shell(argc, argv)) return *status;
    if (argc < 2) {
        std::fputs("You need to specify the file to open\neg. vorlex scg01ea.ini\n", stdout);
        std::fputs("\nNO SUPPORT IS PROVIDED FOR THIS PROGRAM\n", stdout);
        return 1;
    }
    // A mistyped name would otherwise open as an empty scenario and stop at
    // its missing layer files, named after a file the user never meant.
    if (!scenario_exists(argv[1])) {
        std::fprintf(stderr, "vorlex: %s: File not found\n", argv[1]);
        return 1;
    }
    // Three large members: kept off the stack and alive to the end.
    static EditorState state;
    std::string out;
    ConsoleFailure console = start_console_phase(state, argv[1], out);
    std::fputs(out.c_str(), stdout);
    out.clear();
    if (console.failed()) {
        std::fputs(console.text().c_str(), stdout);
        return console.exit_status;
    }
    std::fflush(stdout);

    ConsoleFailure graphics = start_graphics_phase(state, out);
    std::fputs(out.c_str(), stdout);
    if (graphics.failed()) {
        std::fputs(graphics.text().c_str(), stdout);
        return graphics.exit_status;
    }
    std::fflush(stdout);

    const LoopEnd end = run_main_loop(state);

    // Shutting down writes the headless backend's screenshot, whatever ended the loop.
    state.screen->hide_mouse();
    state.screen->shutdown();
    if (end == LoopEnd::failed) {
        std::fputs(state.edit->failure.text().c_str(), stdout);
        return state.edit->failure.exit_status;
    }
    // Nothing will ever come; ending keeps a test from waiting forever.
    if (end == LoopEnd::script_ended) {
        std::fputs("event script ended before Exit\n", stderr);
        return 3;
    }
    // Closing the window leaves like Exit: nothing is saved.
    std::fputs("NO SUPPORT IS GIVEN FOR THIS PROGRAM\n", stdout);
    return 0;
}

}  // namespace vorlex::app
