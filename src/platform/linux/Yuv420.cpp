/*
 * Converts 32-bit RGB pixels into one buffer of three planes: luma at full size, then blue and red
 * chroma at half the size each way. Luma is computed in a first pass, chroma in a second one over
 * pairs of rows, all in integers.
 */
#include "platform/linux/Yuv420.h"

#include <cstddef>

namespace platform {

namespace {

// Blocks of a fixed length, which the compiler turns into vector code.
void LumaRun(const uint32_t* pixels, uint8_t* luma, int count)
{
    for (int i = 0; i < count; ++i) {
        const int r = int(pixels[i] >> 16 & 255), g = int(pixels[i] >> 8 & 255), b = int(pixels[i] & 255);
        // The weights sum to 220: white gives (220 * 255 + 128) >> 8 = 219, plus 16 is 235, and
        // black gives 16.
        luma[i] = uint8_t(((66 * r + 129 * g + 25 * b + 128) >> 8) + 16);
    }
}

} // namespace

void ToYuv420(const uint32_t* pixels, int width, int height, std::vector<uint8_t>* yuv)
{
    // Rounded up, so a width of 5 has 3 chroma columns.
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    yuv->resize(count + 2 * std::size_t(chromaWidth) * std::size_t(chromaHeight));
    uint8_t* luma = yuv->data();
    uint8_t* cb = luma + count;
    uint8_t* cr = cb + std::size_t(chromaWidth) * std::size_t(chromaHeight);
    std::size_t i = 0;
    // Rows follow each other without padding, so runs may cross row ends; the call after the loop
    // takes the 0 to 15 pixels left.
    for (; i + 16 <= count; i += 16)
        LumaRun(pixels + i, luma + i, 16);
    LumaRun(pixels + i, luma + i, int(count - i));
    for (int y = 0; y < chromaHeight; ++y) {
        const uint32_t* top = pixels + std::size_t(2 * y) * std::size_t(width);
        const uint32_t* bottom = 2 * y + 1 < height ? top + width : top;
        uint8_t* blue = cb + std::size_t(y) * std::size_t(chromaWidth);
        uint8_t* red = cr + std::size_t(y) * std::size_t(chromaWidth);
        for (int x = 0; x < chromaWidth; ++x) {
            const int left = 2 * x, right = 2 * x + 1 < width ? 2 * x + 1 : 2 * x;
            const uint32_t a = top[left], b = top[right], c = bottom[left], d = bottom[right];
            const int r = int((a >> 16 & 255) + (b >> 16 & 255) + (c >> 16 & 255) + (d >> 16 & 255));
            const int g = int((a >> 8 & 255) + (b >> 8 & 255) + (c >> 8 & 255) + (d >> 8 & 255));
            const int l = int((a & 255) + (b & 255) + (c & 255) + (d & 255));
            // Sums of four pixels: the coefficients over 1024 instead of 256.
            blue[x] = uint8_t(((-38 * r - 74 * g + 112 * l + 512) >> 10) + 128);
            // The chroma weights sum to 0, so greys give 128. Pure red has r = 1020: (114240 +
            // 512) >> 10 = 112, plus 128 is 240.
            red[x] = uint8_t(((112 * r - 94 * g - 18 * l + 512) >> 10) + 128);
        }
    }
}

} // namespace platform
