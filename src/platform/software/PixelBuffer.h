#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A8R8G8B8 pixels, top row first, no padding.
struct PixelBuffer {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    void Resize(int w, int h)
    {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    }
    void Fill(uint32_t color) { pixels.assign(pixels.size(), color); }
    uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
    const uint32_t* Row(int y) const
    {
        return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    }
};

// Rows first..end-1 of a buffer of the same size; into the back buffer
// (opaque) the alpha reads as 255, as a draw there gives.
inline void CopyRows(const PixelBuffer& source, PixelBuffer* target, bool opaque, int first, int end)
{
    const uint32_t* from = source.Row(first);
    const uint32_t* last = source.Row(0) + static_cast<std::size_t>(end) * static_cast<std::size_t>(source.width);
    uint32_t* to = target->Row(first);
    if (!opaque) {
        std::copy(from, last, to);
        return;
    }
    for (; from != last; ++from, ++to)
        *to = *from | 0xFF000000u;
}

} // namespace platform
