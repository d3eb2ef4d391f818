/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions. The table decodes valid text
 * of each length and malformed bytes, which must turn into U+FFFD without losing the text around
 * them. The encoding tests go the other way and back again.
 */
#include "platform/linux/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* name;
    // The text ends at its first zero byte, so a NUL can be tried only in its overlong form C0 80.
    const char* utf8;
    std::u16string expected;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, GivesTheCodeUnits) { EXPECT_EQ(platform::FromUtf8(GetParam().utf8), GetParam().expected); }

// The four bytes F0 9F 8E B5 are U+1F3B5. Less 0x10000 that leaves 0xF3B5, whose upper bits 0x3C
// give D83C and whose lower ten bits 0x3B5 give DFB5. A refused sequence yields one U+FFFD as a
// whole, not one for each byte, and the z after it must survive.
INSTANTIATE_TEST_SUITE_P(Table, Utf8Decode,
                         ::testing::Values(DecodeCase{"Ascii", "a/b", u"a/b"},
                                           DecodeCase{"TwoBytes", "Bl\xC3\xA5", u"Bl\u00E5"},
                                           DecodeCase{"ThreeBytes", "\xE4\xB8\xAD", u"\u4E2D"},
                                           DecodeCase{"FourBytesMakeAPair", "\xF0\x9F\x8E\xB5", u"\xD83C\xDFB5"},
                                           DecodeCase{"SmallestOfEachLength", "\xC2\x80\xE0\xA0\x80\xF0\x90\x80\x80",
                                                      u"\u0080\u0800\xD800\xDC00"},
                                           // Overlong forms stand for one character each but are refused.
                                           DecodeCase{"OverlongNulDoesNotEndTheText", "a\xC0\x80z", u"a\uFFFDz"},
                                           DecodeCase{"OverlongSlashInTwoBytes", "a\xC0\xAFz", u"a\uFFFDz"},
                                           DecodeCase{"OverlongSlashInThreeBytes", "a\xE0\x80\xAFz", u"a\uFFFDz"},
                                           DecodeCase{"OverlongInFourBytes", "a\xF0\x8F\xBF\xBFz", u"a\uFFFDz"},
                                           DecodeCase{"Surrogate", "a\xED\xA0\x80z", u"a\uFFFDz"},
                                           DecodeCase{"BeyondUnicode", "a\xF4\x90\x80\x80z", u"a\uFFFDz"},
                                           DecodeCase{"CutShort", "a\xE4\xB8", u"a\uFFFD"},
                                           DecodeCase{"StrayContinuation", "a\x80z", u"a\uFFFDz"}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(Utf8Encode, RoundTripsEveryKindOfCharacter)
{
    // One character for each UTF-8 length from one to four bytes; the last is a surrogate pair
    // that must become a single four-byte sequence.
    const std::u16string text = u"a\u00E5\u4E2D\xD83C\xDFB5";
    EXPECT_EQ(platform::ToUtf8(text.c_str()), "a\xC3\xA5\xE4\xB8\xAD\xF0\x9F\x8E\xB5");
    EXPECT_EQ(platform::FromUtf8(platform::ToUtf8(text.c_str()).c_str()), text);
}

TEST(Utf8Encode, UnpairedSurrogateBecomesTheReplacementCharacter)
{
    // The z is no second half for D800, so it must be kept as a character of its own. EF BF BD is
    // U+FFFD in UTF-8.
    EXPECT_EQ(platform::ToUtf8(u"a\xD800z"), "a\xEF\xBF\xBDz");
}

} // namespace
