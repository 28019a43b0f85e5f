// Any bytes as up to three scenarios (split at "\0\1"): reading their
// meanings, comparing, printing and merging them must neither crash nor
// hang; a scenario compared with itself has no difference; and a merge
// that succeeds must read back as merged, which the merge checks itself:
// its "does not read back" error is a fault, unless a file has a section
// twice (the game reads either copy, so such a merge may be refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/meaning_merge.h"
#include "editor/scenario/scenario_map.h"

using namespace vorlex::scenario;

namespace {

// The packs' encoder, remembering the layers it was given: most inputs
// merge layers seen before (often all of one value), and encoding both
// packs afresh costs far more than all the rest of a merge. A new layer
// is encoded as always.
decoder::PackEncoding remembered_encoding(decoder::PackKind kind, const std::vector<uint8_t>& layer) {
    static std::map<std::pair<decoder::PackKind, std::vector<uint8_t>>, decoder::PackEncoding> seen;
    auto key = std::pair{kind, layer};
    if (const auto at = seen.find(key); at != seen.end()) return at->second;
    if (seen.size() >= 64) seen.clear();
    return seen.emplace(std::move(key), decoder::encode_pack(kind, layer)).first->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (parts.size() < 2) {
        const size_t split = all.find(std::string_view("\0\1", 2), at);
        if (split == std::string_view::npos) break;
        parts.push_back(all.substr(at, split - at));
        at = split + 2;
    }
    parts.push_back(all.substr(at));
    while (parts.size() < 3) parts.push_back(parts.back());

    // One model for every read, reset for each (a map is 3.6 MB).
    static const auto map = std::make_unique<ScenarioMap>();
    // Kept between inputs: a meaning holds three layers of every cell.
    static std::vector<ScenarioMeaning> meanings(3);
    std::string error;
    for (size_t i = 0; i < 3; ++i)
        if (!read_meaning(parts[i], meanings[i], &error, *map)) return 0;
    if (!diff_meanings(meanings[0], meanings[0]).same()) std::abort();
    (void)meaning_text(meanings[0]);
    (void)diff_meanings(meanings[0], meanings[1]);

    bool twice = false;
    for (const std::string_view part : parts) {
        std::set<std::string> names;
        const vorlex::ini::IniFile doc = vorlex::ini::IniFile::parse(part);
        for (const vorlex::ini::IniSection& s : doc.sections())
            twice = !names.insert(core::ascii_uppercase(s.name)).second || twice;
    }
    static const vorlex::ini::IniFile no_config;
    MergeWorkspace workspace{*map, remembered_encoding};
    const MergeResult merged = merge_scenarios(parts[0], parts[1], parts[2], no_config, workspace);
    if (!twice && merged.error.find("does not read back") != std::string::npos) std::abort();
    return 0;
}
