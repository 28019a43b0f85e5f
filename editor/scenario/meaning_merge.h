#pragma once
// A three-way merge of scenarios by what the game reads: a change made on
// one side only is taken, the same change made on both sides once, and
// different changes to one cell, object, key, logic entry or copied section
// are conflicts.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/pack_encoder.h"

#include "editor/ini/ini_file.h"
#include "editor/scenario/scenario_meaning.h"

namespace vorlex::scenario {

struct MergeResult {
    // The merged scenario's text, with its packs encoded afresh and its
    // [Digest] recomputed; empty when there are conflicts or an error.
    std::string text;
    // Each conflict in the diff's words, both sides' lines: "ours: ...",
    // "theirs: ...".
    std::vector<std::string> conflicts;
    std::string error;  // a file that cannot be read or a merge that cannot be written
    bool clean() const { return conflicts.empty() && error.empty(); }
};

// base, ours and theirs are the three files' texts; the merge keeps ours'
// lines wherever the merge takes ours' meaning. config gives the banner.
MergeResult merge_scenarios(std::string_view base, std::string_view ours, std::string_view theirs,
                            const ini::IniFile& config);

// What a caller that merges many times lends each merge: the model every
// scenario is read into (reset for each read; a map is 3.6 MB), and the
// encoder of the packs, which must answer what decoder::encode_pack does.
struct MergeWorkspace {
    ScenarioMap& map;
    std::function<decoder::PackEncoding(decoder::PackKind, const std::vector<uint8_t>&)> encode_pack;
};
MergeResult merge_scenarios(std::string_view base, std::string_view ours, std::string_view theirs,
                            const ini::IniFile& config, MergeWorkspace& workspace);

// The same merge of three scenarios the caller has read already (each by
// read_meaning, which must have succeeded); ours_text is the text ours was
// read from, whose lines the merge keeps.
MergeResult merge_meanings(const ScenarioMeaning& base, const ScenarioMeaning& ours, const ScenarioMeaning& theirs,
                           std::string_view ours_text, const ini::IniFile& config, MergeWorkspace& workspace);

}  // namespace vorlex::scenario
