#pragma once
// Frames as binary PPM files (P6, 8-bit RGB), the form the Windows test
// program hands its read-back pixels to the Linux side in.
#include <cstdint>
#include <cstdio>
#include <vector>

inline bool WritePixelFile(const char* path, const uint32_t* pixels, int width, int height)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    bool ok = std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0;
    for (int i = 0; ok && i < width * height; ++i) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(pixels[i] >> 16),
                                      static_cast<unsigned char>(pixels[i] >> 8),
                                      static_cast<unsigned char>(pixels[i])};
        ok = std::fwrite(rgb, 1, 3, file) == 3;
    }
    return std::fclose(file) == 0 && ok;
}

// Reads what WritePixelFile wrote, as opaque A8R8G8B8 words; false for any
// other form or a short file.
inline bool ReadPixelFile(const char* path, std::vector<uint32_t>* pixels, int* width, int* height)
{
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    int maxValue = 0;
    bool ok = std::fscanf(file, "P6 %d %d %d", width, height, &maxValue) == 3 && maxValue == 255 && *width > 0 &&
              *height > 0 && *width <= 16384 && *height <= 16384 && std::fgetc(file) == '\n';
    if (ok) {
        pixels->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height), 0);
        for (uint32_t& p : *pixels) {
            unsigned char rgb[3];
            if (std::fread(rgb, 1, 3, file) != 3) {
                ok = false;
                break;
            }
            p = 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
        }
    }
    std::fclose(file);
    return ok;
}
