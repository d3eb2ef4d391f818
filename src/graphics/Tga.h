#pragma once
#include <cstdint>

// The TGA subset the program's images use: uncompressed true-colour (type 2),
// 32 bits per pixel, descriptor 8 (eight alpha bits, rows bottom up).
struct TgaImage {
    uint32_t width = 0, height = 0;
    uint8_t* pixels = nullptr; // width x height x 4 bytes B G R A, top row first

    TgaImage() = default;
    ~TgaImage() { delete[] pixels; }
    TgaImage(const TgaImage&) = delete;
    TgaImage& operator=(const TgaImage&) = delete;
};

// False for anything outside the subset, for an image whose bytes end before
// its pixel data does, and when the pixels cannot be allocated.
bool ReadTga(const uint8_t* bytes, uint32_t size, TgaImage* image);
