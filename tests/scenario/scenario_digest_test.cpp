/*
 * Checks how a scenario's [Digest] is read, computed and rewritten, with three kinds of evidence.
 * Real files show that the computed digest equals the stored one; tables of small texts pin down
 * which bytes are hashed; and a run over many short lines compares expected_digest with
 * game_digest, a second reader. The hashed text is a canonical form: each section that has
 * entries, as its header, its key=value lines and a blank line, with CR LF and without [Digest].
 * The last tests cover texts that have no digest and the bytes that with_recomputed_digest may
 * change.
 */
#include "editor/scenario/scenario_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/scenario/meaning_fixture.h"
#include "tests/support/test_files.h"

using namespace vorlex::scenario;

namespace {

// A file in the resaved subfolder is paired with the one of the same name here, which the second
// test relies on to get an old and a new digest.
const std::string realdata_dir = VORLEX_REALDATA;


// The scenario files in a folder, by name.
std::vector<std::filesystem::path> scenario_files(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    // The iterator does not go down into subfolders, so the resaved files need a call of their
    // own. Its order is unspecified, which does no harm because each file is checked by itself.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        // The extensions are compared with case, so a file ending in ".INI" is passed over.
        if (entry.is_regular_file() && (ext == ".ini" || ext == ".mpr" || ext == ".map")) files.push_back(entry.path());
    }
    return files;
}

// A plain look for a [Digest] header line, to catch a reader that misses one.
bool has_digest_header(const std::string& text) {
    // rfind from position 0 can match only at the very start, which makes it a prefix test; the
    // second search finds a header right after an LF. Entries are not looked at: an empty [Digest]
    // counts here although stored_digest gives nothing for it.
    return text.rfind("[Digest]", 0) == 0 || text.find("\n[Digest]") != std::string::npos;
}

// Added to most texts below because expected_digest gives a value only when the text has a
// [Digest] with an entry. The value "old" does not matter, since [Digest] itself is not hashed.
const std::string digest = "[Digest]\r\n1=old\r\n";

// --- the real files

TEST(ScenarioDigest, RealFilesCarryTheDigestTheGameComputes) {
    if (!std::filesystem::is_directory(realdata_dir)) GTEST_SKIP() << "no real scenario files at " << realdata_dir;
    int digests = 0;
    for (const std::string& dir : {realdata_dir, realdata_dir + "/resaved"}) {
        for (const std::filesystem::path& path : scenario_files(dir)) {
            SCOPED_TRACE(path.string());
            const std::string text = read_text(path.string());
            const std::optional<std::string> stored = stored_digest(text);
            ASSERT_EQ(stored.has_value(), has_digest_header(text));
            // Both sides are optionals, so a file without a digest is checked too: neither may
            // have a value.
            EXPECT_EQ(expected_digest(text), stored);
            // None of them is stale, so recomputing changes not a byte.
            EXPECT_EQ(with_recomputed_digest(text), text);
            if (stored) ++digests;
        }
    }
    // Without the counter the test would pass on folders where no digest was ever compared.
    EXPECT_GT(digests, 0) << "no real file has a [Digest]";
}

// What a save does: the saved text still holds the digest that was loaded.
TEST(ScenarioDigest, TheOldDigestInASavedTextBecomesTheResavedFilesOne) {
    const std::string resaved = realdata_dir + "/resaved";
    if (!std::filesystem::is_directory(resaved)) GTEST_SKIP() << "no real scenario files at " << resaved;
    int checked = 0;
    for (const std::filesystem::path& path : scenario_files(resaved)) {
        SCOPED_TRACE(path.string());
        const std::string fresh = read_text(path.string());
        const std::optional<std::string> old = stored_digest(read_text(realdata_dir + "/" + path.filename().string()));
        const std::optional<std::string> now = stored_digest(fresh);
        if (!now) continue;
        ASSERT_TRUE(old);
        // With equal digests the swap below would change nothing, and the comparison would hold
        // even if recomputing did nothing.
        ASSERT_NE(*old, *now);
        std::string saved = fresh;
        // Only the digest differs from fresh afterwards, so recomputing must restore exactly that.
        // The length is 2 for "1=" plus the digest. The entry has to stand in the file as "1="
        // directly followed by the digest; otherwise find gives npos and replace throws.
        saved.replace(saved.find("1=" + *now), 2 + now->size(), "1=" + *old);
        EXPECT_EQ(with_recomputed_digest(saved), fresh);
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no resaved file has a [Digest]";
}

// --- the game's reading

TEST(ScenarioDigest, HashesTheSectionsAsTheGameReadsThem) {
    struct Case {
        const char* name;
        std::string text, canonical;
    };
    // The 127 bytes count from the start of the line, so the key uses some of them up: "k=" leaves
    // 125 of the 130 a's, and "   m=" takes five and leaves 122 b's. In the next row "k=" with 125
    // a's is exactly 127 and stays whole, while "m=" with 126 b's is 128 and loses one. The row
    // about a CR that ends the text puts digest first, as that CR must be the last byte.
    const Case cases[] = {
        {"a comment after a value is cut, so a value never holds ';'",
         "[A]\r\nk=v ; the note\r\nn=1;2\r\n;a whole line\r\n" + digest, "[A]\r\nk=v\r\nn=1\r\n\r\n"},
        {"only 127 bytes of a line are read, leading blanks included",
         "[A]\r\nk=" + std::string(130, 'a') + "\r\n   m=" + std::string(130, 'b') + "\r\n" + digest,
         "[A]\r\nk=" + std::string(125, 'a') + "\r\nm=" + std::string(122, 'b') + "\r\n\r\n"},
        {"the 127 bytes end at a CR LF line's CR: 127 are read whole, of 128 the last is cut",
         "[A]\r\nk=" + std::string(125, 'a') + "\r\nm=" + std::string(126, 'b') + "\r\n" + digest,
         "[A]\r\nk=" + std::string(125, 'a') + "\r\nm=" + std::string(125, 'b') + "\r\n\r\n"},
        {"a CR that ends the text without an LF is dropped", digest + "[A]\r\na=1\r", "[A]\r\na=1\r\n\r\n"},
        {"an '=' past the 127 bytes is not seen: the line is dropped",
         "[A]\r\n" + std::string(127, 'k') + "=v\r\nx=1\r\n" + digest, "[A]\r\nx=1\r\n\r\n"},
        {"a header whose ']' is past the 127 bytes is no header: what follows stays in the section before",
         "[A]\r\nx=1\r\n[" + std::string(130, 'B') + "]\r\ny=2\r\n" + digest, "[A]\r\nx=1\r\ny=2\r\n\r\n"},
        {"an empty value, an empty key and a line without '=' are dropped",
         "[A]\r\nk=\r\nj=  ; c\r\n=v\r\n  = w\r\nno equals\r\nx=1\r\n" + digest, "[A]\r\nx=1\r\n\r\n"},
        {"a section without entries is not kept: an empty one before a full one of the same name is nothing",
         "[A]\r\n\r\n[B]\r\nb=1\r\n[C]\r\nc=\r\n[A]\r\na=1\r\n" + digest, "[B]\r\nb=1\r\n\r\n[A]\r\na=1\r\n\r\n"},
        {"text before the first section is ignored", "k=v\r\n; credits\r\n[A]\r\na=1\r\n" + digest,
         "[A]\r\na=1\r\n\r\n"},
        {"LF lines read as CR LF ones, and a CR inside a line is dropped", "[A]\na=1\nb=x\ry\n\n[Digest]\n1=old\n",
         "[A]\r\na=1\r\nb=xy\r\n\r\n"},
        {"a lone CR ends no line, so text after the ']' swallows the entry", "[A]\ra=1\r\nb=2\r\n" + digest,
         "[A]\r\nb=2\r\n\r\n"},
        {"a CR inside a header's name is dropped: [Diges\\rt] is [Digest]", "[A]\r\na=1\r\n[Diges\rt]\r\n1=x\r\n",
         "[A]\r\na=1\r\n\r\n"},
        {"blanks around '=', the key, the value and the name are trimmed, inner ones kept",
         "  [ A B ]  \r\n  k 1  =  v  1  \r\n\tt\t=\tu\t\r\n" + digest, "[A B]\r\nk 1=v  1\r\nt=u\r\n\r\n"},
        {"lines kept as they stand and lines trimmed mix in one section",
         "[A]\r\na=1\r\nb = 2\r\nc=3\r\nd=4 ;x\r\ne=5\r\n\r\n[B]\r\nf=6\r\n" + digest,
         "[A]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n\r\n[B]\r\nf=6\r\n\r\n"},
        {"a later '=' belongs to the value", "[A]\r\nk=a=b\r\n" + digest, "[A]\r\nk=a=b\r\n\r\n"},
        {"a repeated section and a repeated key are both kept, in file order, not sorted",
         "[B]\r\nk=2\r\nk=1\r\n[A]\r\na=1\r\n[B]\r\nk=3\r\n" + digest,
         "[B]\r\nk=2\r\nk=1\r\n\r\n[A]\r\na=1\r\n\r\n[B]\r\nk=3\r\n\r\n"},
        {"a header is found before comments are cut, and text after its ']' is ignored",
         "[A;B]\r\nk=1\r\n[C] ; note\r\nc=1\r\n[D]E]\r\nd=1\r\n[F=1\r\n" + digest,
         "[A;B]\r\nk=1\r\n\r\n[C]\r\nc=1\r\n\r\n[D]\r\nd=1\r\n[F=1\r\n\r\n"},
        {"every [Digest] is left out wherever it stands; another case is another section",
         "[Digest]\r\n1=a\r\n[A]\r\na=1\r\n[digest]\r\n1=b\r\n[ Digest ]\r\n1=c\r\n",
         "[A]\r\na=1\r\n\r\n[digest]\r\n1=b\r\n\r\n"},
        {"nothing but [Digest]: the digest of no text", digest, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fatal check, because the next line dereferences the optional and that is undefined
        // when it is empty.
        ASSERT_TRUE(expected_digest(c.text));
        // The row tests which text gets hashed; that the hash itself is the right one rests on the
        // stored digests of the real files above.
        EXPECT_EQ(*expected_digest(c.text), digest_of_canonical(c.canonical));
        // The one-pass reading of the check gives the same.
        const DigestCheck both = check_digest(c.text);
        EXPECT_EQ(both.expected, expected_digest(c.text));
        EXPECT_EQ(both.stored, stored_digest(c.text));
    }
}

// Every short line between a section and the [Digest], over the bytes the
// reading turns on (line ends, brackets, "=", ";", a blank), hashes as the
// game model reads the text: our reader against one written from the rules.
TEST(ScenarioDigest, EveryShortLineHashesAsTheGameReadsIt) {
    // The alphabet has eight bytes, so length five alone gives 8^5 = 32768 texts, and one more
    // byte would make the run about eight times as long. As CR and LF are among them, a "line" can
    // be several, such as "a=a\n;".
    for (const std::string& line : every_text_up_to(5, "a=;[] \r\n")) {
        // The entry k=1 gives [A] something to keep whatever follows, and the CR LF after line
        // puts [Digest] at the start of its own line, so a digest is expected every time.
        const std::string text = "[A]\r\nk=1\r\n" + line + "\r\n[Digest]\r\n1=x\r\n";
        const std::string game = game_digest(text);
        const std::optional<std::string> ours = expected_digest(text);
        ASSERT_TRUE(ours) << "\"" << line << "\"";
        // An empty result from game_digest is compared as the digest of empty text, which is what
        // expected_digest gives for a text with nothing but [Digest].
        EXPECT_EQ(*ours, game.empty() ? digest_of_canonical("") : game) << "\"" << line << "\"";
    }
}

TEST(ScenarioDigest, TextWithoutADigestTheGameSeesHasNone) {
    struct Case {
        const char* name;
        std::string text;
    };
    // A [Digest] counts only when it keeps an entry. In the row with 126 blanks, the blanks and
    // the "1" fill the 127 bytes, so the "=" is the 128th, the line is dropped and the section is
    // left empty.
    const Case cases[] = {
        {"no [Digest]", "[A]\r\na=1\r\n"},
        {"an empty [Digest]", "[A]\r\na=1\r\n[Digest]\r\n\r\n"},
        {"a [Digest] of dropped lines only", "[Digest]\r\n1=\r\n; 1=x\r\n"},
        {"a [Digest] in another case", "[digest]\r\n1=x\r\n"},
        {"a header commented out", "[A]\r\na=1\r\n;[Digest]\r\n1=x\r\n"},
        {"a header without ']'", "[A]\r\n[Digest\r\n1=x\r\n"},
        {"its entry past the 127 bytes", "[Digest]\r\n" + std::string(126, ' ') + "1=x\r\n"},
        {"no text", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(expected_digest(c.text), std::nullopt);
        EXPECT_EQ(stored_digest(c.text), std::nullopt);
        EXPECT_EQ(check_digest(c.text).expected, std::nullopt);
        EXPECT_EQ(check_digest(c.text).stored, std::nullopt);
        // No [Digest] may be added to such a text, nor an empty one filled in.
        EXPECT_EQ(with_recomputed_digest(c.text), c.text);
    }
}

// --- recomputing

TEST(ScenarioDigest, RecomputingReplacesOnlyTheDigestBody) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;  // "@" stands for the digest
    };
    // The part replaced runs from the line after the header to the last entry kept. In the row
    // with several lines, the blank line, "; old" and both entries become one line, while the
    // blank line and "; next" after them stay.
    const Case cases[] = {
        {"CR LF, between two sections", "[A]\r\na=1\r\n\r\n[Digest]\r\n1=stale\r\n\r\n[B]\r\nb=2\r\n",
         "[A]\r\na=1\r\n\r\n[Digest]\r\n1=@\r\n\r\n[B]\r\nb=2\r\n"},
        {"LF stays LF", "[A]\na=1\n[Digest]\n1=stale\n", "[A]\na=1\n[Digest]\n1=@\n"},
        {"a digest line that ends the text still ends it", "[A]\r\na=1\r\n[Digest]\r\n1=stale",
         "[A]\r\na=1\r\n[Digest]\r\n1=@"},
        {"the line end of the body's last entry is the one kept",
         "[Digest]\r\n1=a\r\n2=b\n[A]\na=1\n", "[Digest]\r\n1=@\n[A]\na=1\n"},
        {"a body of several lines becomes one; what follows its last entry is kept",
         "[Digest]\r\n\r\n; old\r\n1=abc\r\n2=def\r\n\r\n; next\r\n[A]\r\na=1\r\n",
         "[Digest]\r\n1=@\r\n\r\n; next\r\n[A]\r\na=1\r\n"},
        {"a body without key 1 gets one", "[A]\r\na=1\r\n[Digest]\r\n2=x\r\n", "[A]\r\na=1\r\n[Digest]\r\n1=@\r\n"},
        {"the header line is kept as it stands", "[A]\r\na=1\r\n  [ Digest ]  ; sum\r\n1=x\r\n",
         "[A]\r\na=1\r\n  [ Digest ]  ; sum\r\n1=@\r\n"},
        {"every [Digest] the game keeps is rewritten, an empty one left alone",
         "[Digest]\r\n[A]\r\na=1\r\n[Digest]\r\n1=x\r\n[Digest]\r\n1=y\r\n",
         "[Digest]\r\n[A]\r\na=1\r\n[Digest]\r\n1=@\r\n[Digest]\r\n1=@\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken from the text before the rewrite, so the rows test where the digest is put and not
        // its value.
        const std::optional<std::string> value = expected_digest(c.text);
        ASSERT_TRUE(value);
        std::string expected = c.expected;
        // The search goes on from the spot just filled, so the loop ends only because a digest
        // holds no "@".
        for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@', at))
            expected.replace(at, 1, *value);
        const std::string result = with_recomputed_digest(c.text);
        EXPECT_EQ(result, expected);
        // The digest does not cover [Digest], so the result checks out as it is.
        EXPECT_EQ(expected_digest(result), value);
        EXPECT_EQ(stored_digest(result), value);
        // A second pass must change nothing, or a text would drift a little with each save.
        EXPECT_EQ(with_recomputed_digest(result), result);
    }
}

}  // namespace
