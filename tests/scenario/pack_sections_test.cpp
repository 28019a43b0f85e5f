/*
 * Runs with_pack_sections on small texts with the same two packs and compares the whole result, so
 * a change to a neighbouring section or line end shows up as well. Each expected text is joined
 * from the two rendered packs and the bytes that must survive around them.
 */
#include "editor/scenario/pack_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vorlex::scenario;

namespace {

TEST(PackSections, ReplaceTheDecodersSectionAndKeepEveryOtherByte) {
    const std::vector<PackSection> packs = {{"MapPack", {"1=AAAA", "2=BB"}}, {"OverlayPack", {"1=CC"}}};
    // A pack is written with CR LF and one blank line after it, even where the section it replaces
    // had LF or CR alone.
    const std::string map = "[MapPack]\r\n1=AAAA\r\n2=BB\r\n\r\n";
    const std::string overlay = "[OverlayPack]\r\n1=CC\r\n\r\n";
    struct Case {
        const char* name;
        std::string text, expected;
    };
    // A pack with no section to replace goes after the existing text, so the [mappack] row ends
    // with overlay before map although packs lists MapPack first.
    const Case cases[] = {
        {"both in place, mixed line ends kept around them",
         "[Basic]\nName=x\r[MapPack]\n1=old\n2=old\n\n[OverlayPack]\r1=old\r[Trigs]\r\nt=1\r\n",
         "[Basic]\nName=x\r" + map + overlay + "[Trigs]\r\nt=1\r\n"},
        {"missing: added at the end, after a last line without its end", "[Basic]\nName=x",
         "[Basic]\nName=x\r\n" + map + overlay},
        {"a header in another case is not the decoder's: kept, and the pack added",
         "[mappack]\n1=old\n[OverlayPack]\n1=old\n", "[mappack]\n1=old\n" + overlay + map},
        {"only the first section of the name is replaced", "[MapPack]\n1=a\n[MapPack]\n1=b\n[OverlayPack]\n",
         map + "[MapPack]\n1=b\n" + overlay},
        {"a section without entries is passed over, as the decoder does",
         "[MapPack]\n; none here\n1=\n[MapPack]\n1=a\n[OverlayPack]\n\n[OverlayPack]\n1=b ; x\n",
         "[MapPack]\n; none here\n1=\n" + map + "[OverlayPack]\n\n" + overlay},
        {"the packs go before a Ctrl-Z that ends the text", "[Basic]\r\n\x1A[MapPack]\r\n1=hidden\r\n",
         "[Basic]\r\n" + map + overlay + "\x1A[MapPack]\r\n1=hidden\r\n"},
        {"a header with blanks around it is not the decoder's either", " [MapPack]\n[OverlayPack]\n1=x\n",
         " [MapPack]\n" + overlay + map},
    };
    for (const Case& c : cases) EXPECT_EQ(with_pack_sections(c.text, packs), c.expected) << c.name;
}

}  // namespace
