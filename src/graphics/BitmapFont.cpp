#include "graphics/BitmapFont.h"

#include "common/WString.h"
#include "graphics/Graphics.h"
#include "platform/RenderDevice.h"
#include "platform/System.h"

#include <cstring>

namespace {

constexpr unsigned lineFeed = 10;
constexpr unsigned lastColorCode = 3;
constexpr unsigned lastCode = fontformat::firstCode + fontformat::glyphCount - 1;

// Texts come from files too: a code unit that is neither a colour code, a line
// feed nor a glyph of the font shows as '?' and never acts as a control code.
unsigned CodeOf(char16_t unit)
{
    const bool known = (unit >= 1 && unit <= lastColorCode) || unit == lineFeed ||
                       (unit >= fontformat::firstCode && unit <= lastCode);
    return known ? unsigned(unit) : unsigned(u'?');
}

bool IsGlyph(unsigned code) { return code >= unsigned(fontformat::firstCode) && code <= lastCode; }

int LengthOf(const char16_t* text, int count) { return count > 0 ? count : StrLen16(text); }

// One walk for both measures. The last code unit of the text counts with its
// ink (xOffset + width) instead of its advance, so a text ends where its last
// glyph ends.
struct TextExtent {
    int widest = 0;
    int caret = 0;
    int lineFeeds = 0;
};

TextExtent Measure(const FontGlyph* glyphs, const char16_t* text, int count)
{
    TextExtent extent;
    const int n = LengthOf(text, count);
    for (int i = 0; i < n; ++i) {
        const unsigned code = CodeOf(text[i]);
        if (code == lineFeed) {
            extent.caret = 0;
            ++extent.lineFeeds;
        } else if (IsGlyph(code)) {
            const FontGlyph& g = glyphs[code - fontformat::firstCode];
            extent.caret += i == n - 1 ? g.xOffset + g.width : g.advance;
            if (extent.caret > extent.widest)
                extent.widest = extent.caret;
        }
    }
    return extent;
}

} // namespace

bool BitmapFont::LoadFromResource(platform::RenderDevice* device, unsigned id, const char16_t* type)
{
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!platform::FindProgramResource(id, type, &data, &size) || size > UINT32_MAX)
        return false;
    return Load(device, data, uint32_t(size));
}

bool BitmapFont::Load(platform::RenderDevice* device, const uint8_t* bytes, uint32_t size)
{
    // A refused font keeps nothing of what it read.
    Unload();
    if (size < sizeof header)
        return false;
    std::memcpy(&header, bytes, sizeof header);
    // The glyph table has room for 95 records; a header announcing more is refused.
    if (std::memcmp(header.magic, fontformat::magic, sizeof header.magic) != 0 ||
        header.version != fontformat::version || header.atlasSize == 0 || header.glyphCount > uint32_t(maxGlyphs)) {
        Unload();
        return false;
    }
    uint32_t left = size - uint32_t(sizeof header);
    const uint32_t recordBytes = header.glyphCount * uint32_t(sizeof(FontGlyph));
    if (left < recordBytes) {
        Unload();
        return false;
    }
    std::memcpy(glyphs, bytes + sizeof header, recordBytes);
    left -= recordBytes;
    if (left < header.atlasSize ||
        !atlas.CreateFromImage(device, bytes + sizeof header + recordBytes, header.atlasSize, 0, 1, 0)) {
        Unload();
        return false;
    }
    loaded = true;
    return true;
}

void BitmapFont::Unload()
{
    atlas.Release();
    loaded = false;
    std::memset(&header, 0, sizeof header);
    std::memset(glyphs, 0, sizeof glyphs);
}

void BitmapFont::MeasureText(const char16_t* text, int count, Point* size) const
{
    const TextExtent extent = Measure(glyphs, text, count);
    *size = Point(extent.widest, int32_t(header.lineHeight) * (extent.lineFeeds + 1));
}

void BitmapFont::MeasureCaret(const char16_t* text, int count, Point* position) const
{
    const TextExtent extent = Measure(glyphs, text, count);
    *position = Point(extent.caret, int32_t(header.lineHeight) * extent.lineFeeds);
}

void BitmapFont::DrawGlyph(Graphics& graphics, Point pen, int glyph, const Color& color) const
{
    if (color.alpha <= 0 || glyph < 0 || glyph >= maxGlyphs || !atlas.texture)
        return;
    int atlasW = 0, atlasH = 0;
    graphics.device->GetTextureSize(atlas.texture, &atlasW, &atlasH);
    const FontGlyph& g = glyphs[glyph];
    const float s = header.scale;
    // The box takes in the margin around the glyph so its soft edges show.
    const int ax = int(g.atlasX) - int(header.padLeft);
    const int ay = int(g.atlasY) - int(header.padTop);
    const int bx = int(g.atlasX) + g.width + int(header.padRight);
    const int by = int(g.atlasY) + g.height + int(header.padBottom);
    const float sx = float(pen.x) - float(header.padLeft) * s + float(g.xOffset) * s;
    const float sy = float(pen.y) - float(header.padTop) * s + float(g.yOffset) * s;
    const float ex = sx + float(bx - ax) * s;
    const float ey = sy + float(by - ay) * s;
    const PointF uvMin(float(ax) / float(atlasW), float(ay) / float(atlasH));
    const PointF uvMax(float(bx) / float(atlasW), float(by) / float(atlasH));
    graphics.DrawQuad(PointF(sx, sy), PointF(ex, sy), PointF(ex, ey), PointF(sx, ey), uvMin, uvMax, color, color,
                       color, color, atlas.texture);
}

void BitmapFont::DrawString(Graphics& graphics, Point position, const char16_t* text, int count,
                            const Color& color) const
{
    DrawStringMulticolor(graphics, position, text, count, &color, 0);
}

// colorCount 0 draws everything in colors[0] and ignores the colour codes;
// codes naming a colour past colorCount are ignored too.
void BitmapFont::DrawStringMulticolor(Graphics& graphics, Point position, const char16_t* text, int count, const Color* colors,
                                      int colorCount) const
{
    Point pen(position.x, position.y + int32_t(header.baseline));
    int current = 0;
    const int n = LengthOf(text, count);
    for (int i = 0; i < n; ++i) {
        const unsigned code = CodeOf(text[i]);
        if (code == lineFeed) {
            pen.x = position.x;
            pen.y += int32_t(header.lineHeight);
        } else if (code >= 1 && code <= lastColorCode) {
            if (int(code) <= colorCount)
                current = int(code) - 1;
        } else if (IsGlyph(code)) {
            const int index = int(code) - fontformat::firstCode;
            DrawGlyph(graphics, pen, index, colors[current]);
            pen.x += glyphs[index].advance;
        }
    }
}
