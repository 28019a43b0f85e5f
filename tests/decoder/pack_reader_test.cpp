/*
 * Small scenario texts go through read_pack, and the error and decoded bytes are compared with
 * tables. Whether a section counts depends on its having an entry line, so game_entry, which
 * splits one line into key and value, is then tested by itself. It is checked first on chosen
 * lines, then against a plain restatement of the rule on every short line over a small alphabet.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decoder/pack_reader.h"
#include "tests/support/test_files.h"

using namespace decoder;

namespace {

// "AQID" is the Base64 of the bytes 1, 2, 3; "BAUG" of 4, 5, 6.
const std::vector<uint8_t> one_two_three = {1, 2, 3};

// Both error and bytes are compared in every row, so a row that expects header_not_found also
// expects no bytes.
struct Case {
    const char* name;
    std::string text;
    PackKind kind;
    DecodeError error;
    std::vector<uint8_t> bytes;
};

}  // namespace

// BAUG mostly serves as a decoy: text taken from the wrong section or from a key shows up as 4, 5,
// 6 in the result.
TEST(ReadPack, FindsTheSectionAndJoinsItsLines) {
    // Base64 carries six bits a character, so the values A, QI and D give 1, 2, 3 only when
    // decoded as one run. AQ alone holds twelve bits: the byte 1 and four bits that are dropped,
    // which is why the Ctrl-Z row expects {1}. In AQ=ID, stopping at the "=" would also give just
    // 1.
    const Case cases[] = {
        {"CR LF line ends", "[Map]\r\nX=1\r\n[MapPack]\r\n1=AQID\r\n\r\n[Units]\r\n", PackKind::map, DecodeError::none,
         one_two_three},
        {"LF line ends", "[Map]\nX=1\n[MapPack]\n1=AQID\n\n[Units]\n", PackKind::map, DecodeError::none, one_two_three},
        {"CR line ends", "[Map]\rX=1\r[MapPack]\r1=AQID\r\r[Units]\r", PackKind::map, DecodeError::none, one_two_three},
        {"line ends mixed", "[Map]\r\n[MapPack]\n1=AQ\r2=ID\r\n", PackKind::map, DecodeError::none, one_two_three},
        {"bits carry from line to line", "[MapPack]\n1=A\n2=QI\n3=D\n", PackKind::map, DecodeError::none,
         one_two_three},
        {"the numbers play no part: lines join in file order",
         "[MapPack]\n2=AQID\n1=BAUG\n",
         PackKind::map,
         DecodeError::none,
         {1, 2, 3, 4, 5, 6}},
        {"the next section ends the pack", "[MapPack]\n1=AQID\n[OverlayPack]\n1=BAUG\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"a lone [ ends the pack", "[MapPack]\n1=AQID\n[\n2=BAUG\n", PackKind::map, DecodeError::none, one_two_three},
        {"the last section's last line has no line end", "[X]\n[MapPack]\n1=AQ\n2=ID", PackKind::map, DecodeError::none,
         one_two_three},
        {"the overlay pack after the map pack", "[MapPack]\n1=BAUG\n[OverlayPack]\n1=AQID\n", PackKind::overlay,
         DecodeError::none, one_two_three},
        {"text before the first = is dropped, even alphabet characters", "[MapPack]\nBAUG=AQID\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"a second = stays in the value and is skipped", "[MapPack]\n1=AQ=ID\n", PackKind::map, DecodeError::none,
         one_two_three},
        {"a line without = gives all its text, comment sign skipped", "[MapPack]\n;AQ\n1=ID\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"blanks and padding in values", "[MapPack]\n1= AQ \n2=  ID==  \n", PackKind::map, DecodeError::none,
         one_two_three},
        {"empty lines and empty values give nothing", "[MapPack]\n\n1=\n\n2=AQID\n3=\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"of two full sections the first counts", "[MapPack]\n1=AQID\n[X]\n[MapPack]\n1=BAUG\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"Ctrl-Z inside the pack ends the file", "[MapPack]\n1=AQ\x1aID\n", PackKind::map, DecodeError::none, {1}},
        {"Ctrl-Z ends the file before a header",
         "[X]\n\x1a\n[MapPack]\n1=AQID\n",
         PackKind::map,
         DecodeError::header_not_found,
         {}},
        {"no header at all", "[Map]\nX=1\n", PackKind::map, DecodeError::header_not_found, {}},
        {"an empty file", "", PackKind::overlay, DecodeError::header_not_found, {}},
        {"the header in other letters' case", "[mappack]\n1=AQID\n", PackKind::map, DecodeError::header_not_found, {}},
        {"the header with a trailing blank", "[MapPack] \n1=AQID\n", PackKind::map, DecodeError::header_not_found, {}},
        {"the header with a comment", "[MapPack] ;terrain\n1=AQID\n", PackKind::map, DecodeError::header_not_found, {}},
        {"the header with a leading blank", " [MapPack]\n1=AQID\n", PackKind::map, DecodeError::header_not_found, {}},
        {"the header as a value", "[Basic]\nName=[MapPack]\n", PackKind::map, DecodeError::header_not_found, {}},
        {"the other pack's header only", "[MapPack]\n1=AQID\n", PackKind::overlay, DecodeError::header_not_found, {}},
    };
    for (const Case& c : cases) {
        const PackResult result = read_pack(c.text, c.kind);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
    }
}

// A header whose section has no entry does not end the search; reading goes on to the next header
// of the same name. The entry rule only decides whether a section counts. Once it does, lines that
// are no entries give their text too: AQ and x=ID together make 1, 2, 3.
TEST(ReadPack, ASectionWithoutEntriesIsPassedOverAsTheGameDropsIt) {
    // An entry is a line with a key and a value around its first "=", both
    // non-empty once trimmed and cut at the first ";", within the first 127
    // bytes of the line.
    const std::string long_key(126, 'K');
    // With 126 K's the "=" is the 127th byte and the value falls outside the limit, so the section
    // is passed over. With 125 the "=" is byte 126 and the A of AQID is byte 127, which is enough
    // for an entry. That row still expects all of 1, 2, 3: the limit applies to the entry test and
    // does not shorten the data that is decoded.
    const Case cases[] = {
        {"an empty header right before the full one", "[MapPack]\n[MapPack]\n1=AQID\n", PackKind::map,
         DecodeError::none, one_two_three},
        {"an empty section before another section and the full one",
         "[MapPack]\n\n[Map]\nX=1\n[MapPack]\n1=AQID\n",
         PackKind::map,
         DecodeError::none,
         one_two_three},
        {"lines that are no entries",
         "[OverlayPack]\nBAUG\n=BAUG\n 1 = \n1=;BAUG\n;1=BAUG\n\t\n[OverlayPack]\n1=AQID\n",
         PackKind::overlay,
         DecodeError::none,
         one_two_three},
        {"the \"=\" past the 127 bytes the game keeps",
         "[MapPack]\n" + long_key + "  =BAUG\n[MapPack]\n1=AQID\n",
         PackKind::map,
         DecodeError::none,
         one_two_three},
        {"one entry makes the section count, with all its lines",
         "[MapPack]\nAQ\nx=ID\n[MapPack]\n1=BAUG\n",
         PackKind::map,
         DecodeError::none,
         one_two_three},
        {"a value cut off by the 127-byte limit", "[MapPack]\n" + long_key + "=BAUG\n[MapPack]\n1=AQID\n",
         PackKind::map, DecodeError::none, one_two_three},
        {"a value that ends at the 127th byte", "[MapPack]\n" + long_key.substr(1) + "=AQID\n[MapPack]\n1=BAUG\n",
         PackKind::map, DecodeError::none, one_two_three},
        {"only an empty section", "[MapPack]\n[OverlayPack]\n1=AQID\n", PackKind::map,
         DecodeError::header_not_found, {}},
        {"only empty sections, at the end of the text", "[MapPack]\n1=\n[MapPack]\n", PackKind::map,
         DecodeError::header_not_found, {}},
        {"the full section after Ctrl-Z", "[MapPack]\n\x1a[MapPack]\n1=AQID\n", PackKind::map,
         DecodeError::header_not_found, {}},
    };
    for (const Case& c : cases) {
        const PackResult result = read_pack(c.text, c.kind);
        EXPECT_EQ(result.error, c.error) << c.name;
        EXPECT_EQ(result.bytes, c.bytes) << c.name;
    }
}

TEST(ReadPack, NulBytesInTheTextAreSkippedLikeOtherCharacters) {
    // The length is given because a string built from the bare literal would stop at the NUL and
    // leave 1=AQ. The 18 bytes are 10 for the header line, 4 for 1=AQ, the NUL, and 3 for ID and
    // the line end.
    const std::string text("[MapPack]\n1=AQ\0ID\n", 18);
    EXPECT_EQ(read_pack(text, PackKind::map).bytes, one_two_three);
}

namespace {

// The rule of an entry line written out step by step: the first 127 bytes,
// cut at the first ";", split at the first "=", both sides trimmed of
// blanks and line-end bytes, neither empty.
std::optional<std::pair<std::string, std::string>> entry_by_rule(std::string_view line) {
    line = line.substr(0, 127);
    // Without a ";" find returns npos, and substr then keeps the whole line. The cut has to come
    // before the search for "=", or a;b=c would be split at an "=" that belongs to the comment.
    line = line.substr(0, line.find(';'));
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    auto trim = [](std::string_view s) {
        const char* blanks = " \t\v\f\r\n";
        const size_t first = s.find_first_not_of(blanks);
        // A side of nothing but blanks has no first character to start from, and substr(npos)
        // would throw, so it becomes an empty view. Otherwise both ends are counted in: for " AQ "
        // first is 1, last is 2, and the length is 2.
        return first == std::string_view::npos ? std::string_view() : s.substr(first, s.find_last_not_of(blanks) - first + 1);
    };
    // An "=" at the very end is fine: in "1=" equals + 1 is 2, the size of the line, and substr
    // gives an empty value there, which the next check rejects.
    const std::string_view key = trim(line.substr(0, equals)), value = trim(line.substr(equals + 1));
    if (key.empty() || value.empty()) return std::nullopt;
    return std::make_pair(std::string(key), std::string(value));
}

// Turns the views from game_entry into strings, the same type entry_by_rule returns, so that the
// two can be compared directly. The line must outlive the call to game_entry, since the result
// refers to its bytes.
std::optional<std::pair<std::string, std::string>> entry_of(std::string_view line) {
    const std::optional<GameEntry> e = game_entry(line);
    if (!e) return std::nullopt;
    // The views point into the line itself.
    EXPECT_TRUE(e->key.data() >= line.data() && e->value.data() + e->value.size() <= line.data() + line.size());
    return std::make_pair(std::string(e->key), std::string(e->value));
}

}  // namespace

TEST(GameEntry, ReadsTheKeyAndValueTheGameKeeps) {
    const std::string long_key(130, 'k');
    // Here the limit does shorten the value: after 125 k's the "=" is byte 126, v is byte 127, and
    // w is lost. In the last row "k=" and 125 v's fill the 127 bytes exactly, so the ";" behind
    // them has no effect.
    const struct {
        const char* name;
        std::string line;
        std::optional<std::pair<std::string, std::string>> entry;
    } cases[] = {
        {"plain", "1=AQID", std::make_pair("1", "AQID")},
        {"blanks trimmed", " \tkey \v= value\f\r", std::make_pair("key", "value")},
        {"second = is the value's", "a=b=c", std::make_pair("a", "b=c")},
        {"; cuts the value", "a=b;c=d", std::make_pair("a", "b")},
        {"; before = leaves no entry", "a;b=c", std::nullopt},
        {"value cut to nothing", "a= ;b", std::nullopt},
        {"empty key", " =b", std::nullopt},
        {"no =", "abc", std::nullopt},
        {"empty line", "", std::nullopt},
        {"= as the 127th byte leaves no value", std::string(126, 'k') + "=v", std::nullopt},
        {"value ends at the 127th byte", std::string(125, 'k') + "=vw", std::make_pair(std::string(125, 'k'), "v")},
        {"= past the 127th byte is not seen", long_key + "=v", std::nullopt},
        {"; past the 127th byte cuts nothing more", "k=" + std::string(125, 'v') + ";", std::make_pair("k", std::string(125, 'v'))},
    };
    // Two empty optionals compare equal, so rows with nullopt pass only when game_entry finds no
    // entry.
    for (const auto& c : cases) EXPECT_EQ(entry_of(c.line), c.entry) << c.name;
}

// The six bytes stand for an ordinary character, the two separators and three of the blanks; at
// length six alone they make 6^6 = 46656 lines. None comes near 127 bytes, so the limit is covered
// only by the chosen lines of the test before.
TEST(GameEntry, AgreesWithTheRuleOnEveryShortLine) {
    // Every line of up to six bytes over the bytes that matter.
    const std::vector<std::string> lines = every_text_up_to(6, "a=; \t\r");
    for (const std::string& line : lines) EXPECT_EQ(entry_of(line), entry_by_rule(line)) << "\"" << line << "\"";
}
