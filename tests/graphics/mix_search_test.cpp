/*
 * Checks which archive answers for a file name when several hold it, and how a game folder is
 * turned into that search. scan_game_folder lists archives and loose files, open_game_archives
 * opens them with the archives nested inside, and MixSearch ranks them by name and reads from the
 * first that has the file. Loose files, once set, come before the archives. Damaged archives end
 * up in a list of problems and checksum faults in a list of warnings, while the remaining archives
 * stay usable.
 */
#include "editor/graphics/mix_search.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/graphics/mix_name.h"
#include "tests/graphics/mix_writer.h"
#include "tests/support/test_files.h"

using namespace vorlex::graphics;

namespace {

// A name whose id is the install archive's: four bytes read as one word.
const std::string install_name = "\x0F\xED\xFE\x05";

// EXPECT does not stop the test, so if the open fails the caller receives an archive that is not
// open.
MixArchive archive_of(const std::vector<MixFile>& files, const std::string& label) {
    MixArchive archive;
    EXPECT_TRUE(MixArchive::open_bytes(make_mix(files, MixLayout::encrypted), label, archive).ok());
    return archive;
}

std::string text_of(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

}  // namespace

TEST(MixSearchOrder, RanksFollowTheGame) {
    // The rows below depend on this: if the four bytes did not give the word 0x05FEED0F as
    // install_archive_id, the name would rank as an unlisted one.
    ASSERT_EQ(mix_name_id(install_name), install_archive_id);
    // Each name searches before the next.
    const std::vector<std::string> in_order = {
        "EXPAND2.MIX", "hires1.mix",   "LORES1.MIX", "Expand.Mix",   install_name, "LOCAL.MIX",   "HIRES.MIX",
        "LORES.MIX",   "NCHIRES.MIX",  "SC01.MIX",   "SS02.MIX",     "MAIN.MIX",   "CONQUER.MIX", "GENERAL.MIX",
        "MOVIES1.MIX", "MOVIES2.MIX",  "SCORES.MIX", "SPEECH.MIX",   "SOUNDS.MIX", "RUSSIAN.MIX", "ALLIES.MIX",
        "EDHI.MIX",    "TEMPERAT.MIX", "SNOW.MIX",   "INTERIOR.MIX",
    };
    for (size_t i = 1; i < in_order.size(); ++i)
        EXPECT_LT(game_search_rank(in_order[i - 1]), game_search_rank(in_order[i]))
            << in_order[i - 1] << " before " << in_order[i];
    // Unlisted archives share one place; a name merely starting like a pattern does not match it.
    EXPECT_EQ(game_search_rank("EDHI.MIX"), game_search_rank("OTHER.MIX"));
    EXPECT_EQ(game_search_rank("SC.MI"), game_search_rank("OTHER.MIX"));
}

TEST(MixSearch, FirstArchiveInGameOrderWinsAndLooseFilesWinOverAll) {
    MixSearch search;
    // Added in the wrong order on purpose.
    search.add("SNOW.MIX",
               archive_of({{"SNOW.PAL", bytes_of("snow")}, {"RULES.INI", bytes_of("theater")}}, "SNOW.MIX"));
    search.add("MAIN.MIX", archive_of({{"RULES.INI", bytes_of("main")}, {"FACT.SHP", bytes_of("fact")}}, "MAIN.MIX"));
    search.add("LOCAL.MIX", archive_of({{"RULES.INI", bytes_of("local")}}, "LOCAL.MIX"));
    search.add("EXPAND2.MIX", archive_of({{"FACT.SHP", bytes_of("expanded")}}, "EXPAND2.MIX"));
    // Adding keeps no game order by itself, so the sort must come after the last add and before
    // the first read.
    search.sort_by_game_order();
    EXPECT_EQ(search.names(), (std::vector<std::string>{"EXPAND2.MIX", "LOCAL.MIX", "MAIN.MIX", "SNOW.MIX"}));

    struct Case {
        const char* name;
        const char* bytes;
        const char* where;
    };
    // RULES.INI is in three archives and FACT.SHP in two, so these rows fail if the order in which
    // archives were added decides instead of the rank.
    const Case cases[] = {
        {"RULES.INI", "local", "LOCAL.MIX"},
        {"fact.shp", "expanded", "EXPAND2.MIX"},
        {"SNOW.PAL", "snow", "SNOW.MIX"},
    };
    std::vector<uint8_t> out;
    std::string where, error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(search.read(c.name, 100, out, where, error)) << error;
        EXPECT_EQ(text_of(out), c.bytes);
        EXPECT_EQ(where, c.where);
    }
    EXPECT_FALSE(search.read("GONE.SHP", 100, out, where, error));
    EXPECT_EQ(error, "GONE.SHP: not in any archive");
    // The cap of 3 is below the 5 bytes of "local". The error names LOCAL.MIX, the first archive
    // that holds the entry.
    EXPECT_FALSE(search.read("RULES.INI", 3, out, where, error));
    EXPECT_EQ(error, "LOCAL.MIX: entry RULES.INI is too large");

    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("rules.ini"), std::string("loose")));
    // The map's keys are upper-case names and its values are paths. From here on where gives the
    // path of the loose file instead of an archive label.
    search.set_loose_files({{"RULES.INI", dir.file("rules.ini")}});
    ASSERT_TRUE(search.read("Rules.Ini", 100, out, where, error)) << error;
    EXPECT_EQ(text_of(out), "loose");
    EXPECT_EQ(where, dir.file("rules.ini"));
}

TEST(GameFolder, FindsArchivesAndLooseFilesWithoutRegardToCase) {
    TempDir dir;
    // Two of the files below differ only in case, so the test needs a file system that keeps such
    // names apart.
    ASSERT_TRUE(write_file(dir.file("Game/main.mix"), std::string("m")));
    ASSERT_TRUE(write_file(dir.file("Game/EXPAND2.Mix"), std::string("e")));
    ASSERT_TRUE(write_file(dir.file("Game/rules.ini"), std::string("r")));
    ASSERT_TRUE(write_file(dir.file("Game/RULES.INI"), std::string("R")));  // sorts first: kept
    ASSERT_TRUE(write_file(dir.file("Game/NOTMIX.MIXX"), std::string("x")));
    ASSERT_TRUE(write_file(dir.file("Game/.MIX"), std::string("x")));               // no name before the extension
    ASSERT_TRUE(write_file(dir.file("Game/SUB.MIX/INNER.MIX"), std::string("i")));  // a folder, not an archive

    // The folder was made as Game and is asked for as GAME, so its own name must be matched
    // without case too.
    const GameFolder folder = scan_game_folder(dir.file("GAME"));
    EXPECT_EQ(folder.archives, (std::vector<std::string>{dir.file("Game/EXPAND2.Mix"), dir.file("Game/main.mix")}));
    ASSERT_EQ(folder.loose_files.count("RULES.INI"), 1u);
    EXPECT_EQ(folder.loose_files.at("RULES.INI"), dir.file("Game/RULES.INI"));
    // An archive is listed twice, in archives and among the loose files. NOTMIX.MIXX is loose
    // only, because the extension must be MIX exactly.
    EXPECT_EQ(folder.loose_files.at("MAIN.MIX"), dir.file("Game/main.mix"));
    EXPECT_EQ(folder.loose_files.count("SUB.MIX"), 0u);
    EXPECT_EQ(folder.loose_files.count("NOTMIX.MIXX"), 1u);

    // A folder that does not exist gives an empty result, not a failure.
    EXPECT_TRUE(scan_game_folder(dir.file("NOWHERE")).archives.empty());
}

TEST(GameArchives, OpensNestedArchivesAndReportsDamage) {
    TempDir dir;
    const std::vector<uint8_t> conquer = make_mix({{"FACT.SHP", bytes_of("fact")}}, MixLayout::plain);
    const std::vector<uint8_t> temperat = make_mix({{"CLEAR1.TEM", bytes_of("clear")}}, MixLayout::extended);
    std::vector<uint8_t> main =
        make_mix({{"CONQUER.MIX", conquer}, {"TEMPERAT.MIX", temperat}}, MixLayout::encrypted, MixTrailer::sha1);
    main[main.size() - 1] ^= 1;  // a wrong trailer is only a warning
    const std::vector<uint8_t> local = make_mix({{"RULES.INI", bytes_of("[General]")}}, MixLayout::plain);
    const std::vector<uint8_t> broken = make_mix({{"A.TXT", bytes_of("abc")}}, MixLayout::plain);
    // The 8 bytes kept of HIRES.MIX hold its 6-byte header but not its entry, so the install
    // archive opens and only this nested one fails.
    const std::vector<uint8_t> install =
        make_mix({{"LOCAL.MIX", local}, {"HIRES.MIX", std::vector<uint8_t>(broken.begin(), broken.begin() + 8)}},
                 MixLayout::encrypted);
    ASSERT_TRUE(write_file(dir.file("Main.mix"), main));
    ASSERT_TRUE(write_file(dir.file("INSTALL.MIX"), install));
    // The first two letters read as an entry count: "no" is 0x6F6E = 28526, which is allowed, but
    // such a table would need 342318 bytes. That is why the problem reported below is the entry
    // table.
    ASSERT_TRUE(write_file(dir.file("EXPAND.MIX"), std::string("not an archive")));

    std::vector<std::string> problems, warnings;
    const MixSearch search = open_game_archives(scan_game_folder(dir.path()), problems, warnings);
    // The install archive here has no name the game lists, so it ranks with the unlisted ones.
    EXPECT_EQ(search.names(),
              (std::vector<std::string>{"LOCAL.MIX", "Main.mix", "CONQUER.MIX", "INSTALL.MIX", "TEMPERAT.MIX"}));
    // Both damaged archives are reported and left out of the names above, without stopping the
    // others from being opened.
    EXPECT_EQ(problems,
              (std::vector<std::string>{"EXPAND.MIX: entry table runs past the end of the file",
                                        "HIRES.MIX in INSTALL.MIX: entry table runs past the end of the file"}));
    // A wrong checksum goes to the warnings only. Main.mix stays in the search, and so do the
    // archives nested in it.
    EXPECT_EQ(warnings, (std::vector<std::string>{"Main.mix: SHA-1 of the body does not match its trailer"}));

    std::vector<uint8_t> out;
    std::string where, error;
    ASSERT_TRUE(search.read("FACT.SHP", 100, out, where, error)) << error;
    // The place found is the whole chain of labels, with the outer file's name spelled as on disk.
    EXPECT_EQ(where, "CONQUER.MIX in Main.mix");
    ASSERT_TRUE(search.read("CLEAR1.TEM", 100, out, where, error)) << error;
    EXPECT_EQ(text_of(out), "clear");
    ASSERT_TRUE(search.read("RULES.INI", 100, out, where, error)) << error;
    EXPECT_EQ(where, "LOCAL.MIX in INSTALL.MIX");
}
