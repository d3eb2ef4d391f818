#include "graphics/BitmapFont.h"

#include "common/WString.h"
#include "platform/System.h"

#include <cstring>

namespace {

constexpr unsigned lastCode = fontformat::firstCode + fontformat::glyphCount - 1;

} // namespace

// Texts come from files too: a unit past the font's glyphs (U+010A among them,
// whose low byte is a line feed) shows as '?' and never acts as a control code.
unsigned BitmapFont::CodeOf(char16_t unit) { return unit <= lastCode ? unsigned(unit) : unsigned(u'?'); }

bool BitmapFont::IsGlyph(unsigned code) { return code >= unsigned(fontformat::firstCode) && code <= lastCode; }

int BitmapFont::LengthOf(const char16_t* text, int count) { return count > 0 ? count : StrLen16(text); }

int32_t BitmapFont::Held(int64_t value)
{
    return int32_t(value < -farthest ? -farthest : value > farthest ? farthest : value);
}

namespace {

// One walk for both measures. The last code unit of the text counts with its
// ink (xOffset + width) instead of its advance, so a text ends where its last
// glyph ends.
struct TextExtent {
    int64_t widest = 0;
    int64_t caret = 0;
    int64_t lineFeeds = 0;
};

TextExtent Measure(const BitmapFont& font, const char16_t* text, int count)
{
    TextExtent extent;
    const int n = BitmapFont::LengthOf(text, count);
    for (int i = 0; i < n; ++i) {
        const unsigned code = BitmapFont::CodeOf(text[i]);
        if (code == BitmapFont::lineFeed) {
            extent.caret = 0;
            ++extent.lineFeeds;
        } else if (BitmapFont::IsGlyph(code)) {
            const FontGlyph& g = font.glyphs[code - fontformat::firstCode];
            extent.caret += i == n - 1 ? int64_t(g.xOffset) + g.width : g.advance;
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
    const TextExtent extent = Measure(*this, text, count);
    *size = Point(Held(extent.widest), Held(int64_t(header.lineHeight) * (extent.lineFeeds + 1)));
}

void BitmapFont::MeasureCaret(const char16_t* text, int count, Point* position) const
{
    const TextExtent extent = Measure(*this, text, count);
    *position = Point(Held(extent.caret), Held(int64_t(header.lineHeight) * extent.lineFeeds));
}
