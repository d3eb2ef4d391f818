/*
 * Loads three bitmap fonts and turns UTF-16 strings into one textured quad per glyph. The drawing
 * calls add a shadow or a typing effect and end in DrawStringMulticolor, which walks the string
 * with a pen and hands each glyph to DrawGlyph. Control codes inside the text switch between the
 * entries of a colour table as the walk goes on. LoadFonts either loads all the fonts or unloads
 * them all, and fontsLoaded records which.
 */
#include "common/LastError.h"
#include "common/WString.h"
#include "graphics/Graphics.h"
#include "graphics/TypedText.h"

bool Graphics::LoadFonts()
{
    // One font to load, with the error text to report if that load fails.
    struct Step {
        BitmapFont* font;
        unsigned id;
        const char16_t* failure;
    };
    const Step steps[] = {
        {&boldFont, 164, u"Failed to create bold font."},
        {&uiFont, 163, u"Failed to create ui font."},
        {&largeBoldFont, 165, u"Failed to create large bold font."},
    };
    for (const Step& step : steps) {
        if (!step.font->LoadFromResource(device, step.id, u"RT_FONT")) {
            // All three are unloaded whichever step failed, so no partly loaded set remains.
            boldFont.Unload();
            uiFont.Unload();
            largeBoldFont.Unload();
            fontsLoaded = false;
            SetLastError(step.failure);
            return false;
        }
    }
    fontsLoaded = true;
    return true;
}

void Graphics::MeasureText(const BitmapFont& font, const char16_t* text, Point* size) const
{
    font.MeasureText(text, 0, size);
}

void Graphics::DrawText(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color)
{
    if (color.alpha <= 0)
        return;
    DrawString(font, position, text, 0, color);
}

void Graphics::DrawTextShadowed(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color)
{
    if (color.alpha <= 0)
        return;
    DrawString(font, Point(position.x + 1, position.y + 1), text, 0, ShadowColor(color));
    DrawString(font, position, text, 0, color);
}

void Graphics::DrawTextMulticolor(const BitmapFont& font, const Point& position, const char16_t* text,
                                  const Color* colors, int colorCount)
{
    // The first colour speaks for the whole text: its alpha decides whether anything is drawn, and
    // the shadow is derived from it. The table therefore needs at least one entry.
    if (colors[0].alpha <= 0)
        return;
    // DrawString ignores colour codes, so the shadow keeps one colour however the text above it
    // changes.
    DrawString(font, Point(position.x + 1, position.y + 1), text, 0, ShadowColor(colors[0]));
    DrawStringMulticolor(font, position, text, 0, colors, colorCount);
}

void Graphics::DrawTextTyped(const BitmapFont& font, const Point& position, const char16_t* text, float t,
                             const Color* colors, int colorCount)
{
    const int n = StrLen16(text);
    // An empty text must stop here, because TypedVisibleLength divides by n.
    if (colors[0].alpha <= 0 || n == 0)
        return;
    Color cursor = colors[0];
    // The result can be zero or negative during a blink; FillRectShadowed then draws no bar.
    cursor.alpha = TypedCursorAlpha(t, n, cursor.alpha);

    WString visible;
    // Only the revealed prefix is kept, so the caret measured from it moves along as t grows.
    visible.Assign(text, TypedVisibleLength(t, n));
    Point caret, blank;
    font.MeasureCaret(visible.Text(), 0, &caret);
    font.MeasureText(u" ", 0, &blank);
    // The cursor bar is two spaces wide.
    const int barWidth = int(2.0f * float(blank.x));

    DrawTextMulticolor(font, position, visible.Text(), colors, colorCount);
    const int left = position.x + caret.x + 2;
    const int bottom = position.y + caret.y + blank.y;
    // The bar fills the bottom fifth of the line: a blank.y of 20 gives a bar 4 high.
    FillRectShadowed(Rect(left, bottom - blank.y / 5, left + barWidth, bottom), cursor);
}

void Graphics::DrawGlyph(const BitmapFont& font, Point pen, int glyph, const Color& color)
{
    // glyph indexes font.glyphs below, so the range test must come first.
    if (color.alpha <= 0 || glyph < 0 || glyph >= BitmapFont::maxGlyphs || !font.atlas.texture)
        return;
    int atlasW = 0, atlasH = 0;
    device->GetTextureSize(font.atlas.texture, &atlasW, &atlasH);
    const FontGlyph& g = font.glyphs[glyph];
    const float s = font.header.scale;
    // The box takes in the margin around the glyph so its soft edges show.
    const int64_t ax = int64_t(g.atlasX) - font.header.padLeft;
    // The box is in atlas texels and may start below zero: a glyph at 2 with a margin of 4 starts
    // at -2. Signed 64-bit values hold that without wrapping.
    const int64_t ay = int64_t(g.atlasY) - font.header.padTop;
    const int64_t bx = int64_t(g.atlasX) + g.width + font.header.padRight;
    const int64_t by = int64_t(g.atlasY) + g.height + font.header.padBottom;
    // The margin is taken off again, so the glyph itself and not its box starts at the pen plus
    // its offset. With pen 100, scale 0.5, padLeft 4 and xOffset 2, the box starts at 99 and the
    // glyph at 101.
    const float sx = float(pen.x) - float(font.header.padLeft) * s + float(g.xOffset) * s;
    const float sy = float(pen.y) - float(font.header.padTop) * s + float(g.yOffset) * s;
    const float ex = sx + float(bx - ax) * s;
    const float ey = sy + float(by - ay) * s;
    const PointF uvMin(float(ax) / float(atlasW), float(ay) / float(atlasH));
    const PointF uvMax(float(bx) / float(atlasW), float(by) / float(atlasH));
    DrawQuad(PointF(sx, sy), PointF(ex, sy), PointF(ex, ey), PointF(sx, ey), uvMin, uvMax, color, color, color, color,
             font.atlas.texture);
}

void Graphics::DrawString(const BitmapFont& font, Point position, const char16_t* text, int count, const Color& color)
{
    // The single colour acts as a one-entry table; with a count of 0 no code can move the choice
    // away from it.
    DrawStringMulticolor(font, position, text, count, &color, 0);
}

// colorCount 0 draws everything in colors[0] and ignores the colour codes;
// codes naming a colour past colorCount are ignored too.
void Graphics::DrawStringMulticolor(const BitmapFont& font, Point position, const char16_t* text, int count,
                                    const Color* colors, int colorCount)
{
    // The pen moves in 64 bits: a font file's advances can sum past 32.
    int64_t penX = position.x;
    // position is the top of the text, while glyphs are placed from the baseline.
    int64_t penY = int64_t(position.y) + font.header.baseline;
    int current = 0;
    const int n = BitmapFont::LengthOf(text, count);
    for (int i = 0; i < n; ++i) {
        const unsigned code = BitmapFont::CodeOf(text[i]);
        if (code == BitmapFont::lineFeed) {
            // A new line starts at the string's own left edge, and the current colour carries
            // over.
            penX = position.x;
            penY = BitmapFont::Held(penY + font.header.lineHeight);
        } else if (code >= 1 && code <= BitmapFont::lastColorCode) {
            // Code k picks colors[k - 1]. With three colours, code 2 picks colors[1], while code 5
            // leaves the colour as it was. Neither moves the pen.
            if (int(code) <= colorCount)
                current = int(code) - 1;
        } else if (BitmapFont::IsGlyph(code)) {
            const int index = int(code) - fontformat::firstCode;
            DrawGlyph(font, Point(BitmapFont::Held(penX), BitmapFont::Held(penY)), index, colors[current]);
            penX = BitmapFont::Held(penX + font.glyphs[index].advance);
        }
    }
}
