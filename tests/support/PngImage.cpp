/*
 * Moves pictures between PNG files and packed 8-bit RGBA rows: reading goes through libpng's
 * simplified API, writing through platform::EncodePng. Both directions return false on failure,
 * and a failed read leaves the picture already held untouched.
 */
#include "support/PngImage.h"

#include "platform/PngEncoder.h"

#include <png.h>

#include <cstdio>
#include <cstring>

bool PngImage::Read(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // The format must be set before PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    rgba.swap(pixels);
    return true;
}

// Through the program's own encoder; the pictures are opaque.
bool PngImage::Write(const std::string& path) const
{
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    // Bytes 10 20 30 in hex become 0xFF102030; the stored alpha is dropped.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | uint32_t(rgba[4 * i]) << 16 | uint32_t(rgba[4 * i + 1]) << 8 | rgba[4 * i + 2];
    std::vector<uint8_t> png;
    if (!platform::EncodePng(pixels.data(), width, height, &png))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Closing flushes buffered bytes, so its result counts too.
    return std::fclose(file) == 0 && written;
}
