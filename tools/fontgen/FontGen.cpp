// Renders the program's bitmap fonts from a TrueType face with FreeType.
//
//   fontgen <typeface.ttf> <output folder>
//
// writes bold.fdt and largebold.fdt: header, 95 glyph records and a 256 x 128
// white TGA atlas whose alpha holds the anti-aliased glyphs, each glyph box
// surrounded by an empty margin so that bilinear filtering of the soft edges
// never reaches a neighbour. The output depends only on the face and the
// FreeType version, so a rerun reproduces the committed files byte for byte.
#include "graphics/FontFormat.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct FontStyle {
    const char* fileName;
    int pixelSize;
    uint32_t lineHeight;
    uint32_t baseline;
    // Written into the fields readers ignore, with the values these fonts carry.
    uint32_t nominalSize;
};

const FontStyle styles[] = {
    {"bold.fdt", 11, 13, 10, 10},
    {"largebold.fdt", 13, 15, 12, 14},
};

constexpr uint32_t margin = 2;
constexpr uint32_t tgaHeaderSize = 18;
constexpr uint32_t atlasBytes = tgaHeaderSize + fontformat::atlasWidth * fontformat::atlasHeight * 4;

struct Atlas {
    std::vector<uint8_t> alpha = std::vector<uint8_t>(fontformat::atlasWidth * fontformat::atlasHeight, 0);
    uint32_t penX = 0, penY = 0, rowHeight = 0;

    // Shelf packing in code order; false when the cell does not fit.
    bool Place(uint32_t width, uint32_t height, uint16_t* x, uint16_t* y)
    {
        const uint32_t cellW = width + 2 * margin, cellH = height + 2 * margin;
        if (penX + cellW > fontformat::atlasWidth) {
            penX = 0;
            penY += rowHeight;
            rowHeight = 0;
        }
        if (penX + cellW > fontformat::atlasWidth || penY + cellH > fontformat::atlasHeight)
            return false;
        *x = uint16_t(penX + margin);
        *y = uint16_t(penY + margin);
        penX += cellW;
        if (cellH > rowHeight)
            rowHeight = cellH;
        return true;
    }
};

void PutU16(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

// 32-bit uncompressed TGA, origin bottom-left, white with the coverage in alpha.
std::vector<uint8_t> EncodeAtlas(const Atlas& atlas)
{
    std::vector<uint8_t> tga(atlasBytes, 0);
    tga[2] = 2;
    PutU16(tga, 12, fontformat::atlasWidth);
    PutU16(tga, 14, fontformat::atlasHeight);
    tga[16] = 32;
    tga[17] = 8;
    uint8_t* pixel = tga.data() + tgaHeaderSize;
    for (int row = fontformat::atlasHeight - 1; row >= 0; --row) {
        for (int x = 0; x < fontformat::atlasWidth; ++x) {
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = atlas.alpha[size_t(row) * fontformat::atlasWidth + x];
            pixel += 4;
        }
    }
    return tga;
}

bool RenderFont(FT_Face face, const FontStyle& style, const std::string& path)
{
    if (FT_Set_Pixel_Sizes(face, 0, style.pixelSize) != 0) {
        std::fprintf(stderr, "fontgen: cannot set %d pixels\n", style.pixelSize);
        return false;
    }
    FontHeader header{};
    std::memcpy(header.magic, fontformat::magic, 4);
    header.version = fontformat::version;
    header.glyphCount = fontformat::glyphCount;
    header.lineHeight = style.lineHeight;
    header.scale = 1.0f;
    header.unused20 = header.unused24 = style.nominalSize;
    header.atlasSize = atlasBytes;
    header.baseline = style.baseline;
    header.unused36 = 3;
    header.padTop = header.padBottom = header.padLeft = header.padRight = margin;

    FontGlyph glyphs[fontformat::glyphCount]{};
    Atlas atlas;
    for (int i = 0; i < fontformat::glyphCount; ++i) {
        const int code = fontformat::firstCode + i;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
            std::fprintf(stderr, "fontgen: cannot render character %d\n", code);
            return false;
        }
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        FontGlyph& g = glyphs[i];
        g.code = uint8_t(code);
        g.xOffset = slot->bitmap_left;
        g.yOffset = -slot->bitmap_top;
        g.advance = int32_t((slot->advance.x + 32) >> 6);
        g.unused13 = int32_t(style.nominalSize);
        g.width = uint16_t(bitmap.width);
        g.height = uint16_t(bitmap.rows);
        if (bitmap.width == 0) {
            // A blank has no ink; its box spans the whole pixels of its
            // advance so that measuring a trailing blank still counts it.
            g.xOffset = 0;
            g.yOffset = 0;
            g.width = uint16_t(slot->linearHoriAdvance >> 16);
            g.height = 0;
        }
        uint16_t atlasX = 0, atlasY = 0; // the record is packed: no pointers into it
        bool placed = atlas.Place(g.width, g.height, &atlasX, &atlasY);
        g.atlasX = atlasX;
        g.atlasY = atlasY;
        if (!placed) {
            std::fprintf(stderr, "fontgen: %s does not fit the %dx%d atlas at character %d\n", style.fileName,
                         fontformat::atlasWidth, fontformat::atlasHeight, code);
            return false;
        }
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            const uint8_t* source = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
            uint8_t* target = atlas.alpha.data() + size_t(g.atlasY + y) * fontformat::atlasWidth + g.atlasX;
            std::memcpy(target, source, bitmap.width);
        }
    }

    const std::vector<uint8_t> tga = EncodeAtlas(atlas);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1 && std::fwrite(glyphs, sizeof glyphs, 1, file) == 1 &&
              std::fwrite(tga.data(), tga.size(), 1, file) == 1;
    ok = std::fclose(file) == 0 && ok;
    if (!ok)
        std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fontgen <typeface.ttf> <output folder>\n");
        return 2;
    }
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType failed to start\n");
        return 1;
    }
    FT_Face face;
    if (FT_New_Face(library, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", argv[1]);
        FT_Done_FreeType(library);
        return 1;
    }
    bool ok = true;
    for (const FontStyle& style : styles)
        ok = ok && RenderFont(face, style, std::string(argv[2]) + "/" + style.fileName);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
