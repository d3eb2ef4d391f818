/*
 * Reads and writes PNG files through libpng's simplified interface, with 8-bit RGBA in memory
 * whatever the file holds. Failure is reported only by the return value.
 */
#include "support/PngImage.h"

#include <png.h>

#include <cstring>

bool PngImage::Read(const std::string& path)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so that is set first.
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int(image.width);
    height = int(image.height);
    // Swapped in only after full decoding; a failed Read keeps the old picture.
    rgba.swap(pixels);
    return true;
}

bool PngImage::Write(const std::string& path) const
{
    // libpng is given no buffer length: 2 x 3 pixels need exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}
