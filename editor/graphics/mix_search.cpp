/*
 * Builds one ordered list of archives from a game folder and answers which loose file or archive
 * supplies a name. scan_game_folder collects the paths, open_game_archives opens them and descends
 * into nested ones, and a final sort by game_search_rank fixes which archive wins. Lookups then
 * stop at the first holder, and read copies the bytes from it. names_ and archives_ run in
 * parallel, so a change to one must be made to the other at the same index. A Hit points into
 * archives_, so adding or sorting afterwards can leave it dangling.
 */
#include "editor/graphics/mix_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <numeric>

#include "core/ascii.h"
#include "core/input_file.h"
#include "editor/graphics/mix_name.h"
#include "filecase/file_case.h"

namespace vorlex::graphics {

using core::ascii_uppercase;

namespace {

// Stands in game_search_order for the install archive, matched by id.
constexpr std::string_view install_slot = "#install";

// Only the count is used: game_search_rank takes that many names off the end of game_search_order
// as the theaters, so that list must keep ending with these.
const std::vector<std::string_view> theater_archives = {"TEMPERAT.MIX", "SNOW.MIX", "INTERIOR.MIX"};

// "*" matches any run of characters; both texts in capitals.
bool matches(std::string_view pattern, std::string_view name) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    const std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    // The length test comes first because the subtraction below would wrap on a shorter name. It
    // also keeps head and tail from overlapping, while "SC.MIX" still matches "SC*.MIX" with an
    // empty run.
    return name.size() >= head.size() + tail.size() && name.substr(0, head.size()) == head &&
           name.substr(name.size() - tail.size()) == tail;
}

bool ends_with_mix(std::string_view name) {
    // Something must precede the extension, so a file called just ".MIX" does not count.
    return name.size() > 4 && core::ascii_iequal(name.substr(name.size() - 4), ".MIX");
}

}  // namespace

const std::vector<std::string_view>& game_search_order() {
    static const std::vector<std::string_view> order = {
        "EXPAND2.MIX", "HIRES1.MIX",  "LORES1.MIX",  "EXPAND.MIX",   install_slot, "LOCAL.MIX",
        "HIRES.MIX",   "LORES.MIX",   "NCHIRES.MIX", "SC*.MIX",      "SS*.MIX",    "MAIN.MIX",
        "CONQUER.MIX", "GENERAL.MIX", "MOVIES1.MIX", "MOVIES2.MIX",  "SCORES.MIX", "SPEECH.MIX",
        "SOUNDS.MIX",  "RUSSIAN.MIX", "ALLIES.MIX",  "TEMPERAT.MIX", "SNOW.MIX",   "INTERIOR.MIX",
    };
    return order;
}

const std::vector<std::string_view>& game_nested_archive_names() {
    static const std::vector<std::string_view> names = {
        "LOCAL.MIX",   "HIRES.MIX",    "LORES.MIX",   "NCHIRES.MIX",  "SPEECH.MIX", "EDITOR.MIX", "CONQUER.MIX",
        "GENERAL.MIX", "TEMPERAT.MIX", "SNOW.MIX",    "INTERIOR.MIX", "SOUNDS.MIX", "ALLIES.MIX", "RUSSIAN.MIX",
        "SCORES.MIX",  "MOVIES1.MIX",  "MOVIES2.MIX", "EDHI.MIX",     "EDLO.MIX",   "HIRES1.MIX", "LORES1.MIX",
    };
    return names;
}

int game_search_rank(std::string_view name) {
    const std::string upper = ascii_uppercase(name);
    const std::vector<std::string_view>& order = game_search_order();
    // With 24 places and 3 theaters this is 21: ALLIES.MIX keeps 20, unlisted names get 21, and
    // TEMPERAT.MIX moves from 21 to 22.
    const int first_theater = static_cast<int>(order.size() - theater_archives.size());
    // Unlisted archives rank between the listed ones and the theaters, so
    // the theaters' ranks are moved up by one.
    auto rank = [&](size_t i) {
        return static_cast<int>(i) < first_theater ? static_cast<int>(i) : static_cast<int>(i) + 1;
    };
    // Exact names before patterns: SCORES.MIX is no add-on although SC*.MIX matches it.
    for (size_t i = 0; i < order.size(); ++i) {
        // The slot's own text is never compared with a name; the install archive is recognised by
        // hashing the name instead.
        const bool hit = order[i] == install_slot ? mix_name_id(upper) == install_archive_id : order[i] == upper;
        if (hit) return rank(i);
    }
    // SCG01.MIX, for instance, matches no exact name and gets 9 from SC*.MIX, whereas SCORES.MIX
    // has already returned 16.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].find('*') != std::string_view::npos && matches(order[i], upper)) return rank(i);
    return first_theater;
}

GameFolder scan_game_folder(const std::string& dir) {
    GameFolder folder;
    const std::string found = filecase::find_file_nocase(dir);
    DIR* d = opendir(found.c_str());
    if (!d) return folder;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(d)) names.emplace_back(entry->d_name);
    closedir(d);
    // readdir promises no order, so sorting makes the choice between case variants, and the order
    // of archives, repeatable.
    std::sort(names.begin(), names.end());
    const std::string prefix = found.empty() || found.back() == '/' ? found : found + "/";
    for (const std::string& name : names) {
        const std::string path = prefix + name;
        struct stat st;
        // stat follows links, so a link to a regular file is kept; folders, "." and ".." among
        // them, drop out here.
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // Sorted, so the first of several case variants is kept.
        if (!folder.loose_files.emplace(ascii_uppercase(name), path).second) continue;
        // Reached only when the name was newly stored, so of MAIN.MIX and main.mix just the first
        // is listed as an archive.
        if (ends_with_mix(name)) folder.archives.push_back(path);
    }
    return folder;
}

void MixSearch::add(std::string name, MixArchive archive) {
    names_.push_back(std::move(name));
    archives_.push_back(std::move(archive));
}

void MixSearch::sort_by_game_order() {
    // Indices are sorted rather than the archives, so that one permutation can be applied to both
    // vectors.
    std::vector<size_t> order(names_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return game_search_rank(names_[a]) < game_search_rank(names_[b]); });
    std::vector<std::string> names;
    std::vector<MixArchive> archives;
    for (size_t i : order) {
        names.push_back(std::move(names_[i]));
        archives.push_back(std::move(archives_[i]));
    }
    names_ = std::move(names);
    archives_ = std::move(archives);
}

MixSearch::Hit MixSearch::find(std::string_view name) const {
    Hit hit;
    const auto loose = loose_files_.find(ascii_uppercase(name));
    if (loose != loose_files_.end()) {
        hit.loose_path = loose->second;
        return hit;
    }
    // Archives hold ids only, so a different name with the same id would be a hit too.
    const uint32_t id = mix_name_id(name);
    for (const MixArchive& archive : archives_) {
        if (const MixEntry* entry = archive.find_id(id)) {
            hit.archive = &archive;
            hit.entry = entry;
            return hit;
        }
    }
    return hit;
}

bool MixSearch::read(std::string_view name, size_t limit, std::vector<uint8_t>& out, std::string& where,
                     std::string& error) const {
    out.clear();
    where.clear();
    // where is filled only on success and error only on failure, so text left from an earlier call
    // must not survive.
    error.clear();
    const Hit hit = find(name);
    if (!hit.loose_path.empty()) {
        const core::InputFile file = core::read_input_file(hit.loose_path, limit);
        if (file.error != core::InputError::none) {
            error = hit.loose_path + ": " + core::input_error_words(file, limit);
            return false;
        }
        out.assign(file.bytes.begin(), file.bytes.end());
        where = hit.loose_path;
        return true;
    }
    if (!hit.entry) {
        error = std::string(name) + ": not in any archive";
        return false;
    }
    MixStatus status = hit.archive->read(*hit.entry, limit, out);
    if (!status.ok()) {
        // This overload of read is given an entry and no name, so the name asked for is added for
        // the message.
        status.entry_name = std::string(name);
        error = mix_error_message(hit.archive->label(), status);
        return false;
    }
    where = hit.archive->label();
    return true;
}

std::vector<std::string> MixSearch::names() const { return names_; }

namespace {

// Walks depth first. The recursion ends because open_nested refuses archives past mix_max_depth,
// which is reported as a problem like other failures to open.
void open_children(const MixArchive& parent, MixSearch& search, std::vector<std::string>& problems,
                   std::vector<std::string>& warnings) {
    for (std::string_view name : game_nested_archive_names()) {
        if (!parent.find(name)) continue;
        if (search.archives().size() >= mix_max_opened) {
            problems.push_back(parent.label() + ": more than " + std::to_string(mix_max_opened) + " archives; " +
                               std::string(name) + " not opened");
            continue;
        }
        MixArchive child;
        const MixStatus status = parent.open_nested(name, child);
        if (!status.ok()) {
            problems.push_back(mix_error_message(parent.label(), status));
            continue;
        }
        if (std::string w = mix_checksum_warning(child); !w.empty()) warnings.push_back(std::move(w));
        // The child must be searched before it is moved into search, since moving hands over its
        // contents; nested archives are therefore added ahead of their holder.
        open_children(child, search, problems, warnings);
        search.add(std::string(name), std::move(child));
    }
}

}  // namespace

MixSearch open_game_archives(const GameFolder& folder, std::vector<std::string>& problems,
                             std::vector<std::string>& warnings) {
    MixSearch search;
    search.set_loose_files(folder.loose_files);
    for (const std::string& path : folder.archives) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        MixArchive archive;
        const MixStatus status = MixArchive::open_file(path, name, archive);
        if (!status.ok()) {
            problems.push_back(mix_error_message(name, status));
            continue;
        }
        if (std::string w = mix_checksum_warning(archive); !w.empty()) warnings.push_back(std::move(w));
        open_children(archive, search, problems, warnings);
        search.add(name, std::move(archive));
    }
    // Sorting waits until all are added. Nested archives are placed by their own names, so a
    // LOCAL.MIX inside an unlisted archive still ranks 5, ahead of its holder at 21.
    search.sort_by_game_order();
    return search;
}

}  // namespace vorlex::graphics
