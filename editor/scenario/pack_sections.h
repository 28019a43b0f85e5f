#pragma once
// Putting new pack sections into scenario text without touching anything
// else of it, for re-encoding the packs of a scenario from its layer files.
#include <string>
#include <string_view>
#include <vector>

namespace vorlex::scenario {

// A pack section to write: its name ("MapPack") and its body lines.
struct PackSection {
    std::string name;
    std::vector<std::string> lines;
};

// The text with the body of each pack replaced: the section is the one the
// decoder reads, the first that begins at a line equal to "[NAME]" and holds
// an entry (else the first that begins so), and runs to the next line that
// starts with "["; its header, lines and an empty line are written with CR LF
// in its place. Other sections of the name stay as they are. A pack the text lacks is added at the end, before
// a Ctrl-Z that ends the text. Every other byte is kept.
std::string with_pack_sections(std::string_view text, const std::vector<PackSection>& packs);

}  // namespace vorlex::scenario
