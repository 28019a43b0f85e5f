#pragma once
// Looking names up over many archives as the game does: a loose file in the
// game folder first, then the archives in the order the game registers them,
// the first that holds the name winning.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "editor/graphics/mix_archive.h"

namespace vorlex::graphics {

// The archives in the game's search order, by name in capitals; "*" stands
// for any run of characters. Of two alternatives for one place (HIRES1.MIX
// or LORES1.MIX) the high-resolution one comes first. The install archive,
// named after the game, has a place of its own (install_archive_id).
const std::vector<std::string_view>& game_search_order();

// The id of the install archive's name, which holds the bootstrap archives.
constexpr uint32_t install_archive_id = 0x05FEED0F;

// The names of archives the game's archives are known to hold, to look for
// inside each opened archive.
const std::vector<std::string_view>& game_nested_archive_names();

// The place of the archive called name (no folder) in game_search_order:
// smaller searches first. Names it does not list come after all listed ones
// but before the theater archives, which the game searches last.
int game_search_rank(std::string_view name);

// The regular files of a game folder, found without regard to case.
struct GameFolder {
    // Every file whose name ends in .MIX in any case, by path, in name order.
    std::vector<std::string> archives;
    // Every regular file, archives included: name in capitals -> path. Of
    // names differing only in case, the one that sorts first.
    std::map<std::string, std::string> loose_files;
};

// The files of the folder dir (itself found without regard to case); empty
// when it cannot be listed.
GameFolder scan_game_folder(const std::string& dir);

class MixSearch {
public:
    // Files searched before any archive: name in capitals -> path.
    void set_loose_files(std::map<std::string, std::string> files) { loose_files_ = std::move(files); }
    // Adds archive, called name (its own file name, no folder), after the
    // ones added so far.
    void add(std::string name, MixArchive archive);
    // Puts the archives in the game's search order; archives of the same
    // place keep the order they were added in.
    void sort_by_game_order();

    struct Hit {
        std::string loose_path;               // a loose file, when it won
        const MixArchive* archive = nullptr;  // else the archive that holds it
        const MixEntry* entry = nullptr;
        bool found() const { return !loose_path.empty() || entry; }
    };
    // Where name (a bare file name, any case) is found first.
    Hit find(std::string_view name) const;

    // The bytes of name, at most limit of them; where says what held it (the
    // loose file's path or the archive's label). On failure a message naming
    // the archive and the entry, or "NAME: not in any archive".
    bool read(std::string_view name, size_t limit, std::vector<uint8_t>& out, std::string& where,
              std::string& error) const;

    // The archives' names in search order.
    std::vector<std::string> names() const;
    const std::vector<MixArchive>& archives() const { return archives_; }

private:
    std::map<std::string, std::string> loose_files_;
    std::vector<std::string> names_;
    std::vector<MixArchive> archives_;
};

// Opens every archive of folder and, recursively, every archive named in
// game_nested_archive_names that they hold, into a search in the game's
// order with the folder's loose files. Archives that cannot be opened are
// left out with a message in problems; checksum warnings join warnings.
// At most mix_max_opened archives are opened: a crafted archive could
// otherwise hold the same nested archive under every name, at every depth.
constexpr size_t mix_max_opened = 4096;
MixSearch open_game_archives(const GameFolder& folder, std::vector<std::string>& problems,
                             std::vector<std::string>& warnings);

}  // namespace vorlex::graphics
