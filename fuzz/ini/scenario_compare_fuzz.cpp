// Any bytes as up to three scenarios (split at "\0\1"): reading their
// meanings, comparing, printing and merging them must neither crash nor
// hang; a scenario compared with itself has no difference; and a merge
// that succeeds must read back as merged, which the merge checks itself:
// its "does not read back" error is a fault, unless a file has a section
// twice (the game reads either copy, so such a merge may be refused).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii.h"
#include "editor/ini/ini_file.h"
#include "editor/scenario/meaning_compare.h"
#include "editor/scenario/meaning_merge.h"

using namespace vorlex::scenario;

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

    std::vector<ScenarioMeaning> meanings(3);
    std::string error;
    for (size_t i = 0; i < 3; ++i)
        if (!read_meaning(parts[i], meanings[i], &error)) return 0;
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
    const MergeResult merged = merge_scenarios(parts[0], parts[1], parts[2], vorlex::ini::IniFile{});
    if (!twice && merged.error.find("does not read back") != std::string::npos) std::abort();
    return 0;
}
