/*
 * Checks where text drawing puts its glyphs and in which colours, by reading back the vertices
 * that a recording device received. The fixture loads the fonts, clears the log and opens a batch;
 * a test then draws text and calls Quads, which ends the batch so that the queued vertices reach
 * the log, and rebuilds one Quad from each six. Quads therefore comes after the last draw of a
 * test. Expected positions are worked out from the font's own glyph table, so the tests depend on
 * the layout rules and not on the shapes of single letters.
 */
#include "graphics/BitmapFont.h"
#include "graphics/Graphics.h"
#include "support/FontFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const float pi = 3.14159265f;

// One queued quad, read back from the six recorded vertices.
struct Quad {
    // Edges in pixels, after the half-pixel shift of the vertices has been undone.
    float left, top, right, bottom;
    float u0, v0, u1, v1;
    uint32_t color;
    // Null for a quad without a texture, which is how the cursor bar is told from a glyph.
    platform::DeviceTexture* texture;
};

class FontDraw : public FontFixture {
protected:
    void SetUp() override
    {
        FontFixture::SetUp();
        ASSERT_TRUE(graphics->LoadFonts());
        font = &graphics->boldFont;
        // Drops what was logged while the fonts were loading, so that the log holds only the draws
        // of the test.
        log.Forget();
        ASSERT_TRUE(graphics->BeginBatch());
    }

    std::vector<Quad> Quads()
    {
        graphics->EndBatch();
        std::vector<Quad> quads;
        for (const RecordedDraw& draw : log.draws) {
            // Six vertices are the two triangles of one quad. Numbers 0 and 2 are its top left and
            // bottom right corners, enough to rebuild the rectangle.
            for (size_t i = 0; i + 6 <= draw.vertices.size(); i += 6) {
                const platform::Vertex& a = draw.vertices[i];
                const platform::Vertex& c = draw.vertices[i + 2];
                // The vertices lie half a pixel up and to the left of the pixel grid, so adding
                // 0.5 gives whole positions that can be compared exactly. The colour is taken from
                // the first corner only.
                quads.push_back(
                    Quad{a.x + 0.5f, a.y + 0.5f, c.x + 0.5f, c.y + 0.5f, a.u, a.v, c.u, c.v, a.diffuse, draw.texture});
            }
        }
        return quads;
    }

    // The table begins with the blank, code 32, so 'A' (65) is entry 33. The code must lie between
    // 32 and 126.
    const FontGlyph& Glyph(char16_t c) const { return font->glyphs[c - 32]; }
    int Advances(const char16_t* text) const
    {
        int sum = 0;
        // Colour codes and line feeds would index before the table, so callers pass printable text
        // only.
        for (; *text; ++text)
            sum += Glyph(*text).advance;
        return sum;
    }

    // Where a glyph's quad starts for a pen position: the box less its margin.
    float QuadLeft(int penX, char16_t c) const { return float(penX - 2 + Glyph(c).xOffset); }
    // The 10 is the bold font's baseline, from which yOffset is counted; the 2 is the empty margin
    // around the box.
    float QuadTop(int textY, char16_t c) const { return float(textY + 10 - 2 + Glyph(c).yOffset); }

    // Points into graphics, which owns the font.
    BitmapFont* font = nullptr;
};

TEST_F(FontDraw, GlyphQuadCoversBoxAndMarginWithMatchingUv)
{
    const Color red(1, 1, 0, 0);
    graphics->DrawText(*font, Point(10, 20), u"A", red);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const FontGlyph& g = Glyph(u'A');
    const Quad& q = quads[0];
    EXPECT_EQ(q.left, QuadLeft(10, u'A'));
    EXPECT_EQ(q.top, QuadTop(20, u'A'));
    // The quad is four pixels larger than the box, two of margin on each side.
    EXPECT_EQ(q.right, q.left + g.width + 4);
    EXPECT_EQ(q.bottom, q.top + g.height + 4);
    // The texture coordinates take in the same margin and are divided by the atlas size, 256 by
    // 128, so one texel falls on one pixel.
    EXPECT_EQ(q.u0, float(g.atlasX - 2) / 256);
    EXPECT_EQ(q.v0, float(g.atlasY - 2) / 128);
    EXPECT_EQ(q.u1, float(g.atlasX + g.width + 2) / 256);
    EXPECT_EQ(q.v1, float(g.atlasY + g.height + 2) / 128);
    EXPECT_EQ(q.color, Graphics::ColorToD3D(red));
    EXPECT_EQ(q.texture, font->atlas.texture);
}

TEST_F(FontDraw, ScaleStretchesOffsetsAndBox)
{
    font->header.scale = 2;
    graphics->DrawText(*font, Point(10, 20), u"A", Color(1, 1, 1, 1));
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    const FontGlyph& g = Glyph(u'A');
    EXPECT_EQ(quads[0].left, float(10 - 4 + 2 * g.xOffset));
    // The margin and the offset double, but the distance to the baseline does not: 20 + 10 = 30,
    // less a margin of 4.
    EXPECT_EQ(quads[0].top, float(30 - 4 + 2 * g.yOffset));
    EXPECT_EQ(quads[0].right - quads[0].left, float(2 * (g.width + 4)));
}

TEST_F(FontDraw, CodesOutsideTheFontDrawAsQuestionMarks)
{
    // "Bl\u00E5" from a file is "Bl?", and U+010A is no line feed; codes below
    // 32 (a tab, \x0B, \x1F, the colour code \x05) are skipped without a glyph.
    graphics->DrawText(*font, Point(10, 20),
                       u"a\x02"
                       u"b\x7F\u00E5\x0B\t\x1F\x05\u010A"
                       u"c",
                       Color(1, 1, 1, 1));
    // A lone question mark as the last quad, whose texture coordinates identify the replacements
    // in the first text.
    graphics->DrawText(*font, Point(10, 60), u"?", Color(1, 1, 1, 1));
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 7u);
    const Quad& questionMark = quads[6];
    int pen = 10;
    const char16_t drawn[] = u"ab???c";
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(quads[i].left, QuadLeft(pen, drawn[i])) << i;
        EXPECT_EQ(quads[i].top, QuadTop(20, drawn[i])) << i;
        // Holds in both directions: a replaced code must use the question mark's place in the
        // atlas, and a, b and c must not.
        EXPECT_EQ(quads[i].u0 == questionMark.u0 && quads[i].v0 == questionMark.v0, drawn[i] == u'?') << i;
        pen += Glyph(drawn[i]).advance;
    }
}

TEST_F(FontDraw, LineFeedReturnsToTheTextsLeftOneLineDown)
{
    graphics->DrawText(*font, Point(10, 20), u"ab\nc", Color(1, 1, 1, 1));
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2].left, QuadLeft(10, u'c'));
    // 13 is the line height of the bold font.
    EXPECT_EQ(quads[2].top, QuadTop(20 + 13, u'c'));
}

TEST_F(FontDraw, NothingAtZeroAlpha)
{
    graphics->DrawText(*font, Point(10, 20), u"abc", Color(0, 1, 1, 1));
    graphics->DrawTextShadowed(*font, Point(10, 20), u"abc", Color(-1, 1, 1, 1));
    // Only the first colour is transparent. It switches off the whole text, although the other two
    // are opaque.
    const Color hidden[3] = {Color(0, 1, 1, 1), Color(1, 1, 1, 1), Color(1, 1, 1, 1)};
    graphics->DrawTextMulticolor(*font, Point(10, 20), u"abc", hidden);
    graphics->DrawTextTyped(*font, Point(10, 20), u"abc", 3, hidden);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(FontDraw, ShadowIsDrawnFirstOnePixelDownRight)
{
    const Color white(1, 1, 1, 1);
    graphics->DrawTextShadowed(*font, Point(10, 20), u"ab", white);
    const std::vector<Quad> quads = Quads();
    // Two shadows, then two glyphs. Drawing all the shadows first keeps the shadow of one letter
    // from covering its neighbour.
    ASSERT_EQ(quads.size(), 4u);
    const uint32_t shadow = Graphics::ColorToD3D(graphics->ShadowColor(white));
    EXPECT_EQ(quads[0].color, shadow);
    EXPECT_EQ(quads[1].color, shadow);
    EXPECT_EQ(quads[0].left, QuadLeft(11, u'a'));
    EXPECT_EQ(quads[0].top, QuadTop(21, u'a'));
    EXPECT_EQ(quads[2].color, Graphics::ColorToD3D(white));
    EXPECT_EQ(quads[2].left, QuadLeft(10, u'a'));
}

TEST_F(FontDraw, ColourCodesPickTheCallersColoursOnly)
{
    const Color colors[3] = {Color(1, 1, 0, 0), Color(1, 0, 1, 0), Color(1, 0, 0, 1)};
    // \x05 names a fourth colour the caller did not pass: it keeps the colour in
    // force and draws nothing. U+0102 (whose low byte is 2) draws as a question
    // mark. The colour in force survives a line feed.
    graphics->DrawTextMulticolor(*font, Point(10, 20),
                                 u"a\x02"
                                 u"b\x03"
                                 u"c\x01"
                                 u"d\x05"
                                 u"e\x02\u0102\n"
                                 u"f",
                                 colors);
    const std::vector<Quad> quads = Quads();
    // Seven shadows and seven glyphs: a, b, c, d, e, the question mark and f.
    ASSERT_EQ(quads.size(), 14u);
    // The shadow follows the first colour throughout, whatever codes the text holds.
    const uint32_t shadow = Graphics::ColorToD3D(graphics->ShadowColor(colors[0]));
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(quads[i].color, shadow) << "shadow " << i;
    // Traced: a starts with 0, \x02 gives b 1, \x03 gives c 2, \x01 gives d 0, \x05 changes
    // nothing for e, and \x02 gives 1 to the question mark and to f on the next line.
    const int expected[7] = {0, 1, 2, 0, 0, 1, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(quads[7 + i].color, Graphics::ColorToD3D(colors[expected[i]])) << "glyph " << i;
    // The sixth glyph stands exactly five advances from the start, so the colour codes take up no
    // width.
    EXPECT_EQ(quads[12].left, QuadLeft(10 + Advances(u"abcde"), u'?'));
}

// Codes 4 to 9 pick the fourth to ninth colour of a caller that passes them.
TEST_F(FontDraw, CodesFourToNinePickLaterColours)
{
    // Nine different reds, so that a colour picked one place off is noticed.
    Color colors[9];
    for (int i = 0; i < 9; ++i)
        colors[i] = Color(1, float(i) / 8, 0, 0);
    graphics->DrawStringMulticolor(*font, Point(10, 20),
                                   u"\x04"
                                   u"a\x09"
                                   u"b\x05"
                                   u"c",
                                   0, colors, 9);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    // A code picks the entry one below it: \x04 is colors[3], \x09 is colors[8] and \x05 is
    // colors[4]. Three quads in all mean that this call draws no shadow.
    EXPECT_EQ(quads[0].color, Graphics::ColorToD3D(colors[3]));
    EXPECT_EQ(quads[1].color, Graphics::ColorToD3D(colors[8]));
    EXPECT_EQ(quads[2].color, Graphics::ColorToD3D(colors[4]));
    EXPECT_EQ(quads[2].left, QuadLeft(10 + Advances(u"ab"), u'c'));
}

TEST_F(FontDraw, TwoColourCallersNeverReadAThird)
{
    const Color colors[2] = {Color(1, 1, 0, 0), Color(1, 0, 1, 0)};
    // The count of 5 includes the two colour codes, so it covers the whole text. The final 2 is
    // the number of colours, which puts \x03 out of range.
    graphics->DrawTextTyped(*font, Point(10, 20),
                            u"a\x02"
                            u"b\x03"
                            u"c",
                            5, colors, 2);
    const std::vector<Quad> quads = Quads();
    ASSERT_EQ(quads.size(), 8u); // three shadows, three glyphs, cursor shadow and bar
    // The third glyph, c, keeps the second colour because \x03 is ignored.
    EXPECT_EQ(quads[5].color, Graphics::ColorToD3D(colors[1]));
}

class FontTyped : public FontDraw {
protected:
    // Glyph quads (atlas texture) and cursor quads (no texture) of the frame.
    void Split(const std::vector<Quad>& quads, std::vector<Quad>* glyphs, std::vector<Quad>* cursor)
    {
        // The order within each list is kept, so cursor[0] is the shadow of the bar and cursor[1]
        // the bar itself.
        for (const Quad& q : quads)
            (q.texture ? glyphs : cursor)->push_back(q);
    }
    const Color colors[3] = {Color(0.8f, 1, 1, 1), Color(1, 1, 0, 0), Color(1, 0, 0, 1)};
};

TEST_F(FontTyped, HalfTheTimeShowsHalfTheTextWithTheBarAfterIt)
{
    const char16_t* text = u"abcdefghijklmnopqrst"; // 20 code units
    graphics->DrawTextTyped(*font, Point(10, 20), text, 10, colors);
    std::vector<Quad> glyphs, cursor;
    Split(Quads(), &glyphs, &cursor);
    ASSERT_EQ(glyphs.size(), 20u); // ten shadows and ten glyphs
    // The tenth letter, j, starts after the advances of the nine before it.
    int pen = 10;
    for (int i = 0; i < 9; ++i)
        pen += Glyph(text[i]).advance;
    EXPECT_EQ(glyphs[19].left, QuadLeft(pen, u'j'));
    Point caret;
    font->MeasureCaret(text, 10, &caret);
    ASSERT_EQ(cursor.size(), 2u);
    const Quad& bar = cursor[1];
    // Two pixels after the caret, twice a blank wide, a fifth of the line high.
    EXPECT_EQ(bar.left, float(10 + caret.x + 2));
    EXPECT_EQ(bar.right - bar.left, 6);
    // A fifth of 13 is 2.6, cut to 2 pixels, and the bar rests on the lower edge of the line.
    EXPECT_EQ(bar.top, float(20 + 13 - 2));
    EXPECT_EQ(bar.bottom, float(20 + 13));
    EXPECT_EQ(bar.color, Graphics::ColorToD3D(colors[0]));
    EXPECT_EQ(cursor[0].left, bar.left + 1);
}

TEST_F(FontTyped, BarFollowsTheLastLine)
{
    graphics->DrawTextTyped(*font, Point(10, 20), u"ab\ncd", 5, colors);
    std::vector<Quad> glyphs, cursor;
    Split(Quads(), &glyphs, &cursor);
    ASSERT_EQ(cursor.size(), 2u);
    Point caret;
    font->MeasureCaret(u"ab\ncd", 0, &caret);
    EXPECT_EQ(cursor[1].left, float(10 + caret.x + 2));
    // Two lines of 13 pixels below the top of the text.
    EXPECT_EQ(cursor[1].bottom, float(20 + 26));
}

TEST_F(FontTyped, EmptyTextDrawsNothing)
{
    graphics->DrawTextTyped(*font, Point(10, 20), u"", 0, colors);
    // A count beyond the end of an empty text brings up neither a glyph nor the bar.
    graphics->DrawTextTyped(*font, Point(10, 20), u"", 10, colors);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(FontTyped, AfterErasingOnlyTheBarBlinks)
{
    // Below zero the text is gone and the argument drives the blinking: at minus pi the bar has
    // the full first colour, at minus two pi it is invisible.
    graphics->DrawTextTyped(*font, Point(10, 20), u"abc", -pi, colors);
    std::vector<Quad> glyphs, cursor;
    Split(Quads(), &glyphs, &cursor);
    EXPECT_TRUE(glyphs.empty());
    ASSERT_EQ(cursor.size(), 2u);
    // With no text left the caret is back at the start, and only the gap of two pixels remains.
    EXPECT_EQ(cursor[1].left, float(10 + 2));
    EXPECT_EQ(cursor[1].color, Graphics::ColorToD3D(colors[0]));
}

TEST_F(FontTyped, BarIsHiddenAtMinusTwoPi)
{
    // As a float this is not exactly a full turn, so the bar has to count as hidden with a tiny
    // remainder too.
    graphics->DrawTextTyped(*font, Point(10, 20), u"abc", -2 * pi, colors);
    EXPECT_TRUE(Quads().empty());
}

} // namespace
