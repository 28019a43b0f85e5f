// Any bytes as up to three scenarios (split at "\0\1"; a missing one is
// the last one given): merging them must neither crash nor hang, and a
// merge that succeeds must read back as merged, which the merge checks itself:
// its "does not read back" error is a fault, unless a file has a section
// twice (the game reads either copy, so such a merge may be refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ascii.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/meaning_merge.h"
#include "editor/scenario/scenario_map.h"

using namespace vorlex::scenario;

namespace {

// The packs' encoder, remembering the layers it was given: most inputs
// merge layers seen before (often all of one value), and encoding both
// packs afresh costs far more than all the rest of a merge. A new layer
// is encoded as always.
decoder::PackEncoding remembered_encoding(decoder::PackKind kind, const std::vector<uint8_t>& layer) {
    struct Seen {
        decoder::PackKind kind;
        std::vector<uint8_t> layer;
        decoder::PackEncoding encoding;
    };
    // Found by a hash of the bytes, so that a look-up copies no layer.
    static std::unordered_multimap<size_t, Seen> seen;
    const std::string_view bytes(reinterpret_cast<const char*>(layer.data()), layer.size());
    const size_t hash = std::hash<std::string_view>{}(bytes);
    const auto [first, last] = seen.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (at->second.kind == kind && at->second.layer == layer) return at->second.encoding;
    if (seen.size() >= 256) seen.clear();
    return seen.emplace(hash, Seen{kind, layer, decoder::encode_pack(kind, layer)})->second.encoding;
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

    // One model for every read, reset for each (a map is 3.6 MB). It is
    // also reset when the input is done, and the meanings are the input's
    // own: what the input allocated is freed before it returns, so that
    // the fuzzer, which runs an input again when it leaves more allocations
    // than it found, has no cause to.
    static const auto map = std::make_unique<ScenarioMap>();
    struct ResetAtEnd {
        ~ResetAtEnd() { map->reset(); }
    } reset_at_end;
    // A part that repeats an earlier one is read once, as a merge reads it.
    std::optional<ScenarioMeaning> meanings[3];
    const ScenarioMeaning* meaning[3] = {};
    std::string error;
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = 0; j < i && !meaning[i]; ++j)
            if (parts[j] == parts[i]) meaning[i] = meaning[j];
        if (meaning[i]) continue;
        if (!read_meaning(parts[i], meanings[i].emplace(), &error, *map)) return 0;
        meaning[i] = &*meanings[i];
    }
    const ScenarioMeaning &base = *meaning[0], &ours = *meaning[1], &theirs = *meaning[2];
    static const vorlex::ini::IniFile no_config;
    MergeWorkspace workspace{*map, remembered_encoding};
    const MergeResult merged = merge_meanings(base, ours, theirs, parts[1], no_config, workspace);
    if (merged.error.find("does not read back") == std::string::npos) return 0;
    // Only a file with a section twice may be refused so.
    for (const std::string_view part : parts) {
        std::set<std::string> names;
        const vorlex::ini::IniFile doc = vorlex::ini::IniFile::parse(part);
        for (const vorlex::ini::IniSection& s : doc.sections())
            if (!names.insert(core::ascii_uppercase(s.name)).second) return 0;
    }
    std::abort();
}
