// The second expansion's vehicles, infantry and ships are objects like the
// others: loaded from their sections, placed and edited through the change
// route, written back as the game reads them, and numbered as the game
// numbers them without moving the types before them.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "editor/scenario/map_change.h"
#include "editor/scenario/scenario_loader.h"
#include "editor/scenario/scenario_writer.h"
#include "editor/scenario/type_tables.h"
#include "tests/support/game_ini_model.h"

using namespace vorlex::scenario;

namespace {

// The game's own type lists, in its order (its type numbers).
const std::vector<std::string> game_units = {"4TNK", "3TNK", "2TNK", "1TNK", "APC",  "MNLY", "JEEP", "HARV",
                                             "ARTY", "MRJ",  "MGG",  "MCV",  "V2RL", "TRUK", "ANT1", "ANT2",
                                             "ANT3", "CTNK", "TTNK", "QTNK", "DTRK", "STNK"};
const std::vector<std::string> game_infantry = {
    "E1", "E2", "E3", "E4", "E6", "E7", "SPY", "THF", "MEDI",     "GNRL",   "DOG",  "C1",   "C2",
    "C3", "C4", "C5", "C6", "C7", "C8", "C9",  "C10", "EINSTEIN", "DELPHI", "CHAN", "SHOK", "MECH"};
const std::vector<std::string> game_vessels = {"SS", "DD", "CA", "LST", "PT", "MSUB", "CARR"};

bool same_letters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The game's number for a type name (letters compared without case), -1 when it has none.
int game_number(const std::vector<std::string>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (same_letters(list[i], name)) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> split_fields(const std::string& value) {
    std::vector<std::string> out(1);
    for (const char c : value) {
        if (c == ',')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// One object of a saved section as the game reads it.
struct GameObject {
    std::string house;
    int type = -1;  // the game's number
    int cell = -1;
    int sub = -1;  // infantry only
};

enum class Kind { unit, ship, infantry };

struct KindInfo {
    const char* loaded_section;  // as a scenario may spell it
    const char* game_section;    // as the editor writes it and the game looks it up
    const NameTable* table;
    const std::vector<std::string>* game_list;
};

KindInfo info(Kind k) {
    switch (k) {
        case Kind::unit: return {"Units", "UNITS", &TypeTables::vehicles, &game_units};
        case Kind::ship: return {"Ships", "SHIPS", &TypeTables::ships, &game_vessels};
        case Kind::infantry: return {"Infantry", "INFANTRY", &TypeTables::infantry, &game_infantry};
    }
    return {};
}

// The objects of a kind in a saved text, read the game's way: house, type,
// strength, cell, then (infantry) the sub-cell.
std::vector<GameObject> game_objects(const std::string& text, Kind k) {
    const std::vector<GameSection> sections = read_as_game(text);
    std::vector<GameObject> out;
    const GameSection* s = game_section(sections, info(k).game_section);
    if (!s) return out;
    for (const auto& [key, value] : s->entries) {
        const std::vector<std::string> f = split_fields(value);
        if (f.size() < 5) continue;
        GameObject o;
        o.house = f[0];
        o.type = game_number(*info(k).game_list, f[1]);
        o.cell = std::atoi(f[3].c_str());
        if (k == Kind::infantry) o.sub = std::atoi(f[4].c_str());
        out.push_back(o);
    }
    return out;
}

struct Loaded {
    explicit Loaded(const std::string& text) : ini(IniFile::parse(text)) { load_scenario(ini, map, state); }
    std::string saved() const { return ScenarioWriter(ini, IniFile(), map, state, 0).text(); }
    IniFile ini;
    ScenarioMap map;
    ScenarioState state;
};

MobileRecord& record(CellContents& c, Kind k, int sub) {
    return k == Kind::unit ? c.vehicle : k == Kind::ship ? c.ship : c.infantry[sub];
}

struct Case {
    Kind kind;
    const char* name;
    int number;           // the game's
    const char* edit_to;  // another type of the kind the edit gives it
};

const Case cases[] = {
    {Kind::unit, "CTNK", 17, "STNK"},
    {Kind::unit, "TTNK", 18, "CTNK"},
    {Kind::unit, "QTNK", 19, "4TNK"},
    {Kind::unit, "DTRK", 20, "QTNK"},
    {Kind::unit, "STNK", 21, "ANT3"},
    {Kind::infantry, "SHOK", 24, "MECH"},
    {Kind::infantry, "MECH", 25, "CHAN"},
    {Kind::ship, "MSUB", 5, "CARR"},
    // CARR begins with CA: the whole name must win over the shorter one.
    {Kind::ship, "CARR", 6, "CA"},
};

TEST(ExpansionTypes, NumberedAsTheGameNumbersThemAfterTheOthers) {
    for (Kind k : {Kind::unit, Kind::ship, Kind::infantry}) {
        const KindInfo i = info(k);
        ASSERT_EQ(i.table->count, static_cast<int>(i.game_list->size())) << i.game_section;
        for (int n = 0; n < i.table->count; ++n) EXPECT_EQ(i.table->name(n), (*i.game_list)[n]) << i.game_section;
    }
}

TEST(ExpansionTypes, LoadPlaceEditSaveAndReload) {
    const CellIndex loaded_cell = 1000, placed_cell = 1001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KindInfo i = info(c.kind);
        const bool soldier = c.kind == Kind::infantry;
        const int sub = soldier ? 2 : 0;
        // The line as the game's own writer gives it.
        const std::string fields = std::string("Greece,") + c.name + ",256," + std::to_string(loaded_cell) +
                                   (soldier ? ",2,Guard,64,None" : ",64,Guard,None");
        Loaded s(std::string("[") + i.loaded_section + "]\n0=" + fields + "\n");

        // Held, not kept, under the game's number.
        for (const std::vector<KeptEntry>& kept : s.state.kept) EXPECT_TRUE(kept.empty());
        const MobileRecord& held = record(s.map.contents(loaded_cell), c.kind, sub);
        EXPECT_EQ(held.type, c.number);
        EXPECT_EQ(held.owner, TypeTables::houses.find_exact("Greece"));
        EXPECT_EQ(held.facing, 64);
        EXPECT_EQ(held.action, TypeTables::actions.find_exact("Guard"));

        // Saved unedited: the same line under the section the game reads.
        const std::string unedited = s.saved();
        EXPECT_NE(unedited.find(std::string("[") + i.game_section + "]\r\n0=" + fields + "\r\n\r\n"), std::string::npos)
            << unedited;

        // One placed beside it and the loaded one's type changed, in one change.
        MapEdit edit(s.map);
        MobileRecord placed;
        placed.type = c.number;
        placed.owner = TypeTables::houses.find_exact("USSR");
        placed.health = 128;
        placed.facing = 0;
        placed.trigger = 0;
        placed.action = 0;
        record(edit.contents(placed_cell), c.kind, sub) = placed;
        record(edit.contents(loaded_cell), c.kind, sub).type = i.table->find_exact(c.edit_to);
        const MapChange change = edit.change();
        s.map.apply(change, ChangeDirection::forward);

        const std::string saved = s.saved();
        const std::vector<GameObject> objects = game_objects(saved, c.kind);
        ASSERT_EQ(objects.size(), 2u) << saved;
        EXPECT_EQ(objects[0].type, game_number(*i.game_list, c.edit_to));
        EXPECT_EQ(objects[0].cell, loaded_cell);
        EXPECT_EQ(objects[0].house, "Greece");
        EXPECT_EQ(objects[1].type, c.number);
        EXPECT_EQ(objects[1].cell, placed_cell);
        EXPECT_EQ(objects[1].house, "USSR");
        if (soldier) {
            EXPECT_EQ(objects[0].sub, sub);
            EXPECT_EQ(objects[1].sub, sub);
        }

        // Reopened: the same records, and nothing kept.
        const Loaded reopened(saved);
        for (const std::vector<KeptEntry>& kept : reopened.state.kept) EXPECT_TRUE(kept.empty());
        for (const CellIndex cell : {loaded_cell, placed_cell})
            EXPECT_TRUE(reopened.map.contents(cell) == s.map.contents(cell)) << "cell " << cell;
        EXPECT_EQ(reopened.saved(), saved);

        // Undone: the loaded file's text again.
        s.map.apply(change, ChangeDirection::backward);
        EXPECT_EQ(s.saved(), unedited);
    }
}

}  // namespace
