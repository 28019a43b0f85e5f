#include "editor/ini/ini_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>

using namespace vorlex::ini;

using namespace std::string_literals;

namespace {

// One line of INI text under a section [S], and what it should give there.
struct LineCase {
    const char* what;
    std::string line;
    bool is_entry;
    std::string key;
    std::string value;
};

TEST(IniFileSyntax, EntryLines) {
    const LineCase cases[] = {
        {"plain", "a=1", true, "a", "1"},
        {"blanks around the =", " \tkey one \t=\t value two \t", true, "key one", "value two"},
        {"comment after the value", "k = v ; note", true, "k", "v"},
        {"only blanks after =", "k =   \t", true, "k", ""},
        {"blanks and comment after =", "k =  ; nothing", true, "k", ""},
        {"nothing after =", "k=", true, "k", ""},
        {"further = in value", "k = a=b=c", true, "k", "a=b=c"},
        {"; before the =", "k ; x = 1", false, "", ""},
        {"line opens with =", "  = 1", false, "", ""},
        {"line opens with ;", "; k = 1", false, "", ""},
        {"no = at all", "just words", false, "", ""},
        {"blank line", "   \t", false, "", ""},
        {"unclosed [ with =", "[abc=1", false, "", ""},
        {"control bytes are text", "k\x01=\x02v", true, "k\x01", "\x02v"},
        // A NUL is a byte like any other, as the decoder takes it.
        {"NUL kept in the value", "k=ab\0cd;x"s, true, "k", "ab\0cd"s},
        {"NUL kept in the key", "k\0=1"s, true, "k\0"s, "1"},
        {"vertical tab is not blank", "\vk = v", true, "\vk", "v"},
    };
    for (const LineCase& c : cases) {
        for (const char* eol : {"\r\n", "\n", ""}) {
            SCOPED_TRACE(std::string(c.what) + " / line end " + (eol[0] == '\r' ? "CR LF" : eol[0] ? "LF" : "none"));
            IniFile doc = IniFile::parse("[S]\n" + c.line + eol);
            ASSERT_EQ(doc.section_count(), 1);
            const IniSection& s = doc.sections()[0];
            if (!c.is_entry) {
                EXPECT_TRUE(s.keys.empty());
                continue;
            }
            ASSERT_EQ(s.keys.size(), 1u);
            EXPECT_EQ(s.keys[0], c.key);
            EXPECT_EQ(s.values[0], c.value);
        }
    }
}

struct HeaderCase {
    const char* what;
    std::string line;
    bool is_header;
    std::string name;
};

TEST(IniFileSyntax, HeaderLines) {
    const HeaderCase cases[] = {
        {"plain", "[Map]", true, "Map"},
        {"blanks before, comment after", " \t[Map] ; the map", true, "Map"},
        {"blanks inside belong to the name", "[ Map ]", true, " Map "},
        {"empty name", "[]", true, ""},
        {"text after ] ignored", "[A]b=c", true, "A"},
        {"first ] closes", "[A]]", true, "A"},
        {"unclosed", "[Map", false, ""},
        {"; before ]", "[Ma;p]", false, ""},
        {"NUL inside the name", "[Ma\0p]"s, true, "Ma\0p"s},
        {"[ not first", "x[Map]", false, ""},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A header before the line shows where following entries go.
        IniFile doc = IniFile::parse("[Before]\n" + c.line + "\nk=v\n");
        if (c.is_header) {
            ASSERT_EQ(doc.section_count(), 2);
            EXPECT_EQ(doc.sections()[1].name, c.name);
            EXPECT_TRUE(doc.sections()[0].keys.empty());
            EXPECT_EQ(doc.sections()[1].keys.size(), 1u);
        } else {
            ASSERT_EQ(doc.section_count(), 1);
            // The entries after a non-header stay in the section before it.
            ASSERT_EQ(doc.sections()[0].keys.size(), 1u);
            EXPECT_EQ(doc.sections()[0].keys[0], "k");
        }
    }
}

TEST(IniFileSyntax, LinesBeforeFirstHeaderAreIgnored) {
    IniFile doc = IniFile::parse("a=1\n; comment\n[S]\nb=2\n");
    ASSERT_EQ(doc.section_count(), 1);
    EXPECT_EQ(doc.key_count("S"), 1);
    EXPECT_EQ(*doc.value("S", "b"), "2");
}

TEST(IniFileSyntax, LineEndingsGiveTheSameDocument) {
    const std::string lf = "; top\n[Map]\nX=1\nY = 2 ;c\n\n[Trigs]\nt1=a,b\nlast=end";
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    IniFile a = IniFile::parse(lf), b = IniFile::parse(crlf);
    ASSERT_EQ(a.section_count(), b.section_count());
    for (int i = 0; i < a.section_count(); ++i) {
        EXPECT_EQ(a.sections()[i].name, b.sections()[i].name);
        EXPECT_EQ(a.sections()[i].keys, b.sections()[i].keys);
        EXPECT_EQ(a.sections()[i].values, b.sections()[i].values);
    }
    // A last line without a line end is still an entry.
    EXPECT_EQ(*b.value("trigs", "last"), "end");
}

TEST(IniFileSyntax, LinesEndAtCrLfOrCrLfInAnyMix) {
    // The same document as LF line ends give, whatever the ends in between;
    // the decoder splits the file at the same places.
    const IniFile lf = IniFile::parse("[Map]\nX=1\nY=2\n[MapPack]\n1=AAAA\n2=BBBB\n[Trigs]\nt=a\n");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR alone from the first byte", "[Map]\rX=1\rY=2\r[MapPack]\r1=AAAA\r2=BBBB\r[Trigs]\rt=a\r"},
        {"LF in [Map], CR elsewhere", "[Map]\nX=1\nY=2\n[MapPack]\r1=AAAA\r2=BBBB\r[Trigs]\rt=a\r"},
        {"every kind in turn", "[Map]\r\nX=1\rY=2\n[MapPack]\r1=AAAA\r\n2=BBBB\n[Trigs]\rt=a"},
        // LF CR is two line ends, with an empty line between.
        {"LF CR", "[Map]\n\rX=1\n\rY=2\n\r[MapPack]\n\r1=AAAA\n\r2=BBBB\n\r[Trigs]\n\rt=a\n\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const IniFile doc = IniFile::parse(c.text);
        ASSERT_EQ(doc.section_count(), lf.section_count());
        for (int i = 0; i < doc.section_count(); ++i) {
            EXPECT_EQ(doc.sections()[i].name, lf.sections()[i].name);
            EXPECT_EQ(doc.sections()[i].keys, lf.sections()[i].keys);
            EXPECT_EQ(doc.sections()[i].values, lf.sections()[i].values);
            // LF CR leaves an empty line between two lines, which the
            // section keeps as it stood.
            std::vector<std::string_view> lines = doc.sections()[i].lines;
            lines.erase(std::remove(lines.begin(), lines.end(), std::string_view()), lines.end());
            EXPECT_EQ(lines, lf.sections()[i].lines);
        }
    }
}

TEST(IniFileSyntax, EverySectionKeepsItsLinesAsTheyStood) {
    const IniFile doc = IniFile::parse(
        " [Map] ; the map\nX=1\nloose text\n\n"
        "[mappack]\n1 = AAAA ; note\n\n   \ncontinued\n;comment=BBBB\n2=CC\0DD\n\n \n"s
        "[OverlayPack]\n=EEEE");
    // The header and every line up to the last one that is not blank, as
    // they stood; the blank lines between sections are not the section's.
    EXPECT_EQ(doc.sections()[0].header, " [Map] ; the map");
    EXPECT_EQ(doc.sections()[0].lines, (std::vector<std::string_view>{"X=1", "loose text"}));
    const IniSection& map_pack = doc.sections()[1];
    EXPECT_EQ(map_pack.header, "[mappack]");
    EXPECT_EQ(map_pack.lines,
              (std::vector<std::string_view>{"1 = AAAA ; note", "", "   ", "continued", ";comment=BBBB", "2=CC\0DD"s}));
    // Lookups see the entries as usual.
    EXPECT_EQ(map_pack.keys, (std::vector<std::string_view>{"1", "2"}));
    EXPECT_EQ(doc.sections()[2].lines, std::vector<std::string_view>{"=EEEE"});
}

TEST(IniFileRead, CopiesAndMovesOutliveTheOriginal) {
    // The sections' views point into arrays the document shares with its
    // copies: neither the text parsed nor the first document need stay.
    std::vector<IniFile> kept;
    {
        std::string text = "; by me\n[A]\nk=1\n\n[B]\n; note\nj = 2\nx\n\n[C]\n\n";
        const IniFile doc = IniFile::parse(text);
        kept.push_back(doc);
        IniFile moved = IniFile::parse(text);
        kept.push_back(std::move(moved));
        kept.emplace_back(kept.front());  // and the vector's own growth moves them
        text.assign(text.size(), '#');
    }
    for (const IniFile& doc : kept) {
        ASSERT_EQ(doc.section_count(), 3);
        EXPECT_EQ(doc.leading_comments(), (std::vector<std::string_view>{"; by me"}));
        const IniSection& a = doc.sections()[0];
        const IniSection& b = doc.sections()[1];
        const IniSection& c = doc.sections()[2];
        EXPECT_EQ(a.lines, std::vector<std::string_view>{"k=1"});
        EXPECT_EQ(b.header, "[B]");
        EXPECT_EQ(b.lines, (std::vector<std::string_view>{"; note", "j = 2", "x"}));
        EXPECT_EQ(b.keys, std::vector<std::string_view>{"j"});
        EXPECT_EQ(b.values, std::vector<std::string_view>{"2"});
        EXPECT_TRUE(c.lines.empty() && c.keys.empty() && c.values.empty());
        EXPECT_EQ(*doc.value("A", "k"), "1");
    }
    const IniFile none;
    EXPECT_EQ(none.section_count(), 0);
    EXPECT_EQ(none.keys("A"), nullptr);
}

TEST(IniFileLookup, ASectionWithoutEntriesIsPassedOver) {
    // The game keeps no section without an entry that has a value, so the
    // next section of that name is the one read.
    const IniFile doc = IniFile::parse(
        "[MapPack]\n[MapPack]\n1=AAAA\n"
        "[Map]\n; only a comment\nTheater=\n[map]\nTheater=DESERT\n[Map]\nTheater=TEMPERATE\n"
        "[Empty]\n\n[Trigs]\n[Trigs]\n");
    EXPECT_EQ(doc.section_count(), 8);
    EXPECT_EQ(doc.keys("MapPack"), &doc.sections()[1].keys);
    ASSERT_NE(doc.value("Map", "Theater"), nullptr);
    EXPECT_EQ(*doc.value("Map", "Theater"), "DESERT");  // of two full ones, the first
    const struct {
        const char* section;
        bool present;
    } cases[] = {{"MapPack", true}, {"Map", true}, {"Empty", false}, {"Trigs", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        EXPECT_EQ(doc.has_section(c.section), c.present);
        EXPECT_EQ(doc.key_count(c.section) >= 0, c.present);
        EXPECT_EQ(doc.find_any_section(c.section) != nullptr, true);
    }
    EXPECT_EQ(doc.find_any_section("Trigs"), &doc.sections()[6]);
}

TEST(IniFileSyntax, LongLineIsReadWhole) {
    // A value of 2500 characters with "=" inside it, where a fixed-size line
    // buffer would cut it into pieces that become entries of their own.
    std::string value(2500, 'x');
    value[1100] = '=';
    value[2200] = '=';
    IniFile doc = IniFile::parse("[S]\r\nk=" + value + "\r\nnext=1\r\n");
    ASSERT_EQ(doc.key_count("S"), 2);
    EXPECT_EQ(*doc.value("S", "k"), value);
    EXPECT_EQ(*doc.value("S", "next"), "1");
}

TEST(IniFileLookup, CaseFoldingAndFirstMatch) {
    IniFile doc = IniFile::parse(
        "[MAP]\nX=1\nx=2\nY=3\n"
        "[map]\nX=9\nZ=4\n"
        "[Empty]\n");
    EXPECT_TRUE(doc.has_section("map"));
    EXPECT_TRUE(doc.has_section("Map"));
    EXPECT_FALSE(doc.has_section("maps"));
    ASSERT_NE(doc.value("map", "x"), nullptr);
    EXPECT_EQ(*doc.value("map", "x"), "1");     // first key, first section
    EXPECT_EQ(doc.value("map", "Z"), nullptr);  // second section never found
    EXPECT_EQ(doc.key_count("map"), 3);
    ASSERT_NE(doc.keys("MAP"), nullptr);
    EXPECT_EQ(*doc.keys("MAP"), (std::vector<std::string_view>{"X", "x", "Y"}));
    EXPECT_EQ(doc.key_count("Empty"), -1);  // the game keeps no empty section
    EXPECT_EQ(doc.key_count("Missing"), -1);
    EXPECT_EQ(doc.keys("Missing"), nullptr);
    EXPECT_EQ(doc.value("Missing", "X"), nullptr);
    EXPECT_EQ(doc.section_names(), (std::vector<std::string>{"MAP", "map", "Empty"}));
    // Repeated sections and keys are kept in the document itself.
    ASSERT_EQ(doc.section_count(), 3);
    EXPECT_EQ(doc.sections()[1].values, (std::vector<std::string_view>{"9", "4"}));
}

TEST(IniFileLookup, FoldsOnlyAsciiLetters) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Map", "mAP", true},    {"", "", true}, {"Map", "Ma", false}, {"@", "`", false},  // 0x40 vs 0x60: not letters
        {"[", "{", false},                                                                 // 0x5B vs 0x7B
        {"\xC9", "\xE9", false},  // Latin-1 É vs é: not folded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(ascii_iequal(c.a, c.b), c.equal);
    }
    EXPECT_TRUE(ascii_istarts_with("GoodGuy", "good"));
    EXPECT_TRUE(ascii_istarts_with("x", ""));
    EXPECT_FALSE(ascii_istarts_with("Go", "good"));
}

TEST(IniFileRead, MissingFileAndFileWithoutHeadersAreEmpty) {
    IniFile missing = IniFile::read_file("/nonexistent/dir/none.ini");
    char path[] = "/tmp/ini_test_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const char text[] = "a=1\nb=2\n";
    ASSERT_EQ(write(fd, text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    close(fd);
    IniFile headerless = IniFile::read_file(path);
    std::remove(path);
    for (const IniFile* doc : {&missing, &headerless}) {
        EXPECT_EQ(doc->section_count(), 0);
        EXPECT_FALSE(doc->has_section(""));
        EXPECT_EQ(doc->key_count("a"), -1);
    }
}

TEST(IniFileRead, ReadsBinaryContent) {
    char path[] = "/tmp/ini_test_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = "[S]\r\nk=a\0b\r\nm=2"s;
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    IniFile doc = IniFile::read_file(path);
    std::remove(path);
    EXPECT_EQ(*doc.value("S", "k"), "a\0b"s);
    EXPECT_EQ(*doc.value("S", "m"), "2");
}

TEST(IniFileRead, ManySectionsAreAllKept) {
    std::string text;
    for (int i = 0; i < 1500; ++i) text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    IniFile doc = IniFile::parse(text);
    ASSERT_EQ(doc.section_count(), 1500);
    EXPECT_EQ(*doc.value("S1499", "k"), "1499");
}

}  // namespace
