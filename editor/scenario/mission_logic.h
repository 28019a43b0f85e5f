#pragma once
// The scenario's mission logic: [Trigs], [TeamTypes], the house sections,
// [Basic] and [Briefing], read as the game reads them and written back
// without loss. An entry the user did not change gives back its loaded line
// byte for byte; a changed one is written as the game writes it. Lines the
// model does not hold (comments, lines without "=", keys the game ignores)
// stay as text in place. Numbers are held as stored: a narrow field keeps the
// high bits it was written with (logic_tables.h says which bits count).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/ini/ini_file.h"
#include "editor/scenario/logic_tables.h"

namespace vorlex::scenario {

constexpr int max_triggers = 80;
constexpr int max_teams = 60;
constexpr int max_logic_name = 23;
// The game keeps this many bytes of a line; the rest is lost to it.
constexpr size_t game_line_bytes = 127;
// The game keeps this many members of a team and has room for this many missions.
constexpr int max_team_members = 5;
constexpr int max_team_missions = 20;
constexpr size_t max_briefing_text = 1023;
constexpr size_t briefing_line_width = 75;

// The key and value of a line as the game reads them: the first 127 bytes,
// trimmed, cut at the first ";", split at the first "="; false when the key
// or the value is empty or there is no "=".
bool game_entry_of_line(std::string_view line, std::string* key, std::string* value);
// The same as views into line.
bool game_entry_of_line(std::string_view line, std::string_view* key, std::string_view* value);
// A number as Get_Int reads it: decimal, "$" hex, or hex with a trailing "h".
int32_t game_int_value(std::string_view text);
// The tokens of text split at any of the delimiters as strtok splits:
// runs of delimiters collapse and none yields an empty token.
std::vector<std::string_view> strtok_tokens(std::string_view text, std::string_view delimiters);
// The fields of a value split at every "," as the object sections are read:
// empty fields are kept, so "a,,b" has three.
std::vector<std::string_view> split_fields(std::string_view value);

// The 18 fields of a trigger, in the order of the value.
enum class TriggerField {
    persistence,
    house,
    event_control,
    action_control,
    event1_type,
    event1_team,
    event1_data,
    event2_type,
    event2_team,
    event2_data,
    action1_type,
    action1_team,
    action1_trigger,
    action1_data,
    action2_type,
    action2_team,
    action2_trigger,
    action2_data,
};
constexpr int trigger_field_count = 18;
// The field's name, as a property line shows it ("event1_team").
const char* trigger_field_name(TriggerField field);

// The lines of a logic section that hold no entry of the model and stood
// before an entry: they move and go with it.
using KeptLines = std::vector<std::string>;

struct Trigger {
    std::string name;
    std::array<int32_t, trigger_field_count> fields{};
    // Tokens the loaded value had, at most 18: with fewer the game reads
    // past the end of the value, and the missing fields are held as 0.
    int tokens = trigger_field_count;
    // The value's text after the 18th field (from its ","), which the game
    // ignores; written back after an edited entry too.
    std::string tail;
    KeptLines lines_before;
    // The line as loaded and the fields the model gave it then: an entry
    // whose name and fields are still so is written as that line.
    std::string loaded_line;
    std::string loaded_key;
    std::array<int32_t, trigger_field_count> loaded_fields{};

    int32_t get(TriggerField f) const { return fields[static_cast<size_t>(f)]; }
    void set(TriggerField f, int32_t v) { fields[static_cast<size_t>(f)] = v; }
    // The value as the game writes it: the 18 fields as "%d" joined by ",".
    std::string value() const;
};

struct TeamMember {
    std::string type_name;  // as written: "e1" stays "e1"
    MemberKind kind = MemberKind::infantry;
    int type = 0;
    int32_t quantity = 0;
};

struct TeamMission {
    int32_t mission = 0;
    int32_t argument = 0;
};

struct Team {
    std::string name;
    int32_t house = 0;
    int32_t flags = 0;  // bits: 1 round-about, 2 suicide, 4 autocreate, 8 prebuilt, 16 reinforcable
    int32_t priority = 0;
    int32_t init_num = 0;
    int32_t max_allowed = 0;
    int32_t origin = -1;   // waypoint
    int32_t trigger = -1;  // trigger index
    std::vector<TeamMember> members;
    std::vector<TeamMission> missions;
    // True when the value ran out before its counts were read: the game
    // reads past its end.
    bool short_value = false;
    std::string tail;  // after the last token read, ignored by the game
    KeptLines lines_before;
    // The line as loaded; its value is read again only when the team is
    // saved, to tell whether an edit changed it.
    std::string loaded_line;
    std::string loaded_key;

    // The value as the game writes it.
    std::string value() const;
};

// A section of keys (a house's, [Basic]) held as its lines: a value the user
// sets replaces the value of the first line of that key, keeping the key as
// written and every other line; a key it lacks is added at its end. Keys are
// compared by their exact bytes, as the game looks them up.
class KeyedSection {
public:
    KeyedSection() = default;
    explicit KeyedSection(std::string name) : name_(std::move(name)) {}
    // The section as loaded; nullptr gives an absent one.
    static KeyedSection from(std::string name, const ini::IniSection* loaded);
    // The same in place, keeping the storage of what it held.
    void read(std::string_view name, const ini::IniSection* loaded);

    const std::string& name() const { return name_; }
    // Whether the section is written: it was loaded, or a key was set.
    bool present() const { return present_; }
    const std::string& header() const { return header_; }
    const std::vector<std::string>& lines() const { return lines_; }

    // The value the game reads for the key (its first entry), or nullopt.
    std::optional<std::string> value(std::string_view key) const;
    void set(std::string_view key, std::string_view value);
    // Removes every entry of the key, so the game takes its default.
    void erase(std::string_view key);

    // Get_Int: decimal, "$" hex or hex with a trailing "h"; nullopt when absent.
    std::optional<int32_t> int_value(std::string_view key) const;
    // Judged by the first character: Y/T/1 true, N/F/0 false, else nullopt.
    std::optional<bool> bool_value(std::string_view key) const;
    void set_int(std::string_view key, int32_t v) { set(key, std::to_string(v)); }
    void set_bool(std::string_view key, bool v) { set(key, v ? "yes" : "no"); }

    bool operator==(const KeyedSection& o) const {
        return name_ == o.name_ && present_ == o.present_ && header_ == o.header_ && lines_ == o.lines_;
    }

private:
    std::string name_;
    bool present_ = false;
    std::string header_;
    std::vector<std::string> lines_;
};

// A house's keys that the game reads, as a picker shows them.
enum class HouseKeyForm { number, edge, boolean, allies, fixed };
struct HouseKeyInfo {
    const char* key;
    HouseKeyForm form;
};
extern const HouseKeyInfo house_keys[];
extern const int house_key_count;

// One name of a house's Allies list as the game reads it.
struct AllyName {
    enum class Kind { house, allied_side, soviet_side, ignored } kind;
    int house;  // for Kind::house
};
// The Allies value split at "," (blanks trimmed): house names ASCII case
// folded, "allies"/"allied" and "soviet" for a side; Multi1..8 and
// unknown names are ignored, as the game ignores them.
std::vector<AllyName> allies_of(std::string_view value);

// The [Basic] keys that the game reads.
enum class BasicKeyForm { text, movie, house, theme, fixed, number, boolean };
struct BasicKeyInfo {
    const char* key;
    BasicKeyForm form;
};
extern const BasicKeyInfo basic_keys[];
extern const int basic_key_count;

// [Briefing]: the values of all its entries in file order, joined by one
// blank, at most 1023 characters; "@" stands for a line break.
class Briefing {
public:
    static Briefing from(const ini::IniSection* loaded);
    // The same in place, keeping the storage of what it held.
    void read(const ini::IniSection* loaded);
    bool present() const { return present_; }
    const std::string& header() const { return header_; }
    const std::vector<std::string>& lines() const { return lines_; }
    // The text as the game reads it.
    std::string text() const;
    // Replaces the section with the text as the game writes it: lines of at
    // most 75 characters broken at a blank, keys 1..n. Refused (false, with
    // the reason in *message) for a ";" or more than 1023 characters.
    bool set_text(std::string_view text, std::string* message);

    bool operator==(const Briefing& o) const {
        return present_ == o.present_ && header_ == o.header_ && lines_ == o.lines_;
    }

private:
    bool present_ = false;
    std::string header_ = "[Briefing]";
    std::vector<std::string> lines_;
};

// The [Trigs] or [TeamTypes] section around its entries.
struct ListSection {
    bool present = false;
    std::string header;
    KeptLines trailing;  // kept lines after the last entry
};

struct MissionLogic {
    std::vector<Trigger> triggers;
    ListSection trigs_section;
    std::vector<Team> teams;
    ListSection teams_section;
    std::array<KeyedSection, 20> houses;  // in the order of TypeTables::houses
    KeyedSection basic{"Basic"};
    Briefing briefing;
};

// Reads the logic sections of a scenario document: of each name (compared
// exactly, as the game looks sections up) the first that holds entries.
MissionLogic read_logic(const ini::IniFile& doc);
// The same into logic, which ends as that result whatever it held: the
// storage of what it held is read over.
void read_logic(const ini::IniFile& doc, MissionLogic& logic);
// The section of the document that read_logic reads for that name, or
// nullptr: a save writes the logic's section in its place.
const ini::IniSection* logic_section_read(const ini::IniFile& doc, std::string_view name);
// A trigger or team line as the game reads it, loaded from that line; nullopt
// for a line that is no entry to the game.
std::optional<Trigger> read_trigger(std::string_view line);
std::optional<Team> read_team(std::string_view line);
// The line a trigger or team is written as: its loaded line while its name
// and value read as loaded, else "name=value" and its tail.
std::string line_of(const Trigger& t);
std::string line_of(const Team& t);

// One logic section as the writer puts it: its header line and its lines
// without line ends.
struct LogicSectionLines {
    std::string name;
    std::string header;
    std::vector<std::string> lines;
};
// The logic sections to write, present ones only: [TeamTypes], [Trigs], the
// houses in their order, [Basic] and [Briefing].
std::vector<LogicSectionLines> logic_section_lines(const MissionLogic& logic);
// The lines of [Trigs] or [TeamTypes] alone.
std::vector<std::string> trigger_lines(const MissionLogic& logic);
std::vector<std::string> team_lines(const MissionLogic& logic);

}  // namespace vorlex::scenario
