/*
 * Reads a scenario's triggers, teams, house and basic keys and briefing from INI lines as the game
 * would, and turns them back into lines. All of it rests on game_entry_of_line, which decides
 * whether a line is an entry. Lists keep other lines beside their entries, and fill_trigger and
 * fill_team remember the loaded line so that written_line can return it while the entry means the
 * same. read_logic picks the sections and fills a MissionLogic, reusing the storage of an earlier
 * load; logic_section_lines gives the sections for saving.
 */
#include "editor/scenario/mission_logic.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <type_traits>

#include "core/ascii.h"
#include "editor/scenario/decimal_text.h"

namespace vorlex::scenario {

using namespace vorlex::ini;
using namespace core;

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Takes blanks and tabs from both ends and returns a view into the same text; a text of blanks
// alone becomes empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// strtok over a value: each call may name other delimiters, as the game's
// team reader switches between "," and ",:" on one buffer. The delimiter
// that ends a token is used up with it.
// Whether c is one of the delimiters: a loop over the few of them, as a
// search call per byte costs more than the byte.
bool is_delimiter(char c, std::string_view delimiters) {
    for (const char d : delimiters)
        if (c == d) return true;
    return false;
}

// Runs of delimiters are skipped together, so "1,,2" has two tokens and an empty field vanishes.
// The tokens are views, so the text must outlive them.
class StrTok {
public:
    explicit StrTok(std::string_view text) : text_(text) {}
    std::optional<std::string_view> next(std::string_view delimiters) {
        while (pos_ < text_.size() && is_delimiter(text_[pos_], delimiters)) ++pos_;
        // Nothing but delimiters was left. last_end_ does not move, so rest() still begins after
        // the last real token.
        if (pos_ >= text_.size()) return std::nullopt;
        const size_t start = pos_;
        while (pos_ < text_.size() && !is_delimiter(text_[pos_], delimiters)) ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        // Kept apart from pos_, which moves past the delimiter. After two tokens of "1,2,x" it is
        // 3 and rest() is ",x", with the comma that a rewritten line needs.
        last_end_ = pos_;
        if (pos_ < text_.size()) ++pos_;
        return token;
    }
    // The text after the last token read, from the delimiter that ended it.
    std::string_view rest() const { return text_.substr(last_end_); }

private:
    std::string_view text_;
    size_t pos_ = 0;
    size_t last_end_ = 0;
};

// In the order of the fields in the value, which is also the order of TriggerField and of
// Trigger::fields.
const char* const trigger_field_names[trigger_field_count] = {
    "persistence",     "house",        "event_control", "action_control", "event1_type",     "event1_team",
    "event1_data",     "event2_type",  "event2_team",   "event2_data",    "action1_type",    "action1_team",
    "action1_trigger", "action1_data", "action2_type",  "action2_team",   "action2_trigger", "action2_data"};

// The first section of exactly that name that holds an entry the game keeps.
const IniSection* game_section_of(const IniFile& doc, std::string_view name) {
    // A section that holds just comments or broken lines is passed over, and a later one of the
    // same name is used.
    for (const IniSection& s : doc.sections()) {
        if (s.name != name) continue;
        std::string_view key, value;
        for (const std::string_view line : s.lines)
            if (game_entry_of_line(line, &key, &value)) return &s;
    }
    return nullptr;
}

// Fills an entry from its line and the key and value the game reads there.
void fill_trigger(std::string_view line, std::string_view key, std::string_view value, Trigger& t);
void fill_team(std::string_view line, std::string_view key, std::string_view value, Team& t);

// An entry read before made as new, keeping the storage of its texts and
// lists for the entry read into its place: a scenario loaded after another
// allocates only where it holds more.
template <typename Entry>
void renew(Entry& t) {
    constexpr bool team = std::is_same_v<Entry, Team>;
    // A new entry gives every other field its default. Only the buffers are swapped over, so a
    // field added to the entry is reset without a change here.
    Entry fresh;
    fresh.name.swap(t.name);
    fresh.loaded_line.swap(t.loaded_line);
    fresh.loaded_key.swap(t.loaded_key);
    if constexpr (team) {
        fresh.members.swap(t.members);
        fresh.missions.swap(t.missions);
    }
    t = std::move(fresh);
    // The swapped texts still hold the old entry's content and are emptied while their storage
    // stays.
    t.name.clear();
    t.loaded_line.clear();
    t.loaded_key.clear();
    if constexpr (team) {
        t.members.clear();
        t.missions.clear();
    }
}

// Each entry is read into its place in the list, not built aside and moved;
// the list's earlier entries are read over.
template <typename Entry>
void read_list(const IniSection* s, void (*fill)(std::string_view, std::string_view, std::string_view, Entry&),
               std::vector<Entry>* entries, ListSection* section) {
    // Without a section the list is emptied and the section's header and kept lines are reset, or
    // those of an earlier load would remain.
    if (!s) {
        entries->clear();
        *section = ListSection{};
        return;
    }
    section->present = true;
    section->header = s->header;
    // There can be no more entries than lines, so the list grows at most once.
    entries->reserve(s->lines.size());
    size_t count = 0;
    KeptLines kept;
    std::string_view key, value;
    for (const std::string_view line : s->lines) {
        if (!game_entry_of_line(line, &key, &value)) {
            // A comment, an empty line or a line the game ignores is kept word for word and
            // attached to the next entry, so it moves with that entry.
            kept.emplace_back(line);
            continue;
        }
        Entry* e;
        if (count < entries->size()) {
            // An entry left from an earlier load is made new first, since the fill functions do
            // not set every field.
            e = &(*entries)[count];
            renew(*e);
        } else {
            e = &entries->emplace_back();
        }
        ++count;
        fill(line, key, value, *e);
        if (!kept.empty()) e->lines_before = std::move(kept);
        // The list may just have been moved from, and its state after that is not specified, so it
        // is cleared before the next line is added.
        kept.clear();
    }
    // Drops the entries of an earlier, longer load that were not read over.
    entries->resize(count);
    // Lines after the last entry belong to no entry and are written at the section's end.
    section->trailing = std::move(kept);
}

template <typename Entry>
std::vector<std::string> list_lines(const std::vector<Entry>& entries, const ListSection& section) {
    // The reverse of read_list: each entry after the lines kept before it, then the trailing ones.
    // For unchanged entries this gives the section's lines as they were.
    std::vector<std::string> out;
    for (const Entry& e : entries) {
        out.insert(out.end(), e.lines_before.begin(), e.lines_before.end());
        out.push_back(line_of(e));
    }
    out.insert(out.end(), section.trailing.begin(), section.trailing.end());
    return out;
}

// Whether an entry's value is still the one it was loaded with.
bool value_as_loaded(const Trigger& t) { return t.fields == t.loaded_fields; }
// A team keeps no copy of its loaded fields, so the loaded line is read again and both values are
// compared as written. Comparing with the line's own text would not do, as it may be spaced
// otherwise or hold types that were skipped.
bool value_as_loaded(const Team& t) {
    const std::optional<Team> loaded = read_team(t.loaded_line);
    return loaded && t.value() == loaded->value();
}

template <typename Entry>
std::string written_line(const Entry& e) {
    // An unchanged entry gives back its line with spacing and comment. A new entry has no loaded
    // line, and a changed name or value makes the line afresh with the tail behind it.
    if (!e.loaded_line.empty() && e.name == e.loaded_key && value_as_loaded(e)) return e.loaded_line;
    return e.name + "=" + e.value() + e.tail;
}

// Stops at the first character that is no hex digit, so "1Fh" gives 31. The sum is unsigned and
// wraps beyond 32 bits instead of overflowing; "FFFFFFFF" becomes -1.
int32_t hex_value(std::string_view s) {
    uint32_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(v);
}

}  // namespace

// Decides whether a line is an entry: "a = 5 ;x" gives "a" and "5", while "a=;x" and ";a=5" give
// none. On false, key and value are left as they were; on true they are views into the line.
bool game_entry_of_line(std::string_view line, std::string_view* key, std::string_view* value) {
    // One scan of the kept bytes: up to the first "=" (a ";" before it
    // leaves no entry), then on to the first ";" or the end. Trimming the
    // line first changes neither, as the key and value are trimmed.
    const char* const p = line.data();
    // Bytes beyond the limit do not exist for the game, so an "=" there makes no entry and a
    // longer value is cut.
    const size_t kept = std::min(line.size(), game_line_bytes);
    size_t equals = 0;
    while (equals < kept && p[equals] != '=') {
        if (p[equals] == ';') return false;
        ++equals;
    }
    if (equals == kept) return false;
    // Searches only behind the "="; when that is the last kept byte the length is 0 and the value
    // is empty.
    const char* const semicolon = static_cast<const char*>(std::memchr(p + equals + 1, ';', kept - equals - 1));
    const size_t end = semicolon ? static_cast<size_t>(semicolon - p) : kept;
    const std::string_view k = trim(line.substr(0, equals));
    if (k.empty()) return false;
    const std::string_view v = trim(line.substr(equals + 1, end - equals - 1));
    if (v.empty()) return false;
    *key = k;
    *value = v;
    return true;
}

// The same rule with copies for callers that keep the texts; they too are untouched on false.
bool game_entry_of_line(std::string_view line, std::string* key, std::string* value) {
    std::string_view k, v;
    if (!game_entry_of_line(line, &k, &v)) return false;
    key->assign(k);
    value->assign(v);
    return true;
}

// Empty fields count, unlike in strtok_tokens: "a,,b" has three and an empty value has one empty
// field. The result thus has at least one element.
std::vector<std::string_view> split_fields(std::string_view value) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t comma = value.find(',');
        fields.push_back(value.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        value.remove_prefix(comma + 1);
    }
}

// For a text that needs one set of delimiters throughout; the tokens point into text.
std::vector<std::string_view> strtok_tokens(std::string_view text, std::string_view delimiters) {
    std::vector<std::string_view> out;
    StrTok tok(text);
    while (std::optional<std::string_view> t = tok.next(delimiters)) out.push_back(*t);
    return out;
}

const char* trigger_field_name(TriggerField field) {
    const int i = static_cast<int>(field);
    // A number outside the table gives an empty text instead of a read beyond its end.
    return i >= 0 && i < trigger_field_count ? trigger_field_names[i] : "";
}

// Writes every field, also those a short line lacked, so a changed entry is complete when it is
// written.
std::string Trigger::value() const {
    std::string out;
    out.reserve(trigger_field_count * 4);
    for (int i = 0; i < trigger_field_count; ++i) {
        if (i) out += ',';
        append_decimal(out, fields[static_cast<size_t>(i)]);
    }
    return out;
}

// The order must match fill_team: seven numbers, the count of members and each as type:quantity,
// the count of missions and each as mission:argument. Both counts come from the lists, so adding
// to a list needs no other change.
std::string Team::value() const {
    std::string out;
    out.reserve(64);
    for (int32_t v : {house, flags, priority, init_num, max_allowed, origin, trigger}) {
        append_decimal(out, v);
        out += ',';
    }
    append_decimal(out, static_cast<long long>(members.size()));
    for (const TeamMember& m : members) {
        out += ',';
        out += m.type_name;
        out += ':';
        append_decimal(out, m.quantity);
    }
    out += ',';
    append_decimal(out, static_cast<long long>(missions.size()));
    for (const TeamMission& m : missions) {
        out += ',';
        append_decimal(out, m.mission);
        out += ':';
        append_decimal(out, m.argument);
    }
    return out;
}

namespace {

// Splits the value at commas into the numbered fields. Fields that a short value lacks keep their
// defaults, and tokens tells how many were there.
void fill_trigger(std::string_view line, std::string_view key, std::string_view value, Trigger& t) {
    t.name = key;
    StrTok tok(value);
    t.tokens = 0;
    for (int i = 0; i < trigger_field_count; ++i) {
        const std::optional<std::string_view> field = tok.next(",");
        if (!field) break;
        t.fields[static_cast<size_t>(i)] = decimal_value(*field);
        ++t.tokens;
    }
    // What follows the last field is kept for rewriting the line. A short value has used up its
    // text and has no tail.
    if (t.tokens == trigger_field_count) t.tail = tok.rest();
    t.loaded_line = line;
    t.loaded_key = key;
    // The copy that value_as_loaded compares with, so it is taken after the last field is read.
    t.loaded_fields = t.fields;
}

// The counts in the value decide how many tokens are members and missions, so one token read too
// many or too few shifts all that follows.
void fill_team(std::string_view line, std::string_view key, std::string_view value, Team& t) {
    t.name = key;
    StrTok tok(value);
    // A token the value lacks reads as 0 here; the game reads past the end.
    auto number = [&](std::string_view delimiters) {
        const std::optional<std::string_view> field = tok.next(delimiters);
        if (!field) t.short_value = true;
        return field ? decimal_value(*field) : 0;
    };
    for (int32_t* v : {&t.house, &t.flags, &t.priority, &t.init_num, &t.max_allowed, &t.origin, &t.trigger})
        *v = number(",");
    const int32_t classes = number(",");
    // The count comes from the text and may be huge, so the reserve is held to the most members a
    // team can have.
    if (classes > 0 && !t.short_value) t.members.reserve(static_cast<size_t>(std::min(classes, max_team_members)));
    // The counter covers skipped types too, so an unknown type uses up one of the places.
    for (int32_t i = 0; i < classes && i < max_team_members && !t.short_value; ++i) {
        const std::optional<std::string_view> name = tok.next(",:");
        // Read before the type is looked up, so that a skipped type has its quantity used up with
        // it and the next token is a type again.
        const int32_t quantity = number(",:");
        if (!name) {
            t.short_value = true;
            break;
        }
        MemberKind kind;
        int type;
        if (!LogicTables::find_member(name->data(), name->size(), &kind, &type)) {
            // An unknown first type ends the list; a later one is skipped.
            if (i == 0) break;
            continue;
        }
        TeamMember& m = t.members.emplace_back();
        m.kind = kind;
        m.type = type;
        m.type_name = *name;
        m.quantity = quantity;
    }
    // Read from the token after the last one used above. When an unknown first type ended the
    // list, that is the token right behind its quantity.
    const int32_t missions = t.short_value ? 0 : number(",");
    // Two tokens a mission: the value bounds what a count may ask for.
    if (missions > 0 && !t.short_value)
        t.missions.reserve(std::min(static_cast<size_t>(missions), value.size() / 2 + 1));
    for (int32_t i = 0; i < missions && !t.short_value; ++i) {
        TeamMission m;
        m.mission = number(",:");
        m.argument = number(",:");
        // A mission whose second number is missing is not added, and short_value then ends the
        // loop.
        if (!t.short_value) t.missions.push_back(m);
    }
    t.tail = tok.rest();
    // Kept as loaded for written_line and for value_as_loaded, which reads the team from it again.
    t.loaded_line = line;
    t.loaded_key = key;
}

}  // namespace

namespace {

template <typename Entry>
std::optional<Entry> read_entry(std::string_view line,
                                void (*fill)(std::string_view, std::string_view, std::string_view, Entry&)) {
    std::string_view key, value;
    if (!game_entry_of_line(line, &key, &value)) return std::nullopt;
    // The entry is built inside the optional with its defaults and filled there, not moved in
    // afterwards.
    std::optional<Entry> e(std::in_place);
    fill(line, key, value, *e);
    return e;
}

}  // namespace

std::optional<Trigger> read_trigger(std::string_view line) { return read_entry<Trigger>(line, &fill_trigger); }

std::optional<Team> read_team(std::string_view line) { return read_entry<Team>(line, &fill_team); }

std::string line_of(const Trigger& t) { return written_line(t); }
std::string line_of(const Team& t) { return written_line(t); }

// ---- keyed sections

KeyedSection KeyedSection::from(std::string name, const IniSection* loaded) {
    KeyedSection s;
    s.read(name, loaded);
    return s;
}

// Assigning into the members keeps their storage for the next load. Without a section, header and
// lines are emptied so that nothing of an earlier scenario shows.
void KeyedSection::read(std::string_view name, const IniSection* loaded) {
    name_.assign(name);
    present_ = loaded != nullptr;
    if (loaded) {
        header_.assign(loaded->header);
        lines_.assign(loaded->lines.begin(), loaded->lines.end());
    } else {
        header_.clear();
        lines_.clear();
    }
}

// The first entry with the key counts, and case matters. nullopt stands for a missing key as well
// as for one with no value.
std::optional<std::string> KeyedSection::value(std::string_view key) const {
    std::string_view k, v;
    for (const std::string& line : lines_)
        if (game_entry_of_line(line, &k, &v) && k == key) return std::string(v);
    return std::nullopt;
}

// Setting a key in an absent section makes the section present, so it will be written from then
// on.
void KeyedSection::set(std::string_view key, std::string_view value) {
    if (!present_) {
        present_ = true;
        header_ = "[" + name_ + "]";
    }
    std::string_view k, v;
    for (std::string& line : lines_) {
        if (!game_entry_of_line(line, &k, &v) || k != key) continue;
        // Keeps the line up to the "=" and replaces all behind it, comment included: "Credits = 50
        // ;x" set to 70 becomes "Credits =70". A later line with the same key stays, as value()
        // reads the first.
        line = line.substr(0, line.find('=') + 1) + std::string(value);
        return;
    }
    lines_.push_back(std::string(key) + "=" + std::string(value));
}

// Removes every entry with the key. Were only the first removed, a second one would take effect in
// its place. Lines that are no entries stay.
void KeyedSection::erase(std::string_view key) {
    std::vector<std::string> kept;
    std::string_view k, v;
    for (std::string& line : lines_)
        if (!game_entry_of_line(line, &k, &v) || k != key) kept.push_back(std::move(line));
    lines_ = std::move(kept);
}

// Three notations: "$1F" and "1Fh" are both 31, anything else goes to decimal_value. The "$" is
// tested first, so the trailing "h" of "$1Fh" just ends the digits.
int32_t game_int_value(std::string_view v) {
    if (v.empty()) return 0;
    if (v[0] == '$') return hex_value(v.substr(1));
    if (v.back() == 'h' || v.back() == 'H') return hex_value(v);
    return decimal_value(v);
}

std::optional<int32_t> KeyedSection::int_value(std::string_view key) const {
    const std::optional<std::string> v = value(key);
    if (!v) return std::nullopt;
    return game_int_value(*v);
}

// The first letter alone decides, in either case, so "Yes" and "true" are both true. Other letters
// give nullopt, the same as a missing key.
std::optional<bool> KeyedSection::bool_value(std::string_view key) const {
    const std::optional<std::string> v = value(key);
    if (!v) return std::nullopt;
    // There is a first character, because a line with an empty value is no entry and value() does
    // not return it.
    switch (ascii_upper((*v)[0])) {
        case 'Y':
        case 'T':
        case '1': return true;
        case 'N':
        case 'F':
        case '0': return false;
        default: return std::nullopt;
    }
}

const HouseKeyInfo house_keys[] = {
    {"TechLevel", HouseKeyForm::number},
    {"MaxBuilding", HouseKeyForm::number},
    {"MaxUnit", HouseKeyForm::number},
    {"MaxInfantry", HouseKeyForm::number},
    {"MaxVessel", HouseKeyForm::number},
    {"Credits", HouseKeyForm::number},
    {"IQ", HouseKeyForm::number},
    {"Edge", HouseKeyForm::edge},
    {"PlayerControl", HouseKeyForm::boolean},
    {"Allies", HouseKeyForm::allies},
    {"Firepower", HouseKeyForm::fixed},
    {"Groundspeed", HouseKeyForm::fixed},
    {"Airspeed", HouseKeyForm::fixed},
    {"Armor", HouseKeyForm::fixed},
    {"ROF", HouseKeyForm::fixed},
    {"Cost", HouseKeyForm::fixed},
    {"BuildTime", HouseKeyForm::fixed},
};
// Taken from the table's size, so a row added above is counted without a change here.
const int house_key_count = static_cast<int>(sizeof house_keys / sizeof house_keys[0]);

const BasicKeyInfo basic_keys[] = {
    {"Name", BasicKeyForm::text},           {"Intro", BasicKeyForm::movie},
    {"Brief", BasicKeyForm::movie},         {"Action", BasicKeyForm::movie},
    {"Win", BasicKeyForm::movie},           {"Win2", BasicKeyForm::movie},
    {"Win3", BasicKeyForm::movie},          {"Win4", BasicKeyForm::movie},
    {"Lose", BasicKeyForm::movie},          {"Player", BasicKeyForm::house},
    {"Theme", BasicKeyForm::theme},         {"CarryOverMoney", BasicKeyForm::fixed},
    {"CarryOverCap", BasicKeyForm::number}, {"ToCarryOver", BasicKeyForm::boolean},
    {"ToInherit", BasicKeyForm::boolean},   {"TimerInherit", BasicKeyForm::boolean},
    {"CivEvac", BasicKeyForm::boolean},     {"EndOfGame", BasicKeyForm::boolean},
    {"NoSpyPlane", BasicKeyForm::boolean},  {"SkipScore", BasicKeyForm::boolean},
    {"OneTimeOnly", BasicKeyForm::boolean}, {"SkipMapSelect", BasicKeyForm::boolean},
    {"TruckCrate", BasicKeyForm::boolean},  {"FillSilos", BasicKeyForm::boolean},
    {"Percent", BasicKeyForm::number},      {"NewINIFormat", BasicKeyForm::number},
    {"Official", BasicKeyForm::boolean},
};
const int basic_key_count = static_cast<int>(sizeof basic_keys / sizeof basic_keys[0]);

// Gives one result for each name in the value, in its order; a name that fits nothing stays as
// ignored, so the positions still match the names.
std::vector<AllyName> allies_of(std::string_view value) {
    std::vector<AllyName> out;
    for (std::string_view name : strtok_tokens(value, ",")) {
        name = trim(name);
        AllyName a{AllyName::Kind::ignored, -1};
        // The house is looked up by its exact name, while the words for the sides below are
        // matched in any case and come first.
        const int house = TypeTables::houses.find_exact(name);
        if (ascii_iequal(name, "allies") || ascii_iequal(name, "allied"))
            a.kind = AllyName::Kind::allied_side;
        else if (ascii_iequal(name, "soviet"))
            a.kind = AllyName::Kind::soviet_side;
        else if (house >= 0 && house < 12)  // Multi1..8 are not taken
            a = AllyName{AllyName::Kind::house, house};
        out.push_back(a);
    }
    return out;
}

// ---- briefing

Briefing Briefing::from(const IniSection* loaded) {
    Briefing b;
    b.read(loaded);
    return b;
}

// An absent section still gets a header, because set_text fills in lines and does not make one.
void Briefing::read(const IniSection* loaded) {
    present_ = loaded != nullptr;
    if (loaded) {
        header_.assign(loaded->header);
        lines_.assign(loaded->lines.begin(), loaded->lines.end());
    } else {
        header_.assign("[Briefing]");
        lines_.clear();
    }
}

// Joins the values of the entries with one blank, in the order of the lines whatever their keys
// are, and cuts the result at the longest text allowed.
std::string Briefing::text() const {
    std::string out;
    bool first = true;
    std::string_view k, v;
    for (const std::string& line : lines_) {
        if (!game_entry_of_line(line, &k, &v)) continue;
        if (!first) out += ' ';
        first = false;
        out += v;
    }
    if (out.size() > max_briefing_text) out.resize(max_briefing_text);
    return out;
}

// All checks come before the first change, so on false the briefing is as it was and message says
// why.
bool Briefing::set_text(std::string_view text, std::string* message) {
    // A ";" would start a comment when the line is read, and the rest of that line would be lost.
    if (text.find(';') != std::string_view::npos) {
        *message = "The briefing may not hold \";\"";
        return false;
    }
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            *message = "The briefing breaks lines with \"@\"";
            return false;
        }
    }
    if (text.size() > max_briefing_text) {
        *message = "The briefing is too long: at most 1023 characters";
        return false;
    }
    std::vector<std::string> lines;
    std::string_view rest = trim(text);
    int key = 1;
    while (!rest.empty()) {
        std::string_view piece = rest;
        if (rest.size() > briefing_line_width) {
            // The last blank at or before the width, so a piece is no longer than the width. With
            // a width of 10, "hello big world" is cut at 9 into "hello big" and "world".
            size_t at = rest.rfind(' ', briefing_line_width);
            // A word longer than a line is cut where the line ends.
            if (at == std::string_view::npos || at == 0) at = briefing_line_width;
            piece = rest.substr(0, at);
        }
        // The blanks around the cut are dropped and text() puts one back between the lines. Each
        // piece takes at least one character, so the loop ends.
        rest = trim(rest.substr(piece.size()));
        lines.push_back(std::to_string(key++) + "=" + std::string(trim(piece)));
    }
    // The old lines are all replaced, comments among them, and the new keys count from 1.
    lines_ = std::move(lines);
    // An empty text leaves no lines, and the section is then absent and not written.
    present_ = !lines_.empty();
    return true;
}

// ---- the whole

const IniSection* logic_section_read(const IniFile& doc, std::string_view name) { return game_section_of(doc, name); }

MissionLogic read_logic(const IniFile& doc) {
    MissionLogic logic;
    read_logic(doc, logic);
    return logic;
}

// Fills a logic that may hold an earlier scenario. Each part is read even when its section is
// missing, as that is what clears the old content.
void read_logic(const IniFile& doc, MissionLogic& logic) {
    // The logic's sections found in one pass over the document, each the
    // first of its exact name that holds an entry the game keeps.
    constexpr size_t house_count = std::tuple_size<decltype(MissionLogic::houses)>::value;
    // The houses take the first slots by their index, and the four other sections follow; names
    // and found share this numbering.
    constexpr size_t trigs = house_count, teams = house_count + 1, basic = house_count + 2,
                     briefing = house_count + 3, slots = house_count + 4;
    std::array<std::string_view, slots> names;
    for (size_t h = 0; h < house_count; ++h)
        if (const char* name = TypeTables::houses.name(static_cast<int>(h))) names[h] = name;
    names[trigs] = "Trigs";
    names[teams] = "TeamTypes";
    names[basic] = "Basic";
    names[briefing] = "Briefing";
    std::array<const IniSection*, slots> found{};
    std::string_view key, value;
    for (const IniSection& s : doc.sections()) {
        // Stops at the slot that wants this name and is still free. A second section of the same
        // name finds its slot taken and is ignored.
        size_t slot = 0;
        while (slot < slots && (found[slot] || s.name != names[slot])) ++slot;
        if (slot == slots) continue;
        // One entry is enough to claim the slot. A section without any leaves it free for a later
        // one of the same name.
        for (const std::string_view line : s.lines) {
            if (!game_entry_of_line(line, &key, &value)) continue;
            found[slot] = &s;
            break;
        }
    }

    read_list(found[trigs], &fill_trigger, &logic.triggers, &logic.trigs_section);
    read_list(found[teams], &fill_team, &logic.teams, &logic.teams_section);
    for (size_t h = 0; h < house_count; ++h) logic.houses[h].read(names[h], found[h]);
    logic.basic.read("Basic", found[basic]);
    logic.briefing.read(found[briefing]);
}

std::vector<std::string> trigger_lines(const MissionLogic& logic) {
    return list_lines(logic.triggers, logic.trigs_section);
}

std::vector<std::string> team_lines(const MissionLogic& logic) { return list_lines(logic.teams, logic.teams_section); }

std::vector<LogicSectionLines> logic_section_lines(const MissionLogic& logic) {
    std::vector<LogicSectionLines> out;
    // A list loaded from a section is given even when all its entries are gone, so that the
    // emptied section can be written. One that was neither loaded nor filled is left out.
    auto list = [&](const char* name, const ListSection& s, bool has_entries, std::vector<std::string> lines) {
        if (!s.present && !has_entries) return;
        // A list that was not in the file has no header of its own and gets one made from its
        // name.
        out.push_back({name, s.present ? s.header : std::string("[") + name + "]", std::move(lines)});
    };
    list("TeamTypes", logic.teams_section, !logic.teams.empty(), team_lines(logic));
    list("Trigs", logic.trigs_section, !logic.triggers.empty(), trigger_lines(logic));
    // Houses follow in index order. One that had no section appears only after set() has made it
    // present.
    for (const KeyedSection& h : logic.houses)
        if (h.present()) out.push_back({h.name(), h.header(), h.lines()});
    if (logic.basic.present()) out.push_back({"Basic", logic.basic.header(), logic.basic.lines()});
    if (logic.briefing.present()) out.push_back({"Briefing", logic.briefing.header(), logic.briefing.lines()});
    return out;
}

}  // namespace vorlex::scenario
