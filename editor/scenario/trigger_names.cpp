/*
 * Keeps trigger names and their compare keys in two parallel vectors that grow and shrink
 * together, with "None" at entry 0. A trigger field is looked up as a whole first and by prefix
 * after that.
 */
#include "editor/scenario/trigger_names.h"

#include "editor/ini/ini_file.h"

namespace vorlex::scenario {

using namespace vorlex::ini;

uint32_t TriggerNames::key_of(std::string_view name) {
    const uint32_t first = name.empty() ? 0 : static_cast<unsigned char>(ascii_upper(name[0]));
    // "None" gives 4 * 256 + 78 = 1102; names that share a key are told apart by the full
    // comparison in find_exact.
    return static_cast<uint32_t>(name.size()) << 8 | first;
}

void TriggerNames::assign(const std::vector<std::string>& trigs) {
    clear();
    reserve(trigs.size() + 1);
    for (const std::string& n : trigs) add(n);
}

void TriggerNames::clear() {
    names_.resize(1);
    names_[0] = "None";
    keys_.assign(1, key_of("None"));
}

void TriggerNames::add(std::string_view name) {
    names_.emplace_back(name);
    keys_.push_back(key_of(name));
}

void TriggerNames::reserve(size_t entries) {
    names_.reserve(entries);
    keys_.reserve(entries);
}

const std::string* TriggerNames::name(int index) const {
    if (index < 0 || index >= count()) return nullptr;
    return &names_[static_cast<size_t>(index)];
}

int TriggerNames::find_last_prefix(std::string_view field) const {
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (ascii_istarts_with(field, names_[static_cast<size_t>(i)])) found = i;
    return found;
}

int TriggerNames::find_exact(std::string_view field) const {
    const uint32_t key = key_of(field);
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key && ascii_iequal(field, names_[i])) return static_cast<int>(i);
    return -1;
}

int TriggerNames::lookup(std::string_view field, NonePrefix none) const {
    const int exact = find_exact(field);
    // The whole match goes first so that a trigger really called "Nonesuch" is found; without such
    // an entry, is_none turns that field into 0.
    if (exact >= 0) return exact;
    if (none == NonePrefix::is_none && ascii_istarts_with(field, "None")) return 0;
    return find_last_prefix(field);
}

}  // namespace vorlex::scenario
