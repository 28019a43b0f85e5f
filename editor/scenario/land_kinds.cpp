/*
 * Translates between land kinds and their names through one table, and fills a lookup with the
 * kinds the configuration gives. Each entry's key goes through the hexadecimal reader and its
 * value through the name search; the pair is stored only when both succeed and the character has
 * no kind yet.
 */
#include "editor/scenario/land_kinds.h"

#include "core/ascii.h"

namespace vorlex::scenario {

using namespace core;

namespace {

struct Named {
    LandKind kind;
    const char* name;
};
// LandKind::unknown has no row on purpose: both searches fall through to their own answer for it,
// "" or unknown. A new kind needs a row here to be readable from the configuration.
constexpr Named kind_names[] = {
    {LandKind::clear, "Clear"}, {LandKind::road, "Road"},   {LandKind::water, "Water"},
    {LandKind::rock, "Rock"},   {LandKind::wall, "Wall"},   {LandKind::ore, "Ore"},
    {LandKind::beach, "Beach"}, {LandKind::rough, "Rough"}, {LandKind::river, "River"},
};

// One or two hexadecimal digits, with an optional 0x; -1 for anything else.
int hex_byte(std::string_view key) {
    while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
    // The size test keeps a bare "0x" whole, so that it fails on the "x" below. "0x1F" becomes
    // "1F" and gives 1 * 16 + 15 = 31.
    if (key.size() > 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X')) key.remove_prefix(2);
    if (key.empty() || key.size() > 2) return -1;
    int value = 0;
    for (const char c : key) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

const char* land_kind_name(LandKind kind) {
    for (const Named& n : kind_names)
        if (n.kind == kind) return n.name;
    return "";
}

LandKind land_kind_named(std::string_view name) {
    name = trimmed(name);
    for (const Named& n : kind_names)
        if (ascii_iequal(name, n.name)) return n.kind;
    return LandKind::unknown;
}

LandKinds LandKinds::from_config(const IniFile& config_ini) {
    LandKinds kinds;
    const IniSection* section = config_ini.find_section("LandKinds");
    if (!section) return kinds;
    std::array<bool, 256> taken{};
    for (size_t i = 0; i < section->keys.size(); ++i) {
        const int land_char = hex_byte(section->keys[i]);
        const LandKind kind = land_kind_named(section->values[i]);
        // A character is marked as taken only by an accepted entry, so a misspelt kind does not
        // block a later good entry for the same character. "1f" and "0x1F" are the same character
        // here.
        if (land_char < 0 || kind == LandKind::unknown || taken[static_cast<size_t>(land_char)]) continue;
        taken[static_cast<size_t>(land_char)] = true;
        kinds.set(static_cast<uint8_t>(land_char), kind);
    }
    return kinds;
}

}  // namespace vorlex::scenario
