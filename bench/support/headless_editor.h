#pragma once
// The editor started headless on the demo scenario, for the benchmarks that
// time what the running editor does.
#include <memory>
#include <string>

#include "editor/app/editor_state.h"

// Started in a demo folder of its own (named for the benchmark); null with
// the reason in error when the folder or the start-up failed.
std::unique_ptr<vorlex::app::EditorState> start_headless_editor(const std::string& folder_name, std::string& error);
