// Any bytes as a clip (the clip file, or text from the system clipboard):
// parsing must neither crash nor hang; what parses has the layers its size
// says and pastes onto a map, and its text form parses again to the same size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor/scenario/clip.h"

using namespace vorlex::scenario;

// A theater that knows no land character.
struct NoLand : LandCharSource {
    uint8_t land_char(uint16_t, uint8_t) const override { return 0; }
} const no_land;
// A theater that maps every template: the paste writes them all.
struct EveryTemplate : TheaterTemplates {
    bool maps(uint16_t) const override { return true; }
} const every_template;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The little map a clip's objects pass through, made once (3.6 MB).
    static const auto scratch = std::make_unique<ScenarioMap>();
    Clip clip;
    std::string error;
    if (!parse_clip(std::string(reinterpret_cast<const char*>(data), size), clip, error, *scratch)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip.layers.size() != static_cast<size_t>(clip.width) * static_cast<size_t>(clip.height)) std::abort();
    static const auto map = std::make_unique<ScenarioMap>();
    MapEdit edit(*map);
    paste_clip(edit, clip, cell_at(120, 120), TriggerNames(), no_land, every_template);
    (void)edit.change();
    Clip again;
    if (!parse_clip(clip_text(clip, *scratch), again, error, *scratch) || again.width != clip.width || again.height != clip.height)
        std::abort();
    return 0;
}
