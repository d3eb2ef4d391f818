/*
 * Finds the icon among the program's resources, unpacks its widest image and hands it to SDL.
 * LargestImage reads the icon directory, then the bitmap header of the entry it picked, and
 * returns an empty vector when something does not fit. In that case, or when the resource is
 * absent, the window's icon is left as it was.
 */
#include "platform/linux/WindowIcon.h"

#include "platform/System.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Put together byte by byte, lowest first, so the data needs no alignment.
uint32_t Read32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The 32-bit image of the largest entry, as top-down BGRA rows; empty when
// the file holds none the window can use.
std::vector<uint8_t> LargestImage(const uint8_t* data, std::size_t size, int* side)
{
    if (size < 6 || Read16(data + 2) != 1)
        return {};
    const unsigned count = Read16(data + 4);
    const uint8_t* best = nullptr;
    uint32_t bestSize = 0;
    int bestSide = 0;
    for (unsigned i = 0; i < count && 6 + 16 * (i + 1) <= size; ++i) {
        const uint8_t* entry = data + 6 + 16 * i;
        // A width byte of 0 means 256, which a byte cannot hold.
        const int w = entry[0] ? entry[0] : 256;
        const uint32_t bytes = Read32(entry + 8), offset = Read32(entry + 12);
        // Subtracting avoids the 32-bit wrap that offset + bytes could have. Among equally wide
        // entries the first is kept.
        if (offset > size || bytes > size - offset || w <= bestSide)
            continue;
        best = data + offset;
        bestSize = bytes;
        bestSide = w;
    }
    // A bottom-up 32-bit DIB whose height counts the colour and the mask rows.
    if (!best || bestSize < 40 || Read32(best) < 40 || Read16(best + 14) != 32)
        return {};
    // A 32 x 32 image states a height of 64, which halves to 32.
    const int w = int(Read32(best + 4)), h = int(Read32(best + 8)) / 2;
    const std::size_t rowBytes = std::size_t(w) * 4;
    if (w != bestSide || h != bestSide || Read32(best) + rowBytes * std::size_t(h) > bestSize)
        return {};
    const uint8_t* pixels = best + Read32(best);
    std::vector<uint8_t> image(rowBytes * std::size_t(h));
    // Turns the rows over: with h = 32, output row 0 comes from stored row 31.
    for (int y = 0; y < h; ++y)
        std::memcpy(image.data() + rowBytes * std::size_t(y), pixels + rowBytes * std::size_t(h - 1 - y), rowBytes);
    *side = w;
    return image;
}

} // namespace

void SetWindowIconFromResource(SDL_Window* window)
{
    const uint8_t* data = nullptr;
    std::size_t size = 0;
    if (!FindProgramResource(101, u"ICON", &data, &size))
        return;
    int side = 0;
    std::vector<uint8_t> image = LargestImage(data, size, &side);
    if (image.empty())
        return;
    // The surface borrows the pixels of image, which therefore has to outlive it; SDL keeps its
    // own copy of the icon, so both can go afterwards.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.data(), side, side, 32, side * 4,
                                                              SDL_PIXELFORMAT_BGRA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace platform
