#pragma once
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
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
};

} // namespace platform
