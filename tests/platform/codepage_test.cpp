/*
 * Checks the single-byte code page conversions. Each of the 256 bytes must map to its own code
 * point and back, and a string of all of them must survive a trip through UTF-8. Chosen bytes must
 * map to the characters Italian text uses, and input split at any point must convert the same as
 * whole input. Characters outside the code page and cut UTF-8 sequences must become '?'.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace platform {
namespace {

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
    // Collecting each code point proves the byte-to-Unicode map is one-to-one: a second byte with
    // the same code point makes insert return false, and the message names that code point in hex.
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = Cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_TRUE(seen.insert(cp).second)
            << "two bytes share U+" << std::hex << static_cast<unsigned>(cp);
        // Each code point must map back to the byte it came from, so the two directions are
        // inverses over all 256 bytes.
        EXPECT_EQ(static_cast<unsigned char>(UnicodeToCp1252(cp)), b);
    }
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    // The string holds every byte, NUL and the code page's undefined bytes included, so the UTF-8
    // round trip must keep all of them.
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, MapsTheCharactersItalianTextsUse) {
    struct Case {
        unsigned char byte;
        char32_t cp;
    };
    // Bytes 0x81 and 0x9D are expected to map to the code point of the same number, while 0x9F
    // maps to U+0178, beyond the first 256 code points.
    const Case cases[] = {{'A', U'A'},       {0x80, U'\u20AC'}, {0x92, U'\u2019'},
                          {0x96, U'\u2013'}, {0xB0, U'\u00B0'}, {0xE0, U'\u00E0'},
                          {0xE8, U'\u00E8'}, {0xF9, U'\u00F9'}, {0x81, 0x81},
                          {0x9D, 0x9D},      {0x9F, U'\u0178'}};
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<unsigned>(Cp1252ToUnicode(c.byte)), static_cast<unsigned>(c.cp))
            << int(c.byte);
    }
    EXPECT_EQ(Cp1252ToUtf8("Un lato \xe8 Maggiore"), "Un lato \xc3\xa8 Maggiore");
}

TEST(Cp1252, ConvertedInPartsAfterWhatIsThere) {
    // "più €5 °C" cut anywhere, even next to a letter of two or three UTF-8 bytes.
    const std::string text =
        "pi\xF9 \x80"
        "5 \xB0"
        "C";
    const std::string utf8 =
        "pi\xC3\xB9 \xE2\x82\xAC"
        "5 \xC2\xB0"
        "C";
    // Cuts run from 0 to the full length, so each end gets an empty view once, and some cuts fall
    // right before or after bytes that become two or three UTF-8 bytes. The two appends must join
    // to the whole conversion and keep the "> " already in out.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::string out = "> ";
        AppendCp1252AsUtf8(out, std::string_view(text).substr(0, cut));
        AppendCp1252AsUtf8(out, std::string_view(text).substr(cut));
        EXPECT_EQ(out, "> " + utf8);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(UnicodeToCp1252(U'\u0100'), '?');
    EXPECT_EQ(UnicodeToCp1252(U'\u4E2D'), '?');
    EXPECT_EQ(UnicodeToCp1252(U'\U0001F600'), '?');
    EXPECT_EQ(Utf8ToCp1252("a\xe4\xb8\xad"
                           "b"),
              "a?b");  // a CJK character
    EXPECT_EQ(Utf8ToCp1252("a\xf0\x9f\x98\x80"
                           "b"),
              "a?b");                                 // an emoji
    // A lead byte with no continuation byte after it becomes one '?', and the 'a' before it is
    // kept.
    EXPECT_EQ(Utf8ToCp1252("a\xc3"), "a?");           // cut sequence
    EXPECT_EQ(Utf8ToCp1252("\xe2\x82\xac"), "\x80");  // the euro sign
}

}  // namespace
}  // namespace platform
