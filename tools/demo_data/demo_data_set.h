#pragma once
// Writing the whole demo data set into a folder: every bitmap the editor
// loads, the template files, the fallback tiles, vorlex.ini, vorlex.fnt and
// the scenarios.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/demo_data/theater_templates.h"

namespace demo_data {

// Debian's console-setup-linux package ships this 6-pixel-wide font.
constexpr const char* default_console_font = "/usr/share/consolefonts/Lat15-Terminus12x6.psf.gz";

enum class ScenarioSet { demo, fixture };

struct DemoDataOptions {
    std::string console_font = default_console_font;  // gzip-compressed PSF file
    ScenarioSet scenarios = ScenarioSet::demo;        // fixture: only the small test scenario
};

// Writes the data set into dir (created when missing). Answers false with a
// message naming the file on failure.
bool write_demo_data(const std::string& dir, const DemoDataOptions& options, std::string& error);

// The text of vorlex.ini for the theaters (CR LF line ends).
std::string vorlex_ini_text(const std::vector<TheaterDesign>& theaters);

// Decompresses a gzip-compressed console font and checks that it is one.
bool read_console_font(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace demo_data
