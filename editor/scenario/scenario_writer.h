#pragma once
// Writing the scenario back: the sections the editor does not own are copied
// from the scenario document as loaded, each line as it stood; the nine
// object sections are regenerated from the model in the place of the section
// that was loaded; owned sections the file lacked are appended. Lines end in
// CR LF.
#include <string>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/atomic_file.h"
#include "editor/scenario/owned_section.h"
#include "editor/scenario/scenario_map.h"
#include "editor/scenario/scenario_state.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

// Produces the text of a saved scenario from the configuration (its
// [IniEditMessage] banner), the scenario document and the model. Holds
// references only; nothing is changed.
class ScenarioWriter {
public:
    // house_index: the house that [Base] names as Player when the loaded
    // scenario had no Player there (the house picker's current entry).
    ScenarioWriter(const IniFile& scenario_ini, const IniFile& config_ini, const ScenarioMap& map,
                   const ScenarioState& state, int house_index);

    // The whole file; a [Digest] it has is recomputed from it.
    std::string text() const;
    // The whole file as text() makes it before the digest is recomputed:
    // every [Digest] the game finds still holds the lines it was loaded with.
    std::string text_before_digest() const;

    // Writes lines as the body of the pack section named section (exactly,
    // as the decoder looks for it: "MapPack" or "OverlayPack") instead of
    // copying the loaded one; a scenario without that section gets it after
    // all the others.
    void replace_pack(std::string section, std::vector<std::string> lines);

    // One regenerated section (header, entries, empty line) appended to out.
    void write_section(OwnedSection section, std::string& out) const;
    void write_structures(std::string& out) const;
    void write_units(std::string& out) const;
    void write_infantry(std::string& out) const;
    void write_ships(std::string& out) const;
    void write_base(std::string& out) const;
    void write_cell_triggers(std::string& out) const;
    void write_waypoints(std::string& out) const;
    void write_terrain(std::string& out) const;
    void write_smudge(std::string& out) const;

    // The owned section that a scenario section of this name stands for (its
    // name is the recognised name, ASCII case folded: the game reads these
    // sections by their exact names, so [UnitsOld] is no [Units]); false
    // when it is copied.
    static bool owned_section_of(std::string_view name, OwnedSection* section);
    // The section of the document that the loader reads for an owned kind,
    // and a save regenerates: the first of its name that holds entries,
    // else the first of its name; nullptr when there is none.
    static const IniSection* owned_section_read(const IniFile& doc, OwnedSection section);

    // The pack section of that exact name that the decoder reads: the first
    // that holds an entry, else the first; nullptr for none.
    static const IniSection* pack_section_read(const IniFile& doc, std::string_view name);

private:

    const IniFile& scenario_ini_;
    const IniFile& config_ini_;
    const ScenarioMap& map_;
    const ScenarioState& state_;
    int house_index_;
    struct PackLines {
        std::string section;
        std::vector<std::string> lines;
    };
    std::vector<PackLines> packs_;
};

// Saves the scenario at path (or at the existing file whose name differs
// from it only in letter case): ScenarioWriter's text, written with
// write_file_atomically, so a failed save leaves the file as it was.
SaveResult write_scenario(const std::string& path, const IniFile& scenario_ini, const IniFile& config_ini,
                          const ScenarioMap& map, const ScenarioState& state, int house_index);

}  // namespace vorlex::scenario
