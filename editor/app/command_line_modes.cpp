/*
 * Runs the jobs that need no window, chosen by the first argument, and hands back an exit status,
 * or nullopt when the editor should open instead. Rendering and checking share their first steps:
 * find the data folder, load the scenario offline, then load the graphics that job needs. After
 * that one draws the cells into a PNG and the other lists problems. Both append their words to
 * strings the caller passes in, and run_command_line_mode prints those once the job is over.
 */
#include "editor/app/command_line_modes.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>

#include "core/version.h"
#include "editor/app/data_folder.h"
#include "editor/app/new_command.h"
#include "editor/app/offline_scenario.h"
#include "editor/app/pack_command.h"
#include "editor/app/scenario_check.h"
#include "editor/scenario/land_kinds.h"
#include "editor/ui/gfx/majority_colour.h"
#include "editor/ui/gfx/png_file.h"
#include "editor/view/land_colours.h"
#include "editor/view/map_renderer.h"
#include "editor/view/view_layers.h"

namespace vorlex::app {

using namespace core;
using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

// Goes to standard output for --help and to standard error after an unknown option. The scale
// range and the layer options are spelled out here by hand, so a change to min_scale, max_scale or
// layer_options needs one here too.
constexpr const char* usage_text =
    "usage: vorlex SCENARIO                 edit the scenario in a window\n"
    "       vorlex --render OUT.png [--bounds] [--scale N] [LAYERS] SCENARIO\n"
    "                                       write a picture of the whole map (3072 x 3072),\n"
    "                                       --bounds of the playable rectangle only,\n"
    "                                       --scale 2..8 that many times smaller; LAYERS:\n"
    "                                       --grid a line round each cell, --land each cell\n"
    "                                       in its land kind's colour, --no-terrain-objects,\n"
    "                                       --no-overlay, --no-objects, --no-markers leave out\n"
    "                                       trees, overlay, structures and units, waypoints\n"
    "                                       and cell triggers\n"
    "       vorlex --check SCENARIO...      list the problems of each scenario;\n"
    "                                       status 0 none, 1 some, 2 a file could not be read\n"
    "       vorlex --pack SCENARIO          encode [MapPack] and [OverlayPack] afresh from the\n"
    "                                       layer files NAME.MAP and NAME.OVL and save the scenario\n"
    "       vorlex --new FILE [--theater NAME] [--size W[xH]] [--name TEXT]\n"
    "                                       write a new scenario of clear ground and its layer files:\n"
    "                                       theater TEMPERATE, 126 x 126 (W and H 1..126, centred),\n"
    "                                       named after the file; never over an existing file\n"
    "       vorlex --help | -h | --version\n"
    "The data (vorlex.ini, vorlex.fnt and the bitmap folders) is read from the current folder\n"
    "when it holds vorlex.ini, else from $VORLEX_DATA, else $XDG_DATA_HOME/vorlex\n"
    "(~/.local/share/vorlex), else each folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share)\n"
    "followed by /vorlex: the first that holds vorlex.ini.\n";

// Both limits must stay single digits, because scale_factor reads one character. The error text in
// run_render repeats the range in words.
constexpr int min_scale = 2, max_scale = 8;

constexpr const char* render_usage = "usage: vorlex --render OUT.png [--bounds] [--scale N] [LAYERS] SCENARIO";

// The options that choose what the picture shows, as the view's keys do.
struct LayerOption {
    // Compared with the whole argument, dashes included.
    const char* name;
    // A pointer to member, so one lookup in run_render can set whichever switch the option stands
    // for.
    bool ViewLayers::*layer;
    bool value;
};
// An option that is not given leaves its switch at the ViewLayers default. A new row is picked up
// by run_render without further code.
constexpr LayerOption layer_options[] = {
    {"--grid", &ViewLayers::grid, true},
    {"--land", &ViewLayers::land, true},
    {"--no-terrain-objects", &ViewLayers::terrain_objects, false},
    {"--no-overlay", &ViewLayers::overlay, false},
    {"--no-objects", &ViewLayers::objects, false},
    {"--no-markers", &ViewLayers::markers, false},
};

// The first part may be an option as well as a file: "--scale" with its words gives "vorlex:
// --scale: takes a number from 2 to 8". The line break is included, so several lines can be
// appended in a row.
std::string failure_line(const std::string& file, const std::string& words) {
    return "vorlex: " + file + ": " + words + "\n";
}

// The modes read the editor's data set too: without one a check would
// report every template as unknown and a picture could not be drawn, so
// they stop with the editor's own words.
bool data_folder_found(std::string& err) {
    const DataFolder data = find_data_folder(DataEnvironment::of_process());
    if (!data.found) err += data_folder_not_found_text(data);
    return data.found;
}

// The scale factor as written: a plain decimal number 2..8; 0 for anything else.
int scale_factor(const std::string& text) {
    // The length is tested first, so text[0] is read from a one-character string. "8" passes and
    // gives 8, while "", "1", "9" and "16" give 0, which the caller takes as a refusal.
    if (text.size() != 1 || text[0] < '0' + min_scale || text[0] > '0' + max_scale) return 0;
    return text[0] - '0';
}

}  // namespace

// Options may stand anywhere, but the two paths go by order: the first is the picture, the second
// the scenario. Answers 0 once the picture is written, or 1 with a line added to err.
int run_render(const std::vector<std::string>& arguments, std::string& err) {
    std::string out_path, scenario_path;
    bool bounds = false;
    int scale = 1;
    ViewLayers layers;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        const auto layer = std::find_if(std::begin(layer_options), std::end(layer_options),
                                        [&a](const LayerOption& o) { return a == o.name; });
        if (layer != std::end(layer_options)) {
            layers.*(layer->layer) = layer->value;
        } else if (a == "--bounds") {
            bounds = true;
        } else if (a == "--scale") {
            // The bound is tested before the next argument is read, so a trailing --scale fails
            // cleanly. The assignment inside the condition keeps the factor, and 0 means it was
            // refused.
            if (i + 1 >= arguments.size() || !(scale = scale_factor(arguments[i + 1]))) {
                err += failure_line("--scale", "takes a number from 2 to 8");
                return 1;
            }
            // Steps over the number, which would otherwise be taken for a path on the next turn.
            ++i;
        } else if (out_path.empty()) {
            out_path = a;
        } else if (scenario_path.empty()) {
            scenario_path = a;
        } else {
            err += failure_line(a, std::string("one scenario only: ") + render_usage);
            return 1;
        }
    }
    // Testing the scenario is enough: it is filled only once out_path is, so a missing picture
    // name shows up here too.
    if (scenario_path.empty()) {
        err += failure_line("--render", render_usage);
        return 1;
    }

    // Comes after the arguments are checked, so a usage mistake is reported even where no data is
    // installed.
    if (!data_folder_found(err)) return 1;
    auto s = std::make_unique<OfflineScenario>();
    OfflineFailure failed = load_offline_scenario(scenario_path, *s);
    // Skipped when the scenario failed to load, so the message below names the first failure.
    if (!failed.failed()) failed = load_offline_graphics(*s, OfflineGraphics::bitmaps_and_tiles);
    if (failed.failed()) {
        err += failure_line(failed.file, failed.words);
        return 1;
    }

    Viewport area{0, map_columns, map_rows};
    if (bounds) {
        // The playable rectangle as far as it lies on the grid.
        const ScenarioMap& m = s->map;
        // The sums are made in 64 bits because the scenario's numbers may be large enough to
        // overflow an int. With x at -3 and a width of 10, left becomes 0 and right 7, leaving
        // seven columns.
        const int64_t left = std::max<int64_t>(m.x(), 0), top = std::max<int64_t>(m.y(), 0);
        const int64_t right = std::min<int64_t>(int64_t{m.x()} + m.width(), map_columns);
        const int64_t bottom = std::min<int64_t>(int64_t{m.y()} + m.height(), map_rows);
        // Catches a width or height of zero as well as a rectangle wholly off the grid, before
        // cell_at is asked for a corner.
        if (right <= left || bottom <= top) {
            err += failure_line(scenario_path, "the playable rectangle lies outside the map");
            return 1;
        }
        // The casts lose nothing, since clipping has brought the values within the grid.
        area = Viewport{cell_at(static_cast<int>(left), static_cast<int>(top)), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
    }
    LandColours land;
    // The colours are worked out just for --land; otherwise the renderer gets the default object.
    if (layers.land) land = LandColours(LandKinds::from_config(s->config_ini), s->sprites->offmap_tile.palette());
    Surface picture = render_cells(s->map, *s->sprites, s->tiles.get(), area, layers, land);
    // The cells are drawn at full size first and shrunk afterwards, so --scale 8 turns the whole
    // map's 3072 x 3072 into 384 x 384.
    if (scale > 1) picture = shrink_by_majority(picture, scale);
    std::string error;
    if (!write_png_file(picture, out_path, error)) {
        err += failure_line(out_path, error);
        return 1;
    }
    return 0;
}

// Problems found go to out, and files that could not be loaded go to err. Bad usage or a missing
// data folder answers 2, the same status as an unreadable file.
int run_check(const std::vector<std::string>& scenarios, std::string& out, std::string& err) {
    if (scenarios.empty()) {
        err += failure_line("--check", "usage: vorlex --check SCENARIO...");
        return 2;
    }
    if (!data_folder_found(err)) return 2;
    bool problems = false, unreadable = false;
    for (const std::string& path : scenarios) {
        // A fresh object for each path, so nothing from one scenario leaks into the check of the
        // next.
        auto s = std::make_unique<OfflineScenario>();
        OfflineFailure failed = load_offline_scenario(path, *s);
        // A check draws nothing, so it asks for the tiles without the bitmaps that rendering
        // loads.
        if (!failed.failed()) failed = load_offline_graphics(*s, OfflineGraphics::tiles_only);
        if (failed.failed()) {
            err += failure_line(failed.file, failed.words);
            unreadable = true;
            // One unreadable file does not end the run; the remaining scenarios are still checked.
            continue;
        }
        const LandKinds kinds = LandKinds::from_config(s->config_ini);
        for (const CheckProblem& p : check_scenario(*s, kinds)) {
            out += problem_line(path, p) + "\n";
            problems = true;
        }
    }
    // Unreadable outranks problems: with one file missing and another faulty the status is 2,
    // though the faults are still listed in out.
    return unreadable ? 2 : problems ? 1 : 0;
}

std::optional<int> run_command_line_mode(int argc, char** argv) {
    // Must come first: without an argument there is no mode to read, and the range for rest would
    // start past its end.
    if (argc < 2) return std::nullopt;
    const std::string mode = argv[1];
    const std::vector<std::string> rest(argv + 2, argv + argc);
    std::string out, err;
    int status = 0;
    if (mode == "--help" || mode == "-h") {
        out = usage_text;
    } else if (mode == "--version") {
        out = std::string("vorlex ") + program_version + "\n";
    } else if (mode == "--render") {
        status = run_render(rest, err);
    } else if (mode == "--check") {
        status = run_check(rest, out, err);
    } else if (mode == "--new") {
        status = run_new_command(rest, err);
    } else if (mode == "--pack") {
        // Returns its status directly, without passing text through out and err. Without a name it
        // is handed an empty string.
        return run_pack_command(rest.empty() ? "" : rest.front());
    } else if (!mode.empty() && mode[0] == '-') {
        // Taken for a scenario name, a mistyped option would only be reported
        // as a missing file; a scenario whose name begins with "-" opens as ./-NAME.
        err = "vorlex: unknown option " + mode + "\n" + usage_text;
        status = 1;
    } else {
        // Anything else, an empty argument included, is left for the editor.
        return std::nullopt;
    }
    // Printed when the mode has finished, so a long check shows its lines together at the end,
    // with the problems ahead of the read failures.
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}

}  // namespace vorlex::app
