// The rule that joins the two programs: whatever the decoder takes from a
// scenario, the same scenario saved by the editor without an edit gives the
// decoder the same layers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/layer_files.h"
#include "editor/scenario/pack_layers.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "tests/scenario/decoder_side.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

using namespace std::string_literals;

namespace {

using Bytes = std::vector<uint8_t>;

std::string saved_unedited(const std::string& text) {
    const IniFile doc = IniFile::parse(text);
    auto map = std::make_unique<ScenarioMap>();
    ScenarioState state;
    load_scenario(doc, *map, state);
    return ScenarioWriter(doc, IniFile(), *map, state, 0).text();
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The scenario with LF line ends up to its [MapPack] and CR alone after it.
std::string lf_then_cr(const std::string& crlf) {
    const size_t pack = crlf.find("[MapPack]");
    return replace_all(crlf.substr(0, pack), "\r\n", "\n") + replace_all(crlf.substr(pack), "\r\n", "\r");
}

// Splits the pack line that starts with key in two: the second half goes on
// a line of its own, without "=".
std::string continued_line(const std::string& text, const std::string& key) {
    const size_t at = text.find("\r\n" + key);
    const size_t middle = at + 2 + key.size() + 30;
    return text.substr(0, middle) + "\r\n" + text.substr(middle);
}

TEST(PackRoundTrip, TheSavedScenarioDecodesToTheSameLayers) {
    const Bytes map_layer = game_map_layer(3);
    const Bytes overlay_layer = game_overlay_layer(3);
    const std::string crlf = scenario_with_layers(map_layer, overlay_layer, "\r\n");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"CR LF throughout", crlf},
        {"LF in [Map], CR alone from [MapPack] on", lf_then_cr(crlf)},
        {"CR alone from the first byte", scenario_with_layers(map_layer, overlay_layer, "\r")},
        {"a NUL inside a map pack line", replace_all(crlf, "\r\n2=", "\r\n2=\0"s)},
        {"a map pack line continued on a line without =", continued_line(crlf, "3=")},
        {"an overlay pack line continued too", continued_line(crlf, "[OverlayPack]\r\n1=")},
        {"a comment line in the pack", replace_all(crlf, "\r\n4=", "\r\n; note\r\n4=")},
        {"an empty section before each pack",
         replace_all(replace_all(crlf, "[MapPack]", "[MapPack]\r\n[MapPack]"), "[OverlayPack]",
                     "[OverlayPack]\r\n; none\r\n[OverlayPack]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Bytes> before = decoded_layers(c.text);
        const std::string saved = saved_unedited(c.text);
        EXPECT_EQ(decoded_layers(saved), before) << "the save changed what the decoder reads";
        // Every fixture but the comment decodes to the layers it was made from.
        if (std::string(c.what) != "a comment line in the pack") {
            EXPECT_EQ(before[0], map_layer);
            EXPECT_EQ(before[1], overlay_layer);
        }
        // The owned sections of the loaded file are still found after the save.
        EXPECT_NE(saved.find("[Waypoints]\r\n0=2181\r\n"), std::string::npos);
        // The editor takes the same layers from the packs, or none.
        auto map = std::make_unique<ScenarioMap>();
        const bool decodes = load_layers_from_packs(*map, c.text).outcome == PackLayersResult::Outcome::decoded;
        EXPECT_EQ(decodes, !before[0].empty() && !before[1].empty());
        if (decodes) {
            EXPECT_EQ(map_file_bytes(*map), before[0]);
            EXPECT_EQ(overlay_file_bytes(*map), before[1]);
        }
    }
}

}  // namespace
