#pragma once
// `vorlex --import GAME_FOLDER [--into DATA_FOLDER] [--force]`: builds a data
// folder from an installed copy of the game. Every archive of the folder is
// opened (nested ones too) and each file the editor needs is looked up in
// the game's search order: the theaters' palettes, a still frame of every
// type's shape as a bitmap, the template files as they are, and a vorlex.ini
// made from the game's template table and the templates' headers. What the
// game has no art for (font, markers, window parts, fallback tiles) comes from
// the demo set's generator, so the folder needs nothing else.
//
// All files are written in one set through the atomic writer: either every
// file is in place or none has changed. IMPORTED.txt says what was found and
// missing, and ends with the list of the files written, by which a later
// import knows the folder as its own.
#include <string>
#include <vector>

#include "editor/shell/shell_mode.h"

namespace vorlex::shell {

// The name of the report, and the line that starts its list of files.
constexpr const char* import_report_name = "IMPORTED.txt";
constexpr const char* import_manifest_heading = "Files written:";

// The folder --import writes into without --into: $XDG_DATA_HOME/vorlex,
// else $HOME/.local/share/vorlex (empty variables count as unset).
std::string default_import_folder(const char* xdg_data_home, const char* home);

// Runs the command on the arguments after "--import"; errors go to err as
// "vorlex: FILE: words". Answers 0, or 1 on an error, and then nothing in the
// data folder has changed.
int run_import_command(const ShellArguments& arguments, std::string& err);

}  // namespace vorlex::shell
