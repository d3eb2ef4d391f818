#pragma once
#include "common/Color.h"
#include "common/Geometry.h"
#include "graphics/Texture.h"

#include <cstdint>

#pragma pack(push, 1)
struct FontHeader {
    char magic[4];
    uint32_t version;
    uint32_t glyphCount;
    uint32_t lineHeight;
    float scale;
    uint32_t unused20, unused24;
    uint32_t atlasSize;
    uint32_t baseline;
    uint32_t unused36;
    uint32_t padTop, padBottom, padLeft, padRight;
    uint8_t reserved[16];
};
struct FontGlyph {
    uint8_t code;
    int32_t xOffset, yOffset, advance;
    int32_t unused13;
    uint16_t atlasX, atlasY, width, height;
};
#pragma pack(pop)
static_assert(sizeof(FontHeader) == 72, "fdt header");
static_assert(sizeof(FontGlyph) == 25, "fdt glyph record");

// A font in the program's own "fdt " format: header, 95 glyph records and a
// 256 x 128 TGA atlas.
class BitmapFont {
public:
    static constexpr int maxGlyphs = 95;

    bool loaded = false;
    Texture atlas;
    FontHeader header{};
    FontGlyph glyphs[maxGlyphs]{};

    bool LoadFromResource(unsigned id, const char16_t* type);
    bool Load(const uint8_t* bytes, uint32_t size);
    void Unload();
    void MeasureText(const char16_t* text, int count, Point* size) const;
    void MeasureCaret(const char16_t* text, int count, Point* position) const;
    void DrawGlyph(Point pen, int glyph, const Color& color) const;
    void DrawString(Point position, const char16_t* text, int count, const Color& color) const;
    void DrawStringMulticolor(Point position, const char16_t* text, int count, const Color* colors, int colorCount) const;
};
