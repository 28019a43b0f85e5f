#pragma once
// The demo data set, made once per test or benchmark program in a temporary
// folder with the layer files of its scenarios decoded beside them, and
// removed when the program ends.
#include <string>

namespace demo_data {

// The folder's path; tag goes into its name. The first call makes it (with
// the make_demo_data and ulvane programs of this build); on failure the path
// is empty.
const std::string& demo_folder(const std::string& tag);

}  // namespace demo_data
