// The table of the modes without a window. A new mode is one entry here and
// the function it names.
#include "core/version.h"
#include "editor/shell/command_line_modes.h"
#include "editor/shell/compare_commands.h"
#include "editor/shell/import_command.h"
#include "editor/shell/logic_command.h"
#include "editor/shell/new_command.h"
#include "editor/shell/pack_command.h"
#include "editor/shell/shell_mode.h"
#include "editor/shell/shell_usage.h"

namespace vorlex::shell {

namespace {

// Reached through an entry of the very table that usage_text walks, so the two call each other
// only by way of data. An operand after --help is passed over here, while an option is refused
// earlier, in parse_shell_arguments, because the entry lists none.
int help_mode(const ShellArguments&, std::string& out, std::string&) {
    out += usage_text();
    return 0;
}

int version_mode(const ShellArguments&, std::string& out, std::string&) {
    // Beginning with a std::string makes the whole chain a string concatenation, even if
    // program_version is a plain character array. The text goes to out, which leaves the caller to
    // decide where it is printed.
    out += std::string("vorlex ") + core::program_version + "\n";
    return 0;
}

// A second scenario is passed over, as it always has been.
int pack_mode(const ShellArguments& arguments, std::string&, std::string&) {
    // The entry of --pack lists no options, so what the parser lets through consists of operands
    // alone and nothing is lost by keeping just those.
    const std::vector<std::string> operands = shell_operands(arguments);
    // Calling front() on an empty vector is undefined, hence the test: with no operand the command
    // is handed an empty name and the answer to that is its own. Its return value becomes the exit
    // status of the mode. It gets neither out nor err, so nothing it says comes back through those
    // strings.
    return run_pack_command(operands.empty() ? "" : operands.front());
}

// Unlike pack_mode this hands both strings on, so the command's text and its messages can travel
// back to the caller of run_shell_mode. A second operand is dropped without a message here too.
int logic_mode(const ShellArguments& arguments, std::string& out, std::string& err) {
    const std::vector<std::string> operands = shell_operands(arguments);
    // An empty name stands for a missing operand, as in pack_mode; run_logic_command decides what
    // that means and which status it gives.
    return run_logic_command(operands.empty() ? "" : operands.front(), out, err);
}

// The parsed arguments go on whole, because shell_operands would drop the options and their values
// with them. For "--new a.ini --size 64x32" the command receives two elements: the operand a.ini,
// and one whose option is --size with the value 64x32. A --size typed last arrives with no value
// at all, which is not the same as an empty one.
int new_mode(const ShellArguments& arguments, std::string&, std::string& err) {
    return run_new_command(arguments, err);
}

// Takes the whole argument list for the same reason as new_mode. "--import GAME --into DIR
// --force" arrives as three elements: an operand, --into with the value DIR, and --force, which is
// known by its option pointer alone since a flag has no value.
int import_mode(const ShellArguments& arguments, std::string&, std::string& err) {
    return run_import_command(arguments, err);
}

// Options that carry this group are shown as one [LAYERS] in usage lines and listed under one
// heading by --help. Only neighbours are joined, so they have to stay next to each other in the
// table: an option without a group set between --land and --no-overlay would make LAYERS appear
// twice. The comparison is by text, so another group needs its own wording, not just its own
// constant.
constexpr const char* layers = "LAYERS";

}  // namespace

// Entries are filled by position, in the order of ShellMode's fields; leaving off the last one
// gives a usage_status of 1. Operands a mode does not take must be "" and not nullptr, because the
// usage code reads their first character. Names and aliases must differ between modes, since
// find_shell_mode answers the first match. Option names need to be unique only within their mode:
// --diff is both a mode and an option of --render, and the parser looks at the options of the
// chosen mode alone.
const std::vector<ShellMode>& shell_modes() {
    // Built on the first call and kept for the rest of the program, which the rest of the code
    // leans on: find_shell_mode answers a pointer to an entry, and a parsed argument's option
    // points into that entry's options. With a vector made anew on each call, both would dangle as
    // soon as it was destroyed. Being const, it cannot grow and move its entries either.
    static const std::vector<ShellMode> modes = {
        {"--render",
         nullptr,
         "OUT.png",
         "SCENARIO",
         {
             {"--bounds", nullptr, "the playable rectangle only", nullptr},
             {"--scale", "N", "N (2 to 8) times smaller", nullptr},
             {"--diff", "OLD", "outline what changed since OLD; cross out removed objects", nullptr},
             {"--grid", nullptr, "a line round each cell", layers},
             {"--land", nullptr, "each cell in its land kind's colour", layers},
             {"--no-terrain-objects", nullptr, "leave out trees and the other terrain objects", layers},
             {"--no-overlay", nullptr, "leave out walls, ore and the other overlay", layers},
             {"--no-objects", nullptr, "leave out structures and units", layers},
             {"--no-markers", nullptr, "leave out waypoints and cell triggers", layers},
         },
         "write a picture of the whole map (3072 x 3072)",
         "Write the whole map as an 8-bit indexed PNG of 3072 x 3072 pixels, drawn as the map view draws it. "
         "With --scale each pixel is the most frequent colour of its N x N block. The LAYERS options choose "
         "what is drawn, as the map view's keys do: --grid a one-pixel line in palette colour 0 on each cell's "
         "right and bottom edge; --land each cell of the playable rectangle in the colour of its land kind from "
         "[LandKinds] of vorlex.ini, without its tile and smudge; --no-objects leaves out structures, base "
         "structures, vehicles, ships and infantry, --no-markers waypoint flags and cell triggers. "
         "--diff OLD, for reviews, outlines in palette colour 15 every group of cells whose terrain, overlay or "
         "objects differ from OLD by what the game reads, and crosses out each cell whose object SCENARIO "
         "no longer has there. "
         "Status 0, or 1 on an error; then no picture is written.",
         render_mode},
        {"--check",
         nullptr,
         "",
         "SCENARIO...",
         {},
         "list the problems of each scenario;\nstatus 0 none, 1 some, 2 a file could not be read",
         "Print one line per problem of each scenario on standard output: objects, cell triggers and waypoints "
         "outside the playable rectangle, entries the editor cannot show, ships on land and units on water, a "
         "layer file that differs from its pack, a pack that does not decode, templates the theater does "
         "not map, and mission logic the game would misread: indexes that point nowhere, unset waypoints, "
         "globals out of range, too many triggers or teams, long names, cut lines and a stale [Digest]. "
         "Status 0 when nothing was found, 1 when something was, 2 when a file could not be read or "
         "no data folder was found.",
         check_mode,
         // 1 is a finding: a script must tell a wrong call from a map with problems.
         2},
        {"--pack",
         nullptr,
         "",
         "SCENARIO",
         {},
         "encode [MapPack] and [OverlayPack] afresh from the\nlayer files NAME.MAP and NAME.OVL and save the scenario",
         "Encode [MapPack] and [OverlayPack] afresh from the layer files and save the scenario, every other byte "
         "as it was. Status 0, or 1 on an error; then nothing is changed.",
         pack_mode},
        {"--logic",
         nullptr,
         "",
         "SCENARIO",
         {},
         "print the mission logic as text: triggers, teams,\nhouses, [Basic] and the briefing",
         "Print the scenario's mission logic as text on standard output: one paragraph per trigger and per "
         "team, with references by name, then each house section's keys, [Basic] and the briefing. "
         "Status 0, or 1 on an error.",
         logic_mode},
        {"--diff",
         nullptr,
         "",
         "OLD NEW",
         {},
         "print what differs between two scenarios as the game\nreads them; status 0 same, 1 different, 2 error",
         "Compare two scenarios by what the game reads and print one line per difference, grouped by section in "
         "the order the game reads them: keys of [Map], [Basic] and the houses (\"[Map] Width: 64 -> 96\"), "
         "triggers and teams by name (\"[Trigs] ~ win1: action1_type 1 -> 2\"), waypoints, the changed cells "
         "of the terrain and the overlay as a count and the rectangles that cover them (\"terrain: 37 cells in "
         "(10,12)-(20,14), (40,40)\", a rectangle of one cell with its values before and after), objects by "
         "kind as + added, - removed and ~ changed or moved, with their cells as column,row and the fields "
         "that changed (\"STRUCTURES ~ (32,16) POWR: strength 256 -> 128\"), and the changed entry lines of "
         "the sections the editor copies as unified hunks. Line ends, the banner and comments, the order of "
         "sections, the line breaks and encoding of the packs and [Digest] make no difference. Status 0 when "
         "the two mean the same (nothing is printed), 1 when they differ, 2 on an error.",
         run_diff_command,
         2},
        {"--text",
         nullptr,
         "",
         "SCENARIO",
         {},
         "print the scenario as canonical text, for git's textconv",
         "Print the scenario as the game reads it, one entry per line in one form, sections in the order the "
         "game reads them, and the packs as one line per row of cells (\"row 012: 0-63=FFFF.00.-- 64=...\": "
         "columns, then template.tile.overlay in hexadecimal, -- for no overlay). Two files of the same meaning "
         "give the same text, one changed cell changes one line and an added object adds one line. "
         "For git: the line \"*.ini diff=vorlex merge=vorlex\" in .gitattributes and "
         "git config diff.vorlex.textconv \"vorlex --text\". Status 0, or 1 on an error.",
         run_text_command},
        {"--merge",
         nullptr,
         "",
         "BASE OURS THEIRS",
         {
             {"-o", "OUT", "write the merge to OUT instead of over OURS", nullptr},
         },
         "merge two changes of one scenario by what the game\nreads; status 0 merged, 1 conflicts, 2 error",
         "Merge the changes from BASE to OURS and from BASE to THEIRS by what the game reads: a change made on "
         "one side only is taken, the same change made on both sides once, and different changes to the same "
         "cell, object (the same kind on the same cell, or the same object moved), key, trigger, team or "
         "copied section are conflicts. Merged: the scenario is written over OURS (or to OUT) through the "
         "atomic writer with its packs encoded afresh and [Digest] recomputed, status 0. Conflicts: each is "
         "printed in the words of --diff with both sides' lines, OURS is left as it was, status 1. "
         "Errors: status 2, nothing written. As a git merge driver: "
         "git config merge.vorlex.driver \"vorlex --merge %O %A %B\".",
         run_merge_command,
         2},
        {"--new",
         nullptr,
         "FILE",
         "",
         {
             {"--theater", "NAME", "[Map] Theater, one vorlex.ini knows (default TEMPERATE)", nullptr},
             {"--size", "W[xH]", "the playable area, W and H 1..126 (default 126 x 126)", nullptr},
             {"--name", "TEXT", "[Basic] Name (default: the file's name)", nullptr},
         },
         "write a new scenario of clear ground and its layer files,\ncentred on the map; never over an existing file",
         "Write a new scenario of clear ground without overlay, with its layer files NAME.MAP and NAME.OVL and "
         "both packs, for vorlex FILE to open: [Basic] Name TEXT (default: the file's name without its "
         "extension), [Map] Theater NAME in capitals (default TEMPERATE; with a data folder, one that vorlex.ini "
         "knows) and a playable area of W x H cells (1 to 126 each; H is W when only W is given; default "
         "126 x 126) centred on the 128 x 128 grid. An existing scenario or layer file is never replaced. "
         "Status 0, or 1 on an error; then no file is written.",
         new_mode},
        {"--import",
         nullptr,
         "GAME_FOLDER",
         "",
         {
             {"--into", "DATA_FOLDER", "the data folder to write (default $XDG_DATA_HOME/vorlex)", nullptr},
             {"--force", nullptr, "write into a folder that holds files of others", nullptr},
         },
         "build a data folder from the game's own archives:\npalettes, pictures, templates and vorlex.ini",
         "Read every .MIX archive of GAME_FOLDER (in any case, with the archives they hold and the loose files "
         "beside them), look up each file the editor needs in the game's search order and write a complete "
         "data folder: the three theaters' palettes, a still picture of every structure, unit, ship, overlay, "
         "smudge and terrain object (per-theater pictures also under snow/ and interior/), every template "
         "file, and vorlex.ini with the template mappings, [TemplateSizes] and [LandKinds] taken from them. "
         "The font, markers and window parts come from the demo set's generator, and so does every picture "
         "the game lacks. IMPORTED.txt lists what was found, what was missing, the archives read, checksum "
         "warnings and the files written. A folder holding files that no import wrote is refused unless "
         "--force is given. Status 0, or 1 on an error; then nothing in the data folder is changed.",
         import_mode},
        {"--help",
         "-h",
         "",
         "",
         {},
         "print this usage on standard output",
         "Print the usage on standard output.",
         help_mode},
        {"--version", nullptr, "", "", {}, "print the version", "Print the version on standard output.", version_mode},
    };
    // Answered by reference, so callers share the one table; a copy would have options at other
    // addresses, and pointers into it would last only as long as the copy.
    return modes;
}

}  // namespace vorlex::shell
