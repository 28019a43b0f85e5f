#pragma once
#include <cstdint>
// The game's fixed vocabulary: nine ordered name tables. A name's number is
// its position; records, sprites and pickers all use these numbers. Names are
// spelled as the scenario files spell them.
#include <string_view>

namespace vorlex::scenario {

// One fixed table of names.
struct NameTable {
    const char* const* names;
    int count;
    // Each name's first letter in upper case and its length, count of them,
    // so that a lookup passes over the names that cannot match; nullptr:
    // none kept (every name is compared).
    struct Shape {
        char initial;
        uint8_t length;
    };
    const Shape* shapes = nullptr;

    // The name at index, or nullptr when index is outside the table.
    const char* name(int index) const { return index >= 0 && index < count ? names[index] : nullptr; }
    // The name at index, or "" when index is outside the table.
    const char* name_or_empty(int index) const {
        const char* n = name(index);
        return n ? n : "";
    }
    // The first name equal to text (ASCII letters without regard to case); -1 when none.
    int find_exact(std::string_view text) const;
    // The last name that text begins with (ASCII letters without regard to
    // case, each name compared over its own length); -1 when none.
    int find_last_prefix(std::string_view text) const;
    // What a name field of a scenario line names: the name equal to the whole
    // field, else the last name it begins with; -1 when none.
    int lookup(std::string_view text) const {
        const int exact = find_exact(text);
        return exact >= 0 ? exact : find_last_prefix(text);
    }
};

struct TypeTables {
    static const NameTable terrain;     // 35
    static const NameTable houses;      // 20
    static const NameTable structures;  // 87
    static const NameTable vehicles;    // 22: 17..21 are the second expansion's
    static const NameTable infantry;    // 26: 24 and 25 are the second expansion's
    static const NameTable ships;       // 7: 5 and 6 are the second expansion's
    static const NameTable actions;     // 23
    static const NameTable smudge;      // 12
    // The overlay layer's values 0..24 (255 is no overlay).
    static const NameTable overlays;  // 25
};

}  // namespace vorlex::scenario
