#pragma once
// The nine object sections that a save regenerates from the model, and the
// entries of them that the model does not hold but a save must give back.
#include <array>
#include <string>
#include <vector>

namespace vorlex::scenario {

// In their fixed order: the order in which missing ones are appended.
enum class OwnedSection { structures, units, infantry, ships, base, cell_triggers, waypoints, terrain, smudge };
constexpr int owned_section_count = 9;

// A loaded entry kept as its text: a name that matches nothing, a cell,
// sub-position or waypoint number out of range, too few fields, or a slot
// already taken by an earlier entry.
struct KeptEntry {
    std::string key;
    std::string value;
    bool operator==(const KeptEntry& o) const { return key == o.key && value == o.value; }
};

// Kept entries of each owned section, in file order. The [Base] build list
// keeps its unheld entries in its own order (ScenarioMap::base_list); what
// stands here for [Base] are the keys that are not build-list entries.
using KeptEntries = std::array<std::vector<KeptEntry>, owned_section_count>;

inline std::vector<KeptEntry>& kept_of(KeptEntries& kept, OwnedSection s) { return kept[static_cast<size_t>(s)]; }
inline const std::vector<KeptEntry>& kept_of(const KeptEntries& kept, OwnedSection s) {
    return kept[static_cast<size_t>(s)];
}

}  // namespace vorlex::scenario
