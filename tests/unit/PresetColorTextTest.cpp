// Colour texts of "Presets.ini": how many blanks decide the layout, and what
// a missing or empty key falls back to.
#include "presets/PresetList.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Checks how a colour text becomes four channels, first through PresetList::ParseColor alone and
// then through ReadColor on a real ini file. Each ParseCase row pairs one text with the exact
// Color it must give, and the row's name also names the generated test. The ReadColor test then
// separates two outcomes that are easily confused: a key without a value gives the caller's
// default, while a text with too few numbers gives white.
struct ParseCase {
    const char* name;
    const char16_t* text;
    Color expected;
};

std::ostream& operator<<(std::ostream& out, const ParseCase& c) { return out << c.name; }

class ParseColorTest : public testing::TestWithParam<ParseCase> {};

// Channels are compared one at a time, so a failure shows which one is wrong, for example when
// alpha and red are swapped.
TEST_P(ParseColorTest, Reads)
{
    const ParseCase& c = GetParam();
    Color color = PresetList::ParseColor(c.text);
    EXPECT_EQ(c.expected.alpha, color.alpha);
    EXPECT_EQ(c.expected.red, color.red);
    EXPECT_EQ(c.expected.green, color.green);
    EXPECT_EQ(c.expected.blue, color.blue);
}

const Color white(1, 1, 1, 1);

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseColorTest,
    testing::Values(ParseCase{"ThreeNumbersAreOpaque", u"0.5 0.25 1", Color(1, 0.5f, 0.25f, 1)},
                    ParseCase{"FourNumbersStartWithAlpha", u"0.2 0.5 0.25 1", Color(0.2f, 0.5f, 0.25f, 1)},
                    ParseCase{"FifthNumberIgnored", u"0.2 0.5 0.25 1 0.9", Color(0.2f, 0.5f, 0.25f, 1)},
                    ParseCase{"OneNumberIsWhite", u"0.3", white}, ParseCase{"TwoNumbersAreWhite", u"0.3 0.4", white},
                    ParseCase{"EmptyIsWhite", u"", white}, ParseCase{"TabsAreNotBlanks", u"0\t0\t0", white},
                    ParseCase{"NonNumbersGiveZero", u"red green blue", Color(1, 0, 0, 0)},
                    ParseCase{"NumberPrefixIsRead", u"0.5x 1y 0.25z", Color(1, 0.5f, 1, 0.25f)},
                    // Out of range channels would wrap round when packed into bytes.
                    ParseCase{"ChannelsAreClamped", u"-1 2.5 1e1", Color(1, 0, 1, 1)},
                    ParseCase{"JustOverOneIsOne", u"1 1.01 0.5 0", Color(1, 1, 0.5f, 0)},
                    ParseCase{"JustUnderZeroIsZero", u"-0.01 -0.01 0.5 1.5", Color(0, 0, 0.5f, 1)},
                    // A NaN would pass every clamp and poison each later fade.
                    ParseCase{"NotFiniteIsZero", u"nan 1 -nan inf", Color(0, 1, 0, 0)},
                    ParseCase{"OverflowIsZero", u"1e999 0.5 -1e999", Color(1, 0, 0.5f, 0)},
                    // Every blank counts: a doubled blank turns three numbers into four.
                    ParseCase{"DoubledBlankCounts", u"0.5  0.25 1", Color(0.5f, 0.25f, 0.25f, 1)},
                    ParseCase{"LeadingBlankCounts", u" 1 0 0", Color(1, 1, 0, 0)},
                    ParseCase{"TrailingBlankCounts", u"1 0 0 ", Color(1, 0, 0, 0)}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ReadColorTest, MissingOrEmptyKeysGiveTheDefault)
{
    TempFolder folder;
    folder.Write("Presets.ini", "[P]\nempty=\nblank=   \nshort=0.3\nfull=0 0.5 0.25 1\nquoted=\"1 0 0\"\n");
    std::u16string path = folder.File16("Presets.ini");
    // Four different values that no key in the file holds, so a returned fallback can't be
    // mistaken for white or for a parsed colour.
    const Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(fallback, PresetList::ReadColor(u"P", u"missing", fallback, path.c_str()));
    EXPECT_EQ(fallback, PresetList::ReadColor(u"P", u"empty", fallback, path.c_str()));
    EXPECT_EQ(fallback, PresetList::ReadColor(u"P", u"blank", fallback, path.c_str()));
    EXPECT_EQ(fallback, PresetList::ReadColor(u"Nowhere", u"full", fallback, path.c_str()));
    EXPECT_EQ(white, PresetList::ReadColor(u"P", u"short", fallback, path.c_str()));
    // Section and key are found regardless of case, here "p" and "FULL" for [P] and full.
    EXPECT_EQ(Color(0, 0.5f, 0.25f, 1), PresetList::ReadColor(u"p", u"FULL", fallback, path.c_str()));
    // The quotes are removed before parsing. Left in place, the first piece would not start with a
    // number and red would become 0.
    EXPECT_EQ(Color(1, 1, 0, 0), PresetList::ReadColor(u"P", u"quoted", fallback, path.c_str()));
    EXPECT_EQ(fallback, PresetList::ReadColor(u"P", u"full", fallback, folder.File16("none.ini").c_str()));
}

// One preset with a channel that is no number must not spoil the fades to
// every preset after it: 0 * NaN is NaN, so a NaN once faded in stays.
TEST(ColorFadeTest, ANotANumberChannelLeavesLaterPresetsWhole)
{
    TempFolder folder;
    folder.Write("Presets.ini", "[Broken]\nforeground=nan 1 1 1\n[Plain]\nforeground=1 0.5 0.25 0.125\n");
    const std::u16string path = folder.File16("Presets.ini");
    const Color broken = PresetList::ReadColor(u"Broken", u"foreground", white, path.c_str());
    EXPECT_EQ(Color(0, 1, 1, 1), broken);
    Color active = white;
    PresetList::FadeColor(&active, broken, 1.0);
    PresetList::FadeColor(&active, PresetList::ReadColor(u"Plain", u"foreground", white, path.c_str()), 1.0);
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 0.125f), active);
}

} // namespace
