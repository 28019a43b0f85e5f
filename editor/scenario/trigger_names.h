#pragma once
// The scenario's triggers by number: entry 0 is "None", then the keys of
// [Trigs] in file order. A record's trigger 0 means no trigger.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlex::scenario {

class TriggerNames {
public:
    // Only "None".
    TriggerNames() : names_{"None"}, keys_{key_of("None")} {}

    // "None" followed by the given trigger names.
    void assign(const std::vector<std::string>& trigs);
    // Only "None" again; the storage is kept for the names a load adds.
    void clear();
    // The name becomes the last entry.
    void add(std::string_view name);
    // Room for this many entries, "None" included.
    void reserve(size_t entries);
    // Entries, "None" included (at least 1).
    int count() const { return static_cast<int>(names_.size()); }
    // The name at index, or nullptr outside 0..count()-1.
    const std::string* name(int index) const;
    const std::vector<std::string>& names() const { return names_; }
    // The last entry that field begins with (each entry compared over its own
    // length, ASCII letters without regard to case); -1 when none. "None" is
    // tried like the others.
    int find_last_prefix(std::string_view field) const;
    // The first entry equal to the whole field (ASCII letters without regard
    // to case); -1 when none.
    int find_exact(std::string_view field) const;

    // Whether a field that begins with "None" means no trigger (0) before the
    // other names are tried: so for objects; cell triggers match "None" like
    // any other name.
    enum class NonePrefix { is_none, is_a_name };
    // What a trigger field of a scenario line names: the entry equal to the
    // whole field, else (by none) 0 for a field beginning with "None", else
    // the last entry it begins with; -1 when none.
    int lookup(std::string_view field, NonePrefix none) const;

    bool operator==(const TriggerNames& o) const { return names_ == o.names_; }

private:
    // A name's length and first letter in one number: an exact lookup
    // compares whole names only where these agree.
    static uint32_t key_of(std::string_view name);

    std::vector<std::string> names_;
    std::vector<uint32_t> keys_;  // parallel to names_
};

}  // namespace vorlex::scenario
