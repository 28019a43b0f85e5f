// Any bytes as a scenario document (and as the configuration, for the
// banner): parsing, loading and writing must neither crash nor hang, and
// every section the editor does not own must come back from the saved text
// exactly as it was read: its header, every line and the entries ([Digest]
// aside, which a save recomputes). A header the game cuts off (it reads
// only 127 bytes of a line) is no header to it: that section's lines are
// the section's before it, and those after a [Digest] are the digest's,
// which a save rewrites so that the game finds one key "1", the fresh one.
//
// One save per input: the writer visits all 16384 cells for each object
// section, which would otherwise cost most of the time of every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"

using namespace vorlex::ini;
using namespace vorlex::scenario;

namespace {

std::string load_and_save(const IniFile& doc, const IniFile& config, int house_index) {
    // A map is 3.6 MB: made once, and reset for each input, which clears
    // only the cells the last input wrote.
    static const auto map = std::make_unique<ScenarioMap>();
    map->reset();
    ScenarioState state;
    load_scenario(doc, *map, state);
    return ScenarioWriter(doc, config, *map, state, house_index).text();
}

// Whether the game takes a header line as one: the first 127 bytes of the
// trimmed-from-the-left line hold its "]".
bool game_header(std::string_view header) { return header.substr(0, 127).find(']') != std::string_view::npos; }

std::vector<const IniSection*> copied_sections(const IniFile& doc) {
    std::vector<const IniSection*> out;
    OwnedSection owned;
    bool in_digest = false;
    for (const IniSection& s : doc.sections()) {
        if (game_header(s.header)) in_digest = s.name == "Digest";
        // [Digest] is recomputed from the text written.
        if (!ScenarioWriter::owned_section_of(s.name, &owned) && !in_digest) out.push_back(&s);
    }
    return out;
}

bool same(const IniSection& a, const IniSection& b) {
    return a.name == b.name && a.header == b.header && a.lines == b.lines && a.keys == b.keys && a.values == b.values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile doc = IniFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    // Indices beyond the 20 houses must be harmless too.
    const int house_index = static_cast<int>(size % 23) - 1;
    const IniFile saved = IniFile::parse(load_and_save(doc, doc, house_index));
    const std::vector<const IniSection*> before = copied_sections(doc);
    const std::vector<const IniSection*> after = copied_sections(saved);
    if (before.size() != after.size()) std::abort();
    for (size_t i = 0; i < before.size(); ++i)
        if (!same(*before[i], *after[i])) std::abort();
    return 0;
}
