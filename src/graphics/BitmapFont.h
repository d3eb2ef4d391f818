#pragma once
#include "common/Color.h"
#include "common/Geometry.h"
#include "graphics/FontFormat.h"
#include "graphics/Texture.h"

#include <cstdint>

// A font in the program's own "fdt " format: header, 95 glyph records and a
// 256 x 128 TGA atlas. Texts are UTF-16: 10 breaks the line, 1 to 9 are colour
// codes, 32 to 126 are glyphs, 0 and 11 to 31 are skipped without moving the
// pen; every other unit draws as '?'. count 0 means up to the terminating zero.
class BitmapFont {
public:
    static constexpr int maxGlyphs = fontformat::glyphCount;

    bool loaded = false;
    Texture atlas;
    FontHeader header{};
    FontGlyph glyphs[maxGlyphs]{};

    bool LoadFromResource(platform::RenderDevice* device, unsigned id, const char16_t* type);
    bool Load(platform::RenderDevice* device, const uint8_t* bytes, uint32_t size);
    void Unload();
    void MeasureText(const char16_t* text, int count, Point* size) const;
    void MeasureCaret(const char16_t* text, int count, Point* position) const;

    static constexpr unsigned lineFeed = 10;
    static constexpr unsigned lastColorCode = 9;
    // The code a text's unit stands for: a control code below 32, a glyph or '?'.
    static unsigned CodeOf(char16_t unit);
    static bool IsGlyph(unsigned code);
    // count, or up to the terminating zero when it is 0.
    static int LengthOf(const char16_t* text, int count);
    // A font file's numbers can be anything: sums of them are taken in 64 bits
    // and held within +-2^24 pixels, far past any screen, so that callers can
    // add a position to a measure without overflow.
    static constexpr int64_t farthest = int64_t(1) << 24;
    static int32_t Held(int64_t value);
};
