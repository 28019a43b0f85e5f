// Any bytes as a scenario document (and as the configuration, for the
// banner): parsing, loading and writing must neither crash nor hang, and
// every section the editor does not own must come back from the written text
// exactly as it was read: its header, every line and the entries, [Digest]
// too. Then the save recomputes the digest: the game must find the fresh one
// and every other section as it reads them in the written text.
//
// The copy is checked before the digest is recomputed because the game and
// the document do not always agree on where a [Digest] is: the game trims a
// vertical tab or form feed before a "[", joins lines at a lone CR and reads
// only 127 bytes of a line, so a digest it finds may lie inside a section
// the document copies, or a section the document sees may lie inside the
// game's digest.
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
#include "editor/scenario/scenario_digest.h"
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
    return ScenarioWriter(doc, config, *map, state, house_index).text_before_digest();
}

std::vector<const IniSection*> copied_sections(const IniFile& doc) {
    std::vector<const IniSection*> out;
    OwnedSection owned;
    for (const IniSection& s : doc.sections())
        if (!ScenarioWriter::owned_section_of(s.name, &owned)) out.push_back(&s);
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
    const std::string written = load_and_save(doc, doc, house_index);
    const IniFile saved = IniFile::parse(written);
    const std::vector<const IniSection*> before = copied_sections(doc);
    const std::vector<const IniSection*> after = copied_sections(saved);
    if (before.size() != after.size()) std::abort();
    for (size_t i = 0; i < before.size(); ++i)
        if (!same(*before[i], *after[i])) std::abort();
    const std::string final_text = with_recomputed_digest(written);
    const DigestCheck check = check_digest(final_text);
    if (check.expected != expected_digest(written) || check.stored != check.expected) std::abort();
    return 0;
}
