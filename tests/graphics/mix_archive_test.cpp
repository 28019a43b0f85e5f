/*
 * Opens MIX archives from memory and from disk and checks name ids, key derivation, entries,
 * checksums, nesting and the answers to damaged input. Two fixtures given as bytes anchor the
 * rest: they must open, and make_mix must reproduce them, so later tests can build their archives
 * with the writer. Control runs from open_bytes or open_file to read for one entry, or to
 * open_nested for an archive held inside another. Failures come back as a MixStatus, which
 * mix_error_message turns into the text compared here.
 */
#include "editor/graphics/mix_archive.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/graphics/mix_key.h"
#include "editor/graphics/mix_name.h"
#include "tests/graphics/mix_writer.h"
#include "tests/support/test_files.h"

using namespace vorlex::graphics;

namespace {

// Collects two digits at a time into one byte: "5b" gives 5, then 5 * 16 + 11 = 91. Spaces are
// skipped, so they may group digits freely. Letters must be lower case, because their value is
// taken from 'a', and a single digit left at the end is dropped.
std::vector<uint8_t> hex(const std::string& text) {
    std::vector<uint8_t> out;
    unsigned v = 0;
    int digits = 0;
    for (char c : text) {
        if (c == ' ') continue;
        v = v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
        if (++digits == 2) {
            out.push_back(static_cast<uint8_t>(v));
            v = 0;
            digits = 0;
        }
    }
    return out;
}

// RULES.INI = "[X]\r\n" (negative id, so first) and TEMPERAT.PAL = 00 01 02 03.
const std::vector<uint8_t> plain_two_files =
    hex("0200 09000000"               // count 2, body 9 bytes
        "38b2c3b1 00000000 05000000"  // RULES.INI at 0, 5 bytes
        "090af935 05000000 04000000"  // TEMPERAT.PAL at 5, 4 bytes
        "5b585d0d0a 00010203");       // body

// The same two files, flags 3 (SHA-1, encrypted), key block 01 .. 50.
std::vector<uint8_t> encrypted_two_files() {
    // Two zero bytes stand where a plain archive has its entry count, and the flags word follows.
    // With the 80 key bytes the encrypted header starts at 84. Its 6 + 12 * 2 = 30 bytes are
    // padded to 32, because Blowfish works on 8-byte blocks, so the body starts at 116, the SHA-1
    // at 125, and the file is 145 bytes long.
    std::vector<uint8_t> b = hex("0000 0300");
    for (int i = 1; i <= 80; ++i) b.push_back(static_cast<uint8_t>(i));
    const std::vector<uint8_t> rest =
        hex("92ec306a92fa9a244c7b63880a7c96cf6c7548f6c3a71a76de0a4fd1b0e0bdd3"  // header, 2 pad bytes
            "5b585d0d0a00010203"                                                // body at 116
            "ca3cd8c505f5d7d6e669381665b9315810d4b978");                        // SHA-1 of the body
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

const std::vector<MixFile> two_files = {{"TEMPERAT.PAL", {0, 1, 2, 3}}, {"RULES.INI", bytes_of("[X]\r\n")}};

std::string text_of(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// The ASSERTs leave only this helper, not the test that called it, so a caller goes on after a
// failure here. Asking for rules.ini in lower case also shows that lookup by name ignores case.
void expect_two_files(const MixArchive& archive) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(archive.read("rules.ini", 64, out).ok());
    EXPECT_EQ(text_of(out), "[X]\r\n");
    ASSERT_TRUE(archive.read("TEMPERAT.PAL", 64, out).ok());
    EXPECT_EQ(out, (std::vector<uint8_t>{0, 1, 2, 3}));
}

}  // namespace

TEST(MixName, IdsOfKnownNames) {
    struct Case {
        const char* name;
        uint32_t id;
    };
    // A name is read as little-endian 32-bit words, the last one filled up with zeros. The id so
    // far is rotated left by one bit before the next word is added: ABCD gives 0x44434241, and for
    // ABCDE that becomes 0x88868482 + 0x45 = 0x888684C7. The mixed-case rows show that letters are
    // folded to upper case first.
    const Case cases[] = {
        {"", 0},
        {"A", 0x00000041},
        {"ABCD", 0x44434241},
        {"ABCDE", 0x888684C7},
        {"LOCAL MIX DATABASE.DAT", 0x54C2D545},
        {"CONQUER.MIX", 0xA2361104},
        {"RULES.INI", 0xB1C3B238},
        {"E1.SHP", 0xA65CB2D2},
        {"TEMPERAT.PAL", 0x35F90A09},
        {"TEMPERAT.MIX", 0x42010709},
        {"SNOW.MIX", 0x06E7E9D4},
        {"INTERIOR.MIX", 0x123918F7},
        {"MAIN.MIX", 0xF4DBCFC8},
        {"LOCAL.MIX", 0x97A79A21},
        {"HIRES.MIX", 0xA7E3821F},
        {"CLEAR1.TEM", 0xAD71E0F6},
        {"FACT.SHP", 0xF8CED5BA},
        {"SNOW.PAL", 0xFADFECD4},
        {"mission.ini", 0xAA331210},
        {"MISSION.INI", 0xAA331210},
        {"conquer.mix", 0xA2361104},
    };
    for (const Case& c : cases) EXPECT_EQ(mix_name_id(c.name), c.id) << c.name;
}

TEST(MixKey, PublicModulusFromTheStoredText) {
    // These are 40 bytes with the highest byte first, the reverse of the order in which a key
    // block holds its numbers.
    const std::vector<uint8_t> expected =
        hex("51bcda086d39fce4565160d651713fa2e8aa54fa6682b04aabdd0e6af8b0c1e6d1fb4f3daa437f15");
    EXPECT_EQ(mix_public_modulus(), expected);
}

TEST(MixKey, BlowfishKeyFromKeyBlock) {
    MixBlowfishKey key;
    ASSERT_TRUE(mix_blowfish_key(counting_key_block(), key));
    // The 80-byte key block holds two 40-byte numbers, and the key made from them is 56 bytes
    // long, the most that Blowfish takes.
    const std::vector<uint8_t> expected = hex(
        "7e90166e585473da82d24b8ed1619ce50ebbc33ac4fc9334c7ec7802d743d394433899ce28518adf3eb85bcf2a051b65cae27d7eec591892");
    EXPECT_EQ(std::vector<uint8_t>(key.begin(), key.end()), expected);
}

TEST(MixKey, NumbersNotBelowTheModulusAreRefused) {
    struct Case {
        const char* what;
        size_t block;  // which 40-byte number is set to the modulus or above
        bool equal;    // exactly the modulus, else all ones
    };
    const Case cases[] = {{"first all ones", 0, false},
                          {"second all ones", 1, false},
                          {"first equal", 0, true},
                          {"second equal", 1, true}};
    for (const Case& c : cases) {
        MixKeyBlock block = counting_key_block();
        const std::vector<uint8_t>& n = mix_public_modulus();
        // The modulus has its highest byte first and the block its lowest, hence n[39 - i]. Number
        // 0 fills block bytes 0 to 39 and number 1 bytes 40 to 79; the other number keeps its
        // valid value, so the refusal can come only from the one set here.
        for (size_t i = 0; i < 40; ++i) block[c.block * 40 + i] = c.equal ? n[39 - i] : 0xFF;
        MixBlowfishKey key;
        EXPECT_FALSE(mix_blowfish_key(block, key)) << c.what;
    }
    // One below the modulus is still a number the game reads.
    MixKeyBlock block = counting_key_block();
    for (size_t i = 0; i < 40; ++i) block[i] = mix_public_modulus()[39 - i];
    // Byte 0 is the lowest of the number. It goes from 0x15 to 0x14, so there is no borrow to
    // carry into the next byte.
    block[0] -= 1;
    MixBlowfishKey key;
    EXPECT_TRUE(mix_blowfish_key(block, key));
}

TEST(MixArchiveVectors, KnownBytesOpenAndTheWriterMakesThem) {
    // An extended archive without flags is the plain one behind four zero bytes: a zero word in
    // place of the count, then a zero flags word.
    std::vector<uint8_t> extended = hex("00000000");
    extended.insert(extended.end(), plain_two_files.begin(), plain_two_files.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> written;
        bool encrypted;
        MixChecksum checksum;
    };
    const Case cases[] = {
        {"plain", plain_two_files, make_mix(two_files, MixLayout::plain), false, MixChecksum::absent},
        {"extended", extended, make_mix(two_files, MixLayout::extended), false, MixChecksum::absent},
        {"encrypted with SHA-1", encrypted_two_files(), make_mix(two_files, MixLayout::encrypted, MixTrailer::sha1),
         true, MixChecksum::good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing whole files pins the writer's entry order, padding and encryption, which a
        // mere round trip through the reader would not do.
        EXPECT_EQ(c.written, c.bytes);
        MixArchive archive;
        const MixStatus status = MixArchive::open_bytes(c.bytes, "TWO.MIX", archive);
        ASSERT_TRUE(status.ok()) << mix_error_message("TWO.MIX", status);
        EXPECT_EQ(archive.encrypted(), c.encrypted);
        EXPECT_EQ(archive.checksum(), c.checksum);
        ASSERT_EQ(archive.entries().size(), 2u);
        // The entry table is in signed id order, so RULES.INI is first although 0xB1C3B238 is the
        // larger of the two ids when read unsigned.
        EXPECT_EQ(archive.entries()[0].id, 0xB1C3B238u);
        expect_two_files(archive);
    }
}

TEST(MixArchive, EveryLayoutFromBytesAndFromFile) {
    // Enough entries that the encrypted header spans several blocks and ends
    // inside one (6 + 12 * 5 = 66 bytes, padded to 72).
    std::vector<MixFile> files = two_files;
    files.push_back({"E1.SHP", bytes_of("infantry")});
    // An entry of size 0 must be found and read as a success with no bytes, not reported as
    // missing.
    files.push_back({"EMPTY.TXT", {}});
    files.push_back({"CLEAR1.TEM", std::vector<uint8_t>(600, 0x11)});
    struct Case {
        const char* what;
        MixLayout layout;
        MixTrailer trailer;
    };
    const Case cases[] = {{"plain", MixLayout::plain, MixTrailer::none},
                          {"extended", MixLayout::extended, MixTrailer::none},
                          {"extended with SHA-1", MixLayout::extended, MixTrailer::sha1},
                          {"encrypted", MixLayout::encrypted, MixTrailer::none},
                          {"encrypted with SHA-1", MixLayout::encrypted, MixTrailer::sha1}};
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = make_mix(files, c.layout, c.trailer);
        ASSERT_TRUE(write_file(dir.file("A.MIX"), bytes));
        // Both archives live inside the loop, so they are gone before the next layout overwrites
        // A.MIX.
        MixArchive from_bytes, from_file;
        ASSERT_TRUE(MixArchive::open_bytes(bytes, "A.MIX", from_bytes).ok());
        ASSERT_TRUE(MixArchive::open_file(dir.file("A.MIX"), "A.MIX", from_file).ok());
        for (const MixArchive* archive : {&from_bytes, &from_file}) {
            EXPECT_EQ(archive->encrypted(), c.layout == MixLayout::encrypted);
            EXPECT_EQ(archive->checksum(), c.trailer == MixTrailer::sha1 ? MixChecksum::good : MixChecksum::absent);
            for (const MixFile& f : files) {
                // The stale byte 9 shows that read replaces the contents of out and does not
                // append. For EMPTY.TXT it is the only thing that tells a cleared buffer from an
                // untouched one.
                std::vector<uint8_t> out{9};
                ASSERT_TRUE(archive->read(f.name, 1000, out).ok()) << f.name;
                EXPECT_EQ(out, f.bytes) << f.name;
            }
            EXPECT_EQ(archive->find("NOT.THERE"), nullptr);
        }
    }
}

TEST(MixArchive, ChecksumFaultsAreWarningsOnly) {
    struct Case {
        const char* what;
        size_t flip_from_end;  // 0: none
        size_t cut;            // bytes cut off the end
        MixChecksum expected;
        const char* warning;
    };
    // The trailer is the last 20 bytes, so the byte 21 from the end is the last one of the body
    // and the byte 1 from the end closes the trailer. A trailer that is short by one byte counts
    // as missing, the same as one that is gone, and not as a mismatch.
    const Case cases[] = {
        {"body byte changed", 21, 0, MixChecksum::mismatch, "TWO.MIX: SHA-1 of the body does not match its trailer"},
        {"trailer byte changed", 1, 0, MixChecksum::mismatch, "TWO.MIX: SHA-1 of the body does not match its trailer"},
        {"trailer cut short", 0, 1, MixChecksum::missing,
         "TWO.MIX: file ends before the SHA-1 trailer its flags announce"},
        {"trailer gone", 0, 20, MixChecksum::missing, "TWO.MIX: file ends before the SHA-1 trailer its flags announce"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = encrypted_two_files();
        if (c.flip_from_end) bytes[bytes.size() - c.flip_from_end] ^= 0x40;
        bytes.resize(bytes.size() - c.cut);
        MixArchive archive;
        ASSERT_TRUE(MixArchive::open_bytes(bytes, "TWO.MIX", archive).ok());
        EXPECT_EQ(archive.checksum(), c.expected);
        EXPECT_EQ(mix_checksum_warning(archive), c.warning);
        std::vector<uint8_t> out;
        // Only success is checked, not the bytes: in the first case the changed byte belongs to
        // this very entry, and it must still be readable.
        EXPECT_TRUE(archive.read("TEMPERAT.PAL", 64, out).ok());
    }
}

TEST(MixArchive, NestedArchivesShareTheOuterBytes) {
    // Built from the inside out, because an archive's bytes must be complete before they can
    // become an entry of the next. Encrypted and plain layers alternate, so each nested header
    // must be read by its own layout and not by that of its parent.
    const std::vector<uint8_t> inner = make_mix({{"FACT.SHP", bytes_of("building")}}, MixLayout::encrypted);
    const std::vector<uint8_t> middle =
        make_mix({{"README.TXT", bytes_of("x")}, {"CONQUER.MIX", inner}}, MixLayout::plain);
    const std::vector<uint8_t> outer =
        make_mix({{"RULES.INI", bytes_of("[X]")}, {"MAIN.MIX", middle}}, MixLayout::encrypted, MixTrailer::sha1);
    TempDir dir;
    ASSERT_TRUE(write_file(dir.file("OUTER.MIX"), outer));
    MixArchive top, main, conquer;
    ASSERT_TRUE(MixArchive::open_file(dir.file("OUTER.MIX"), "OUTER.MIX", top).ok());
    ASSERT_TRUE(top.open_nested("main.mix", main).ok());
    ASSERT_TRUE(main.open_nested("CONQUER.MIX", conquer).ok());
    // A label keeps the name as it was asked for, here in lower case, and adds the parent's label
    // behind it. Depth counts from 0 at the top, so MAIN.MIX is at 1 and CONQUER.MIX at 2.
    EXPECT_EQ(main.label(), "main.mix in OUTER.MIX");
    EXPECT_EQ(conquer.label(), "CONQUER.MIX in main.mix in OUTER.MIX");
    EXPECT_EQ(conquer.depth(), 2);
    EXPECT_TRUE(conquer.encrypted());
    std::vector<uint8_t> out;
    ASSERT_TRUE(conquer.read("FACT.SHP", 64, out).ok());
    EXPECT_EQ(text_of(out), "building");
    // A nested archive outlives the ones it was opened from.
    top = MixArchive();
    main = MixArchive();
    ASSERT_TRUE(conquer.read("FACT.SHP", 64, out).ok());
    EXPECT_EQ(text_of(out), "building");
}

TEST(MixArchive, NestingIsBounded) {
    std::vector<uint8_t> bytes = make_mix({{"LEAF.TXT", bytes_of("leaf")}}, MixLayout::plain);
    // The <= gives one wrap more than the limit. With a limit of 4 there are 5 wraps, so the
    // archive reached at depth 4 still holds an IN.MIX, and opening that one would make depth 5.
    for (int level = 0; level <= mix_max_depth; ++level) bytes = make_mix({{"IN.MIX", bytes}}, MixLayout::plain);
    MixArchive archive;
    ASSERT_TRUE(MixArchive::open_bytes(bytes, "TOP.MIX", archive).ok());
    for (int depth = 0; depth < mix_max_depth; ++depth) {
        MixArchive child;
        ASSERT_TRUE(archive.open_nested("IN.MIX", child).ok()) << depth;
        // The child is opened into an object of its own and then moved over its parent, so each
        // pass goes one level down.
        archive = std::move(child);
    }
    MixArchive child;
    const MixStatus status = archive.open_nested("IN.MIX", child);
    EXPECT_EQ(status.error, MixError::too_deep);
    EXPECT_FALSE(child.is_open());
    // Only the end of the message is searched for, because the label in front has grown by one
    // "IN.MIX in" for each level.
    EXPECT_NE(mix_error_message(archive.label(), status).find(": entry IN.MIX nests archives deeper than 4 levels"),
              std::string::npos);
}

namespace {

// Overwrites four bytes with v, lowest byte first, as the archive stores its numbers: 10 becomes
// 0a 00 00 00. The vector must already reach to at + 4.
void put32_at(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Takes its vector by value, so the caller's fixture stays whole. The size must not exceed the
// current length, or resize would add zeros instead of cutting.
std::vector<uint8_t> cut(std::vector<uint8_t> b, size_t size) {
    b.resize(size);
    return b;
}

}  // namespace

TEST(MixArchive, DamagedArchivesAreRefusedNamingWhat) {
    // Plain fixture offsets: count at 0, body size at 2, entry 0 at 6, entry 1 at 18
    // (offset at 22, size at 26), body at 30.
    auto plain = [](auto change) {
        // Each change is made on a fresh copy, so one case cannot carry its damage into the next.
        std::vector<uint8_t> b = plain_two_files;
        change(b);
        return b;
    };
    // The first key number fills bytes 4 to 43, and all ones puts it above the modulus. The cuts
    // of the encrypted fixture below each stop one byte short of a boundary: the key block ends at
    // 84, the first cipher block at 92, the header at 116 and the body at 125.
    std::vector<uint8_t> key_above = encrypted_two_files();
    for (size_t i = 4; i < 44; ++i) key_above[i] = 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        MixError error;
        const char* message;
    };
    // In the plain fixture 2 entries end the table at 6 + 2 * 12 = 30, so 29 bytes are one too
    // few, and a count of 200 would need 2406. Setting byte 1 to 0x80 makes the count 0x8002 =
    // 32770, over the limit of 32767. A body size of 10 is one more than the 9 bytes there, and
    // entry 1 with size 5 at offset 5 ends at 10, also one too far.
    const Case cases[] = {
        {"empty", {}, MixError::short_header, "BAD.MIX: file ends inside the header"},
        {"one byte", {2}, MixError::short_header, "BAD.MIX: file ends inside the header"},
        {"plain count without body size", cut(plain_two_files, 5), MixError::short_header,
         "BAD.MIX: file ends inside the header"},
        {"flags word cut", hex("000003"), MixError::short_header, "BAD.MIX: file ends inside the header"},
        {"extended without count", hex("0000000002"), MixError::short_header, "BAD.MIX: file ends inside the header"},
        {"count negative in the game", plain([](auto& b) { b[1] = 0x80; }), MixError::bad_entry_count,
         "BAD.MIX: entry count above 32767"},
        {"entry table cut", cut(plain_two_files, 29), MixError::entry_table_outside,
         "BAD.MIX: entry table runs past the end of the file"},
        {"count larger than the table", plain([](auto& b) { b[0] = 200; }), MixError::entry_table_outside,
         "BAD.MIX: entry table runs past the end of the file"},
        {"body size past the end", plain([](auto& b) { put32_at(b, 2, 10); }), MixError::body_outside,
         "BAD.MIX: body runs past the end of the file"},
        {"body size huge", plain([](auto& b) { put32_at(b, 2, 0xFFFFFFFF); }), MixError::body_outside,
         "BAD.MIX: body runs past the end of the file"},
        {"entry past the body", plain([](auto& b) { put32_at(b, 26, 5); }), MixError::entry_outside,
         "BAD.MIX: entry 1 (id 35F90A09) runs past the end of the body"},
        {"entry offset and size wrap", plain([](auto& b) {
             // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which looks as if it lay inside the 9-byte
             // body. The bounds check must not add the two in that width.
             put32_at(b, 22, 0xFFFFFFFF);
             put32_at(b, 26, 2);
         }),
         MixError::entry_outside, "BAD.MIX: entry 1 (id 35F90A09) runs past the end of the body"},
        {"key block cut", cut(encrypted_two_files(), 83), MixError::key_block_outside,
         "BAD.MIX: key block runs past the end of the file"},
        {"key block above the modulus", key_above, MixError::key_out_of_range,
         "BAD.MIX: key block is not one the game's key can read"},
        {"encrypted header before its first block", cut(encrypted_two_files(), 91), MixError::short_header,
         "BAD.MIX: file ends inside the header"},
        {"encrypted header cut", cut(encrypted_two_files(), 115), MixError::entry_table_outside,
         "BAD.MIX: entry table runs past the end of the file"},
        {"encrypted body cut", cut(encrypted_two_files(), 124), MixError::body_outside,
         "BAD.MIX: body runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MixArchive archive;
        const MixStatus status = MixArchive::open_bytes(c.bytes, "BAD.MIX", archive);
        EXPECT_EQ(status.error, c.error);
        EXPECT_EQ(mix_error_message("BAD.MIX", status), c.message);
        // A refused open must leave the archive closed, with no half-read table behind.
        EXPECT_FALSE(archive.is_open());
    }
}

TEST(MixArchive, FaultsOfEntriesAndOfNestedArchives) {
    // Ten bytes hold the 6-byte header but not the one 12-byte entry it announces, which would end
    // at 18. The outer archive does not look inside its entries, so it opens and the fault appears
    // only in open_nested.
    const std::vector<uint8_t> broken_inner = cut(make_mix({{"A.TXT", bytes_of("abc")}}, MixLayout::plain), 10);
    MixArchive archive;
    ASSERT_TRUE(MixArchive::open_bytes(
                    make_mix({{"RULES.INI", bytes_of("[X]\r\n")}, {"CONQUER.MIX", broken_inner}}, MixLayout::encrypted),
                    "MAIN.MIX", archive)
                    .ok());
    std::vector<uint8_t> out;
    struct Case {
        const char* what;
        MixStatus status;
        MixError error;
        const char* message;
    };
    MixArchive child;
    // The calls run while this table is being built, in row order, so the loop below only compares
    // statuses already stored. The last row's message names both archives although only MAIN.MIX
    // is passed in, so the status itself must carry the nested label.
    const Case cases[] = {
        {"entry larger than the cap", archive.read("RULES.INI", 4, out), MixError::entry_too_large,
         "MAIN.MIX: entry RULES.INI is too large"},
        {"no such entry", archive.read("GONE.SHP", 100, out), MixError::not_found, "MAIN.MIX: no entry GONE.SHP"},
        {"no such nested archive", archive.open_nested("LOCAL.MIX", child), MixError::not_found,
         "MAIN.MIX: no entry LOCAL.MIX"},
        {"nested archive damaged", archive.open_nested("CONQUER.MIX", child), MixError::entry_table_outside,
         "CONQUER.MIX in MAIN.MIX: entry table runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status.error, c.error);
        EXPECT_EQ(mix_error_message("MAIN.MIX", c.status), c.message);
    }
    // None of the failed calls may leave anything behind: no bytes in out and no open child.
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(child.is_open());
    // At the cap exactly is fine.
    EXPECT_TRUE(archive.read("RULES.INI", 5, out).ok());
}

TEST(MixArchive, FilesThatAreNoArchives) {
    TempDir dir;
    MixArchive archive;
    EXPECT_EQ(MixArchive::open_file(dir.file("NONE.MIX"), "NONE.MIX", archive).error, MixError::unreadable);
    // The text after the label is the system's own message for a missing file, so the status has
    // to keep the system error as well as the kind of failure.
    EXPECT_EQ(mix_error_message("NONE.MIX", MixArchive::open_file(dir.file("NONE.MIX"), "NONE.MIX", archive)),
              "NONE.MIX: No such file or directory");
    // A folder exists, so it must be told apart from a missing file and answer not_regular.
    const MixStatus folder = MixArchive::open_file(dir.path(), "DIR.MIX", archive);
    EXPECT_EQ(folder.error, MixError::not_regular);
    EXPECT_EQ(mix_error_message("DIR.MIX", folder), "DIR.MIX: not a regular file");
}

// Damage at every byte and cuts at every length answer an error or an
// archive whose every entry reads and, where it is one, opens as an archive.
TEST(MixArchive, RobustAgainstEveryFlipAndCut) {
    // The inner archive is unencrypted, but as an entry of the outer body it is covered by the
    // outer SHA-1 only. That is a warning and not an error, so changed inner bytes still reach
    // open_nested.
    const std::vector<uint8_t> inner = make_mix(two_files, MixLayout::extended, MixTrailer::sha1);
    const std::vector<uint8_t> outer =
        make_mix({{"IN.MIX", inner}, {"E1.SHP", bytes_of("e1")}}, MixLayout::encrypted, MixTrailer::sha1);
    auto exercise = [](const std::vector<uint8_t>& bytes) {
        MixArchive archive;
        // A refusal is a valid answer to damaged bytes. The checks below apply when the archive
        // opens, because open then vouches for the bounds of its entries.
        if (!MixArchive::open_bytes(bytes, "X.MIX", archive).ok()) return;
        for (const MixEntry& e : archive.entries()) {
            std::vector<uint8_t> out;
            EXPECT_TRUE(archive.read(e, 1 << 20, out).ok());
            EXPECT_EQ(out.size(), e.size);
            MixArchive child;
            // Every entry is tried as an archive, and the name passed here serves only for labels
            // and messages. E1.SHP is none, so a failure just moves on to the next entry.
            if (!archive.open_nested(e, "IN.MIX", child).ok()) continue;
            for (const MixEntry& ce : child.entries()) EXPECT_TRUE(child.read(ce, 1 << 20, out).ok());
        }
    };
    for (const std::vector<uint8_t>* fixture : {&outer, &plain_two_files}) {
        for (size_t i = 0; i < fixture->size(); ++i) {
            // The masks flip the lowest bit, the highest bit and all eight, so counts, sizes and
            // offsets are nudged by little as well as thrown far out.
            for (uint8_t mask : {0x01, 0x80, 0xFF}) {
                std::vector<uint8_t> bytes = *fixture;
                bytes[i] ^= mask;
                exercise(bytes);
            }
            // Keeps the first i bytes, from an empty file at i = 0 up to one byte short of the
            // whole.
            exercise(cut(*fixture, i));
        }
    }
}
