#pragma once
// What a scenario means to the game, in a form that two scenarios can be
// compared, printed and merged by: every section the game reads, each entry
// with its value as the game takes it, and the two layers the packs decode
// to. Two files that the game reads the same way have equal meanings,
// whatever their line ends, banner, comments, section order, pack line
// breaks or pack encoding, and whatever [Digest] they carry.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ini/ini_file.h"

namespace vorlex::scenario {

class ScenarioMap;

enum class MeaningKind {
    keyed,    // entries found by key ([Map], [Basic], a house): order does not count
    listed,   // entries whose order counts ([Trigs], [TeamTypes], the [Base] build list)
    placed,   // objects, each found by its cell ("(x,y)", a soldier's "(x,y).s")
    lines,    // a section the editor copies: its entry lines as the game reads them
    terrain,  // the template layer: templates and tiles
    overlay,  // the overlay layer
};

// A field of a [Trigs] or [TeamTypes] entry that is read as a position in
// a list but names no entry there: a number that must keep naming none.
struct DanglingIndex {
    size_t field;      // among the comma-separated parts of the value
    const char* list;  // "[Trigs]" or "[TeamTypes]"
};

struct MeaningEntry {
    // The key, the name, the place; "" for kind lines. A list's name that
    // stands twice or more is told apart by its place: "alarm (2)".
    std::string id;
    std::string value;  // as compared: what the game reads, in one canonical form
    std::string key;    // the entry as a file holds it: its key and value
    std::string line_value;
    std::vector<DanglingIndex> dangling;  // listed: the index fields that name no entry
};

struct MeaningGroup {
    std::string name;     // as printed: "[Map]", "[Trigs]", "UNITS", "[General]"
    std::string section;  // the section's name in a file
    MeaningKind kind = MeaningKind::keyed;
    // placed and listed: the names of the comma-separated parts of value.
    std::vector<std::string> fields;
    std::vector<MeaningEntry> entries;  // keyed, placed: by id; listed, lines: in file order
    bool present = false;               // the file has the section
    // The section as the file holds it, header first, for writing it back
    // unchanged; and its place among the document's sections (-1: none).
    std::vector<std::string> raw;
    int section_index = -1;

    // The entry of that id, or nullptr.
    const MeaningEntry* entry(const std::string& id) const;
};

// The entry of that id in g, or nullptr; g may be nullptr (a group one side lacks).
inline const MeaningEntry* entry_in(const MeaningGroup* g, const std::string& id) { return g ? g->entry(id) : nullptr; }

constexpr int meaning_cells = 128 * 128;

struct ScenarioMeaning {
    // The layers as a file without packs has them: no template, tile 0, no overlay.
    ScenarioMeaning();
    std::vector<MeaningGroup> groups;  // in the order the game reads them
    std::vector<uint16_t> templates;
    std::vector<uint8_t> tiles;
    std::vector<uint8_t> overlays;

    const MeaningGroup* group(std::string_view name) const;
};

// Reads scenario text as the game does. False, with the words in *error
// ("[MapPack]: ..."), when a pack does not decode.
bool read_meaning(std::string_view text, ScenarioMeaning& out, std::string* error);
// The same with a model of the caller's, reset first, that the objects and
// the logic are read into: a map is 3.6 MB, and a caller that reads many
// scenarios makes it once.
bool read_meaning(std::string_view text, ScenarioMeaning& out, std::string* error, ScenarioMap& scratch);

// The terrain as a map pack holds it: each cell's template, little-endian,
// then each cell's tile (3 bytes a cell).
std::vector<uint8_t> terrain_bytes(const ScenarioMeaning& meaning);

// A cell number as column,row: "(12,40)".
std::string cell_place(int cell);

// The fields of a comma-separated value, empty ones kept.
std::vector<std::string> meaning_fields(std::string_view value);

}  // namespace vorlex::scenario
