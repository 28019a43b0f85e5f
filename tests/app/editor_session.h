#pragma once
// An editor started in-process on the demo data set, with a platform whose
// events and mouse the test controls.
#include <memory>
#include <string>

#include "editor/app/editor_state.h"
#include "tests/support/test_files.h"
#include "tests/support/test_platform.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

struct EditorSession {
    // Starts the editor on scenario (a file of the demo folder, or of folder
    // when one is given, which then is the data folder); check started.
    explicit EditorSession(const std::string& scenario = "scg01ea.ini", const std::string& folder = "");

    void click(int x, int y);
    void key(uint16_t key_code);
    // The centre of a command button's label.
    void click_button(int index);

    std::unique_ptr<EditorState> state;
    TestPlatform* platform = nullptr;
    bool started = false;
    std::string startup_text;
};
