/*
 * Checks the pixel size and caret position that BitmapFont computes for a text, against widths
 * worked out here from made-up glyph metrics. One font is filled by formula, the same formulas
 * give the expected numbers, and a table of texts goes through both measures. A glyph counts with
 * its advance unless it is the very last code of the text, when it counts with its ink. A separate
 * test feeds in extreme metrics to check the limits.
 */
#include "graphics/BitmapFont.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Made-up metrics where every glyph's ink (xOffset + width) differs from its
// advance and neighbouring codes differ, so a wrong index or a wrong rule
// shows in the width.
int Advance(char16_t c) { return c % 7 + 4; }
// Stays within 1 to 3 while the advance is 4 to 10, so taking one for the other changes the sum:
// 'a' is 97, which gives ink 2 and advance 10.
int Ink(char16_t c) { return c % 3 + 1; }

int Advances(const char16_t* text)
{
    int sum = 0;
    // Stops at the first zero, so the expected width of a text with a zero inside has to be added
    // up glyph by glyph.
    for (; *text; ++text)
        sum += Advance(*text);
    return sum;
}

const BitmapFont& TestFont()
{
    static BitmapFont font;
    font.header.lineHeight = 13;
    font.header.baseline = 10;
    for (int i = 0; i < BitmapFont::maxGlyphs; ++i) {
        const char16_t c = char16_t(32 + i);
        font.glyphs[i].code = uint8_t(c);
        font.glyphs[i].advance = Advance(c);
        font.glyphs[i].xOffset = 1;
        // With xOffset 1 the ink ends at 1 + (Ink - 1) = Ink; a '?' gets width 0 and still ends at
        // 1.
        font.glyphs[i].width = uint16_t(Ink(c) - 1);
    }
    return font;
}

struct MeasureCase {
    const char* name;
    const char16_t* text;
    // Zero means read up to the terminator; a positive count is the number of codes to read, zeros
    // among them included.
    int count;
    Point size;
    // x is the width of the last line alone, y the top of that line: 13 for each line feed before
    // it.
    Point caret;
};

std::ostream& operator<<(std::ostream& out, const MeasureCase& c) { return out << c.name; }

class FontMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FontMeasure, GivesSizeAndCaret)
{
    const MeasureCase& c = GetParam();
    Point size, caret;
    TestFont().MeasureText(c.text, c.count, &size);
    TestFont().MeasureCaret(c.text, c.count, &caret);
    EXPECT_EQ(size.x, c.size.x);
    EXPECT_EQ(size.y, c.size.y);
    EXPECT_EQ(caret.x, c.caret.x);
    EXPECT_EQ(caret.y, c.caret.y);
}

const int fpsWidth = Advances(u"|fps: 123.45") + Ink(u'|');
// 4 + 5 for the advances of b and c, then 2 for the ink of d, makes 11.
const int secondLine = Advances(u"bc") + Ink(u'd');

// A glyph before a line feed keeps its advance, so abc ahead of one is 10 + 4 + 5 = 19 wide. Some
// literals are split after a hex escape, because the escape would otherwise take in the hex digits
// that follow it.
INSTANTIATE_TEST_SUITE_P(
    Texts, FontMeasure,
    ::testing::Values(
        MeasureCase{"empty", u"", 0, {0, 13}, {0, 0}},
        MeasureCase{"colour codes add nothing, last glyph by its ink",
                    u"|fps: \x02"
                    u"123.45\x01|",
                    0,
                    {fpsWidth, 13},
                    {fpsWidth, 0}},
        MeasureCase{"trailing line feed", u"ab\n", 0, {Advances(u"ab"), 26}, {0, 13}},
        MeasureCase{"widest line wins", u"abc\nd", 0, {Advances(u"abc"), 26}, {Ink(u'd'), 13}},
        MeasureCase{"second line wider", u"a\nbcd", 0, {secondLine, 26}, {secondLine, 13}},
        MeasureCase{"code 127 is a question mark",
                    u"a\x7F",
                    0,
                    {Advance(u'a') + Ink(u'?'), 13},
                    {Advance(u'a') + Ink(u'?'), 0}},
        MeasureCase{"code 255 inside is a question mark",
                    u"a\u00FF"
                    u"b",
                    0,
                    {Advances(u"a?") + Ink(u'b'), 13},
                    {Advances(u"a?") + Ink(u'b'), 0}},
        MeasureCase{"the low eight bits mean nothing", u"\u0141", 0, {Ink(u'?'), 13}, {Ink(u'?'), 0}},
        MeasureCase{"U+010A is no line feed",
                    u"a\u010A"
                    u"b",
                    0,
                    {Advances(u"a?") + Ink(u'b'), 13},
                    {Advances(u"a?") + Ink(u'b'), 0}},
        MeasureCase{"codes below 32 add nothing",
                    u"a\x04\x09\x0B\t\x1F"
                    u"b\x1F",
                    0,
                    {Advance(u'a') + Advance(u'b'), 13},
                    {Advance(u'a') + Advance(u'b'), 0}},
        MeasureCase{"code 0 inside a counted text adds nothing",
                    u"a\0b",
                    3,
                    {Advance(u'a') + Ink(u'b'), 13},
                    {Advance(u'a') + Ink(u'b'), 0}},
        MeasureCase{
            "count limits the text", u"abc", 2, {Advance(u'a') + Ink(u'b'), 13}, {Advance(u'a') + Ink(u'b'), 0}},
        MeasureCase{
            "a closing colour code keeps the advance", u"ab\x01", 0, {Advances(u"ab"), 13}, {Advances(u"ab"), 0}}));

// A font file's numbers can be anything: advances and a line height near
// 2^31 would overflow a 32-bit sum; the measures stop at 2^24 pixels instead.
TEST(FontMeasureLimits, HugeMetricsAreHeldAt2To24Pixels)
{
    BitmapFont font;
    font.header.lineHeight = 0xFFFFFFF0u;
    for (FontGlyph& g : font.glyphs) {
        g.advance = INT32_MAX - 5;
        g.xOffset = -INT32_MAX;
        g.width = 0xFFFF;
    }
    Point size, caret;
    font.MeasureText(u"aaaa\nbb", 0, &size);
    // The limit applies to the finished sum: holding the advance at 2^24 before adding the far
    // negative ink would end at -2^24, not at 65530.
    font.MeasureCaret(u"aaaa\nbb", 0, &caret);
    EXPECT_EQ(size.x, 1 << 24);
    EXPECT_EQ(size.y, 1 << 24);
    // The second line: one advance, then the last glyph's ink,
    // (2^31 - 6) + (65535 - (2^31 - 1)).
    EXPECT_EQ(caret.x, 65530);
    EXPECT_EQ(caret.y, 1 << 24);
    font.MeasureText(u"a", 0, &size); // the ink of the only glyph, far left
    EXPECT_EQ(size.x, 0) << "the widest line is never narrower than nothing";
    font.MeasureCaret(u"a", 0, &caret);
    EXPECT_EQ(caret.x, -(1 << 24)); // 65535 - (2^31 - 1), held
}

} // namespace
