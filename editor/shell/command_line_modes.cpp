/*
 * Carries out two modes without a window: drawing a scenario to a PNG file and checking scenarios
 * for problems. Both take parsed arguments, make sure the data folder exists, and load into an
 * OfflineScenario before they work on it. Messages about failures are appended to err, and the
 * check's findings to out. The run_ functions at the end start from plain strings and go through
 * run_shell_mode.
 */
#include "editor/shell/command_line_modes.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "editor/scenario/land_kinds.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/shell/compare_commands.h"
#include "editor/shell/data_folder.h"
#include "editor/shell/offline_scenario.h"
#include "editor/shell/scenario_check.h"
#include "editor/ui/gfx/majority_colour.h"
#include "editor/ui/gfx/png_file.h"
#include "editor/view/change_marks.h"
#include "editor/view/land_colours.h"
#include "editor/view/map_renderer.h"
#include "editor/view/view_layers.h"

namespace vorlex::shell {

using namespace core;
using namespace vorlex::ui;
using namespace vorlex::view;

namespace {

// Both limits must stay single digits, since scale_factor reads exactly one character.
constexpr int min_scale = 2, max_scale = 8;

// The options that choose what the picture shows, as the view's keys do.
struct LayerOption {
    const char* name;
    // A pointer to member lets one lookup in render_mode set whichever layer the option names.
    bool ViewLayers::*layer;
    bool value;
};
constexpr LayerOption layer_options[] = {
    {"--grid", &ViewLayers::grid, true},
    {"--land", &ViewLayers::land, true},
    {"--no-terrain-objects", &ViewLayers::terrain_objects, false},
    {"--no-overlay", &ViewLayers::overlay, false},
    {"--no-objects", &ViewLayers::objects, false},
    {"--no-markers", &ViewLayers::markers, false},
};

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
    // "3" gives 3, while "1", "9" and "10" give 0, which render_mode takes as an error.
    if (text.size() != 1 || text[0] < '0' + min_scale || text[0] > '0' + max_scale) return 0;
    return text[0] - '0';
}

}  // namespace

// Returns 0 when the picture is written and 1 for any failure.
int render_mode(const ShellArguments& arguments, std::string&, std::string& err) {
    const std::string render_usage = mode_usage_line(*find_shell_mode("--render"));
    std::string out_path, scenario_path;
    std::optional<std::string> old_path;  // --diff: the picture marks what changed since
    bool bounds = false;
    int scale = 1;
    ViewLayers layers;
    for (const ShellArgument& argument : arguments) {
        const std::string& a = argument.text;
        const auto layer = std::find_if(std::begin(layer_options), std::end(layer_options),
                                        [&a](const LayerOption& o) { return a == o.name; });
        if (layer != std::end(layer_options)) {
            layers.*(layer->layer) = layer->value;
        } else if (a == "--bounds") {
            bounds = true;
        } else if (a == "--diff") {
            if (!argument.value) {
                err += failure_line("--diff", "names the older scenario: " + render_usage);
                return 1;
            }
            old_path = argument.value;
        } else if (a == "--scale") {
            // The assignment inside the test is intended: a factor of 0 marks text that was
            // refused.
            if (!argument.value || !(scale = scale_factor(*argument.value))) {
                err += failure_line("--scale", "takes a number from 2 to 8");
                return 1;
            }
        } else if (out_path.empty()) {
            // Text that matches no option is taken by position: the picture's path first, then the
            // scenario's.
            out_path = a;
        } else if (scenario_path.empty()) {
            scenario_path = a;
        } else {
            err += failure_line(a, "one scenario only: " + render_usage);
            return 1;
        }
    }
    // The picture's path is filled first, so an empty scenario path covers both one and no
    // operand.
    if (scenario_path.empty()) {
        err += failure_line("--render", render_usage);
        return 1;
    }

    // What changed is read first: a file that cannot be compared draws nothing.
    scenario::MeaningDiff changes;
    if (old_path) {
        scenario::ScenarioMeaning was, now;
        // One map serves both reads; the comparison uses just the two meanings.
        const auto map = std::make_unique<ScenarioMap>();
        if (!read_scenario_meaning(*old_path, was, *map, err) || !read_scenario_meaning(scenario_path, now, *map, err))
            return 1;
        changes = scenario::diff_meanings(was, now);
    }

    if (!data_folder_found(err)) return 1;
    auto s = std::make_unique<OfflineScenario>();
    OfflineFailure failed = load_offline_scenario(scenario_path, *s);
    // Graphics are loaded into the same object after the scenario, and are skipped when that
    // failed, so one test below reports whichever step went wrong.
    if (!failed.failed()) failed = load_offline_graphics(*s, OfflineGraphics::bitmaps_and_tiles);
    if (failed.failed()) {
        err += failure_line(failed.file, failed.words);
        return 1;
    }

    Viewport area{0, map_columns, map_rows};
    if (bounds) {
        const ScenarioMap::GridRect b = s->map.bounds_on_grid();
        // Tested before cell_at is given the corner, as an empty rectangle has no first cell.
        if (b.empty()) {
            err += failure_line(scenario_path, "the playable rectangle lies outside the map");
            return 1;
        }
        // Right and bottom lie one past the last cell, so left 10 and right 74 give 64 columns.
        area = Viewport{cell_at(b.left, b.top), b.right - b.left, b.bottom - b.top};
    }
    LandColours land;
    if (layers.land) land = LandColours(LandKinds::from_config(s->config_ini), s->sprites->offmap_tile.palette());
    Surface picture = render_cells(s->map, *s->sprites, s->tiles.get(), area, layers, land);
    // The marks are placed by cells of the full-size picture, so they have to be drawn before it
    // is shrunk.
    if (old_path) draw_change_marks(picture, area, changes.changed_cells, changes.removed_cells);
    if (scale > 1) picture = shrink_by_majority(picture, scale);
    std::string error;
    if (!write_png_file(picture, out_path, error)) {
        err += failure_line(out_path, error);
        return 1;
    }
    return 0;
}

// Returns 0 when nothing was found, 1 when problems were reported, and 2 when the arguments, the
// data folder or a scenario failed.
int check_mode(const ShellArguments& arguments, std::string& out, std::string& err) {
    const std::vector<std::string> scenarios = shell_operands(arguments);
    if (scenarios.empty()) {
        err += failure_line("--check", mode_usage_line(*find_shell_mode("--check")));
        return 2;
    }
    if (!data_folder_found(err)) return 2;
    bool problems = false, unreadable = false;
    // One model for every file, reset between them.
    auto s = std::make_unique<OfflineScenario>();
    std::optional<LandKinds> kinds;
    for (size_t done = 0; done < scenarios.size(); ++done) {
        const std::string& path = scenarios[done];
        // The report of a thousand maps runs to megabytes: room for the rest
        // at the rate so far, so that it is not copied again at each doubling.
        if (done > 0 && !out.empty()) {
            // With 10 of 100 files done and 50000 bytes written, want is 50000 + 5000 * 90 =
            // 500000, and a smaller capacity is raised to 750000. The test for done > 0 also keeps
            // the division valid.
            const size_t want = out.size() + out.size() / done * (scenarios.size() - done);
            if (out.capacity() < want) out.reserve(want + want / 2);
        }
        OfflineFailure failed = load_offline_scenario(path, *s);
        if (!failed.failed()) failed = load_offline_graphics(*s, OfflineGraphics::tiles_only);
        if (failed.failed()) {
            err += failure_line(failed.file, failed.words);
            unreadable = true;
            // One unreadable file does not end the run; the others are still checked, and the
            // result remembers it.
            continue;
        }
        // vorlex.ini is read once a run, and so are its land kinds.
        if (!kinds) kinds = LandKinds::from_config(s->config_ini);
        for (const CheckProblem& p : check_scenario(*s, *kinds)) {
            append_problem_line(out, path, p);
            out += '\n';
            problems = true;
        }
    }
    // An unreadable file outranks problems found in others, so 2 may come with a report in out.
    return unreadable ? 2 : problems ? 1 : 0;
}

int run_render(const std::vector<std::string>& arguments, std::string& err) {
    std::string out;
    // render_mode leaves its output text unused, so the local string is there to satisfy the
    // shared signature and is dropped.
    return run_shell_mode(*find_shell_mode("--render"), arguments, out, err);
}

int run_check(const std::vector<std::string>& arguments, std::string& out, std::string& err) {
    // The name must be one that find_shell_mode knows, because its result is dereferenced
    // directly.
    return run_shell_mode(*find_shell_mode("--check"), arguments, out, err);
}

}  // namespace vorlex::shell
