/*
 * Decodes a TGA image from memory into a newly allocated buffer with the top row first. The header
 * and the data length are checked before anything is allocated, and the caller's image changes
 * only once nothing can fail any more.
 */
#include "graphics/Tga.h"

#include <cstring>
#include <new>

// Reads a little-endian 16-bit value: bytes 0x40, 0x01 give 320.
static uint32_t Word(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }

bool ReadTga(const uint8_t* bytes, uint32_t size, TgaImage* image)
{
    const uint32_t headerSize = 18;
    if (!bytes || size < headerSize)
        return false;
    const uint8_t idLength = bytes[0];
    const uint8_t colorMapType = bytes[1];
    const uint8_t imageType = bytes[2];
    const uint32_t colorMapLength = Word(bytes + 5);
    const uint8_t colorMapEntryBits = bytes[7];
    const uint32_t width = Word(bytes + 12);
    const uint32_t height = Word(bytes + 14);
    const uint8_t bitsPerPixel = bytes[16];
    const uint8_t descriptor = bytes[17];
    if (imageType != 2 || descriptor != 8)
        return false;

    // Pixels follow the header, the id field and the colour map, whose entries take whole bytes:
    // 15 bits count as 2. The sums use 64 bits so that large header values cannot wrap past the
    // size checks.
    uint64_t start = uint64_t(headerSize) + idLength;
    if (colorMapType != 0)
        start += uint64_t(colorMapLength) * ((colorMapEntryBits + 7u) / 8u);
    if (start > size || bitsPerPixel != 32 || width == 0 || height == 0)
        return false;
    const uint64_t rowBytes = uint64_t(width) * 4;
    // Never read past the end of a short file.
    if (start + rowBytes * height > size)
        return false;

    uint8_t* pixels = new (std::nothrow) uint8_t[size_t(rowBytes * height)];
    if (!pixels)
        return false;
    const uint8_t* source = bytes + start;
    // The file's first row is the bottom one, so with height 4 row 0 goes to row 3.
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(pixels + size_t(height - 1 - row) * rowBytes, source + size_t(row) * rowBytes, size_t(rowBytes));
    // Frees earlier pixels, so an image can be reused.
    delete[] image->pixels;
    image->pixels = pixels;
    image->width = width;
    image->height = height;
    return true;
}
