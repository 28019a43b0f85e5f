/*
 * Checks the fixed lists that turn a type number, terrain name or template number into a graphics
 * file name and a set of theaters. Several tests walk a local table of cases and compare the
 * lookup functions with literal names, counts and masks. The type lists are also held against the
 * editor's TypeTables, because both sides use the same number as an index and a shifted row would
 * pair a type with another type's art. Template numbers are tested first at chosen places and then
 * one by one for a name that is unique.
 */
#include "editor/graphics/art_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editor/scenario/type_tables.h"

using namespace vorlex::graphics;
using vorlex::scenario::NameTable;
using vorlex::scenario::TypeTables;

namespace {

// One bit for each theater, so a set of theaters is an OR of these: T | S means temperate and snow
// but not interior, and 0 means no theater at all.
constexpr unsigned T = theater_bit(ArtTheater::temperate);
constexpr unsigned S = theater_bit(ArtTheater::snow);
constexpr unsigned I = theater_bit(ArtTheater::interior);

}  // namespace

TEST(ArtNames, TablesHoldTheGamesTypesInItsOrder) {
    struct Case {
        const char* what;
        const std::vector<ArtName>& table;
        size_t count;
        const NameTable* editor;  // the editor's list the numbers must match, where it has one
    };
    const Case cases[] = {
        {"structures", structure_art(), 87, &TypeTables::structures},
        {"vehicles", vehicle_art(), 17, &TypeTables::vehicles},
        {"infantry", infantry_art(), 24, &TypeTables::infantry},
        {"ships", ship_art(), 5, &TypeTables::ships},
        {"overlays", overlay_art(), 25, &TypeTables::overlays},
        {"smudges", smudge_art(), 15, &TypeTables::smudge},
    };
    for (const Case& c : cases) {
        // ASSERT leaves the whole test on a wrong size, so the loop below can index the table up
        // to c.count without running past its end.
        ASSERT_EQ(c.table.size(), c.count) << c.what;
        // The editor's numbers are the game's: the same names at the same places.
        const size_t shared = std::min(c.count, static_cast<size_t>(c.editor->count));
        for (size_t i = 0; i < shared; ++i)
            EXPECT_STREQ(c.table[i].name, c.editor->name(static_cast<int>(i))) << c.what << " " << i;
    }
}

TEST(ArtNames, PerTheaterArtIsNamedForTheTheater) {
    struct Case {
        const char* what;
        // Refers to a row inside the art table itself, so the tables behind structure_art() and
        // the others must outlive the cases.
        const ArtName& art;
        ArtTheater theater;
        const char* file;
    };
    // A row's place decides the extension. Per-theater art takes the theater's own, so HBOX in
    // snow gives HBOX.SNO, while general art such as ATEK gets SHP. Several indexes sit where this
    // changes: V18 at 62 is per-theater, V19 at 63 is general, and V20 at 64 is per-theater again.
    const Case cases[] = {
        {"structure 0", structure_art()[0], ArtTheater::snow, "ATEK.SHP"},
        {"pillbox in snow", structure_art()[5], ArtTheater::snow, "HBOX.SNO"},
        {"silo of missiles inside", structure_art()[29], ArtTheater::interior, "MSLO.INT"},
        {"first civilian building", structure_art()[45], ArtTheater::temperate, "V01.TEM"},
        {"V18", structure_art()[62], ArtTheater::snow, "V18.SNO"},
        {"V19 is general", structure_art()[63], ArtTheater::snow, "V19.SHP"},
        {"V20", structure_art()[64], ArtTheater::temperate, "V20.TEM"},
        {"V37", structure_art()[81], ArtTheater::interior, "V37.INT"},
        {"barrels", structure_art()[82], ArtTheater::snow, "BARL.SHP"},
        {"last structure", structure_art()[86], ArtTheater::temperate, "LAR2.SHP"},
        {"first fake", structure_art()[32], ArtTheater::temperate, "WEAF.SHP"},
        {"ant", vehicle_art()[16], ArtTheater::snow, "ANT3.SHP"},
        {"last infantry", infantry_art()[23], ArtTheater::snow, "CHAN.SHP"},
        {"transport", ship_art()[3], ArtTheater::snow, "LST.SHP"},
        {"wall overlay", overlay_art()[4], ArtTheater::snow, "WOOD.SHP"},
        {"ore", overlay_art()[5], ArtTheater::snow, "GOLD01.SNO"},
        {"gems", overlay_art()[12], ArtTheater::interior, "GEM04.INT"},
        {"civilian overlay", overlay_art()[13], ArtTheater::temperate, "V12.TEM"},
        {"fence overlay", overlay_art()[23], ArtTheater::snow, "FENC.SHP"},
        {"last overlay", overlay_art()[24], ArtTheater::snow, "WWCRATE.SHP"},
        {"crater", smudge_art()[0], ArtTheater::snow, "CR1.SNO"},
        {"scorch", smudge_art()[11], ArtTheater::temperate, "SC6.TEM"},
        {"bib", smudge_art()[12], ArtTheater::interior, "BIB1.INT"},
    };
    for (const Case& c : cases) EXPECT_EQ(art_file_name(c.art.name, c.art.place, c.theater), c.file) << c.what;
    // The name need not come from a table row; a base name and a place are enough.
    EXPECT_EQ(art_file_name("HBOXMAKE", ArtPlace::per_theater, ArtTheater::snow), "HBOXMAKE.SNO");
}

TEST(ArtNames, TheatersArchivesAndPalettes) {
    struct Case {
        ArtTheater theater;
        const char *extension, *archive, *palette;
    };
    const Case cases[] = {{ArtTheater::temperate, "TEM", "TEMPERAT.MIX", "TEMPERAT.PAL"},
                          {ArtTheater::snow, "SNO", "SNOW.MIX", "SNOW.PAL"},
                          {ArtTheater::interior, "INT", "INTERIOR.MIX", "INTERIOR.PAL"}};
    for (const Case& c : cases) {
        // The answers are C strings, so EXPECT_STREQ is needed to compare characters; EXPECT_EQ
        // would compare pointers.
        EXPECT_STREQ(theater_extension(c.theater), c.extension);
        EXPECT_STREQ(theater_archive(c.theater), c.archive);
        EXPECT_STREQ(theater_palette(c.theater), c.palette);
    }
}

TEST(ArtNames, TerrainObjectsAreFoundByNameWithTheirTheaters) {
    EXPECT_EQ(terrain_art().size(), 35u);
    struct Case {
        const char* name;
        unsigned theaters;
    };
    // Lookup ignores case, as t17 and Ice05 show. An unknown name such as T04, or an empty one,
    // gives 0, which is why the loop below can take a nonzero answer as proof that an editor name
    // was found.
    const Case cases[] = {{"T01", T | S}, {"t17", T | S}, {"TC05", T | S}, {"MINE", T | S}, {"ICE01", S},
                          {"Ice05", S},   {"BOXES01", I}, {"BOXES09", I},  {"T04", 0},      {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(terrain_theaters(c.name), c.theaters) << c.name;
    // The editor's list is in another order; every name in it must be found.
    for (int i = 0; i < TypeTables::terrain.count; ++i)
        EXPECT_NE(terrain_theaters(TypeTables::terrain.name(i)), 0u) << TypeTables::terrain.name(i);
}

TEST(TemplateNames, NumbersNameTheirFilesInTheirTheaters) {
    struct Case {
        int number;
        const char* name;
        unsigned theaters;
    };
    // Many rows sit at the first or last number of a run of names, so an entry gained or lost
    // shows up at the next edge: SH01 at 3 puts SH56 at 3 + 55 = 58, and WC01 follows at 59. Runs
    // can skip or split: P04 at 106 is followed by P07, and D43 at 215 by RF01, with D44 only at
    // 227. The numbers 401 and -1 and no_template give an empty name and no theaters.
    const Case cases[] = {
        {0, "CLEAR1", T | S | I}, {1, "W1", T | S},          {2, "W2", T | S},          {3, "SH01", T | S},
        {58, "SH56", T | S},      {59, "WC01", T | S},       {96, "WC38", T | S},       {97, "B1", T | S},
        {102, "B6", T | S},       {103, "P01", T | S},       {106, "P04", T | S},       {107, "P07", T | S},
        {108, "P08", T | S},      {109, "P13", T | S},       {111, "P15", T | S},       {112, "RV01", T | S},
        {124, "RV13", T | S},     {125, "FALLS1", T | S},    {126, "FALLS1A", T | S},   {127, "FALLS2", T | S},
        {128, "FALLS2A", T | S},  {129, "FORD1", T | S},     {130, "FORD2", T | S},     {131, "BRIDGE1", T | S},
        {132, "BRIDGE1D", T | S}, {133, "BRIDGE2", T | S},   {134, "BRIDGE2D", T | S},  {135, "S01", T | S},
        {172, "S38", T | S},      {173, "D01", T | S},       {215, "D43", T | S},       {216, "RF01", T | S},
        {226, "RF11", T | S},     {227, "D44", T | S},       {228, "D45", T | S},       {229, "RV14", T | S},
        {230, "RV15", T | S},     {231, "RC01", T | S},      {234, "RC04", T | S},      {235, "BR1A", T | S},
        {237, "BR1C", T | S},     {238, "BR2A", T | S},      {240, "BR2C", T | S},      {241, "BR3A", T | S},
        {246, "BR3F", T | S},     {247, "F01", T | S},       {252, "F06", T | S},       {253, "ARRO0001", I},
        {267, "ARRO0015", I},     {268, "FLOR0001", I},      {274, "FLOR0007", I},      {275, "GFLR0001", I},
        {279, "GFLR0005", I},     {280, "GSTR0001", I},      {290, "GSTR0011", I},      {291, "LWAL0001", I},
        {317, "LWAL0027", I},     {318, "STRP0001", I},      {328, "STRP0011", I},      {329, "WALL0001", I},
        {377, "WALL0049", I},     {378, "BRIDGE1H", T | S},  {379, "BRIDGE2H", T | S},  {380, "BR1X", T | S},
        {381, "BR2X", T | S},     {382, "BRIDGE1X", T | S},  {383, "BRIDGE2X", T | S},  {384, "XTRA0001", I},
        {399, "XTRA0016", I},     {400, "HILL01", T},        {401, "", 0},              {-1, "", 0},
        {no_template, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(template_name(c.number), c.name) << c.number;
        EXPECT_EQ(template_theaters(c.number), c.theaters) << c.number;
    }
    // A file name exists only where the template has art in that theater. HILL01 is temperate only
    // and ARRO0001 interior only, so asking for them elsewhere gives an empty string.
    EXPECT_EQ(template_file_name(0, ArtTheater::interior), "CLEAR1.INT");
    EXPECT_EQ(template_file_name(400, ArtTheater::temperate), "HILL01.TEM");
    EXPECT_EQ(template_file_name(400, ArtTheater::snow), "");
    EXPECT_EQ(template_file_name(253, ArtTheater::temperate), "");
    EXPECT_EQ(template_file_name(3, ArtTheater::snow), "SH01.SNO");
    EXPECT_EQ(template_file_name(no_template, ArtTheater::temperate), "");
}

TEST(TemplateNames, EveryNumberHasOneNameOfItsOwn) {
    // The set drops repeats, so its final size equals template_number_count only if no two numbers
    // share a name.
    std::set<std::string> names;
    for (int n = 0; n < template_number_count; ++n) {
        EXPECT_FALSE(template_name(n).empty()) << n;
        EXPECT_NE(template_theaters(n), 0u) << n;
        names.insert(template_name(n));
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(template_number_count));
    EXPECT_TRUE(template_name(template_number_count).empty());
}
