#pragma once
#include <cstdint>

// Layout of the program's "fdt " font files: a 72-byte header, one 25-byte
// record per character from 32 to 126, then the glyph atlas as a TGA image.
// All numbers little-endian. The font generator in tools/ writes this layout.
namespace fontformat {
constexpr char magic[4] = {'f', 'd', 't', ' '};
constexpr uint32_t version = 0x00010004;
constexpr int firstCode = 32;
constexpr int glyphCount = 95;
constexpr int atlasWidth = 256, atlasHeight = 128;
} // namespace fontformat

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
